// Colours of the 3D scene (see SceneColours.h).
#include "parven/graphics/core/SceneColours.h"

#include <algorithm>
#include <cmath>

namespace parven {

bool IsSolidType(int type)
{
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

bool IsDrawnSolid(const ColourRecord& c)
{
    return c.inUse && c.shown && IsSolidType(c.type);
}

bool IsShownBc(const ColourRecord& c)
{
    // Unlike IsDrawnSolid this does not look at inUse.
    return c.shown && !IsSolidType(c.type);
}

COLORREF ColourOf(const ColourRecord& c)
{
    return RGB(c.red, c.green, c.blue);
}

COLORREF PaleColour(COLORREF colour)
{
    // Each channel moves 5/8 of its distance to 255, rounded down: 0 becomes 159, 200 becomes 234,
    // 255 stays.
    const auto pale = [](int c) { return c + (((255 - c) * 5) >> 3); };
    return RGB(pale(GetRValue(colour)), pale(GetGValue(colour)), pale(GetBValue(colour)));
}

void AddLitTriangle(kernels::TriangleMesh& out, const float* a, const float* b, const float* c, COLORREF colour)
{
    // The normal is (c - a) x (b - a) in double precision, which points outward for the clockwise
    // order; a triangle without area gets a zero normal rather than a division by zero.
    const double u[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    const double v[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    float n[3];
    for (int k = 0; k < 3; ++k)
        n[k] = float(len > 0 ? w[k] / len : 0.0);
    const std::uint8_t rgba[4] = {std::uint8_t(GetRValue(colour)), std::uint8_t(GetGValue(colour)),
                                  std::uint8_t(GetBValue(colour)), 255};
    out.AddTriangle(a, b, c, n, rgba);
}

namespace {

struct Level {
    double low, high;
    COLORREF colour;
};

// The bands of a triangle whose values run from vmin to vmax.
std::vector<Level> BandLevels(double vmin, double vmax, const TemperatureBands& s)
{
    const double span = s.tmax - s.tmin;
    std::vector<Level> levels;
    if (!(span > 0) || !(s.inc > 0) || !std::isfinite(span / s.inc)) {
        // No usable range: the middle of the scale, never 0/0.
        levels.push_back({kernels::kBelowAll, kernels::kAboveAll, s.colour(0.5)});
        return levels;
    }
    bool below = false, above = false;
    // Values beyond the range are clamped to it and noted, so they get a below or above band.
    if (vmin < s.tmin)
        vmin = s.tmin, below = true;
    if (vmax > s.tmax)
        vmax = s.tmax, above = true;
    const double d = s.inc;
    double lo = std::floor(vmin / d) * d;
    if (lo < s.tmin)
        lo += d, below = true;
    // With tmin 0, tmax 20, inc 1: vmin -3 and vmax 7.4 give lo 0 (below flagged) and hi 7.5, so
    // bands 0..1 up to 7..8; the half step keeps the last band against the rounding of t += d.
    // vmax 20 gives hi 20.5, pulled to 19.5 with above flagged, so the last band is 19..20.
    double hi = (std::floor(vmax / d) + 0.5) * d;
    if (hi >= s.tmax)
        hi -= d, above = true;
    if (below)
        levels.push_back({kernels::kBelowAll, lo, s.colour(-1)});
    double t = lo;
    for (; t <= hi; t += d)
        levels.push_back({t, t + d, s.colour((t - s.tmin) / span)});
    // The band above starts where the last band ends, so that no two bands
    // cover the same part of the triangle.
    if (above)
        levels.push_back({t, kernels::kAboveAll, s.colour(2)});
    return levels;
}

} // namespace

void TriangleBands(const BandCorner corners[3], const TemperatureBands& bands, const BandTriangle& out)
{
    kernels::BandVertex v[3];
    bool missing = false;
    for (int k = 0; k < 3; ++k) {
        v[k] = {corners[k].p[0], corners[k].p[1], corners[k].p[2], corners[k].t};
        // Values from 1e29 up are treated as missing too.
        missing = missing || !(corners[k].t > kMissingTemperature) || corners[k].t >= 1e29;
    }
    if (missing) {
        out(v[0], v[1], v[2], bands.colour(-1));
        return;
    }
    const double vmin = std::min({v[0].value, v[1].value, v[2].value});
    const double vmax = std::max({v[0].value, v[1].value, v[2].value});
    // The tolerance passed to BandOutline is a thousandth of a band width, and 0 when the
    // increment is unusable.
    const double eps = std::isfinite(bands.inc) && bands.inc > 0 ? bands.inc * 0.001 : 0.0;
    std::vector<kernels::BandVertex> outline;
    // Each level cuts its own polygon from the whole triangle; an outline of fewer than three
    // points adds nothing to the fan.
    for (const Level& level : BandLevels(vmin, vmax, bands)) {
        outline.clear();
        kernels::BandOutline(v, level.low, level.high, eps, outline);
        // A band of a triangle is convex: one fan from its first point.
        for (std::size_t k = 2; k < outline.size(); ++k)
            out(outline[0], outline[k - 1], outline[k], level.colour);
    }
}

void AddBandTriangles(kernels::TriangleMesh& out, const BandCorner corners[3], const TemperatureBands& bands)
{
    TriangleBands(corners, bands,
                  [&](const kernels::BandVertex& a, const kernels::BandVertex& b, const kernels::BandVertex& c,
                      COLORREF colour) {
                      // Band vertices carry double coordinates; they are narrowed to float for the
                      // mesh.
                      const float pa[3] = {float(a.x), float(a.y), float(a.z)};
                      const float pb[3] = {float(b.x), float(b.y), float(b.z)};
                      const float pc[3] = {float(c.x), float(c.y), float(c.z)};
                      AddLitTriangle(out, pa, pb, pc, colour);
                  });
}

} // namespace parven
