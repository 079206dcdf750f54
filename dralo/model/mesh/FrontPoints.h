// The points the advancing front takes its apexes from, asked for those
// inside a box in the order the point tree's query reports them: that order
// decides which of two equal angles wins and which points a search cut off
// at its limit keeps.
//
// The tree is built as the mesh's point tree is (medians placed by
// partition, so the order follows from the order of insertion alone); its
// query over everything gives each point its place in that order, then the
// tree goes. A box query walks the few cells of a grid that the box covers
// and gives each point it finds with its place: the same points as the
// tree's query, whose order is that of their places, without a walk down
// from the tree's root for each of the many small boxes of the front.
#pragma once
#include "dralo/model/mesh/PointTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <vector>

namespace dralo {

class FrontPoints {
  public:
    struct Point {
        std::int32_t x, y, payload;
        std::uint32_t place; // in the tree's order
    };

    // Starts a new set; room for n points.
    void Reserve(std::size_t n)
    {
        m_tree.Reserve(n);
        m_points.clear();
        m_start.clear();
    }
    void Insert(std::int32_t payload, std::int32_t x, std::int32_t y)
    {
        if (m_tree.Size() == 0) {
            m_x0 = m_x1 = x;
            m_y0 = m_y1 = y;
        }
        m_x0 = std::min<std::int64_t>(m_x0, x);
        m_x1 = std::max<std::int64_t>(m_x1, x);
        m_y0 = std::min<std::int64_t>(m_y0, y);
        m_y1 = std::max<std::int64_t>(m_y1, y);
        m_tree.Insert(payload, x, y);
    }
    // Builds the tree, takes its order and files the points by cells of at
    // least `cell` units (larger where the points are sparse, so that there
    // are never many more cells than points). std::bad_alloc when memory is
    // short.
    void Build(std::int64_t cell);
    std::size_t Size() const { return m_points.size(); }
    // The box round the points: the lowest and highest x and y.
    std::int64_t X0() const { return m_x0; }
    std::int64_t Y0() const { return m_y0; }
    std::int64_t X1() const { return m_x1; }
    std::int64_t Y1() const { return m_y1; }

    // Calls visit(point) for every point inside the box x1..x2, y1..y2
    // (bounds included), in no particular order; visit returns false to end
    // the query early.
    template <class Visit> void Query(std::int64_t x1, std::int64_t x2, std::int64_t y1, std::int64_t y2, Visit&& visit) const
    {
        if (m_points.empty() || x1 > x2 || y1 > y2 || x1 > m_x1 || x2 < m_x0 || y1 > m_y1 || y2 < m_y0)
            return;
        const std::int64_t cx1 = CellX(std::max(x1, m_x0)), cx2 = CellX(std::min(x2, m_x1));
        const std::int64_t cy1 = CellY(std::max(y1, m_y0)), cy2 = CellY(std::min(y2, m_y1));
        for (std::int64_t cy = cy1; cy <= cy2; ++cy) {
            const std::int64_t row = cy * m_nx;
            const std::int64_t end = m_start[static_cast<std::size_t>(row + cx2 + 1)];
            for (std::int64_t i = m_start[static_cast<std::size_t>(row + cx1)]; i < end; ++i) {
                const Point& p = m_points[static_cast<std::size_t>(i)];
                if (p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2 && !visit(p))
                    return;
            }
        }
    }

  private:
    std::int64_t CellX(std::int64_t x) const { return (x - m_x0) / m_cell; }
    std::int64_t CellY(std::int64_t y) const { return (y - m_y0) / m_cell; }
    std::int64_t CellOf(std::int64_t x, std::int64_t y) const { return CellY(y) * m_nx + CellX(x); }

    PointTree m_tree; // only while the points are inserted
    std::vector<Point> m_points; // cell by cell, row by row
    std::vector<std::int64_t> m_start; // per cell its first point; one more at the end
    std::int64_t m_x0 = 0, m_y0 = 0, m_x1 = -1, m_y1 = -1, m_cell = 1, m_nx = 0, m_ny = 0;
};

inline void FrontPoints::Build(std::int64_t cell)
{
    m_points.clear();
    m_start.clear();
    const std::size_t n = m_tree.Size();
    if (n == 0)
        return;
    m_tree.Build(kernels::MedianPlacement::Partition);
    const double area = double(m_x1 - m_x0 + 1) * double(m_y1 - m_y0 + 1);
    m_cell = std::max<std::int64_t>({1, cell, static_cast<std::int64_t>(std::ceil(std::sqrt(area / double(n))))});
    m_nx = (m_x1 - m_x0) / m_cell + 1;
    m_ny = (m_y1 - m_y0) / m_cell + 1;

    // Twice through the tree in its order: the count of each cell, then the
    // points into their cells with their places.
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
    const PointTree::Box all{kLow, kHigh, kLow, kHigh};
    m_start.assign(static_cast<std::size_t>(m_nx * m_ny + 1), 0);
    m_tree.Query(all, [&](std::int32_t, const PointTree::Point& p) {
        ++m_start[static_cast<std::size_t>(CellOf(p[0], p[1])) + 1];
        return true;
    });
    for (std::size_t c = 1; c < m_start.size(); ++c)
        m_start[c] += m_start[c - 1];
    m_points.resize(n);
    std::vector<std::int64_t> fill(m_start.begin(), m_start.end() - 1);
    std::uint32_t place = 0;
    m_tree.Query(all, [&](std::int32_t payload, const PointTree::Point& p) {
        m_points[static_cast<std::size_t>(fill[static_cast<std::size_t>(CellOf(p[0], p[1]))]++)] = {p[0], p[1], payload, place++};
        return true;
    });
    m_tree = PointTree();
}

} // namespace dralo
