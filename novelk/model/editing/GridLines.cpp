// Grid lines: coordinates of the items, rebuilding an axis, merging lines,
// the plane and minimum-grid tests, used-line flags, unit and volume texts.
#include "novelk/model/editing/GridLines.h"

#include "common/core/UnitLabel.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace novelk {

namespace {

// f(index, coordinate) for both bounds of every block and the point of every
// node BC on the axis: the positions that keep lines.
template <typename M> auto LineItems(M& m, int axis)
{
    // M is a template parameter so that the visitor serves both const and editable stores; coord[2
    // * axis] is the lower coordinate and coord[2 * axis + 1] the upper.
    return [&m, axis](auto&& f) {
        for (std::size_t b = 0; b < m.blocks.count; ++b) {
            auto& r = m.blocks[b];
            f(axis == 0 ? r.x1 : axis == 1 ? r.y1 : r.z1, r.coord[2 * axis]);
            f(axis == 0 ? r.x2 : axis == 1 ? r.y2 : r.z2, r.coord[2 * axis + 1]);
        }
        // The node BC count is stored signed and is cast for the loop.
        for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodeBcs.count); ++n) {
            auto& r = m.nodeBcs[n];
            f(axis == 0 ? r.i : axis == 1 ? r.j : r.k, axis == 0 ? r.x : axis == 1 ? r.y : r.z);
        }
    };
}

// f(index, coordinate) for both bounds of A1..A3 and U1..U3: they follow the
// lines to the nearest one.
auto BoxBounds(ModelStore& m, int axis)
{
    return [&m, axis](auto&& f) {
        // Areas and elements are both AreaRecord lists and are handled alike.
        for (auto* list : {&m.areas, &m.elements})
            for (AreaRecord& r : *list) {
                f(axis == 0 ? r.x1 : axis == 1 ? r.y1 : r.z1, r.coord[2 * axis]);
                f(axis == 0 ? r.x2 : axis == 1 ? r.y2 : r.z2, r.coord[2 * axis + 1]);
            }
    };
}

// A box that rounding turned inside out closes on its lower bound.
void CloseInvertedBoxes(ModelStore& m, int axis)
{
    for (auto* list : {&m.areas, &m.elements})
        for (AreaRecord& r : *list) {
            std::uint16_t& lo = axis == 0 ? r.x1 : axis == 1 ? r.y1 : r.z1;
            std::uint16_t& hi = axis == 0 ? r.x2 : axis == 1 ? r.y2 : r.z2;
            // For example, lo 5 and hi 4 become 5 and 5.
            hi = std::max(lo, hi);
        }
}

void SetWholeClip(ModelStore& m, int axis)
{
    // Line indices have changed, so the clip on this axis is reset to the whole axis.
    m.clipLo[axis] = 0;
    m.clipHi[axis] = m.axes[static_cast<std::size_t>(axis)].n;
}

} // namespace

void StoreAxisCoordinates(ModelStore& m, int axis)
{
    const GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    // The coordinates of the present lines are written into the blocks, node BCs and boxes, so
    // that they can be mapped back after the axis changes.
    kernels::StoreLineCoordinates(a, LineItems(m, axis));
    kernels::StoreLineCoordinates(a, BoxBounds(m, axis));
}

