// Building the point kd-tree: median splits by selection, the axis cycling
// with the depth.
#include "common/kernels/PointTree.h"

#include <algorithm>

namespace kernels {

template <int Dim> void PointTree<Dim>::Reserve(std::size_t capacity)
{
    m_nodes.clear();
    m_nodes.reserve(capacity);
}

template <int Dim> void PointTree<Dim>::Build(MedianPlacement placement)
{
    if (!m_nodes.empty())
        BuildRange(0, m_nodes.size() - 1, 0, placement);
}

template <int Dim> void PointTree<Dim>::PlaceMedian(std::size_t lo, std::size_t mid, std::size_t hi, int axis)
{
    auto key = [&](std::size_t i) { return m_nodes[i].p[static_cast<std::size_t>(axis)]; };
    // Signed bounds: the partition's j may step one below lo.
    std::ptrdiff_t l = static_cast<std::ptrdiff_t>(lo), h = static_cast<std::ptrdiff_t>(hi);
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(mid);
    while (h - l > 9) {
        const std::int32_t pivot = key(mid);
        std::ptrdiff_t i = l, j = h;
        do {
            while (key(static_cast<std::size_t>(i)) < pivot)
                ++i;
            while (pivot < key(static_cast<std::size_t>(j)))
                --j;
            if (i <= j) {
                std::swap(m_nodes[static_cast<std::size_t>(i)], m_nodes[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j < m)
            l = i;
        if (m < i)
            h = j;
    }
    for (std::ptrdiff_t k = l; k <= m; ++k) {
        std::ptrdiff_t least = k;
        for (std::ptrdiff_t r = k + 1; r <= h; ++r)
            if (key(static_cast<std::size_t>(r)) < key(static_cast<std::size_t>(least)))
                least = r;
        std::swap(m_nodes[static_cast<std::size_t>(k)], m_nodes[static_cast<std::size_t>(least)]);
    }
}

template <int Dim>
void PointTree<Dim>::BuildRange(std::size_t lo, std::size_t hi, int axis, MedianPlacement placement)
{
    // Iterates down the right-hand ranges, recurses into the left-hand ones:
    // the recursion is as deep as the tree, about log2 of its size.
    while (hi > lo) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (placement == MedianPlacement::Partition)
            PlaceMedian(lo, mid, hi, axis);
        else
            std::nth_element(m_nodes.begin() + static_cast<std::ptrdiff_t>(lo),
                             m_nodes.begin() + static_cast<std::ptrdiff_t>(mid),
                             m_nodes.begin() + static_cast<std::ptrdiff_t>(hi) + 1,
                             [axis](const Node& a, const Node& b) { return a.p[axis] < b.p[axis]; });
        const int next = axis + 1 == Dim ? 0 : axis + 1;
        if (mid > lo)
            BuildRange(lo, mid - 1, next, placement);
        lo = mid + 1;
        axis = next;
    }
}

template class PointTree<2>;
template class PointTree<3>;

} // namespace kernels
