// The minimum grid of an axis (see MinimumGrid.h).
#include "common/kernels/MinimumGrid.h"

namespace kernels {

// Scans the cells in order and stops at the first cell of k + 1; BuildMinimumGridAxis makes the
// map never decrease, so the cells of k lie between first and next.
void MinimumGridCellLines(const MinimumGridAxis& grid, std::size_t n, std::size_t k, int& first, int& next)
{
    first = next = static_cast<int>(n);
    for (std::size_t i = 0; i < grid.map.size(); ++i) {
        if (first == static_cast<int>(n) && grid.map[i] == k)
            first = static_cast<int>(i);
        if (grid.map[i] == k + 1) {
            next = static_cast<int>(i);
            break;
        }
    }
}

bool ScaleMinimumGridInterval(GridAxis& a, const MinimumGridAxis& grid, std::size_t k, double width)
{
    // Written as !(width >= 0) so that a NaN width is refused too.
    if (k >= grid.widths.size() || !(width >= 0))
        return false;
    const double old = grid.widths[k];
    // Example: old width 2 and new width 3 give factor 1.5, so every cell of k grows by half.
    const double factor = old == 0 ? 1.0 : width / old;
    for (std::size_t i = 0; i < grid.map.size() && i < a.n; ++i)
        if (grid.map[i] == k)
            a.widths[i] = static_cast<float>(a.widths[i] * factor);
    return true;
}

} // namespace kernels
