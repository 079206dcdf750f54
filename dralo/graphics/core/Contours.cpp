// Contour levels, band polygons, level lines and band colours (see
// Contours.h).
#include "dralo/graphics/core/Contours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

namespace {

// The device point of a cut at s along the triangle's device edge a..b: of
// the pixel-grid points round the exact point, the nearest one on the edge
// itself or on its outer side (away from the third corner c). Bands that
// end on an edge so reach at least to it: the triangle's bands together
// cover all it covers as one polygon, whatever the neighbour beyond the
// edge does (its own values, a little apart from these, cut it elsewhere).
CPoint OutwardCut(CPoint a, CPoint b, CPoint c, double s)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double x = a.x + s * dx, y = a.y + s * dy;
    const auto side = [&](double px, double py) { return dx * (py - a.y) - dy * (px - a.x); };
    const double inner = side(c.x, c.y);
    const double fx = std::floor(x), fy = std::floor(y);
    CPoint best = {kernels::TruncToPixel(x + 0.5), kernels::TruncToPixel(y + 0.5)};
    double nearest = -1;
    for (double px : {fx, fx + 1})
        for (double py : {fy, fy + 1}) {
            const double away = side(px, py);
            if ((inner > 0 && away > 0) || (inner < 0 && away < 0))
                continue;
            const double d = (px - x) * (px - x) + (py - y) * (py - y);
            if (nearest < 0 || d < nearest) {
                nearest = d;
                best = {kernels::TruncToPixel(px), kernels::TruncToPixel(py)};
            }
        }
    return best;
}

} // namespace

void BandPolygon(const ContourTriangle& t, double v, double inc, const PictureMapping& map,
                 std::vector<CPoint>& polygon)
{
    polygon.clear();
    const double e = 0.001 * inc, top = v + inc;
    CPoint device[3];
    for (std::size_t k = 0; k < 3; ++k)
        device[k] = map.Map(t[k].x, t[k].y);
    for (int k = 0; k < 3; ++k) {
        const ContourCorner& p = t[static_cast<std::size_t>(k)];
        const ContourCorner& q = t[static_cast<std::size_t>((k + 1) % 3)];
        if (p.value >= v - e && p.value <= top + e)
            polygon.push_back(device[k]);
        const double lo = std::min(p.value, q.value), hi = std::max(p.value, q.value);
        double s[2];
        int n = 0;
        for (double level : {v, top})
            if (lo + e < level && level < hi - e)
                s[n++] = (level - p.value) / (q.value - p.value);
        if (n == 2 && s[1] < s[0])
            std::swap(s[0], s[1]);
        for (int i = 0; i < n; ++i)
            polygon.push_back(OutwardCut(device[k], device[(k + 1) % 3], device[(k + 2) % 3], s[i]));
    }
}

BandSampler BandSampler::Range(const common::ColourScale& scale, double lower, double upper, double inc)
{
    BandSampler b;
    b.m_scale = &scale;
    b.m_inc = inc;
    b.m_lower = lower;
    b.m_upper = upper;
    if (!(inc > 0) || !std::isfinite(lower) || !std::isfinite(upper))
        return b; // no level: first above last
    // The levels RangeLevels gives the bands of any triangle: from the first
    // at or above the lower limit to the last whose half band stays within
    // the upper one.
    b.m_first = std::floor(lower / inc);
    if (b.m_first * inc < lower)
        b.m_first += 1;
    b.m_last = std::floor(upper / inc);
    if ((b.m_last + 0.5) * inc > upper)
        b.m_last -= 1;
    return b;
}

BandSampler BandSampler::Flow(double first, double second)
{
    BandSampler b;
    b.m_inc = first;
    b.m_second = second;
    return b;
}

bool BandSampler::ColourAt(double value, COLORREF& colour)
{
    if (m_haveColour && value >= m_from && value < m_to) {
        colour = m_colour;
        return true;
    }
    if (!(m_inc > 0) || !std::isfinite(value))
        return false;
    double k = std::floor(value / m_inc);
    if (m_scale) {
        if (m_first > m_last)
            return false;
        const double e = 0.001 * m_inc;
        if (k < m_first) {
            if (value < m_first * m_inc - e)
                return false;
            k = m_first;
        } else if (k > m_last) {
            if (value > (m_last + 1) * m_inc + e)
                return false;
            k = m_last;
        }
    }
    if (!m_haveColour || k != m_cached) {
        const double level = k * m_inc;
        m_colour = m_scale ? RangeBandColour(*m_scale, level, m_lower, m_upper)
                           : FlowBandColour(level, m_inc, m_second);
        m_cached = k;
        m_from = level;
        m_to = (k + 1) * m_inc;
        m_haveColour = true;
    }
    colour = m_colour;
    return true;
}

