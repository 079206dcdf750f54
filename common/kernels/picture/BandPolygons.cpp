// Bands of a quad, band outlines and their triangle fans (see BandPolygons.h).
#include "common/kernels/picture/BandPolygons.h"

#include <algorithm>
#include <cmath>

namespace kernels {

bool ValueRange::Usable() const
{
    return std::isfinite(lower) && std::isfinite(upper) && std::isfinite(inc) && inc > 0.0 && upper > lower;
}

void QuadBands(double vmin, double vmax, const ValueRange& range, bool fluxMode, const BandVisit& band,
               const EscCheck& esc)
{
    const double inc = range.inc;
    if (fluxMode && vmin == 0.0 && vmax == 0.0) {
        band(0.0, 0.0, kOutOfRange, 0.001);
        return;
    }
    double eps = std::min(vmax - vmin, inc) * 0.001;
    if (!(eps >= 0.0))
        eps = 0.0;
    if (!range.Usable()) {
        band(kBelowAll, kAboveAll, kOutOfRange, eps);
        return;
    }
    const double L = range.lower, U = range.upper;
    const bool below = vmin < L;
    if (below)
        vmin = L;
    const bool above = vmax > U;
    if (above)
        vmax = U;
    double lo = std::floor(vmin / inc) * inc;
    bool raised = false;
    if (lo < L) {
        lo += inc;
        raised = true;
    }
    double top = (std::floor(vmax / inc) + 0.5) * inc;
    bool lowered = false;
    if (top > U) {
        top -= inc;
        lowered = true;
    }
    if (raised || below)
        band(kBelowAll, lo, kOutOfRange, eps);
    // Levels counted from lo: no drift, and an increment too small to move
    // the level cannot loop for ever.
    double level = lo;
    for (long long n = 0; level <= top; ++n) {
        if ((n & 255) == 255)
            PollEsc(esc);
        band(level, level + inc, range.Fraction(level), eps);
        const double next = lo + static_cast<double>(n + 1) * inc;
        if (next <= level)
            break;
        level = next;
    }
    if (lowered || above)
        band(level, kAboveAll, kOutOfRange, eps);
}

void ClampedBands(double vmin, double vmax, const ValueRange& range, const BandVisit& band, const EscCheck& esc)
{
    double eps = std::min(vmax - vmin, range.inc) * 0.001;
    if (!(eps >= 0.0))
        eps = 0.0;
    if (!range.Usable()) {
        band(kBelowAll, kAboveAll, kOutOfRange, eps);
        return;
    }
    const double L = range.lower, U = range.upper, inc = range.inc;
    if (vmin < L)
        band(kBelowAll, L, kOutOfRange, eps);
    const double a = std::max(vmin, L), b = std::min(vmax, U);
    if (a <= b) {
        const double first = std::floor(a / inc), last = std::floor(b / inc);
        for (double n = first; n <= last; n += 1.0) {
            if (static_cast<long long>(n - first) % 256 == 255)
                PollEsc(esc);
            const double low = std::max(n * inc, L), high = std::min((n + 1.0) * inc, U);
            // A band the range ends inside of no width (the upper limit on a
            // whole increment) is drawn only where the values are all that one.
            if (low < high || (low == high && a == b))
                band(low, high, std::clamp(range.Fraction(n * inc), 0.0, 1.0), eps);
            if (n + 1.0 == n)
                break;
        }
    }
    if (vmax > U)
        band(U, kAboveAll, kOutOfRange, eps);
}

namespace {

BandVertex Cut(const BandVertex& s, const BandVertex& e, double t, double value)
{
    return {s.x + t * (e.x - s.x), s.y + t * (e.y - s.y), s.z + t * (e.z - s.z), value};
}

// A cut at level v strictly inside the edge (by more than eps at both ends).
bool Crosses(double vs, double ve, double v, double eps)
{
    return (vs + eps < v && v < ve - eps) || (ve + eps < v && v < vs - eps);
}

} // namespace

void BandOutline(std::span<const BandVertex> corners, double low, double high, double eps,
                 std::vector<BandVertex>& outline)
{
    const std::size_t n = corners.size();
    for (std::size_t k = 0; k < n; ++k) {
        const BandVertex& s = corners[k];
        const BandVertex& e = corners[(k + 1) % n];
        if (low - eps <= s.value && s.value <= high + eps)
            outline.push_back(s);
        const bool lowCut = Crosses(s.value, e.value, low, eps);
        const bool highCut = Crosses(s.value, e.value, high, eps);
        const double span = e.value - s.value;
        if (lowCut && highCut) {
            const double tl = (low - s.value) / span, th = (high - s.value) / span;
            if (th < tl) {
                outline.push_back(Cut(s, e, th, high));
                outline.push_back(Cut(s, e, tl, low));
            } else {
                outline.push_back(Cut(s, e, tl, low));
                outline.push_back(Cut(s, e, th, high));
            }
        } else if (lowCut) {
            outline.push_back(Cut(s, e, (low - s.value) / span, low));
        } else if (highCut) {
            outline.push_back(Cut(s, e, (high - s.value) / span, high));
        }
    }
}

namespace {

// The fans of an outline in order, each as visit(start, end): a fan from
// start s covers s .. end - 1, the next fan starting at end. Nothing is
// stored: outlines are cut and fanned for every quad of a picture.
template <class Visit>
void ForEachFan(std::span<const BandVertex> outline, double low, double high, double eps, Visit&& visit)
{
    const std::size_t count = outline.size();
    auto level = [&](const BandVertex& p) {
        if (std::fabs(p.value - low) <= eps)
            return 1;
        if (std::fabs(p.value - high) <= eps)
            return 2;
        return 0;
    };
    std::size_t first = 0;
    if (count >= 6) {
        for (std::size_t k = 2; k < count; ++k) {
            if (k < first + 2)
                continue;
            const int a = level(outline[first]);
            if (a != 0 && a == level(outline[k])) {
                visit(first, k + 1);
                first = k + 1;
            }
        }
    }
    visit(first, count);
}

} // namespace

void FanTriangles(
    std::span<const BandVertex> outline, double low, double high, double eps,
    const std::function<void(const BandVertex&, const BandVertex&, const BandVertex&)>& triangle)
{
    ForEachFan(outline, low, high, eps, [&](std::size_t start, std::size_t end) {
        for (std::size_t k = start + 2; k < end; ++k)
            triangle(outline[start], outline[k - 1], outline[k]);
    });
}

void FanPieces(std::span<const BandVertex> outline, double low, double high, double eps,
               const std::function<void(std::span<const BandVertex> piece)>& piece)
{
    ForEachFan(outline, low, high, eps, [&](std::size_t start, std::size_t end) {
        if (end >= start + 3)
            piece(outline.subspan(start, end - start));
    });
}

} // namespace kernels
