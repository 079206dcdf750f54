// Marked cells to blocks.
#include "novelk/model/editing/ZoneBlocks.h"

#include "common/core/EngineError.h"
#include "common/kernels/ArrangeBlocks.h"
#include "common/kernels/CellBoxes.h"
#include "common/kernels/FloodFill.h"

#include <algorithm>
#include <array>
#include <new>

namespace novelk {

namespace {

// Appends a block of the colour over each box (its room already there).
void AppendBoxBlocks(ModelStore& m, int colour, const std::vector<kernels::CellBox>& boxes)
{
    // Writes at blocks.count without growing the array, so the caller must already have made room
    // for every box. Box bounds are narrowed to 16 bits.
    for (const kernels::CellBox& box : boxes) {
        BlockRecord& b = m.blocks[m.blocks.count];
        b = BlockRecord{};
        b.colour = static_cast<std::uint8_t>(colour);
        b.x1 = static_cast<std::uint16_t>(box.lo[0]), b.x2 = static_cast<std::uint16_t>(box.hi[0]);
        b.y1 = static_cast<std::uint16_t>(box.lo[1]), b.y2 = static_cast<std::uint16_t>(box.hi[1]);
        b.z1 = static_cast<std::uint16_t>(box.lo[2]), b.z2 = static_cast<std::uint16_t>(box.hi[2]);
        ++m.blocks.count;
    }
    // The colour is marked in use only when at least one block was added.
    if (!boxes.empty())
        m.colours[static_cast<std::size_t>(colour)].inUse = 1;
}

} // namespace

// Gives each connected region of the colour in the cell raster its own free colour and covers it
// with blocks. Zones, colours and boxes are all worked out on a scratch copy, and the model
// changes only after every check passes. An invalid or unused colour returns the default outcome
// untouched.
SplitZonesOutcome SplitColourZones(ModelStore& m, RunState& run, EngineHost& host, int colour, int firstNew)
{
    SplitZonesOutcome outcome;
    if (colour < 0 || colour >= kColourCount || !m.colours[static_cast<std::size_t>(colour)].inUse)
        return outcome;
    const std::size_t nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    const int n[3] = {static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nz)};
    const std::size_t gridN[3] = {nx, ny, nz};
    // Values of the scratch raster besides the colours (0..255) and void:
    // the zone being filled, and each zone's cells once taken into a box.
    constexpr std::uint16_t kFilling = 0x7FFF, kZoneBase = 0x4000;
    struct Zone {
        int colour = 0;
        kernels::CellBoxIndices box;
        std::vector<kernels::CellBox> blocks;
    };
    std::vector<Zone> zones;
    std::vector<std::uint16_t> scratch;
    std::size_t newBlocks = 0;
    try {
        EnsureCellArray(m, run, host);
        // A raster that cannot be had, or whose size differs from the grid's, is reported as
        // NoMemory.
        if (IsCellRasterMissing(run) || run.cells.n[0] != nx || run.cells.n[1] != ny ||
            run.cells.n[2] != nz) {
            outcome.status = SplitZonesStatus::NoMemory;
            return outcome;
        }
        // Worked out on a copy of the raster: the zones, a free colour for
        // each and the boxes that become its blocks, before anything of the
        // model changes.
        scratch.assign(run.cells.colour.begin(), run.cells.colour.end());
        std::vector<std::uint8_t> done;
        std::vector<std::int64_t> stack;
        std::array<bool, kColourCount> taken{};
        for (int c = 0; c < kColourCount; ++c)
            taken[static_cast<std::size_t>(c)] = m.colours[static_cast<std::size_t>(c)].inUse != 0;
        // Brings firstNew into 0..kColourCount-1; firstNew = -1 gives kColourCount - 1.
        int candidate = ((firstNew % kColourCount) + kColourCount) % kColourCount;
        for (std::size_t i = 0; i < nx; ++i)
            for (std::size_t j = 0; j < ny; ++j)
                for (std::size_t k = 0; k < nz; ++k) {
                    // Cells are indexed with x fastest. The flood fill overwrites a zone's cells,
                    // so only a cell of a zone not yet filled still matches here and starts a new
                    // zone.
                    if (scratch[i + nx * (j + ny * k)] != colour)
                        continue;
                    int free = -1;
                    // Searches for a free colour cyclically from the candidate. With candidate 10
                    // and colours 10 and 11 taken, the zone gets 12. Each zone takes a distinct
                    // colour, so there can be at most kColourCount zones.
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
                    Zone& zone = zones.emplace_back();
                    zone.colour = free;
                    const std::array<int, 3> start = {static_cast<int>(i), static_cast<int>(j),
                                                      static_cast<int>(k)};
                    // Marks the connected cells of the colour with kFilling and returns their
                    // bounding box in zone.box.
                    kernels::FloodFillColourRegion(scratch, n, start, colour, kFilling, done, stack,
                                                   zone.box);
                    const std::size_t first[3] = {std::size_t(zone.box.lo[0]), std::size_t(zone.box.lo[1]),
                                                  std::size_t(zone.box.lo[2])};
                    const std::size_t last[3] = {std::size_t(zone.box.hi[0]), std::size_t(zone.box.hi[1]),
                                                 std::size_t(zone.box.hi[2])};
                    // Zone 0 is marked kZoneBase, zone 1 kZoneBase + 1, and so on. With at most
                    // kColourCount zones, the marks stay below kFilling and above every colour.
                    const std::uint16_t zoneMark = static_cast<std::uint16_t>(kZoneBase + zones.size() - 1);
                    // Covers the cells still at kFilling inside the zone's box. Each covered cell
                    // takes the zone's mark, so it is neither covered again nor seen by later
                    // zones, and each box found joins the zone's blocks.
                    kernels::CoverCellsWithBoxes(
                        gridN, first, last, [&scratch](std::size_t c) { return scratch[c] == kFilling; },
                        [&scratch, zoneMark](std::size_t c) { scratch[c] = zoneMark; },
                        [&zone](const kernels::CellBox& box) { return zone.blocks.push_back(box), true; });
                    newBlocks += zone.blocks.size();
                }
        if (zones.empty())
            return outcome;
        std::size_t kept = 0;
        for (std::size_t b = 0; b < m.blocks.count; ++b)
            kept += m.blocks[b].colour != colour;
        // Counts the blocks that stay plus the new ones; a total past kMaxCount16 is refused
        // before anything changes.
        if (kept + newBlocks > kMaxCount16) {
            outcome.status = SplitZonesStatus::TooManyBlocks;
            return outcome;
        }
        // Room for every new block before the first one goes in.
        const std::size_t room = std::max<std::size_t>(m.blocks.count, kept + newBlocks);
        if (room > m.blocks.capacity && !GrowBlockArray(m, room)) {
            outcome.status = SplitZonesStatus::NoMemory;
            return outcome;
        }
    } catch (const std::bad_alloc&) {
        outcome.status = SplitZonesStatus::NoMemory;
        return outcome;
    }
    // The blocks of the colour go; each zone becomes blocks of its colour,
    // appended zone after zone, and its cells take its colour in the raster.
    std::size_t kept = 0;
    // Removes the blocks of the split colour in place, keeping the order of the rest.
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        if (m.blocks[b].colour != colour)
            m.blocks[kept++] = m.blocks[b];
    m.blocks.count = static_cast<std::uint16_t>(kept);
    // Only cells holding a zone mark are recoloured in the real raster; every other cell keeps its
    // value.
    for (std::size_t c = 0; c < scratch.size(); ++c)
        if (scratch[c] >= kZoneBase && scratch[c] < kZoneBase + zones.size())
            run.cells.colour[c] = static_cast<std::uint16_t>(zones[scratch[c] - kZoneBase].colour);
    for (const Zone& zone : zones) {
        ColourRecord& record = m.colours[static_cast<std::size_t>(zone.colour)];
        for (int a = 0; a < 3; ++a) {
            // zoneBox holds low then high for each axis in turn: x at 0 and 1, y at 2 and 3, z at
            // 4 and 5.
            record.zoneBox[2 * a] = static_cast<std::uint16_t>(zone.box.lo[std::size_t(a)]);
            record.zoneBox[2 * a + 1] = static_cast<std::uint16_t>(zone.box.hi[std::size_t(a)]);
        }
        AppendBoxBlocks(m, zone.colour, zone.blocks);
        // CopyColourProperties is called with the zone's colour first and the split colour second.
        CopyColourProperties(m, zone.colour, colour);
        record.inUse = 1;
    }
    // Every block of the split colour was removed above, so the colour is marked unused.
    m.colours[static_cast<std::size_t>(colour)].inUse = 0;
    outcome.status = SplitZonesStatus::Done;
    outcome.zones = static_cast<int>(zones.size());
    // zones is not empty here, so front() is valid; it holds the colour given to the first zone
    // found in scan order.
    outcome.firstNewColour = zones.front().colour;
    return outcome;
}

std::string SplitZonesMessage(SplitZonesStatus status)
{
    // Done and Nothing give an empty message; each failure maps to its shared text.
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
