// The features of the surface mesh that the fitted grid snaps to first:
// feature edges, where two triangles of the same colour meet at more than
// 30 degrees, and feature points, where two feature edges meet at a bend of
// more than 30 degrees (box corners, the rims of a cylinder).
#pragma once
#include "parven/model/mesh/FillProgress.h"
#include "parven/model/store/RunStates.h"

#include <cstdint>
#include <vector>

namespace parven {

// cos 30 degrees: unit vectors whose dot product lies below it meet at more
// than 30 degrees.
constexpr double kFeatureCosine = 0.86602540378443865;

struct FeatureEdge {
    std::uint32_t u = 0, v = 0;  // vertex indices, u < v
    std::uint32_t stamp = 0;     // the last node that examined the edge
};

// The feature edges of the mesh (plane table present), sorted by (u, v)
// without repeats. Esc every 500 triangles; EngineError Memory when the
// corner tree cannot be had.
std::vector<FeatureEdge> FindFeatureEdges(const MeshState& mesh, FillProgress& progress);

// The vertices where two of the edges bend by more than 30 degrees, each
// once. Esc every 5000 edges.
std::vector<std::uint32_t> FindFeaturePoints(const MeshState& mesh, const std::vector<FeatureEdge>& edges,
                                             FillProgress& progress);

} // namespace parven
