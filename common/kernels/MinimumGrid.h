// The minimum grid of an axis of the block programs' grid: the coarsest grid
// that keeps every line on which an item lies (a block bound, a node point),
// and the stretching of one of its cells, which scales the grid cells inside
// it. The items are visited as in GridAxes.h.
#pragma once
#include "common/kernels/GridAxes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kernels {

// The minimum grid of an axis: only lines 0 and n and the lines on which a
// visited item lies; map[i] is the minimum-grid cell of cell i, widths the
// summed widths of each minimum-grid cell.
struct MinimumGridAxis {
    std::vector<std::size_t> map;
    std::vector<double> widths;
};
template <class Visit> MinimumGridAxis BuildMinimumGridAxis(const GridAxis& a, Visit&& visit)
{
    const std::size_t n = a.n;
    std::vector<bool> used(n + 1, false);
    visit([&used, n](const std::uint16_t& index, const float&) {
        if (index <= n)
            used[index] = true;
    });
    MinimumGridAxis g;
    g.map.resize(n);
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && used[i])
            ++count;
        g.map[i] = count;
    }
    if (n > 0)
        g.widths.assign(count + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        g.widths[g.map[i]] += a.widths[i];
    return g;
}
// The grid lines that bound minimum-grid cell k of an axis of n cells: first,
// the first grid cell mapping to it; next, the first grid cell of cell
// k + 1 (n when there is none; both n when no cell maps to k).
void MinimumGridCellLines(const MinimumGridAxis& grid, std::size_t n, std::size_t k, int& first, int& next);
// Gives minimum-grid cell k the width by scaling the cells that map to it
// (by 1 when its old width is 0); false, nothing changed, when there is no
// cell k or the width is below 0. The caller recomputes the coordinates.
bool ScaleMinimumGridInterval(GridAxis& a, const MinimumGridAxis& grid, std::size_t k, double width);

} // namespace kernels
