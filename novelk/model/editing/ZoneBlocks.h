// Split Zones: each face-connected region of a colour's cells, found by a
// flood fill, gets a colour of its own and blocks grown over its cells (as
// few as the scan finds, not one per cell).
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace novelk {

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
// region's cells (boxes grown from each cell in scan order, x outermost, along x, then y, then z), appended
// region after region; the blocks of `colour` go and it is no longer in use,
// and the cell raster shows the new colours. Every cell keeps its place in
// the painted model. The zones, the free colours and the blocks are counted before
// anything changes, so a refusal leaves the model as it was.
SplitZonesOutcome SplitColourZones(ModelStore& m, RunState& run, EngineHost& host, int colour, int firstNew);
// The message of a refusal (empty for Done and NoZone).
std::string SplitZonesMessage(SplitZonesStatus status);
inline constexpr char kNotEnoughFreeColours[] = "Warning : Not enough free colours";

} // namespace novelk
