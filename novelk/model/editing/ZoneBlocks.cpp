// Marked cells to blocks.
#include "novelk/model/editing/ZoneBlocks.h"

#include "common/core/EngineError.h"
#include "common/kernels/ArrangeBlocks.h"
#include "common/kernels/FloodFill.h"

#include <array>
#include <new>

#include <algorithm>

namespace novelk {

void FloodFillColourZone(ModelStore& m, CellRaster& cells, int i, int j, int k, int oldColour, int newColour,
                         std::vector<std::uint32_t>& visited, std::vector<std::int64_t>& stack)
{
    const int n[3] = {static_cast<int>(cells.n[0]), static_cast<int>(cells.n[1]), static_cast<int>(cells.n[2])};
    std::vector<std::uint8_t> done;
    kernels::CellBoxIndices box;
    if (!kernels::FloodFillColourRegion(cells.colour, n, {i, j, k}, oldColour, newColour, done, stack, box))
        return;
    if (visited.size() < done.size())
        visited.assign(done.size(), 0);
    for (std::size_t c = 0; c < done.size(); ++c)
        if (done[c])
            visited[c] = 1;
    std::uint16_t* zone = m.colours[std::size_t(newColour & 0xFF)].zoneBox;
    for (int a = 0; a < 3; ++a) {
        zone[2 * a] = static_cast<std::uint16_t>(box.lo[std::size_t(a)]);
        zone[2 * a + 1] = static_cast<std::uint16_t>(box.hi[std::size_t(a)]);
    }
}

namespace {

// Calls visit(i, j, k) for every marked cell inside the colour's zone box
// until it returns false; false then.
template <class Visit> bool ForZoneCells(const ModelStore& m, int colour, const std::vector<std::uint32_t>& marks,
                                          Visit visit)
{
    const std::uint16_t* box = m.colours[static_cast<std::size_t>(colour)].zoneBox;
    const std::size_t nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    const std::size_t kEnd = std::min<std::size_t>(box[5], nz ? nz - 1 : 0);
    const std::size_t jEnd = std::min<std::size_t>(box[3], ny ? ny - 1 : 0);
    const std::size_t iEnd = std::min<std::size_t>(box[1], nx ? nx - 1 : 0);
    for (std::size_t k = box[4]; k <= kEnd && k < nz; ++k)
        for (std::size_t j = box[2]; j <= jEnd && j < ny; ++j)
            for (std::size_t i = box[0]; i <= iEnd && i < nx; ++i)
                if (marks[i + nx * (j + ny * k)] && !visit(i, j, k))
                    return false;
    return true;
}

} // namespace

std::size_t ConvertZoneToBlocks(ModelStore& m, int colour, const std::vector<std::uint32_t>& marks)
{
    if (colour < 0 || colour >= kColourCount)
        return 0;
    const std::size_t nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    if (marks.size() < nx * ny * nz)
        return 0;
    // Counted first: a zone that does not fit the 16-bit block count adds
    // nothing at all.
    std::size_t needed = 0;
    ForZoneCells(m, colour, marks, [&needed](std::size_t, std::size_t, std::size_t) { return ++needed, true; });
    const std::uint16_t before = m.blocks.count;
    if (before + needed > kMaxCount16)
        return 0;
    const bool whole = ForZoneCells(m, colour, marks, [&m, colour](std::size_t i, std::size_t j, std::size_t k) {
        return AddCellBlock(m, static_cast<long>(i), static_cast<long>(j), static_cast<long>(k), colour);
    });
    if (!whole) {
        m.blocks.count = before;
        return 0;
    }
    return needed;
}

SplitZonesOutcome SplitColourZones(ModelStore& m, RunState& run, EngineHost& host, int colour, int firstNew)
{
    SplitZonesOutcome outcome;
    if (colour < 0 || colour >= kColourCount || !m.colours[static_cast<std::size_t>(colour)].inUse)
        return outcome;
    const std::size_t nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    const int n[3] = {static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nz)};
    std::vector<int> zoneColours;
    std::vector<std::array<int, 3>> zoneStarts;
    std::size_t zoneCells = 0;
    std::vector<std::uint32_t> marks;
    std::vector<std::int64_t> stack;
    try {
        EnsureCellArray(m, run, host);
        if (IsCellRasterMissing(run) || run.cells.n[0] != nx || run.cells.n[1] != ny || run.cells.n[2] != nz) {
            outcome.status = SplitZonesStatus::NoMemory;
            return outcome;
        }
        // Counted on a copy of the raster: the zones, their cells and a free
        // colour for each, before anything of the model changes.
        std::vector<std::uint16_t> scratch(run.cells.colour.begin(), run.cells.colour.end());
        std::vector<std::uint8_t> done;
        std::array<bool, kColourCount> taken{};
        for (int c = 0; c < kColourCount; ++c)
            taken[static_cast<std::size_t>(c)] = m.colours[static_cast<std::size_t>(c)].inUse != 0;
        int candidate = ((firstNew % kColourCount) + kColourCount) % kColourCount;
        const std::uint16_t mark = static_cast<std::uint16_t>(colour + 256);
        for (std::size_t i = 0; i < nx; ++i)
            for (std::size_t j = 0; j < ny; ++j)
                for (std::size_t k = 0; k < nz; ++k) {
                    const std::size_t at = i + nx * (j + ny * k);
                    if (scratch[at] != colour)
                        continue;
                    int free = -1;
                    for (int step = 0; step < kColourCount && free < 0; ++step) {
                        const int c = (candidate + step) % kColourCount;
                        if (!taken[static_cast<std::size_t>(c)])
                            free = c;
                    }
                    if (free < 0) {
                        outcome.status = SplitZonesStatus::NotEnoughColours;
                        return outcome;
                    }
                    taken[static_cast<std::size_t>(free)] = true;
                    candidate = free;
                    const std::array<int, 3> start = {static_cast<int>(i), static_cast<int>(j), static_cast<int>(k)};
                    kernels::CellBoxIndices box;
                    kernels::FloodFillColourRegion(scratch, n, start, colour, mark, done, stack, box);
                    zoneColours.push_back(free);
                    zoneStarts.push_back(start);
                }
        for (std::uint16_t c : scratch)
            zoneCells += c == mark;
        if (zoneColours.empty())
            return outcome;
        std::size_t kept = 0;
        for (std::size_t b = 0; b < m.blocks.count; ++b)
            kept += m.blocks[b].colour != colour;
        if (kept + zoneCells > kMaxCount16) {
            outcome.status = SplitZonesStatus::TooManyBlocks;
            return outcome;
        }
        // Room for every new block before the first one goes in.
        const std::size_t room = std::max<std::size_t>(m.blocks.count, kept + zoneCells);
        if (room > m.blocks.capacity && !GrowBlockArray(m, room)) {
            outcome.status = SplitZonesStatus::NoMemory;
            return outcome;
        }
        marks.assign(nx * ny * nz, 0);
    } catch (const std::bad_alloc&) {
        outcome.status = SplitZonesStatus::NoMemory;
        return outcome;
    }
    // The blocks of the colour go; each zone becomes blocks of its colour.
    std::size_t kept = 0;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        if (m.blocks[b].colour != colour)
            m.blocks[kept++] = m.blocks[b];
    m.blocks.count = static_cast<std::uint16_t>(kept);
    for (std::size_t z = 0; z < zoneColours.size(); ++z) {
        const int c = zoneColours[z];
        const std::array<int, 3>& s = zoneStarts[z];
        FloodFillColourZone(m, run.cells, s[0], s[1], s[2], colour, c, marks, stack);
        ConvertZoneToBlocks(m, c, marks);
        CopyColourProperties(m, c, colour);
        m.colours[static_cast<std::size_t>(c)].inUse = 1;
        // Only this zone's marks: the next zone's box may overlap this one's.
        const std::uint16_t* box = m.colours[static_cast<std::size_t>(c)].zoneBox;
        for (std::size_t k = box[4]; k <= box[5] && k < nz; ++k)
            for (std::size_t j = box[2]; j <= box[3] && j < ny; ++j)
                for (std::size_t i = box[0]; i <= box[1] && i < nx; ++i)
                    marks[i + nx * (j + ny * k)] = 0;
    }
    m.colours[static_cast<std::size_t>(colour)].inUse = 0;
    outcome.status = SplitZonesStatus::Done;
    outcome.zones = static_cast<int>(zoneColours.size());
    outcome.firstNewColour = zoneColours.front();
    return outcome;
}

std::string SplitZonesMessage(SplitZonesStatus status)
{
    switch (status) {
    case SplitZonesStatus::NotEnoughColours:
        return kNotEnoughFreeColours;
    case SplitZonesStatus::TooManyBlocks:
        return kernels::kArrangeTooManyBlocksText;
    case SplitZonesStatus::NoMemory:
        return common::kMemoryText;
    default:
        return {};
    }
}

} // namespace novelk
