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

template <int Dim> void PointTree<Dim>::Build()
{
    if (!m_nodes.empty())
        BuildRange(0, m_nodes.size() - 1, 0);
}

template <int Dim> void PointTree<Dim>::BuildRange(std::size_t lo, std::size_t hi, int axis)
{
    // Iterates down the right-hand ranges, recurses into the left-hand ones:
    // the recursion is as deep as the tree, about log2 of its size.
    while (hi > lo) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::nth_element(m_nodes.begin() + static_cast<std::ptrdiff_t>(lo),
                         m_nodes.begin() + static_cast<std::ptrdiff_t>(mid),
                         m_nodes.begin() + static_cast<std::ptrdiff_t>(hi) + 1,
                         [axis](const Node& a, const Node& b) { return a.p[axis] < b.p[axis]; });
        const int next = axis + 1 == Dim ? 0 : axis + 1;
        if (mid > lo)
            BuildRange(lo, mid - 1, next);
        lo = mid + 1;
        axis = next;
    }
}

template class PointTree<2>;
template class PointTree<3>;

} // namespace kernels
