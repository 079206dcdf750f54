// Isolines of a grid quad (see QuadIsolines.h).
#include "common/kernels/picture/QuadIsolines.h"

#include <algorithm>
#include <cmath>

namespace kernels {

IsolineStyle IsolineStyleOf(const LevelRange& range, bool clamped, double singleValue,
                            const LinePen& singlePen)
{
    IsolineStyle style;
    style.lower = range.lower;
    style.upper = range.upper;
    style.inc = range.inc;
    style.inc2 = range.inc2;
    style.firstPen = range.firstPen;
    style.secondPen = range.secondPen;
    style.clamped = clamped;
    style.singleValue = singleValue;
    style.singlePen = singlePen;
    return style;
}

const LinePen& PenOfLevel(const IsolineStyle& style, double level)
{
    // An inc2 that is zero, negative or NaN leaves every level on the first pen.
    if (!(style.inc2 > 0.0))
        return style.firstPen;
    // The fractional part of |level/inc2| counts as whole when it is near 0 or near 1. With inc2
    // 5, level 15 gives 3 (second pen), while 14.99 gives 2.998, whose fraction 0.998 keeps the
    // first pen.
    const double frac = std::fmod(std::fabs(level / style.inc2), 1.0);
    return frac < 0.0001 || frac > 0.9999 ? style.secondPen : style.firstPen;
}

void DrawQuadIsoline(const BandVertex c[4], double level, double inc, const IsolineSegment& segment)
{
    // The check runs corner by corner on the nudged level, so a level can move more than once.
    for (int e = 0; e < 4; ++e)
        if (level == c[e].value)
            level += 0.0001 * inc;
    BandVertex crossing[4];
    int found = 0;
    for (int e = 0; e < 4; ++e) {
        const BandVertex& s = c[e];
        const BandVertex& t = c[(e + 1) % 4];
        // Edge e runs from corner e to corner e+1. The strict comparisons skip edges that only
        // touch the level.
        if (!((s.value < level && level < t.value) || (t.value < level && level < s.value)))
            continue;
        // f is the fraction along the edge. For example, values 10 and 20 with level 12.5 give
        // 0.25, which interpolates x, y and z.
        const double f = (level - s.value) / (t.value - s.value);
        crossing[found++] = {s.x + f * (t.x - s.x), s.y + f * (t.y - s.y), s.z + f * (t.z - s.z), level};
    }
    if (found >= 2)
        segment(crossing[0], crossing[1]);
    if (found >= 4)
        segment(crossing[2], crossing[3]);
}

void DrawQuadIsolines(const BandVertex c[4], const IsolineStyle& style, const IsolinePen& pen,
                      const IsolineSegment& segment, const EscCheck& esc)
{
    const double rawMin = std::min({c[0].value, c[1].value, c[2].value, c[3].value});
    const double rawMax = std::max({c[0].value, c[1].value, c[2].value, c[3].value});
    const double inc = style.inc;
    // An unclamped quad whose smallest value exceeds 1e36 draws nothing, not even the levels.
    if (!style.clamped && rawMin > 1e36)
        return;
    if (std::isfinite(inc) && inc > 0.0 && std::isfinite(rawMin) && std::isfinite(rawMax)) {
        double vmin = rawMin, vmax = rawMax;
        if (style.clamped) {
            vmin = std::max(vmin, style.lower);
            vmax = std::min(vmax, style.upper);
        }
        // The first multiple of inc at or below vmin is found, then raised by one step when
        // clamped and below lower. top is half an increment above the last multiple at or below
        // vmax, so rounding cannot drop that level. With vmin 12.3, vmax 27.8 and inc 5, the
        // levels are 10, 15, 20 and 25.
        double first = std::floor(vmin / inc) * inc;
        if (style.clamped && first < style.lower)
            first += inc;
        const double top = (std::floor(vmax / inc) + 0.5) * inc;
        // Levels counted from the first: no drift, and an increment too
        // small to move the level cannot loop for ever.
        double level = first;
        for (long long n = 0; level <= top; ++n) {
            if ((n & 255) == 255)
                PollEsc(esc);
            const LinePen& p = PenOfLevel(style, level);
            // pen is called for every level, even those that draw nothing.
            pen(p);
            // A level outside the quad's values crosses none of its edges.
            if (p.width > 0 && rawMin <= level && level <= rawMax)
                DrawQuadIsoline(c, level, inc, segment);
            const double next = first + static_cast<double>(n + 1) * inc;
            // Stops when the next level does not exceed this one, as with an increment lost in
            // rounding.
            if (next <= level)
                break;
            level = next;
        }
    }
    // The single value is drawn only when clamped, after all levels, and is nudged off corners by
    // the same increment.
    if (style.clamped && style.singlePen.width > 0 && rawMin <= style.singleValue &&
        style.singleValue <= rawMax) {
        pen(style.singlePen);
        DrawQuadIsoline(c, style.singleValue, inc, segment);
    }
}

void DrawQuadIsolines(const BandVertex c[4], const IsolineStyle& style, PictureProjection& projection,
                      LinePlotter& plotter, const EscCheck& esc)
{
    // Adapts the callbacks so that pens go to the plotter and segments go through the projection,
    // which removes hidden parts in the perspective.
    DrawQuadIsolines(
        c, style, [&plotter](const LinePen& p) { plotter.SetPen(p); },
        [&](const BandVertex& a, const BandVertex& b) {
            projection.DrawSegment(plotter, a.x, a.y, a.z, b.x, b.y, b.z);
        },
        esc);
}

} // namespace kernels
