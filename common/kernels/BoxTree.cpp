// Building and plain queries of the static box kd-tree (see BoxTree.h).
#include "common/kernels/BoxTree.h"

#include "common/kernels/MedianSelection.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace kernels {

template <class Coord> bool BoxTree<Coord>::Init(std::size_t n)
{
    // Freeing first means a failed reservation leaves an empty tree with capacity 0 instead of the
    // previous boxes.
    Free();
    try {
        m_items.reserve(n);
        m_order.reserve(n);
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    } catch (const std::length_error&) {
        Free();
        return false;
    }
    // The capacity is set only after both reservations succeed. AddBox never goes past it, so its
    // push_back never reallocates.
    m_capacity = n;
    return true;
}

template <class Coord> void BoxTree<Coord>::Free()
{
    // Swapping with empty vectors releases their storage, which clear() would keep.
    std::vector<Item>().swap(m_items);
    std::vector<std::int32_t>().swap(m_order);
    m_capacity = 0;
    // A root of -1 marks the tree as unbuilt, so queries fall back to the plain scan.
    m_root = -1;
}

template <class Coord>
void BoxTree<Coord>::AddBox(std::int32_t payload, Coord x1, Coord y1, Coord z1, Coord x2, Coord y2, Coord z2)
{
    // Boxes beyond the capacity given to Init are dropped without notice. Without an Init the
    // capacity is 0, so every box is dropped.
    if (m_items.size() >= m_capacity) {
        return;
    }
    Item item{};
    item.lo[0] = x1;
    item.lo[1] = y1;
    item.lo[2] = z1;
    item.hi[0] = x2;
    item.hi[1] = y2;
    item.hi[2] = z2;
    item.payload = payload;
    item.child[0] = item.child[1] = -1;
    // These empty-subtree markers stay until Build sets the real children and extents.
    item.subHi[0] = item.subHi[1] = kNone;
    m_items.push_back(item);
    // Adding a box invalidates a built tree: queries scan every box until Build runs again.
    m_root = -1;
}

template <class Coord>
void BoxTree<Coord>::Build(int axes, SplitAxis split, const std::function<void(std::size_t)>& placed)
{
    // The root is reset before anything else, so a build stopped by a throwing placed leaves
    // IsBuilt() false.
    m_root = -1;
    m_axes = std::clamp(axes, 1, 3);
    m_split = split;
    // A set of 40 boxes or fewer is never built; it stays in insertion order for the scan.
    if (m_items.size() <= kScanLimit) {
        return;
    }
    // The order array starts as the identity. Median selection permutes only this array, so pool
    // indices, payloads and child links stay valid.
    m_order.resize(m_items.size());
    for (std::size_t n = 0; n < m_items.size(); ++n) {
        m_order[n] = static_cast<std::int32_t>(n);
    }
    Extent extent;
    m_placed = 0;
    // Here the size is above 40, so size - 1 cannot underflow. The extent of the whole set is not
    // needed and is discarded.
    m_root = BuildRange(0, m_items.size() - 1, 0, extent, placed);
}

// Puts the item of rank mid (by low bound on the axis) at position mid of
// the order array.
template <class Coord>
void BoxTree<Coord>::SelectMedian(std::size_t lo, std::size_t hi, std::size_t mid, int axis)
{
    // Keys are read through the order array, and swaps move only order entries, never pool items.
    kernels::SelectMedian(
        lo, hi, mid, [this, axis](std::size_t p) { return m_items[static_cast<std::size_t>(m_order[p])].lo[axis]; },
        [this](std::size_t p, std::size_t q) { std::swap(m_order[p], m_order[q]); });
}

