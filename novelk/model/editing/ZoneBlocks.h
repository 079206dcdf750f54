// A marked zone of cells becomes blocks of a colour, boxes grown over its
// cells (as few as the scan finds, not one per cell); Split Zones marks each
// face-connected region of a colour by a flood fill and gives it a colour of
// its own.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace novelk {

// Recolours the face-connected region of oldColour that holds cell (i, j, k)
// in the raster with newColour, marks its cells in visited (one entry per
// cell, grown and zeroed when too small) and stores the region's cell box as
// the new colour's zone box. stack is scratch. Nothing happens for a cell
// outside the grid.
void FloodFillColourZone(ModelStore& m, CellRaster& cells, int i, int j, int k, int oldColour, int newColour,
                         std::vector<std::uint32_t>& visited, std::vector<std::int64_t>& stack);

// Appends blocks of the colour that cover exactly the cells inside the
// colour's zone box whose mark is set (marks indexed as the cell raster,
// i + j nx + k nx ny): boxes grown from each marked cell in scan order (x
// outermost, then y, then z) along x, then y, then z. Returns the number of
// blocks added: 0, nothing added, when they would take the block count beyond
// 65535 or the block array cannot grow.
std::size_t ConvertZoneToBlocks(ModelStore& m, int colour, const std::vector<std::uint32_t>& marks);

class EngineHost;

enum class SplitZonesStatus {
    Done,
    NoZone,           // no cell of the colour (nothing changed)
    NotEnoughColours, // fewer free colours than zones (nothing changed)
    TooManyBlocks,    // the zones' blocks would pass 65535 blocks (nothing changed)
    NoMemory,         // a work array or the block array could not be had (nothing changed)
};
struct SplitZonesOutcome {
    SplitZonesStatus status = SplitZonesStatus::NoZone;
    int zones = 0;
    int firstNewColour = -1; // the first zone's colour when Done
};

// Split Zones of `colour`: every face-connected region of its cells in the
// cell raster (blocks painted in order, built when missing) gets a colour of
// its own, the first free one at or after `firstNew` (wrapping at 256), then
// the next free ones, with `colour`'s properties and blocks covering the
// region's cells (boxes grown as ConvertZoneToBlocks grows them), appended
// region after region; the blocks of `colour` go and it is no longer in use,
// and the cell raster shows the new colours. Every cell keeps its place in
// the painted model. The zones, the free colours and the blocks are counted before
// anything changes, so a refusal leaves the model as it was.
SplitZonesOutcome SplitColourZones(ModelStore& m, RunState& run, EngineHost& host, int colour, int firstNew);
// The message of a refusal (empty for Done and NoZone).
std::string SplitZonesMessage(SplitZonesStatus status);
inline constexpr char kNotEnoughFreeColours[] = "Warning : Not enough free colours";

} // namespace novelk
