// Grid and object lines along the picture polygons' faces (see FaceLines.h).
#include "common/kernels/picture/FaceLines.h"

namespace kernels {

bool ObjectEdgeShown(const GridPoint& p, const GridPoint& q, const SolidCellColour& solidColour)
{
    // The four cells round the edge in turn: lower-lower, lower-upper,
    // upper-upper, upper-lower in the two other axes.
    const int axis = p.i != q.i ? 0 : p.j != q.j ? 1 : 2;
    // The edge's axis is the one where p and q differ. u and v are the other two axes in ascending
    // order. For an edge along x from p=(3,5,7), the cells visited are (3,4,6), (3,4,7), (3,5,7)
    // and (3,5,6).
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    static constexpr int kTurn[4][2] = {{-1, -1}, {-1, 0}, {0, 0}, {0, -1}};
    int value[4];
    int solid = 0;
    for (int n = 0; n < 4; ++n) {
        int c[3] = {p.i, p.j, p.k};
        c[u] += kTurn[n][0];
        c[v] += kTurn[n][1];
        const int colour = solidColour(c[0], c[1], c[2]);
        if (colour >= 0) {
            value[n] = colour;
            ++solid;
        } else {
            // The markers -1..-4 lie below every solid colour (which is at least 0) and differ
            // from each other.
            value[n] = -1 - n; // empty cells never compare equal
        }
    }
    // Two solids of colour 2 side by side, values 2,2,-3,-4, give a flat wall and no line. The
    // same two solids diagonal, 2,-2,2,-4, or two different colours side by side, 2,5,-3,-4, are
    // drawn.
    return ObjectEdgeDrawn(value, solid);
}

void DrawObjectLines(PictureProjection& projection, const GridAxes& axes, LinePlotter& plotter,
                     const LinePen& pen, const SolidCellColour& solidColour)
{
    // The pen is set once for all edges. An edge shared by two polygons is tested and drawn once
    // for each of them.
    plotter.SetPen(pen);
    for (const PicturePolygon& p : projection.Polygons())
        ForEachFaceEdge(p.face, [&](const GridPoint& a, const GridPoint& b) {
            if (ObjectEdgeShown(a, b, solidColour))
                projection.DrawGridSegment(axes, plotter, a, b);
        });
}

void DrawFaceGridLines(PictureProjection& projection, const GridAxes& axes, LinePlotter& plotter,
                       const LinePen& pen)
{
    plotter.SetPen(pen);
    for (const PicturePolygon& p : projection.Polygons()) {
        const std::uint16_t* b = p.face.bounds;
        // lo and hi hold each axis's grid-line range. On the face's normal axis both ends give the
        // face plane, because point() starts from lo.
        const int axis = FaceOrientation(p.face) / 2;
        const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
        const int lo[3] = {b[0], b[2], b[4]}, hi[3] = {b[1], b[3], b[5]};
        auto point = [&](int au, int av) {
            int c[3] = {lo[0], lo[1], lo[2]};
            c[u] = au;
            c[v] = av;
            return GridPoint{c[0], c[1], c[2]};
        };
        for (int a = lo[u]; a <= hi[u]; ++a)
            projection.DrawGridSegment(axes, plotter, point(a, lo[v]), point(a, hi[v]));
        for (int c = lo[v]; c <= hi[v]; ++c)
            projection.DrawGridSegment(axes, plotter, point(lo[u], c), point(hi[u], c));
    }
}

} // namespace kernels