// Builds the order positions lo..hi into a subtree split on the axis and
// returns its root; extent receives the bounding box of the whole range.
template <class Coord>
std::int32_t BoxTree<Coord>::BuildRange(std::size_t lo, std::size_t hi, int axis, Extent& extent,
                                        const std::function<void(std::size_t)>& placed)
{
    // With Widest, the axis passed in is ignored. The split axis is chosen from the spread of the
    // range's low bounds over the first m_axes axes.
    if (m_split == SplitAxis::Widest) {
        Coord least[3], most[3];
        for (int a = 0; a < m_axes; ++a)
            least[a] = most[a] = m_items[static_cast<std::size_t>(m_order[lo])].lo[a];
        for (std::size_t n = lo + 1; n <= hi; ++n)
            for (int a = 0; a < m_axes; ++a) {
                const Coord v = m_items[static_cast<std::size_t>(m_order[n])].lo[a];
                least[a] = std::min(least[a], v);
                most[a] = std::max(most[a], v);
            }
        axis = 0;
        // Ties keep the lower axis. Spreads are taken in double so that an int32 subtraction
        // cannot overflow.
        for (int a = 1; a < m_axes; ++a)
            if (double(most[a]) - double(least[a]) > double(most[axis]) - double(least[axis]))
                axis = a;
    }
    // For example, lo 0 and hi 9 give mid 4: the left subtree takes positions 0..3 and the right
    // one 5..9.
    const std::size_t mid = lo + (hi - lo) / 2;
    SelectMedian(lo, hi, mid, axis);
    const std::int32_t node = m_order[mid];
    // placed is called in preorder, before the node's subtrees are built, with 0, 1, 2 and so on.
    if (placed)
        placed(m_placed++);
    // The pool does not grow during a build, so this reference stays valid.
    Item& item = m_items[static_cast<std::size_t>(node)];
    item.axis = static_cast<std::uint8_t>(axis);
    for (int a = 0; a < 3; ++a) {
        extent.lo[a] = item.lo[a];
        extent.hi[a] = item.hi[a];
    }
    const int next = NextAxis(axis);
    // Half-open ranges let an empty left side, when mid equals lo, be expressed without computing
    // mid - 1.
    const std::pair<std::size_t, std::size_t> ranges[2] = {{lo, mid}, {mid + 1, hi + 1}}; // half-open
    for (int side = 0; side < 2; ++side) {
        const auto [first, end] = ranges[side];
        std::int32_t child = -1;
        Extent sub{};
        if (first < end) {
            child = BuildRange(first, end - 1, next, sub, placed);
        }
        item.child[side] = child;
        if (child < 0) {
            // An empty side gets subLo at the maximum and subHi at kNone, so VisitNode's range
            // tests always skip it.
            item.subLo[side] = std::numeric_limits<Coord>::max();
            item.subHi[side] = kNone;
            continue;
        }
        // Only the split axis's extent of each subtree is stored in the node; the full extent is
        // merged and passed up through extent.
        item.subLo[side] = sub.lo[axis];
        item.subHi[side] = sub.hi[axis];
        for (int a = 0; a < 3; ++a) {
            extent.lo[a] = std::min(extent.lo[a], sub.lo[a]);
            extent.hi[a] = std::max(extent.hi[a], sub.hi[a]);
        }
    }
    return node;
}

template <class Coord>
std::size_t BoxTree<Coord>::QueryOverlaps(std::span<std::int32_t> out, Coord x1, Coord y1, Coord z1, Coord x2,
                                          Coord y2, Coord z2) const
{
    // The buffer is checked against Count() rather than the actual result, since a query may
    // return every box. The exception is thrown before anything is written.
    if (out.size() < m_items.size()) {
        throw std::length_error("BoxTree::QueryOverlaps: the result buffer must hold every box");
    }
    const Coord lo[3] = {x1, y1, z1};
    const Coord hi[3] = {x2, y2, z2};
    std::size_t count = 0;
    // The visitor always returns true, so the traversal is never stopped early.
    VisitOverlaps(lo, hi, [&](std::int32_t payload) {
        out[count++] = payload;
        return true;
    });
    return count;
}

// These explicit instantiations provide the two tree types that the header declares extern.
template class BoxTree<std::int32_t>;
template class BoxTree<float>;

} // namespace kernels
