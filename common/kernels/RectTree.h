// Static kd-tree over axis-aligned rectangles of the xy plane: the box tree
// with every box flat at z = 0 and its splits cycling over x and y only. The
// caller sizes it, adds its rectangles, builds it once and asks many times
// which rectangles overlap or touch a query rectangle. Sets of 40 or fewer
// are scanned in insertion order; a built tree reports in its own order, so
// callers that take the first rectangle found sort what they collect.
// Queries are const: several threads may query one built tree.
//
// Integer rectangles (CIntRectTree) serve the grid fill, float rectangles
// (CRectTree) the drawing of the output pictures.
#pragma once
#include "common/kernels/BoxTree.h"

namespace kernels {

template <class Coord> class RectTree {
  public:
    // Frees any storage and makes room for n rectangles; false when memory runs out.
    bool Init(std::size_t n) { return m_boxes.Init(n); }
    void Free() { m_boxes.Free(); }
    // Appends the rectangle x1 <= x <= x2, y1 <= y <= y2; ignored once n were added.
    void AddRect(std::int32_t payload, Coord x1, Coord x2, Coord y1, Coord y2)
    {
        m_boxes.AddBox(payload, x1, y1, Coord(0), x2, y2, Coord(0));
    }
    // Builds the tree when more than 40 rectangles were added.
    void Build() { m_boxes.Build(2); }

    // Writes the payloads of the rectangles that overlap or touch the query
    // into out and returns their number; out must hold Count() ids.
    std::size_t QueryOverlaps(std::span<std::int32_t> out, Coord x1, Coord x2, Coord y1, Coord y2) const
    {
        return m_boxes.QueryOverlaps(out, x1, y1, Coord(0), x2, y2, Coord(0));
    }
    // Calls visit(payload) for the same rectangles; visit returns false to
    // stop early (then false).
    template <class Visit> bool VisitOverlaps(Coord x1, Coord x2, Coord y1, Coord y2, Visit&& visit) const
    {
        const Coord lo[3] = {x1, y1, Coord(0)};
        const Coord hi[3] = {x2, y2, Coord(0)};
        return m_boxes.VisitOverlaps(lo, hi, std::forward<Visit>(visit));
    }

    std::size_t Count() const { return m_boxes.Count(); }
    std::size_t Capacity() const { return m_boxes.Capacity(); }
    bool IsBuilt() const { return m_boxes.IsBuilt(); }

  private:
    BoxTree<Coord> m_boxes;
};

using CIntRectTree = RectTree<std::int32_t>;
using CRectTree = RectTree<float>;

} // namespace kernels