bool SampleBandTriangle(kernels::PictureCanvas& canvas, const ContourTriangle& t, const PictureMapping& map,
                        BandSampler& bands)
{
    // A triangle wider or taller by over a pixel than the span is so on the
    // device too, whatever the rounding of its corners.
    const double limit = (kSampledSpan + 1) / map.scale;
    if (std::max({t[0].x, t[1].x, t[2].x}) - std::min({t[0].x, t[1].x, t[2].x}) > limit ||
        std::max({t[0].y, t[1].y, t[2].y}) - std::min({t[0].y, t[1].y, t[2].y}) > limit)
        return false;
    CPoint p[3];
    for (std::size_t k = 0; k < 3; ++k)
        p[k] = map.Map(t[k].x, t[k].y);
    const int left = std::min({p[0].x, p[1].x, p[2].x}), right = std::max({p[0].x, p[1].x, p[2].x});
    const int top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
    // (Far corners are held at +-2^30: their differences need 64 bits.)
    if (std::int64_t(right) - left > kSampledSpan || std::int64_t(bottom) - top > kSampledSpan)
        return false;
    const CRect visible = canvas.VisibleRect();
    const int x0 = std::max(left, visible.left), x1 = std::min(right, visible.right);
    const int y0 = std::max(top, visible.top), y1 = std::min(bottom, visible.bottom);
    if (x0 >= x1 || y0 >= y1)
        return true;
    // Corners from the box's corner in half pixels, so that pixel centres
    // are whole numbers, turned so that the inside lies on the positive side
    // of every edge.
    int cx[3], cy[3];
    double value[3];
    for (std::size_t k = 0; k < 3; ++k) {
        cx[k] = 2 * (p[k].x - left);
        cy[k] = 2 * (p[k].y - top);
        value[k] = t[k].value;
    }
    const int area = (cx[1] - cx[0]) * (cy[2] - cy[0]) - (cy[1] - cy[0]) * (cx[2] - cx[0]);
    if (area == 0)
        return true; // a flat triangle holds no centre
    if (area < 0) {
        std::swap(cx[1], cx[2]);
        std::swap(cy[1], cy[2]);
        std::swap(value[1], value[2]);
    }
    // The value is linear over the triangle of the device points, so every
    // centre inside takes a value between the corners' (held there against
    // rounding).
    const double dvb = value[1] - value[0], dvc = value[2] - value[0];
    const double bx = cx[1] - cx[0], by = cy[1] - cy[0], qx = cx[2] - cx[0], qy = cy[2] - cy[0];
    const double d = std::abs(area);
    const double gx = (dvb * qy - dvc * by) / d, gy = (dvc * bx - dvb * qx) / d;
    const double vmin = std::min({value[0], value[1], value[2]}),
                 vmax = std::max({value[0], value[1], value[2]});
    for (int y = y0; y < y1; ++y) {
        const int py = 2 * (y - top) + 1;
        for (int x = x0; x < x1; ++x) {
            const int px = 2 * (x - left) + 1;
            // Inside, or on an edge that begins a row's span (one the inside
            // lies right of, running upwards), as FillPolygon takes the
            // pixels whose centres lie from the span's left end up to
            // before its right end.
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                const int n = (k + 1) % 3;
                const int e = (cx[n] - cx[k]) * (py - cy[k]) - (cy[n] - cy[k]) * (px - cx[k]);
                inside = e > 0 || (e == 0 && cy[n] < cy[k]);
            }
            if (!inside)
                continue;
            const double v = std::clamp(value[0] + gx * (px - cx[0]) + gy * (py - cy[0]), vmin, vmax);
            COLORREF colour;
            if (bands.ColourAt(v, colour))
                canvas.SetPixel(x, y, colour);
        }
    }
    return true;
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
