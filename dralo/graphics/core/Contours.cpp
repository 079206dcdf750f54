// Contour levels, band polygons, level lines and band colours (see
// Contours.h).
#include "dralo/graphics/core/Contours.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

LevelRange Levels(double lo, double hi, double inc)
{
    LevelRange r;
    r.first = lo;
    if (!(inc > 0) || !std::isfinite(lo) || !std::isfinite(hi) || hi < lo)
        return r;
    const double n = std::floor((hi - lo) / inc) + 1;
    if (n > kMaxTriangleLevels) {
        r.tooMany = true;
        return r;
    }
    r.count = static_cast<long>(n);
    // Levels are lo + k inc <= hi, as the stepping adds them.
    while (r.count > 0 && lo + (r.count - 1) * inc > hi)
        --r.count;
    return r;
}

bool Odd(double v)
{
    return std::fmod(std::floor(v), 2.0) != 0.0;
}

} // namespace

LevelRange RangeLevels(double vmin, double vmax, double lower, double upper, double inc, bool bands)
{
    if (!(inc > 0))
        return {};
    double lo = std::floor(std::max(vmin, lower) / inc) * inc;
    if (lo < lower)
        lo += inc;
    double hi = (std::floor(std::min(vmax, upper) / inc) + 0.5) * inc;
    if (bands && hi > upper)
        hi -= inc;
    return Levels(lo, hi, inc);
}

LevelRange FlowLevels(double vmin, double vmax, double inc)
{
    if (!(inc > 0))
        return {};
    return Levels(std::floor(vmin / inc) * inc, (std::floor(vmax / inc) + 0.5) * inc, inc);
}

COLORREF ScaleColour(const common::ColourScale& scale, double f)
{
    const int n = static_cast<int>(scale.entries.size());
    if (n == 0)
        return RGB(0, 0, 0);
    const auto rgb = [](const std::array<std::uint8_t, 3>& e) { return RGB(e[0], e[1], e[2]); };
    if (!(f >= 0))
        return rgb(scale.entries.front());
    if (f >= 1)
        return rgb(scale.entries.back());
    const double x = n * f;
    const int c = std::min(static_cast<int>(x), n - 1);
    const auto& e = scale.entries[static_cast<std::size_t>(c)];
    if (c < n - 1 && x - c > 0.001) {
        const auto& g = scale.entries[static_cast<std::size_t>(c) + 1];
        const auto step = [&](int k) { return e[k] + static_cast<int>((x - c) * (g[k] - e[k])); };
        return RGB(step(0), step(1), step(2));
    }
    return rgb(e);
}

COLORREF RangeBandColour(const common::ColourScale& scale, double level, double lower, double upper)
{
    const double f = upper > lower ? (level - lower) / (upper - lower) : 0.5;
    return ScaleColour(scale, f);
}

COLORREF FlowBandColour(double v, double first, double second)
{
    const double c = v + first / 2;
    const bool oddSecond = Odd(c / second), oddFirst = Odd(c / first);
    if (oddSecond)
        return oddFirst ? RGB(255, 0, 255) : RGB(255, 0, 0);
    return oddFirst ? RGB(0, 255, 255) : RGB(0, 255, 0);
}

bool LevelSegment(const ContourTriangle& t, double v, double inc, const PictureMapping& map, CPoint& a,
                  CPoint& b)
{
    if (v == t[0].value || v == t[1].value || v == t[2].value)
        v += 0.0001 * inc;
    CPoint cut[2];
    int n = 0;
    for (int k = 0; k < 3 && n < 2; ++k) {
        const ContourCorner& p = t[static_cast<std::size_t>(k)];
        const ContourCorner& q = t[static_cast<std::size_t>((k + 1) % 3)];
        if ((p.value < v && v < q.value) || (q.value < v && v < p.value)) {
            const double s = (v - p.value) / (q.value - p.value);
            cut[n++] = map.Map(p.x + s * (q.x - p.x), p.y + s * (q.y - p.y));
        }
    }
    if (n < 2)
        return false;
    a = cut[0];
    b = cut[1];
    return true;
}

void BandPolygon(const ContourTriangle& t, double v, double inc, const PictureMapping& map,
                 std::vector<CPoint>& polygon)
{
    polygon.clear();
    const double e = 0.001 * inc, top = v + inc;
    for (int k = 0; k < 3; ++k) {
        const ContourCorner& p = t[static_cast<std::size_t>(k)];
        const ContourCorner& q = t[static_cast<std::size_t>((k + 1) % 3)];
        if (p.value >= v - e && p.value <= top + e)
            polygon.push_back(map.Map(p.x, p.y));
        const double lo = std::min(p.value, q.value), hi = std::max(p.value, q.value);
        double s[2];
        int n = 0;
        for (double level : {v, top})
            if (lo + e < level && level < hi - e)
                s[n++] = (level - p.value) / (q.value - p.value);
        if (n == 2 && s[1] < s[0])
            std::swap(s[0], s[1]);
        for (int i = 0; i < n; ++i)
            polygon.push_back(map.Map(p.x + s[i] * (q.x - p.x), p.y + s[i] * (q.y - p.y)));
    }
}

void DrawLevelLine(kernels::PictureCanvas& canvas, const ContourTriangle& t, double v, double inc,
                   const PictureMapping& map, const kernels::LineStyle& pen)
{
    CPoint a, b;
    if (!LevelSegment(t, v, inc, map, a, b))
        return;
    canvas.DrawLine(a, b, pen);
    canvas.DrawLine(b, a, pen);
}

} // namespace dralo
