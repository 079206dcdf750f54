// Whether an STL block's own triangles close: every edge used exactly twice,
// once in each direction. Vertices are taken by their coordinates, so two
// vertices of one position count as one.
#pragma once
#include "parven/model/store/ShapeModel.h"

#include <utility>
#include <vector>

namespace parven {

using StlEdge = std::pair<StlVertex, StlVertex>;

// The edges of the block's triangles that are not used exactly twice in
// opposite directions, each once, in the order of their vertices' positions.
// The run uses fewer than 2^31 positions.
std::vector<StlEdge> OpenStlEdges(const StlMesh& mesh, const BlockRecord& block);

} // namespace parven
