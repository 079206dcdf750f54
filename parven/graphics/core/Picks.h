// The picks of Parven's 3D view, computed on the CPU through the view's
// forward picture matrix (model point to window pixel x, y and depth in
// -1..1, y growing downwards): the block corner and the STL vertex within a
// square of 8 pixels about the pointer, and the nearest triangle under the
// pointer. They find what the selection passes of the view would find, for
// any number of objects.
#pragma once
#include "parven/graphics/core/PickTriangles.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>
#include <optional>

namespace parven {

// Window x, y and depth of a model point; false when it lies behind the eye.
// clipW, unless null, takes the point's clip w.
bool ProjectPoint(const double forward[16], const double p[3], double out[3], double* clipW = nullptr);

struct BlockPointPick {
    std::uint32_t block = 0;
    int corner = 0;
};

struct BlockPointQuery {
    double x = 0, y = 0; // the pointer
    int fillStage = 0;
    // The Blocks table's current block (-1 none) and whether its selection
    // is the overlay: a hidden block is then pickable.
    std::int64_t currentBlock = -1;
    bool blocksOverlay = false;
    // Unless null, a corner equal to this point is left out.
    const float* exclude = nullptr;
};

// The SOLID blocks of a shown colour that are not hidden, last block first,
// corners 0, 7, 1..6 (box) or 0..7: of the corners within 4 pixels, the one
// of the current block, else the nearest; none without a hit.
std::optional<BlockPointPick> PickBlockPoint(const ShapeModel& m, const double forward[16],
                                             const BlockPointQuery& q);
// The first vertex (within 4 pixels) of the STL blocks of shown colours.
std::optional<std::uint32_t> PickStlVertex(const ShapeModel& m, const double forward[16], double x, double y);
// The index of the nearest pick triangle containing the pointer.
std::optional<std::size_t> PickNearestTriangle(const PickTriangles& t, const double forward[16], double x,
                                               double y);

} // namespace parven
