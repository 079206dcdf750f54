// A static kd-tree over integer points of Dim dimensions (2 for a section's
// plane, 3 for a solid's space), each point standing for a payload (a
// vertex, a triangle, a grid node): filled once, built once, then asked for
// every point inside an axis-parallel box.
//
// The tree is implicit: after the build, the node of the range [lo, hi]
// sits at (lo + hi) / 2 with the median of its range along the axis of its
// depth (x, y, then z, cycling), its two sub-ranges on either side, so the
// nodes need no child links. Queries allocate nothing and change nothing:
// several threads may query one built tree at the same time. The order in
// which a query reports its points (each node before its lower, then its
// upper subtree) depends on the layout; callers that take the first point
// found either sort what they collect or build by partition, whose layout is
// fixed by the order of insertion.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kernels {

// How the build brings each range's median to the range's middle.
enum class MedianPlacement {
    Library, // std::nth_element
    // Hoare's partition around the value at the middle while the range holds
    // more than ten nodes, then a selection sort of the rest up to the
    // middle: equal coordinates end up on either side of the median by this
    // procedure alone, whatever the standard library does.
    Partition,
};

template <int Dim> class PointTree {
    static_assert(Dim >= 1 && Dim <= 3);

  public:
    using Point = std::array<std::int32_t, Dim>;
    // The query box: low and high bound of each axis in turn (x1, x2, y1,
    // y2[, z1, z2]), bounds included.
    using Box = std::array<std::int64_t, 2 * Dim>;

    // Room for capacity points; std::bad_alloc when memory is short.
    void Reserve(std::size_t capacity);
    // Appends a point of Dim coordinates (x, y[, z]).
    template <class... Coords> void Insert(std::int32_t payload, Coords... coords)
    {
        static_assert(sizeof...(Coords) == Dim);
        m_nodes.push_back({{static_cast<std::int32_t>(coords)...}, payload});
    }
    void Build(MedianPlacement placement = MedianPlacement::Library);
    std::size_t Size() const { return m_nodes.size(); }

    // Calls visit(payload, point) for every point inside the box; visit
    // returns false to end the query early.
    template <class Visit> void Query(const Box& box, Visit&& visit) const;
    // Whether any point lies inside the box.
    bool Any(const Box& box) const
    {
        bool found = false;
        Query(box, [&](std::int32_t, const Point&) {
            found = true;
            return false;
        });
        return found;
    }

  private:
    struct Node {
        Point p;
        std::int32_t payload;
    };
    void BuildRange(std::size_t lo, std::size_t hi, int axis, MedianPlacement placement);
    void PlaceMedian(std::size_t lo, std::size_t mid, std::size_t hi, int axis);

    std::vector<Node> m_nodes;
};

template <int Dim>
template <class Visit>
void PointTree<Dim>::Query(const Box& box, Visit&& visit) const
{
    if (m_nodes.empty())
        return;
    for (int a = 0; a < Dim; ++a)
        if (box[2 * a] > box[2 * a + 1])
            return;
    struct Range {
        std::int64_t lo, hi;
        int axis;
    };
    // A balanced tree of up to 2^31 nodes is at most 32 levels deep; every
    // level leaves at most one range waiting.
    Range stack[64];
    int top = 0;
    stack[top++] = {0, static_cast<std::int64_t>(m_nodes.size()) - 1, 0};
    while (top > 0) {
        const Range r = stack[--top];
        const std::int64_t mid = (r.lo + r.hi) / 2;
        const Node& n = m_nodes[static_cast<std::size_t>(mid)];
        bool inside = true;
        for (int a = 0; a < Dim && inside; ++a)
            inside = n.p[a] >= box[2 * a] && n.p[a] <= box[2 * a + 1];
        if (inside && !visit(n.payload, n.p))
            return;
        const std::int64_t key = n.p[r.axis];
        const int next = r.axis + 1 == Dim ? 0 : r.axis + 1;
        if (mid + 1 <= r.hi && key <= box[2 * r.axis + 1])
            stack[top++] = {mid + 1, r.hi, next};
        if (r.lo <= mid - 1 && key >= box[2 * r.axis])
            stack[top++] = {r.lo, mid - 1, next};
    }
}

extern template class PointTree<2>;
extern template class PointTree<3>;

using CPointTree = PointTree<3>;

} // namespace kernels
