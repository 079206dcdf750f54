// How the pictures of a block model walk its grid: the coordinate of a grid
// line, the grid quads of a visible face piece in their fixed order, and the
// corner order of a quad by orientation, which keeps every quad turning the
// same way on the screen when it is seen from its solid's outside.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/VisibleFaces.h"

#include <functional>

namespace kernels {

// A grid point by its three grid-line indices.
struct GridPoint {
    int i = 0, j = 0, k = 0;
};

// Model coordinate of grid line `line` on an axis: 0 for line 0, otherwise
// the axis's coordinate entry line - 1 (0 for a line the grid does not have).
inline float GridLineCoordinate(const GridAxes& axes, int axis, int line)
{
    const std::vector<float>& coords = axes[static_cast<std::size_t>(axis)].coords;
    if (line <= 0 || static_cast<std::size_t>(line - 1) >= coords.size())
        return 0.0f;
    return coords[static_cast<std::size_t>(line - 1)];
}

// A value at a grid point (a temperature, a heat flux...).
using GridPointValue = std::function<float(int i, int j, int k)>;

// Orientation 0..5 of a face piece (x-min, x-max, y-min, y-max, z-min, z-max).
inline int FaceOrientation(const BlockFacePiece& face)
{
    return face.flags & 0x07;
}
inline int OppositeOrientation(int orientation)
{
    return orientation ^ 1;
}

// Number of grid quads of a face piece: for an x face the y then z cells,
// for a y face x then z, for a z face x then y.
int FaceQuadCount(const BlockFacePiece& face);

// Corners c0..c3 of the quad at in-plane cell (a, b) of the face (a, b are
// y, z for an x face, x, z for a y face, x, y for a z face), in the corner
// order of the given orientation: 0, 3 and 4 run (a, b), (a+1, b),
// (a+1, b+1), (a, b+1); 1, 2 and 5 run (a, b), (a, b+1), (a+1, b+1), (a+1, b).
void FaceQuadCorners(const BlockFacePiece& face, int cornerOrientation, int a, int b, GridPoint c[4]);

// Calls visit(c) for every quad of the face in quad order (the outer index
// first), with the corners in the given orientation's order.
template <class Visit> void ForEachFaceQuad(const BlockFacePiece& face, int cornerOrientation, Visit&& visit)
{
    const int axis = FaceOrientation(face) / 2;
    const int ua = axis == 0 ? 1 : 0;
    const int ub = axis == 2 ? 1 : 2;
    for (int a = face.bounds[2 * ua]; a < face.bounds[2 * ua + 1]; ++a)
        for (int b = face.bounds[2 * ub]; b < face.bounds[2 * ub + 1]; ++b) {
            GridPoint c[4];
            FaceQuadCorners(face, cornerOrientation, a, b, c);
            visit(c);
        }
}

// Whether an object edge is drawn, from the four cells round it taken in
// turn (value: the cell's colour when it is solid, else a marker of its own
// so that no two empty cells compare equal; solid: how many are solid): not
// when none or all four are solid, nor when two are and two neighbours in
// the turn hold the same value.
inline bool ObjectEdgeDrawn(const int value[4], int solid)
{
    return solid == 1 || solid == 3 ||
           (solid == 2 && value[0] != value[1] && value[1] != value[2] && value[2] != value[3] &&
            value[3] != value[0]);
}

} // namespace kernels
