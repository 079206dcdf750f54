// The grid of the block programs: per axis n cells, their widths, the
// coordinates of lines 1..n (line 0 lies at 0) and a flag byte per line,
// all in grid units; and the operations on it that do not depend on what a
// program's items are. The arrays are as long as the store's grid capacity
// (the flags one longer), so that lines can be added without reallocating.
//
// The line operations that move lines (rebuilding an axis from its items'
// coordinates, merging cells, marking the used lines) visit the items that
// refer to the lines through a callable of the program: visit(f) calls
// f(index, coordinate) for each line index (std::uint16_t&) an item holds on
// the axis, with the coordinate (float&) stored beside it. "Keep" items hold
// the lines (a block bound, a node point: their lines stay, and map back
// exactly); "follow" items only move with them (a box that takes the nearest
// line).
#pragma once
#include "common/kernels/AxisLines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kernels {

// Largest number of cells of an axis (a 16-bit count).
constexpr std::size_t kMaxAxisCells = 0xFFFF;

// Bits of a grid line's flag byte.
enum : std::uint8_t {
    kLineSelected = 1, // the Grid table's selection
    kLineUsed = 2,     // an item lies on the line
    kLineBand = 4,     // band parity, shading the grid tables' rows between used lines
};

struct GridAxis {
    std::uint16_t n = 0;
    std::vector<float> widths; // grid units
    std::vector<float> coords; // grid units; coords[k] is line k + 1
    std::vector<std::uint8_t> flags;

    std::span<const float> Coordinates() const { return {coords.data(), n}; }
    bool operator==(const GridAxis&) const = default;
};
using GridAxes = std::array<GridAxis, 3>;

// The meshes of the axis with the most (of three axes with mesh counts n):
// the rows a table of the three axes lists above its "Sum" row.
template <class Axes> int LargestMeshCount(const Axes& axes)
{
    return std::max({int(axes[0].n), int(axes[1].n), int(axes[2].n)});
}

// Room for n cells on every axis: all nine arrays grow before any is
// replaced, so a failure (false: n beyond kMaxAxisCells, or no memory)
// leaves every axis as it was. Arrays never shrink.
bool GrowGridAxes(GridAxes& axes, std::uint16_t& capacity, std::size_t n);
// Frees the arrays; every axis has no cells.
void FreeGridAxes(GridAxes& axes, std::uint16_t& capacity);

// Coordinate of line `line` (0 for line 0; a line beyond n lies at line n).
float LineCoordinate(const GridAxis& a, std::size_t line);
// The same, snapped to the length quantum.
float SnappedLineCoordinate(const GridAxis& a, std::size_t line);
// The cumulative coordinates of every axis from its widths.
void ComputeGridCoordinates(GridAxes& axes);
// Every width of the three axes times `factor` (a new grid unit keeping the
// grid's size in metres: old unit / new unit); the coordinates are the
// caller's to recompute.
void ScaleGridWidths(GridAxes& axes, double factor);
// Whether every width times `factor` is still a positive finite float, and
// the refusal shown when it is not.
bool GridWidthsScalable(const GridAxes& axes, double factor);
inline constexpr const char* kGridWidthsOutOfRange = "The widths in the new grid unit would be out of range.";

// Opens a mesh of width 1 at position `at` (0..n) of the axis: the widths
// from `at` on and the flags of the lines above it move one place up, the
// new line at + 1 starts clear, the count grows by one. The arrays must
// hold n + 1 meshes; the coordinates are the caller's to recompute.
void OpenAxisMesh(GridAxis& a, std::size_t at);
// Whether an item's grid line moves past a mesh opened at position q: a
// lower bound or a point on line q or above, an upper bound above q (an item
// that only touches the new mesh from below keeps it outside).
inline bool MovesPastOpenedMesh(std::size_t index, std::size_t q, bool upper)
{
    return upper ? index > q : index >= q;
}
// The end coordinate of each axis, their halves (the centre) and the half
// diagonal: the model extent for the 3D camera.
void ComputeGridExtent(const GridAxes& axes, float (&extent)[3], float (&centre)[3], float& halfDiagonal);

