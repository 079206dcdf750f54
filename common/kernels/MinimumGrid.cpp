// The minimum grid of an axis (see MinimumGrid.h).
#include "common/kernels/MinimumGrid.h"

namespace kernels {

bool ScaleMinimumGridInterval(GridAxis& a, const MinimumGridAxis& grid, std::size_t k, double width)
{
    if (k >= grid.widths.size() || !(width >= 0))
        return false;
    const double old = grid.widths[k];
    const double factor = old == 0 ? 1.0 : width / old;
    for (std::size_t i = 0; i < grid.map.size() && i < a.n; ++i)
        if (grid.map[i] == k)
            a.widths[i] = static_cast<float>(a.widths[i] * factor);
    return true;
}

} // namespace kernels