void CreateMinimumGrid(ModelStore& m, int axis)
{
    kernels::AxisRebuild result = kernels::AxisRebuild::Unchanged;
    try {
        result = kernels::RebuildAxis(m.axes, m.gridCapacity, axis, LineItems(m, axis), BoxBounds(m, axis),
                                      m.insertionOrigin[axis]);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    switch (result) {
    case kernels::AxisRebuild::Unchanged:
        // With the axis unchanged, boxes and clip are left as they were.
        return;
    case kernels::AxisRebuild::TooManyCells:
        throw EngineError::TooManyGridIntervals();
    case kernels::AxisRebuild::OutOfMemory:
        throw EngineError::Memory();
    case kernels::AxisRebuild::Rebuilt:
        break;
    }
    // Boxes follow to the nearest line after a rebuild and may come out inverted.
    CloseInvertedBoxes(m, axis);
    SetWholeClip(m, axis);
}

void RemapAxisIndices(ModelStore& m, int axis)
{
    const GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    // Blocks and node BCs go to their exact lines, while boxes go to the nearest ones.
    kernels::MapToLines(a, LineItems(m, axis));
    kernels::MapToNearestLines(a, BoxBounds(m, axis));
    CloseInvertedBoxes(m, axis);
}

bool MergeGridLines(ModelStore& m, int axis, std::size_t a, std::size_t b)
{
    GridAxis& ax = m.axes[static_cast<std::size_t>(axis)];
    // Requires a < b <= n; otherwise false, with nothing changed.
    if (!(a < b && b <= ax.n))
        return false;
    // Coordinates are stored before the merge, so that the remap after it can place every item
    // again.
    StoreAxisCoordinates(m, axis);
    kernels::MergeLines(ax, a, b, LineItems(m, axis));
    SetWholeClip(m, axis);
    RemapAxisIndices(m, axis);
    return true;
}

bool IsGridPlaneVoid(const ModelStore& m, const CellRaster& cells, int axis, std::size_t index)
{
    const std::size_t n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    return kernels::IsPlaneVoid(n, axis, index, [&m, &cells](std::size_t i, std::size_t j, std::size_t k) {
        const int c = GetCellColour(cells, static_cast<long long>(i), static_cast<long long>(j),
                                    static_cast<long long>(k));
        // Only cells whose colour is in range and of a conductive type make a plane non-void.
        return c >= 0 && c < kColourCount && IsConductiveType(m.colours[static_cast<std::size_t>(c)].type);
    });
}

bool IsMinimumGrid(const ModelStore& m)
{
    // Stops at the first axis that has a line no block bound or node BC uses.
    for (int axis = 0; axis < 3; ++axis)
        if (!kernels::EveryLineUsed(m.axes[static_cast<std::size_t>(axis)], LineItems(m, axis)))
            return false;
    return true;
}

void MarkUsedGridLines(ModelStore& m)
{
    for (int axis = 0; axis < 3; ++axis)
        kernels::MarkUsedLines(m.axes[static_cast<std::size_t>(axis)], LineItems(m, axis));
}

kernels::MinimumGridAxis BuildMinimumGridAxis(const ModelStore& m, int axis)
{
    return kernels::BuildMinimumGridAxis(m.axes[static_cast<std::size_t>(axis)], LineItems(m, axis));
}

bool ScaleMinimumMesh(ModelStore& m, int axis, const kernels::MinimumGridAxis& grid, std::size_t k,
                      double width)
{
    // A bad axis, a non-finite or non-positive width, or an interval the kernel refuses returns
    // false before anything is recomputed.
    if (axis < 0 || axis > 2 || !std::isfinite(width) || !(width > 0) ||
        !kernels::ScaleMinimumGridInterval(m.axes[static_cast<std::size_t>(axis)], grid, k, width))
        return false;
    // A successful scale recomputes the line coordinates and then the model extent, in that order.
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return true;
}

std::string FormatGridUnitLabel(float unit)
{
    return common::GridUnitLabel(unit);
}

std::string FormatColourVolumeText(const ModelStore& m, const CellRaster& cells, int colour)
{
    const double volume =
        kernels::CellVolume(m.axes, cells.n, [&cells, colour](std::size_t i, std::size_t j, std::size_t k) {
            return cells.colour[cells.Index(i, j, k)] == colour;
        });
    const double unit = m.gridUnit;
    // The cell volume is in grid units, so it is scaled by the unit cubed: with unit 0.01, a
    // volume of 1000 becomes 0.001.
    return kernels::VolumeText(volume * unit * unit * unit);
}

} // namespace novelk
