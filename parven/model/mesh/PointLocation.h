// Which block holds a point: a ray cast upward (+z) through the plane table
// of the blocks' closed surfaces. Blocks are examined from the highest index
// down and the first that holds the point wins, so a later block overrides
// an earlier one where they overlap. A point on a horizontal top or bottom
// face lies outside that block: each plane is shifted by 0.1 mesh unit
// (an upward-facing one below the point, a downward-facing one above it).
//
// The candidates of a ray come from the plane tree and are taken in the order
// of their block (highest first) and then of their index, whatever the
// tree's layout. Every query is const and keeps its working values in the
// caller's scratch buffer: several threads may locate points at once.
#pragma once
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>
#include <vector>

namespace parven {

// The plane table, the surface vertices it refers to and a tree over it.
struct PlaneSet {
    const std::vector<TrianglePlane>& planes;
    const std::vector<SurfaceVertex>& vertices;
    const kernels::CBoxTree& tree;
};

// The highest surface height the ray casts report: the largest 32-bit integer.
constexpr double kNoSurfaceAbove = 2147483647.0;

struct BlockAtPoint {
    std::int64_t block = -1;              // -1 outside every block
    double nextHeight = kNoSurfaceAbove; // the nearest surface above among the planes examined (mesh units)
};

// The block at (x, y, z) (mesh units). scratch holds the candidates.
BlockAtPoint FindBlockAtPoint(const PlaneSet& planes, double x, double y, double z, std::vector<std::int32_t>& scratch);

// The colour of the block at (x, y, z) (model units), -1 outside every block
// or for a block index the model no longer has; nextSurface (when given)
// receives the height of the nearest surface above the point, in model units.
int FindColourAtPoint(const ShapeModel& m, const PlaneSet& planes, double x, double y, double z,
                      std::vector<std::int32_t>& scratch, double* nextSurface = nullptr);

// Whether (x, y) lies in the xy projection of the record's triangle, edges included.
bool PointInTriangleXY(const TrianglePlane& p, const std::vector<SurfaceVertex>& vertices, double x, double y);

} // namespace parven
