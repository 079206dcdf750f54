// Object lines, grid lines and isolines over the picture polygons (see
// PictureContext.h).
#include "common/kernels/picture/QuadIsolines.h"
#include "novelk/graphics/core/PictureContext.h"

#include <algorithm>

namespace novelk {

namespace {

// The four edges of a face piece: for x faces those along y at k1 and k2 and
// along z at j1 and j2, likewise for y and z faces.
template <class Edge> void ForEachFaceEdge(const kernels::BlockFacePiece& f, Edge&& edge)
{
    const std::uint16_t* b = f.bounds;
    const int x1 = b[0], x2 = b[1], y1 = b[2], y2 = b[3], z1 = b[4], z2 = b[5];
    switch (kernels::FaceOrientation(f) / 2) {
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

} // namespace

void DrawObjectLines(PictureContext& context)
{
    context.Plotter().SetPen(context.Settings().objectPen);
    for (const PicturePolygon& p : context.Polygons())
        ForEachFaceEdge(p.face, [&](const GridPoint& a, const GridPoint& b) { DrawObjectEdge(context, a, b); });
}

void DrawObjectEdge(PictureContext& context, const GridPoint& p, const GridPoint& q)
{
    const ModelStore& m = context.Model();
    const bool transparent = !(context.Perspective() && context.Settings().fill == FillMode::Isofluxes);
    // The four cells round the edge in turn: lower-lower, lower-upper,
    // upper-upper, upper-lower in the two other axes.
    const int axis = p.i != q.i ? 0 : p.j != q.j ? 1 : 2;
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    static constexpr int kTurn[4][2] = {{-1, -1}, {-1, 0}, {0, 0}, {0, -1}};
    int value[4];
    int solid = 0;
    for (int n = 0; n < 4; ++n) {
        int c[3] = {p.i, p.j, p.k};
        c[u] += kTurn[n][0];
        c[v] += kTurn[n][1];
        const int colour = GetClippedCellColour(m, context.Source().run.cells, c[0], c[1], c[2]);
        if (IsPictureSolid(m, colour, transparent)) {
            value[n] = colour;
            ++solid;
        } else {
            value[n] = -1 - n; // empty cells never compare equal
        }
    }
    if (kernels::ObjectEdgeDrawn(value, solid))
        context.DrawGridSegment(p, q);
}

void DrawFaceGridLines(PictureContext& context)
{
    context.Plotter().SetPen(context.Settings().gridPen);
    for (const PicturePolygon& p : context.Polygons()) {
        const std::uint16_t* b = p.face.bounds;
        const int axis = kernels::FaceOrientation(p.face) / 2;
        const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
        const int lo[3] = {b[0], b[2], b[4]}, hi[3] = {b[1], b[3], b[5]};
        auto point = [&](int au, int av) {
            int c[3] = {lo[0], lo[1], lo[2]};
            c[u] = au;
            c[v] = av;
            return GridPoint{c[0], c[1], c[2]};
        };
        for (int a = lo[u]; a <= hi[u]; ++a)
            context.DrawGridSegment(point(a, lo[v]), point(a, hi[v]));
        for (int c = lo[v]; c <= hi[v]; ++c)
            context.DrawGridSegment(point(lo[u], c), point(hi[u], c));
    }
}

void DrawIsolines(PictureContext& context)
{
    const PictureSettings& s = context.Settings();
    const LevelRange& r = context.Range();
    kernels::IsolineStyle style;
    style.lower = r.lower;
    style.upper = r.upper;
    style.inc = r.inc;
    style.inc2 = r.inc2;
    style.firstPen = r.firstPen;
    style.secondPen = r.secondPen;
    style.clamped = context.values == CornerValues::Temperatures;
    style.singleValue = s.singleValue;
    style.singlePen = s.singlePen;
    auto pen = [&](const kernels::LinePen& p) { context.Plotter().SetPen(p); };
    auto segment = [&](const kernels::BandVertex& a, const kernels::BandVertex& b) {
        context.DrawSegment(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    for (const PicturePolygon& p : context.Polygons()) {
        const int d = context.CornerOrientation(p);
        kernels::ForEachFaceQuad(p.face, d, [&](const GridPoint c[4]) {
            kernels::BandVertex v[4];
            context.QuadVertices(p.face, c, d, v);
            if (context.values != CornerValues::Temperatures &&
                std::min({v[0].value, v[1].value, v[2].value, v[3].value}) > 1e36)
                return;
            kernels::DrawQuadIsolines(v, style, pen, segment, context.Esc());
        });
    }
}

} // namespace novelk