// A volume (m³) as "%.3g" in mm3, cm3, dm3 or m3, the largest unit in which
// it shows at least 0.999.
std::string VolumeText(double cubicMetres);

// Stores in every visited item the snapped coordinate of its line.
template <class Visit> void StoreLineCoordinates(const GridAxis& a, Visit&& visit)
{
    visit([&a](std::uint16_t& index, float& coord) { coord = SnappedLineCoordinate(a, index); });
}

// Line indices from the stored coordinates: the line at exactly the
// coordinate (should one be missing, the nearest), or (nearest) the nearest
// line, ties to the lower.
template <class Visit> void MapToLines(const GridAxis& a, Visit&& visit)
{
    const std::span<const float> coords = a.Coordinates();
    visit([coords](std::uint16_t& index, float& coord) {
        const std::optional<std::size_t> line = FindExactLine(coords, coord);
        index = static_cast<std::uint16_t>(line ? *line : NearestLine(coords, coord));
    });
}
template <class Visit> void MapToNearestLines(const GridAxis& a, Visit&& visit)
{
    const std::span<const float> coords = a.Coordinates();
    visit([coords](std::uint16_t& index, float& coord) {
        index = static_cast<std::uint16_t>(NearestLine(coords, coord));
    });
}

enum class AxisRebuild {
    Unchanged,    // no keep item: the axis stays as it is
    Rebuilt,      // the keep items' distinct coordinates are the axis's lines
    TooManyCells, // more than kMaxAxisCells cells: nothing changed
    OutOfMemory,  // the arrays could not grow: nothing changed
};

// Rebuilds the axis from the coordinates the items hold: the lowest keep
// coordinate becomes line 0 (every item and the origin move with it), every
// other distinct keep coordinate a line, the flags are cleared, and the keep
// items map back to their lines, the follow items to the nearest lines.
template <class Keep, class Follow>
AxisRebuild RebuildAxis(GridAxes& axes, std::uint16_t& capacity, int axis, Keep&& keep, Follow&& follow,
                        float& origin)
{
    std::vector<float> list;
    keep([&list](std::uint16_t&, float& coord) { list.push_back(coord); });
    if (list.empty())
        return AxisRebuild::Unchanged;
    SortDistinctCoordinates(list);
    const std::size_t count = list.size() - 1;
    if (count > kMaxAxisCells)
        return AxisRebuild::TooManyCells;
    if (!GrowGridAxes(axes, capacity, count))
        return AxisRebuild::OutOfMemory;
    GridAxis& a = axes[static_cast<std::size_t>(axis)];
    // The same subtraction for lines and items, so that they stay equal.
    const float first = AxisFromSortedCoordinates(list, a.coords, a.widths);
    const auto shift = [first](std::uint16_t&, float& coord) { coord -= first; };
    keep(shift);
    follow(shift);
    origin -= first;
    a.n = static_cast<std::uint16_t>(count);
    std::fill(a.flags.begin(), a.flags.begin() + static_cast<std::ptrdiff_t>(count + 1), std::uint8_t{0});
    MapToLines(a, keep);
    MapToNearestLines(a, follow);
    return AxisRebuild::Rebuilt;
}

