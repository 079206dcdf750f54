// Split Colour, Convert Void to Blocks and the points of their blocks.
#include "parven/model/editing/SplitColour.h"

#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/RegionFill.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <climits>

namespace parven {

namespace {

// The mark of a region while it is worked on.
constexpr int kRegionMark = -2;

double LowerLine(const GridAxis& a, int i)
{
    return i == 0 ? 0.0 : double(a.coords[std::size_t(i - 1)]);
}

double CellVolume(const ShapeModel& m, int i, int j, int k)
{
    return double(m.axes[0].widths[std::size_t(i)]) * m.axes[1].widths[std::size_t(j)] *
           m.axes[2].widths[std::size_t(k)];
}

// Visits the first cell of every run of colour v, in i, j, k order, while
// visit(i, j, k) may recolour the run's region: the column is read afresh
// after each visit.
template <typename Visit> void ForEachRunOf(const FillColumnTable& t, int v, Visit&& visit)
{
    for (int i = 0; i < t.nx; ++i)
        for (int j = 0; j < t.ny; ++j)
            for (int k = 0; k < t.nz;) {
                const std::span<const std::uint16_t> runs = ColumnRuns(t, i, j);
                std::size_t r = 0;
                while (runs[r + 1] < k)
                    r += 2;
                if (RunColour(runs[r]) != v) {
                    k = runs[r + 1] + 1;
                    continue;
                }
                if (!visit(i, j, k))
                    return;
            }
}

// Gives every cell of colour from the colour to.
void ReplaceColour(MeshState& mesh, int from, int to)
{
    PrepareWorkingRunTable(mesh, true);
    for (std::vector<std::uint16_t>& column : mesh.working.columns)
        for (std::size_t n = 0; n < column.size(); n += 2)
            if (column[n] == RunWord(from))
                column[n] = RunWord(to);
    StoreWorkingRunTable(mesh);
    FreeElementTables(mesh);
}

// A new POINT block of the colour at the end of the list, its point in the
// cells of v; the current colour's in-use flag stays as it was.
void AppendPointBlock(ShapeModel& m, const MeshState& mesh, int colour, int v)
{
    if (m.blocks.count == m.blocks.capacity && !GrowBlockArray(m, std::size_t(m.blocks.count) + 101))
        throw EngineError::Memory();
    const std::uint8_t currentInUse = m.colours[m.currentColour].inUse;
    const std::size_t b = m.blocks.count++;
    InitBlock(m, b);
    m.colours[m.currentColour].inUse = currentInUse;
    m.blocks[b].kind = POINT;
    m.blocks[b].colour = static_cast<std::uint8_t>(colour);
    m.colours[std::size_t(colour)].inUse = 1;
    PlaceBlockPoint(m, mesh, m.blocks[b].points[0], v);
}

// Colour to takes the whole record of colour from but for its own number
// and display colour.
void CopyColourRecord(ShapeModel& m, int from, int to)
{
    ColourRecord& target = m.colours[std::size_t(to)];
    ColourRecord copy = m.colours[std::size_t(from)];
    copy.number = target.number;
    copy.red = target.red;
    copy.green = target.green;
    copy.blue = target.blue;
    copy.packed = target.packed;
    target = copy;
}

// The parts of c; true when marks of small parts remain.
bool SplitParts(ShapeModel& m, MeshState& mesh, EngineHost& host, int c, int first)
{
    bool marks = false, reload = true;
    ForEachRunOf(mesh.fill, c, [&](int i, int j, int k) {
        const int colour = FindFreeColour(m, host, first);
        if (colour < 0)
            return false;
        const double volume = FillConnectedRegion(m, mesh, i, j, k, c, colour, reload, true);
        reload = false;
        if (volume < m.session.splitMinimumVolume) {
            FillConnectedRegion(m, mesh, i, j, k, colour, kRegionMark, false, false);
            marks = true;
            return true;
        }
        AppendPointBlock(m, mesh, colour, colour);
        CopyColourRecord(m, c, colour);
        return true;
    });
    return marks;
}

} // namespace

int FindFreeColour(const ShapeModel& m, EngineHost& host, int start)
{
    for (int n = 0; n < kColourCount; ++n) {
        const int colour = ((start + n) % kColourCount + kColourCount) % kColourCount;
        if (!m.colours[std::size_t(colour)].inUse)
            return colour;
    }
    host.Tell("Not enough free colours");
    return -1;
}

void PlaceBlockPoint(const ShapeModel& m, const MeshState& mesh, float point[3], int v)
{
    const FillColumnTable& t = mesh.fill;
    if (!t.Present())
        return;
    int lo[3] = {INT_MAX, INT_MAX, INT_MAX}, hi[3] = {-1, -1, -1};
    double largest = -1;
    ColumnIterator columns(t);
    const auto forEachCell = [&](auto&& visit) {
        for (int i = 0; i < t.nx; ++i)
            for (int j = 0; j < t.ny; ++j) {
                const std::span<const std::uint16_t> cells = columns.Load(i, j);
                for (int k = 0; k < t.nz; ++k)
                    if (RunColour(cells[std::size_t(k)]) == v)
                        visit(i, j, k);
            }
    };
    forEachCell([&](int i, int j, int k) {
        const int cell[3] = {i, j, k};
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], cell[axis]);
            hi[axis] = std::max(hi[axis], cell[axis]);
        }
        largest = std::max(largest, CellVolume(m, i, j, k));
    });
    if (hi[0] < 0)
        return;
    double centre[3];
    for (int axis = 0; axis < 3; ++axis) {
        const GridAxis& a = m.axes[std::size_t(axis)];
        centre[axis] = (LowerLine(a, lo[axis]) + double(a.coords[std::size_t(hi[axis])])) / 2;
        point[axis] = static_cast<float>(centre[axis] + m.origin[axis]);
    }
    double nearest = 1e38;
    forEachCell([&](int i, int j, int k) {
        if (CellVolume(m, i, j, k) != largest)
            return;
        const int cell[3] = {i, j, k};
        double at[3], d = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const GridAxis& a = m.axes[std::size_t(axis)];
            at[axis] = LowerLine(a, cell[axis]) + double(a.widths[std::size_t(cell[axis])]) / 2;
            d += (at[axis] - centre[axis]) * (at[axis] - centre[axis]);
        }
        if (d < nearest) {
            nearest = d;
            for (int axis = 0; axis < 3; ++axis)
                point[axis] = static_cast<float>(at[axis] + m.origin[axis]);
        }
    });
}

