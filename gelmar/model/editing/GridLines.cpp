// Grid lines: coordinates, rebuilding from item coordinates, merging, plane
// and minimum-grid tests, used-line marks and the unit and volume texts.
#include "gelmar/model/editing/GridLines.h"

#include "common/core/UnitLabel.h"
#include "gelmar/model/editing/ItemLines.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"

namespace gelmar {

namespace {

// The visitor of the items' lines on the axis (all of them, or those that
// the minimum grid keeps) for the grid kernels.
template <typename Model> auto Items(Model& m, int axis, bool blocksAndNodeBcsOnly = false)
{
    return [&m, axis, blocksAndNodeBcsOnly](auto&& f) {
        ForEachItemLine(
            m, axis, [&f](auto& index, auto& coord, ItemLineRole) { f(index, coord); }, blocksAndNodeBcsOnly);
    };
}

void SetWholeClip(ModelStore& m, int axis)
{
    m.clipLo[axis] = 0;
    m.clipHi[axis] = m.axes[static_cast<std::size_t>(axis)].n;
}

} // namespace

float LineCoordinate(const ModelStore& m, int axis, std::size_t line)
{
    return kernels::LineCoordinate(m.axes[static_cast<std::size_t>(axis)], line);
}

void StoreItemCoordinates(ModelStore& m, int axis)
{
    kernels::StoreLineCoordinates(m.axes[static_cast<std::size_t>(axis)], Items(m, axis));
}

bool RebuildGridFromCoordinates(ModelStore& m, EngineHost& host, int axis)
{
    // Every item keeps its line; nothing merely follows the lines.
    const auto none = [](auto&&) {};
    switch (kernels::RebuildAxis(m.axes, m.gridCapacity, axis, Items(m, axis), none, m.origin[axis])) {
    case kernels::AxisRebuild::Unchanged:
        return true;
    case kernels::AxisRebuild::TooManyCells:
        host.MessageBox(kTooManyGridIntervals, MessageStyle::Ok);
        return false;
    case kernels::AxisRebuild::OutOfMemory:
        ReportOutOfMemory(host);
        return false;
    case kernels::AxisRebuild::Rebuilt:
        break;
    }
    // The lines lie on the length quantum, but the difference of two of
    // them in float is a whole number of quanta only to the float's
    // precision: each width is made one exactly, and the lines follow.
    kernels::GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    for (std::size_t i = 0; i < a.n; ++i)
        a.widths[i] = static_cast<float>(SnapToLengthQuantum(a.widths[i]));
    ComputeGridCoordinates(m);
    SetWholeClip(m, axis);
    return true;
}

int CompareCoordinates(float a, float b)
{
    return kernels::CompareCoordinates(a, b);
}

void MapCoordinatesToIndices(ModelStore& m, int axis)
{
    // Every item coordinate was added to the lines; should one be missing
    // all the same, the nearest line takes it.
    kernels::MapToLines(m.axes[static_cast<std::size_t>(axis)], Items(m, axis));
}

bool MergeGridLines(ModelStore& m, int axis, std::size_t a, std::size_t b)
{
    // The cells a..b of the axis: the last line stays.
    if (!(a < b && b < m.axes[static_cast<std::size_t>(axis)].n))
        return false;
    StoreItemCoordinates(m, axis);
    kernels::MergeLines(m.axes[static_cast<std::size_t>(axis)], a, b, Items(m, axis));
    SetWholeClip(m, axis);
    MapCoordinatesToIndices(m, axis);
    return true;
}

bool IsGridPlaneVoid(const ModelStore& m, const CellRaster& cells, int axis, std::size_t index)
{
    return kernels::IsPlaneVoid(cells.n, axis, index,
                                [&m, &cells](std::size_t i, std::size_t j, std::size_t k) {
                                    const int c = cells.At(i, j, k);
                                    if (c < 0)
                                        return false;
                                    const int type = m.colours[static_cast<std::size_t>(c)].type;
                                    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
                                });
}

bool IsMinimumGrid(const ModelStore& m)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!kernels::EveryLineUsed(m.axes[static_cast<std::size_t>(axis)], Items(m, axis, true)))
            return false;
    return true;
}

void MarkUsedGridLines(ModelStore& m)
{
    for (int axis = 0; axis < 3; ++axis)
        kernels::MarkUsedLines(m.axes[static_cast<std::size_t>(axis)], Items(m, axis));
}

std::string GridUnitLabelFor(float unit)
{
    return common::GridUnitLabel(unit);
}

std::string FormatGridUnitLabel(const ModelStore& m)
{
    return GridUnitLabelFor(m.gridUnit);
}

std::string FormatColourVolumeText(const ModelStore& m, const CellRaster& cells, int colour)
{
    const double volume =
        kernels::CellVolume(m.axes, cells.n, [&cells, colour](std::size_t i, std::size_t j, std::size_t k) {
            return cells.At(i, j, k) == colour;
        });
    const double unit = m.gridUnit;
    return kernels::VolumeText(volume * unit * unit * unit);
}

std::uint64_t ColourVolumeInputs(const ModelStore& m)
{
    // FNV-1a over the bytes of the values.
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&h](const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    add(m.gridUnit);
    for (const GridAxis& a : m.axes) {
        add(a.n);
        for (std::size_t i = 0; i < a.n && i < a.widths.size(); ++i)
            add(a.widths[i]);
    }
    add(m.blocks.count);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        for (const auto v : {std::uint16_t{r.colour}, r.x1, r.x2, r.y1, r.y2, r.z1, r.z2})
            add(v);
    }
    return h;
}

} // namespace gelmar