// Removes lines a+1..b (a < b <= n) of the axis but those on which a keep
// item lies, the items holding their coordinates (StoreLineCoordinates); the
// flags of the lines above move down by b - a (line b's to line a), and the
// lines no flag moved to are cleared. The caller maps the items back to the lines. False,
// nothing changed, when a..b is not such a range.
template <class Keep> bool MergeLines(GridAxis& ax, std::size_t a, std::size_t b, Keep&& keep)
{
    if (!(a < b && b <= ax.n))
        return false;
    for (std::size_t j = 0; b + j <= ax.n; ++j)
        ax.flags[a + j] = ax.flags[b + j];
    std::vector<float> list;
    list.reserve(ax.n);
    for (std::size_t line = 1; line <= ax.n; ++line)
        if (line <= a || line > b)
            list.push_back(SnappedLineCoordinate(ax, line));
    // A removed line on which a keep item lies stays.
    keep([&list, a, b](std::uint16_t& index, float& coord) {
        if (index > a && index <= b)
            list.push_back(coord);
    });
    SortDistinctCoordinates(list);
    std::copy(list.begin(), list.end(), ax.coords.begin());
    const std::size_t oldN = ax.n;
    ax.n = static_cast<std::uint16_t>(list.size());
    WidthsFromCoordinates(ax.Coordinates(), ax.widths);
    std::fill(ax.flags.begin() + static_cast<std::ptrdiff_t>(oldN - (b - a) + 1),
              ax.flags.begin() + static_cast<std::ptrdiff_t>(oldN + 1), std::uint8_t{0});
    return true;
}

// Sets the used bit on the lines of the visited items (clearing it
// elsewhere) and the band bit: 0 at line 0, then from line 1 on the parity
// after toggling at each used line, so that the cells between two used
// lines share one band.
template <class Visit> void MarkUsedLines(GridAxis& a, Visit&& visit)
{
    const std::size_t lines = std::min<std::size_t>(a.n + 1u, a.flags.size());
    for (std::size_t i = 0; i < lines; ++i)
        a.flags[i] &= static_cast<std::uint8_t>(~(kLineUsed | kLineBand));
    visit([&a, lines](const std::uint16_t& index, const float&) {
        if (index < lines)
            a.flags[index] |= kLineUsed;
    });
    bool band = false;
    for (std::size_t i = 1; i < lines; ++i) {
        band ^= (a.flags[i] & kLineUsed) != 0;
        if (band)
            a.flags[i] |= kLineBand;
    }
}

// True when an item of the visited ones lies on every line 0..n.
template <class Visit> bool EveryLineUsed(const GridAxis& a, Visit&& visit)
{
    const std::size_t n = a.n;
    std::vector<bool> marked(n + 1, false);
    visit([&marked, n](const std::uint16_t& index, const float&) {
        if (index <= n)
            marked[index] = true;
    });
    return std::find(marked.begin(), marked.end(), false) == marked.end();
}

// True when no cell of plane `index` of the axis is conductive; cells[]
// gives the cells of each axis, conductive(i, j, k) tells a cell's colour.
template <class Conductive>
bool IsPlaneVoid(const std::size_t (&cells)[3], int axis, std::size_t index, Conductive&& conductive)
{
    if (index >= cells[axis])
        return true;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    std::size_t p[3];
    p[axis] = index;
    for (p[u] = 0; p[u] < cells[u]; ++p[u])
        for (p[v] = 0; p[v] < cells[v]; ++p[v])
            if (conductive(p[0], p[1], p[2]))
                return false;
    return true;
}

// The volume (grid units cubed) of the cells for which pick(i, j, k) holds,
// over the cells of the raster that the grid has.
template <class Pick> double CellVolume(const GridAxes& axes, const std::size_t (&cells)[3], Pick&& pick)
{
    std::size_t n[3];
    for (std::size_t a = 0; a < 3; ++a)
        n[a] = std::min<std::size_t>(cells[a], axes[a].n);
    double volume = 0;
    for (std::size_t k = 0; k < n[2]; ++k)
        for (std::size_t j = 0; j < n[1]; ++j)
            for (std::size_t i = 0; i < n[0]; ++i)
                if (pick(i, j, k))
                    volume += static_cast<double>(axes[0].widths[i]) * axes[1].widths[j] * axes[2].widths[k];
    return volume;
}

} // namespace kernels