void SplitColour(ShapeModel& m, MeshState& mesh, EngineHost& host, int c, int first)
{
    if (!mesh.fill.Present() || c < 0 || c >= kColourCount)
        return;
    // c itself is never a new colour of its parts.
    ColourRecord& colour = m.colours[std::size_t(c)];
    const std::uint8_t inUse = colour.inUse;
    colour.inUse = 1;
    bool marks = true;
    try {
        marks = SplitParts(m, mesh, host, c, first);
    } catch (...) {
        colour.inUse = inUse;
        ReplaceColour(mesh, kRegionMark, c);
        throw;
    }
    colour.inUse = inUse;
    FreeElementTables(mesh);
    if (marks)
        ReplaceColour(mesh, kRegionMark, c);
}

void ConvertVoidToBlocks(ShapeModel& m, MeshState& mesh)
{
    if (!mesh.fill.Present())
        return;
    const int colour = m.currentColour;
    bool reload = true;
    ForEachRunOf(mesh.fill, -1, [&](int i, int j, int k) {
        FillConnectedRegion(m, mesh, i, j, k, -1, kRegionMark, reload, false);
        reload = false;
        AppendPointBlock(m, mesh, colour, kRegionMark);
        FillConnectedRegion(m, mesh, i, j, k, kRegionMark, colour, false, false);
        return true;
    });
    FreeElementTables(mesh);
}

} // namespace parven
