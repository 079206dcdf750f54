// The temperature read-out (see TemperatureReadout.h).
#include "dralo/graphics/core/TemperatureReadout.h"

#include "common/core/ListingText.h"
#include "dralo/graphics/core/ResultPicture.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

struct Box {
    double x0, y0, x1, y1;
};

Box BoxOf(const MeshResults& r, const ResultTriangle& t)
{
    Box b{1e300, 1e300, -1e300, -1e300};
    for (std::int32_t v : t.v) {
        const ResultPoint& p = r.points[static_cast<std::size_t>(v)];
        b = {std::min(b.x0, double(p.x)), std::min(b.y0, double(p.y)), std::max(b.x1, double(p.x)),
             std::max(b.y1, double(p.y))};
    }
    return b;
}

} // namespace

TemperatureReadout::TemperatureReadout(const BitmapModel& m, const MeshResults& r) : m_model(m), m_results(r)
{
    if (r.triangles.empty() || r.points.empty())
        return;
    double x1 = -1e300, y1 = -1e300;
    m_x0 = m_y0 = 1e300;
    for (const ResultPoint& p : r.points) {
        m_x0 = std::min(m_x0, double(p.x));
        m_y0 = std::min(m_y0, double(p.y));
        x1 = std::max(x1, double(p.x));
        y1 = std::max(y1, double(p.y));
    }
    // Cells twice a triangle's mean size each way: a triangle's box covers
    // one to four of them, and a cell meets some ten boxes.
    const double area = std::max(1.0, (x1 - m_x0) * (y1 - m_y0));
    m_cell = std::max(1.0, 2 * std::sqrt(area / double(r.triangles.size())));
    m_perCell = 1 / m_cell;
    m_nx = static_cast<int>((x1 - m_x0) / m_cell) + 1;
    m_ny = static_cast<int>((y1 - m_y0) / m_cell) + 1;
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(m_nx) * m_ny + 1, 0);
    const auto cover = [&](const Box& b, auto&& visit) {
        for (int j = Cell(b.y0, m_y0, m_ny); j <= Cell(b.y1, m_y0, m_ny); ++j)
            for (int i = Cell(b.x0, m_x0, m_nx); i <= Cell(b.x1, m_x0, m_nx); ++i)
                visit(static_cast<std::size_t>(j) * m_nx + i);
    };
    for (const ResultTriangle& t : r.triangles)
        cover(BoxOf(r, t), [&](std::size_t c) { ++counts[c + 1]; });
    for (std::size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    m_start = counts;
    m_items.resize(counts.back());
    for (std::uint32_t k = 0; k < r.triangles.size(); ++k)
        cover(BoxOf(r, r.triangles[k]), [&](std::size_t c) { m_items[counts[c]++] = k; });
}

int TemperatureReadout::Cell(double v, double lo, int n) const
{
    // The same product in building and looking up, so a point on a box's
    // edge falls in a cell the box covers.
    return std::clamp(static_cast<int>((v - lo) * m_perCell), 0, n - 1);
}

std::optional<double> TemperatureReadout::InTriangle(double x, double y) const
{
    if (m_nx == 0 || x < m_x0 || y < m_y0 || x > m_x0 + m_nx * m_cell || y > m_y0 + m_ny * m_cell)
        return std::nullopt;
    const std::size_t c = static_cast<std::size_t>(Cell(y, m_y0, m_ny)) * m_nx + Cell(x, m_x0, m_nx);
    for (std::uint32_t k = m_start[c]; k < m_start[c + 1]; ++k) {
        const ResultTriangle& t = m_results.triangles[m_items[k]];
        const Box b = BoxOf(m_results, t);
        if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1)
            continue;
        const ResultPoint* p[3];
        for (std::size_t i = 0; i < 3; ++i)
            p[i] = &m_results.points[static_cast<std::size_t>(t.v[i])];
        const auto area2 = [](double ax, double ay, double bx, double by, double cx, double cy) {
            return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        };
        double a = area2(p[0]->x, p[0]->y, p[1]->x, p[1]->y, p[2]->x, p[2]->y);
        if (a < 0) {
            std::swap(p[1], p[2]);
            a = -a;
        }
        if (a == 0)
            continue;
        const double a1 = area2(x, y, p[1]->x, p[1]->y, p[2]->x, p[2]->y);
        const double a2 = area2(p[0]->x, p[0]->y, x, y, p[2]->x, p[2]->y);
        const double a3 = area2(p[0]->x, p[0]->y, p[1]->x, p[1]->y, x, y);
        if (a1 >= 0 && a2 >= 0 && a3 >= 0)
            return (p[0]->temperature * a1 + p[1]->temperature * a2 + p[2]->temperature * a3) / a;
    }
    return std::nullopt;
}

// The zones' border edges run with the zone on their right hand (on the
// screen): the point lies in a zone when the nearest edge crossed by the
// horizontal line through it on its left runs upwards, or, with none on
// its left, the nearest on its right runs downwards. Unlike a count of
// crossings this holds for the zones that reach the bitmap's border, whose
// outlines stay open there.
std::optional<double> TemperatureReadout::InZone(double x, double y) const
{
    if (x < 0 || y < 0 || x >= 16.0 * m_model.width || y >= 16.0 * m_model.height)
        return std::nullopt;
    double left = -1e300, right = 1e300;
    const RadiationEdge *onLeft = nullptr, *onRight = nullptr;
    bool leftUp = false, rightDown = false;
    for (const RadiationEdge& e : m_results.zoneBorders) {
        const ResultPoint& a = m_results.points[static_cast<std::size_t>(e.start)];
        const ResultPoint& b = m_results.points[static_cast<std::size_t>(e.end)];
        if (!((a.y <= y && y < b.y) || (b.y <= y && y < a.y)))
            continue;
        const double cx = a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y);
        if (cx <= x && cx > left) {
            left = cx;
            onLeft = &e;
            leftUp = b.y < a.y;
        } else if (cx > x && cx < right) {
            right = cx;
            onRight = &e;
            rightDown = b.y > a.y;
        }
    }
    const RadiationEdge* zone = onLeft ? (leftUp ? onLeft : nullptr) : (onRight && rightDown ? onRight : nullptr);
    if (!zone)
        return std::nullopt;
    return ZoneTemperature(m_model.colours[static_cast<std::size_t>(zone->colour)]);
}

std::optional<double> TemperatureReadout::TemperatureAt(double x, double y) const
{
    if (auto t = InTriangle(x, y))
        return t;
    return InZone(x, y);
}

std::string TemperatureReadout::TextAt(double x, double y, int decimals) const
{
    const std::optional<double> t = TemperatureAt(x, y);
    return t ? " " + common::FormatFixed(*t, 0, decimals) : std::string();
}

} // namespace dralo
