// Building the point kd-tree: median splits by selection, the axis cycling
// with the depth.
#include "common/kernels/PointTree.h"

#include "common/kernels/MedianSelection.h"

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
    SelectMedian(
        lo, hi, mid, [this, axis](std::size_t p) { return m_nodes[p].p[static_cast<std::size_t>(axis)]; },
        [this](std::size_t p, std::size_t q) { std::swap(m_nodes[p], m_nodes[q]); });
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
