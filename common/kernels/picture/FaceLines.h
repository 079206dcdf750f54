// The lines a block picture draws along its polygons' faces: the grid lines
// of every face (each grid line across the face from edge to edge), and the
// object lines, the four edges of a face where the solids around the edge
// show a corner or a change of material. Both go through the picture's
// projection, so the perspective hides what lies behind a face. Which cells
// are solid, and in which colour, is the program's rule.
#pragma once
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/PictureProjection.h"

#include <functional>

namespace kernels {

// The four edges of a face piece: for x faces those along y at the lower
// and upper z and along z at the lower and upper y, likewise for y and z
// faces.
template <class Edge> void ForEachFaceEdge(const BlockFacePiece& f, Edge&& edge)
{
    const std::uint16_t* b = f.bounds;
    const int x1 = b[0], x2 = b[1], y1 = b[2], y2 = b[3], z1 = b[4], z2 = b[5];
    switch (FaceOrientation(f) / 2) {
    case 0:
        edge(GridPoint{x1, y1, z1}, GridPoint{x1, y2, z1});
        edge(GridPoint{x1, y1, z2}, GridPoint{x1, y2, z2});
        edge(GridPoint{x1, y1, z1}, GridPoint{x1, y1, z2});
        edge(GridPoint{x1, y2, z1}, GridPoint{x1, y2, z2});
        break;
    case 1:
        edge(GridPoint{x1, y1, z1}, GridPoint{x2, y1, z1});
        edge(GridPoint{x1, y1, z2}, GridPoint{x2, y1, z2});
        edge(GridPoint{x1, y1, z1}, GridPoint{x1, y1, z2});
        edge(GridPoint{x2, y1, z1}, GridPoint{x2, y1, z2});
        break;
    default:
        edge(GridPoint{x1, y1, z1}, GridPoint{x2, y1, z1});
        edge(GridPoint{x1, y2, z1}, GridPoint{x2, y2, z1});
        edge(GridPoint{x1, y1, z1}, GridPoint{x1, y2, z1});
        edge(GridPoint{x2, y1, z1}, GridPoint{x2, y2, z1});
        break;
    }
}

// The colour of cell (i, j, k) when it is solid, else -1 (also for a cell
// outside the grid or the clip box).
using SolidCellColour = std::function<int(int i, int j, int k)>;

// Whether the object line along the grid edge p-q is drawn: the four cells
// round the edge, taken in turn, as ObjectEdgeDrawn judges them.
bool ObjectEdgeShown(const GridPoint& p, const GridPoint& q, const SolidCellColour& solidColour);

// The object lines of every polygon's face in the pen.
void DrawObjectLines(PictureProjection& projection, const GridAxes& axes, LinePlotter& plotter,
                     const LinePen& pen, const SolidCellColour& solidColour);
// The grid lines of every polygon's face in the pen: first those across
// the face's first in-plane axis (y for an x face, else x), then those
// across its second.
void DrawFaceGridLines(PictureProjection& projection, const GridAxes& axes, LinePlotter& plotter,
                       const LinePen& pen);

} // namespace kernels
