// The shapes of the picture fills (see FillShapes.h).
#include "common/kernels/picture/FillShapes.h"

#include <algorithm>

namespace kernels {

DepthPlane PlaneOf(const PicturePolygon& p)
{
    // The polygon's plane coefficients and widened depth range, as the filler's depth plane.
    return {p.shape.a, p.shape.b, p.shape.c, p.shape.zmin, p.shape.zmax};
}

void AddPolygonShape(ScanFiller& filler, const PicturePolygon& p, COLORREF colour, std::int32_t tag, int width,
                     int height)
{
    const HiddenLinePolygon& s = p.shape;
    // The negated test also skips a box holding NaN, since every comparison with NaN fails.
    if (!(s.xmax >= 0 && s.ymax >= 0 && s.xmin <= width && s.ymin <= height))
        return;
    filler.BeginEntry(PlaneOf(p), colour, tag);
    for (int e = 0; e < 4; ++e) {
        // Edge e runs from the previous corner to corner e. e=0 gives D→A, then A→B, B→C and C→D,
        // which closes the outline.
        const float* a = s.corners[(e + 3) % 4];
        const float* b = s.corners[e];
        filler.AddFillEdge(a[0], a[1], b[0], b[1]);
    }
}

void AddFaceColourShapes(ScanFiller& filler, std::span<const PicturePolygon> polygons, bool farSide,
                         const std::function<COLORREF(int colour)>& displayColour, int width, int height)
{
    // Space is reserved for one entry and four edges per polygon, including polygons that
    // AddPolygonShape later skips.
    filler.Reserve(polygons.size(), 4 * polygons.size());
    for (std::size_t n = 0; n < polygons.size(); ++n) {
        const PicturePolygon& p = polygons[n];
        // With farSide, a polygon with no far colour in use gets the fixed kNoFarColour instead of
        // a display colour.
        const COLORREF colour = !farSide          ? displayColour(p.colour)
                                : p.farColour < 0 ? kNoFarColour
                                                  : displayColour(p.farColour);
        // The tag is the polygon's index in the span, so a filled pixel can be traced back to its
        // polygon.
        AddPolygonShape(filler, p, colour, static_cast<std::int32_t>(n), width, height);
    }
}

void AddConvexShape(ScanFiller& filler, std::span<const BandVertex> points, const DepthPlane& plane,
                    COLORREF colour, std::int32_t tag, int width, int height)
{
    auto all = [&](auto test) { return std::all_of(points.begin(), points.end(), test); };
    // Points lying exactly on a side count as beyond it, so a shape whose x values are all 0 is
    // left out. An empty span passes every all_of test and returns here, before the modulo below
    // could divide by zero.
    if (all([](const BandVertex& p) { return p.x <= 0; }) || all([](const BandVertex& p) { return p.y <= 0; }) ||
        all([&](const BandVertex& p) { return p.x >= width; }) ||
        all([&](const BandVertex& p) { return p.y >= height; }))
        return;
    filler.BeginEntry(plane, colour, tag);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const BandVertex& a = points[k];
        // The last point joins back to the first to close the shape.
        const BandVertex& b = points[(k + 1) % points.size()];
        filler.AddFillEdge(a.x, a.y, b.x, b.y);
    }
}

} // namespace kernels
