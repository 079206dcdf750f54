// The median selection the kd-trees share: the item a sorted range would
// hold at its middle is put there by Hoare's partition round the middle
// item while ten or more items remain, then by a selection sort up to the
// middle. The layout it leaves depends only on the order of the items, so a
// tree built from the same insertions is always the same tree.
#pragma once
#include <cstddef>

namespace kernels {

// Over the positions lo..hi (inclusive): key(p) is the item at p's key along
// the split axis, swap(p, q) exchanges the items at two positions.
template <class Key, class Swap>
void SelectMedian(std::size_t lo, std::size_t hi, std::size_t mid, Key key, Swap swap)
{
    const auto at = [&key](std::ptrdiff_t p) { return key(static_cast<std::size_t>(p)); };
    const auto exchange = [&swap](std::ptrdiff_t p, std::ptrdiff_t q) {
        swap(static_cast<std::size_t>(p), static_cast<std::size_t>(q));
    };
    // Signed bounds: the partition's j may step one below lo.
    std::ptrdiff_t l = static_cast<std::ptrdiff_t>(lo), h = static_cast<std::ptrdiff_t>(hi);
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(mid);
    while (h - l + 1 >= 10) {
        const auto pivot = at(m);
        std::ptrdiff_t i = l, j = h;
        while (i <= j) {
            while (at(i) < pivot)
                ++i;
            while (pivot < at(j))
                --j;
            if (i <= j)
                exchange(i++, j--);
        }
        if (j < m)
            l = i;
        if (m < i)
            h = j;
    }
    for (std::ptrdiff_t p = l; p <= m && p <= h; ++p) {
        std::ptrdiff_t least = p;
        for (std::ptrdiff_t q = p + 1; q <= h; ++q)
            if (at(q) < at(least))
                least = q;
        exchange(p, least);
    }
}

} // namespace kernels
