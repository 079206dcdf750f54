// Grid edits of the Grid and Minimum Grid tables: inserting and splitting
// intervals, Auto Split, the minimum grid and the grid unit.
#include "gelmar/model/editing/GridEdit.h"

#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/ItemLines.h"
#include "gelmar/model/store/CellRaster.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cmath>

namespace gelmar {

void ShiftGridIndices(ModelStore& m, int axis, std::size_t line, std::size_t k)
{
    const auto shift = [line, k](std::uint16_t& index) {
        if (index > line)
            index = static_cast<std::uint16_t>(index + k);
    };
    shift(m.clipLo[axis]);
    shift(m.clipHi[axis]);
    ForEachItemLine(m, axis, [&shift](std::uint16_t& index, float&, ItemLineRole) { shift(index); });
}

bool ReplaceGridCell(ModelStore& m, EngineHost& host, int axis, std::size_t cell,
                     const std::vector<float>& widths)
{
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    if (cell >= a.n)
        return false;
    const std::size_t n = a.n;
    const std::size_t added = widths.empty() ? 0 : widths.size() - 1;
    if (widths.empty() || n + added > kMaxCount16) {
        host.MessageBox(kTooManyGridIntervals, MessageStyle::Ok);
        return false;
    }
    if (n + added > m.gridCapacity && !GrowGridLineArrays(m, std::min(n + added + 100, kMaxCount16))) {
        ReportOutOfMemory(host);
        return false;
    }
    std::copy_backward(a.widths.begin() + static_cast<std::ptrdiff_t>(cell + 1),
                       a.widths.begin() + static_cast<std::ptrdiff_t>(n),
                       a.widths.begin() + static_cast<std::ptrdiff_t>(n + added));
    std::copy(widths.begin(), widths.end(), a.widths.begin() + static_cast<std::ptrdiff_t>(cell));
    // Line flags above the cell move with their lines; the new lines start clear.
    std::copy_backward(a.flags.begin() + static_cast<std::ptrdiff_t>(cell + 1),
                       a.flags.begin() + static_cast<std::ptrdiff_t>(n + 1),
                       a.flags.begin() + static_cast<std::ptrdiff_t>(n + added + 1));
    std::fill_n(a.flags.begin() + static_cast<std::ptrdiff_t>(cell + 1), added, std::uint8_t{0});
    a.n = static_cast<std::uint16_t>(n + added);
    ShiftGridIndices(m, axis, cell, added);
    ComputeGridCoordinates(m);
    return true;
}

bool InsertGridInterval(ModelStore& m, EngineHost& host, int axis, std::size_t cell, bool after)
{
    const std::size_t n = m.axes[static_cast<std::size_t>(axis)].n;
    if (cell >= n)
        return false;
    if (n + 1 > kMaxCount16) {
        host.MessageBox(kTooManyGridIntervals, MessageStyle::Ok);
        return false;
    }
    if (n + 1 > m.gridCapacity && !GrowGridLineArrays(m, std::min(n + 101, kMaxCount16))) {
        ReportOutOfMemory(host);
        return false;
    }
    const std::size_t at = after ? cell + 1 : cell; // position of the new interval
    kernels::OpenAxisMesh(m.axes[static_cast<std::size_t>(axis)], at);

    // Lower bounds and points on the new interval's lower line move past it,
    // upper bounds on it stay: the new interval belongs to no item that only
    // touches it. Ranges across it grow.
    const std::size_t k = cell;
    ForEachItemLine(m, axis, [at](std::uint16_t& index, float&, ItemLineRole role) {
        if (kernels::MovesPastOpenedMesh(index, at, role == ItemLineRole::Upper))
            ++index;
    });
    for (std::uint16_t* bound : {&m.clipLo[axis], &m.clipHi[axis]})
        if (*bound > k)
            ++*bound;
    ComputeGridCoordinates(m);
    return true;
}

MinimumGridAxis BuildMinimumGridAxis(const ModelStore& m, int axis)
{
    return kernels::BuildMinimumGridAxis(m.axes[static_cast<std::size_t>(axis)], [&m, axis](auto&& f) {
        ForEachItemLine(
            m, axis, [&f](const std::uint16_t& index, const float& coord, ItemLineRole) { f(index, coord); },
            true);
    });
}

bool ScaleMinimumGridInterval(ModelStore& m, int axis, const MinimumGridAxis& grid, std::size_t k,
                              double width)
{
    if (!kernels::ScaleMinimumGridInterval(m.axes[static_cast<std::size_t>(axis)], grid, k, width))
        return false;
    ComputeGridCoordinates(m);
    return true;
}

bool AutoSplitAxis(ModelStore& m, EngineHost& host, int axis, const AutoSplitSettings& s)
{
    const std::size_t n = m.axes[static_cast<std::size_t>(axis)].n;
    // Splitting never changes the colour of a cell, so the layers can be
    // judged once; visiting from the last interval keeps earlier indices valid.
    const CellRaster cells = RasteriseModel(m);
    for (std::size_t i = n; i-- > 0;) {
        if (IsGridPlaneVoid(m, cells, axis, i))
            continue;
        const float w = m.axes[static_cast<std::size_t>(axis)].widths[i];
        const std::vector<float> pieces = kernels::AutoSplitCell(w, i, n, s);
        if (pieces.size() != 1 && !ReplaceGridCell(m, host, axis, i, pieces))
            return false;
    }
    return true;
}

bool ChangeGridUnit(ModelStore& m, EngineHost& host, float unit, bool transformWidths)
{
    if (!(unit > 0)) {
        host.MessageBox("Grid unit must be greater than 0 m", MessageStyle::Ok);
        return false;
    }
    if (transformWidths) {
        const double factor = kernels::GridUnitScale(m.gridUnit, unit);
        // A width scaled to infinity or to 0 would break the grid.
        if (!kernels::GridWidthsScalable(m.axes, factor)) {
            host.MessageBox(kernels::kGridWidthsOutOfRange, MessageStyle::Ok);
            return false;
        }
        kernels::ScaleGridWidths(m.axes, factor);
        ComputeGridCoordinates(m);
        ComputeModelExtent(m);
    }
    m.gridUnit = unit;
    return true;
}

} // namespace gelmar
