// The surface triangles of fill stage 1 (see SceneSurfaces.h).
#include "parven/graphics/core/SceneSurfaces.h"

#include "common/core/EngineError.h"

#include <array>
#include <cmath>

namespace parven {

namespace {

using Corner = std::array<float, 3>;
using Polygon = std::vector<Corner>;

// The part of a polygon with side x (coordinate - p, or p - coordinate) >= 0.
Polygon ClipToSide(const Polygon& in, int axis, double p, bool above)
{
    // Each corner's signed distance from the plane, positive on the kept side. A corner exactly on
    // the plane (0) counts as in, so a triangle that only touches the plane from outside goes on
    // to the walk and comes back with one or two corners, which AddFan draws as nothing.
    std::vector<double> d(in.size());
    bool anyIn = false, anyOut = false;
    for (std::size_t k = 0; k < in.size(); ++k) {
        d[k] = above ? in[k][std::size_t(axis)] - p : p - in[k][std::size_t(axis)];
        (d[k] < 0 ? anyOut : anyIn) = true;
    }
    // No corner on the kept side gives an empty polygon, which AddFan draws as nothing.
    if (!anyIn)
        return {};
    // No corner strictly outside, so the polygon is kept whole with no new corners.
    if (!anyOut)
        return in;
    Polygon out;
    // Walks each edge k to n, wrapping from the last corner to the first. It copies kept corners
    // and adds a crossing point only where the ends lie strictly on opposite sides. An end at zero
    // was already copied, so it adds no crossing.
    for (std::size_t k = 0; k < in.size(); ++k) {
        const std::size_t n = (k + 1) % in.size();
        if (d[k] >= 0)
            out.push_back(in[k]);
        if ((d[k] < 0 && d[n] > 0) || (d[k] > 0 && d[n] < 0)) {
            // The fraction along k to n where the distance reaches zero. For example, d[k] = -1
            // and d[n] = 3 give t = 0.25, a quarter of the way from corner k.
            const double t = d[k] / (d[k] - d[n]);
            Corner x;
            for (std::size_t a = 0; a < 3; ++a)
                x[a] = float(in[k][a] + t * (in[n][a] - in[k][a]));
            out.push_back(x);
        }
    }
    return out;
}

// Fans from corner 0: n corners give n - 2 triangles (0, k-1, k), and fewer than three give none.
// A triangle cut by planes stays convex, so the fan covers it.
void AddFan(kernels::TriangleMesh& out, const Polygon& poly, COLORREF colour)
{
    for (std::size_t k = 2; k < poly.size(); ++k)
        AddLitTriangle(out, poly[0].data(), poly[k - 1].data(), poly[k].data(), colour);
}

double LineCoordinate(const ShapeModel& m, int axis, int line)
{
    const GridAxis& a = m.axes[std::size_t(axis)];
    const double c = line <= 0 || a.coords.empty() ? 0.0 : a.coords[std::size_t(std::min<int>(line, a.n) - 1)];
    return m.origin[axis] + c;
}

// One triangle cut by the highlight's planes: the highlighted part solid,
// the rest pale.
void AddHighlighted(const ShapeModel& m, const Highlight& h, const Polygon& tri, COLORREF solid,
                    kernels::TriangleMesh& out)
{
    const COLORREF pale = PaleColour(solid);
    // Not a layer: the part on the low side of line row - 1 is solid and the part on its high side
    // is pale.
    if (!h.layer) {
        const double p = LineCoordinate(m, h.axis, h.row - 1);
        AddFan(out, ClipToSide(tri, h.axis, p, false), solid);
        AddFan(out, ClipToSide(tri, h.axis, p, true), pale);
        return;
    }
    // Layer: the slab between lines row - 1 and row is solid, and the parts below lower and above
    // upper are pale.
    const double lower = LineCoordinate(m, h.axis, h.row - 1), upper = LineCoordinate(m, h.axis, h.row);
    AddFan(out, ClipToSide(tri, h.axis, lower, false), pale);
    AddFan(out, ClipToSide(tri, h.axis, upper, true), pale);
    // True when some corner lies strictly beyond level, so a triangle that only touches a slab
    // face yields no solid piece.
    const auto strictly = [&](const Polygon& poly, double level, bool above) {
        for (const Corner& c : poly)
            if (above ? c[std::size_t(h.axis)] > level : c[std::size_t(h.axis)] < level)
                return true;
        return false;
    };
    if (!strictly(tri, lower, true))
        return;
    // The middle is cut in two passes: first the part above lower, then that part's share below
    // upper.
    const Polygon upperPart = ClipToSide(tri, h.axis, lower, true);
    if (!strictly(upperPart, upper, false))
        return;
    const Polygon middle = ClipToSide(upperPart, h.axis, upper, false);
    // The two cuts can still leave fewer than three corners.
    if (middle.size() >= 3)
        AddFan(out, middle, solid);
}

} // namespace

void EmitSurfaceScene(const ShapeModel& m, const MeshState& mesh, const SceneSettings& s,
                      kernels::TriangleMesh& out, PickTriangles* picks)
{
    const SurfaceMesh& surface = mesh.surface;
    // Vertex coordinates are integer steps of reso / 16. For example, reso 0.01 gives 0.000625 per
    // step, so ix 160 becomes 0.1.
    const double unit = double(m.settings.reso) / 16.0;
    // Highlighting applies only in materials mode and only with an axis in 0..2; otherwise each
    // triangle is drawn whole.
    const bool highlight = s.mode == ColourMode::Materials && s.highlight.axis >= 0 && s.highlight.axis < 3;
    for (std::size_t t = 0; t < surface.triangles.size(); ++t) {
        // Esc is asked at t = 9999, 19999, and so on. The throw leaves the triangles already added
        // to out and picks in place.
        if (t % kEscPollStep == kEscPollStep - 1 && s.escPressed && s.escPressed())
            throw common::EscAbort{};
        const SurfaceTriangle& tri = surface.triangles[t];
        if (tri.removed)
            continue;
        const std::uint32_t ids[3] = {tri.a, tri.b, tri.c};
        BandCorner corner[3];
        for (int k = 0; k < 3; ++k) {
            const SurfaceVertex& v = surface.vertices[ids[k]];
            corner[k].p[0] = float(v.ix * unit), corner[k].p[1] = float(v.iy * unit);
            corner[k].p[2] = float(v.iz * unit);
            corner[k].t = v.temperature;
        }
        // Side 0 is drawn in the own colour, and side 1 in the second colour only when the
        // triangle has one.
        for (int side = 0; side < 2; ++side) {
            if (side == 1 && !tri.hasSecond)
                break;
            const ColourRecord& own = m.colours[side == 0 ? tri.ownColour : tri.secondColour];
            if (!IsDrawnSolid(own))
                continue;
            // The second side faces the other way: corners 0, 2, 1.
            const BandCorner ordered[3] = {corner[0], corner[side == 0 ? 1 : 2], corner[side == 0 ? 2 : 1]};
            // The tag keeps the triangle index and which stored corners came second and third, so
            // a pick on the reversed side maps back to corners 0, 2, 1.
            PickTag tag;
            tag.item = std::int32_t(t);
            tag.corners[1] = std::uint8_t(side == 0 ? 1 : 2), tag.corners[2] = std::uint8_t(side == 0 ? 2 : 1);
            if (picks)
                picks->Add(ordered[0].p, ordered[1].p, ordered[2].p, tag);
            // Temperature mode draws colour bands from each corner's temperature; the highlight
            // and boundary colours are not used.
            if (s.mode == ColourMode::Temperatures) {
                AddBandTriangles(out, ordered, s.bands);
                continue;
            }
            COLORREF colour = ColourOf(own);
            // In BC mode, a side takes the colour of the other side. A triangle without a second
            // colour, or with a BC that is not shown, gets kNoBcColour.
            if (s.mode == ColourMode::BoundaryConditions) {
                const bool other = tri.hasSecond;
                const ColourRecord& bc = m.colours[side == 0 ? tri.secondColour : tri.ownColour];
                colour = other && IsShownBc(bc) ? ColourOf(bc) : kNoBcColour;
            }
            if (highlight) {
                const Polygon poly = {{ordered[0].p[0], ordered[0].p[1], ordered[0].p[2]},
                                      {ordered[1].p[0], ordered[1].p[1], ordered[1].p[2]},
                                      {ordered[2].p[0], ordered[2].p[1], ordered[2].p[2]}};
                AddHighlighted(m, s.highlight, poly, colour, out);
            } else {
                AddLitTriangle(out, ordered[0].p, ordered[1].p, ordered[2].p, colour);
            }
        }
    }
}

} // namespace parven
