// The swel triangle index and the clipped cell-box test.
#include "parven/model/mesh/SwelLayers.h"

#include "parven/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace parven {

namespace {

bool IsSwel(const ShapeModel& m, int colour)
{
    // colour indexes m.colours directly, so it must be a non-negative index into that table; only
    // a swell value of exactly 1 counts.
    return m.colours[static_cast<std::size_t>(colour)].swell == 1;
}

// Removed triangles never count, and the second colour is consulted only when hasSecond is set, so
// a triangle qualifies through either of its two sides.
bool IsSwelTriangle(const ShapeModel& m, const SurfaceTriangle& t)
{
    return !t.removed && (IsSwel(m, t.ownColour) || (t.hasSecond && IsSwel(m, t.secondColour)));
}

// The block whose index orders the triangle: the second block where both
// colours swell and it has the higher index, else its own.
std::uint32_t GoverningBlock(const ShapeModel& m, const SurfaceTriangle& t)
{
    if (t.hasSecond && IsSwel(m, t.ownColour) && IsSwel(m, t.secondColour) && t.secondBlock > t.block)
        return t.secondBlock;
    return t.block;
}

using Point = std::array<double, 3>;

// Keeps the part of the polygon on the inside of the plane coordinate axis =
// bound (above it for upper false, below it for upper true).
std::vector<Point> Clip(const std::vector<Point>& in, int axis, double bound, bool upper)
{
    // The bound itself counts as inside on both sides, so a polygon that only touches a face of
    // the box survives the clip; this is what makes the box test include its boundaries.
    const auto inside = [&](const Point& p) { return upper ? p[axis] <= bound : p[axis] >= bound; };
    std::vector<Point> out;
    for (std::size_t n = 0; n < in.size(); ++n) {
        const Point& a = in[n];
        // The modulo closes the polygon, pairing the last point with the first.
        const Point& b = in[(n + 1) % in.size()];
        if (inside(a))
            out.push_back(a);
        // Edges that change side get their crossing point; since inside(a) differs from inside(b),
        // one coordinate lies on each side of bound and the divisor is never zero. Example:
        // a[axis] = 0, b[axis] = 4, bound = 1 gives s = 0.25.
        if (inside(a) != inside(b)) {
            const double s = (bound - a[axis]) / (b[axis] - a[axis]);
            Point q;
            for (int k = 0; k < 3; ++k)
                q[k] = a[k] + s * (b[k] - a[k]);
            // Pins the coordinate exactly onto the plane so that rounding in the interpolation
            // cannot leave the point just outside for the next clip.
            q[axis] = bound;
            out.push_back(q);
        }
    }
    return out;
}

} // namespace

bool TriangleMeetsCellBox(const std::vector<SurfaceVertex>& vertices, const SurfaceTriangle& t,
                          const double lo[3], const double hi[3])
{
    // Clips the triangle against the six half-spaces of the box in turn; whatever is left nonempty
    // is the part inside, so an empty result means no contact.
    std::vector<Point> polygon;
    for (std::uint32_t v : {t.a, t.b, t.c})
        polygon.push_back({double(vertices[v].ix), double(vertices[v].iy), double(vertices[v].iz)});
    for (int axis = 0; axis < 3 && !polygon.empty(); ++axis) {
        // trunc rounds toward zero on both sides: lo 2.7 becomes 2, and hi -1.5 becomes -1.
        polygon = Clip(polygon, axis, std::trunc(lo[axis]), false);
        if (!polygon.empty())
            polygon = Clip(polygon, axis, std::trunc(hi[axis]), true);
    }
    return !polygon.empty();
}

int SwelColour(const ShapeModel& m, const SurfaceTriangle& t)
{
    // A triangle indexed only through its second colour gives that colour. When both colours
    // swell, the higher block wins, matching GoverningBlock.
    if (!IsSwel(m, t.ownColour))
        return t.secondColour;
    if (t.hasSecond && IsSwel(m, t.secondColour) && t.secondBlock > t.block)
        return t.secondColour;
    return t.ownColour;
}

SwelIndex::SwelIndex(const ShapeModel& m, const SurfaceMesh& surface) : m_model(m), m_surface(surface)
{
    // Counts first so the tree can be sized; with no swel triangle the tree is never initialised
    // and Empty() reports true.
    for (const SurfaceTriangle& t : surface.triangles)
        m_count += IsSwelTriangle(m, t) ? 1 : 0;
    if (m_count == 0)
        return;
    if (!m_tree.Init(m_count))
        throw EngineError::Memory();
    for (std::size_t n = 0; n < surface.triangles.size(); ++n) {
        const SurfaceTriangle& t = surface.triangles[n];
        if (!IsSwelTriangle(m, t))
            continue;
        const SurfaceVertex* v[3] = {&surface.vertices[t.a], &surface.vertices[t.b], &surface.vertices[t.c]};
        // The payload is the triangle's index in surface.triangles, and the rectangle is the xy
        // extent of its integer vertex positions.
        m_tree.AddRect(static_cast<std::int32_t>(n), std::min({v[0]->ix, v[1]->ix, v[2]->ix}),
                       std::max({v[0]->ix, v[1]->ix, v[2]->ix}), std::min({v[0]->iy, v[1]->iy, v[2]->iy}),
                       std::max({v[0]->iy, v[1]->iy, v[2]->iy}));
    }
    m_tree.Build();
}

bool SwelIndex::Overrides(const double x[2], const double y[2], const std::vector<double>& z,
                          std::vector<int>& cells)
{
    m_found.clear();
    // floor and ceil widen the column to whole units so triangles whose rectangles only touch its
    // edges are gathered too.
    m_tree.VisitOverlaps(std::int32_t(std::floor(x[0])), std::int32_t(std::ceil(x[1])),
                         std::int32_t(std::floor(y[0])), std::int32_t(std::ceil(y[1])), [&](std::int32_t n) {
                             m_found.push_back(n);
                             return true;
                         });
    if (m_found.empty())
        return false;
    // Highest governing block first; the triangle index orders the ties.
    std::sort(m_found.begin(), m_found.end(), [&](std::int32_t a, std::int32_t b) {
        const std::uint32_t ga = GoverningBlock(m_model, m_surface.triangles[std::size_t(a)]);
        const std::uint32_t gb = GoverningBlock(m_model, m_surface.triangles[std::size_t(b)]);
        return ga != gb ? ga > gb : a < b;
    });
    // Cell k spans z[k]..z[k+1], so there are z.size() - 1 cells, all starting at -1.
    cells.assign(z.size() - 1, -1);
    for (std::size_t k = 0; k + 1 < z.size(); ++k) {
        const double lo[3] = {x[0], y[0], z[k]};
        const double hi[3] = {x[1], y[1], z[k + 1]};
        for (std::int32_t n : m_found) {
            const SurfaceTriangle& t = m_surface.triangles[std::size_t(n)];
            if (TriangleMeetsCellBox(m_surface.vertices, t, lo, hi)) {
                cells[k] = SwelColour(m_model, t);
                break;
            }
        }
    }
    // True even when none of the gathered triangles meets a cell; the cells then all stay -1.
    return true;
}

} // namespace parven
