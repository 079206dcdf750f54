// Split Colour and Convert Void to Blocks: connected regions of the filled
// grid's cells become colours or blocks of their own. Split Colour gives
// every face-connected part of a colour a free colour number with a copy of
// its properties; Convert Void to Blocks gives every connected void region
// the current colour. Each new region is recorded as a POINT block whose
// point lies in the region, so that it survives the next Fill Grid. The
// regions are flooded with FillConnectedRegion; the mark -2 stands for a
// region while it is worked on, and no mark is left behind.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// The first colour from start upward, wrapping from 255 to 0, that is not in
// use; after 256 candidates "Not enough free colours" through the host and -1.
int FindFreeColour(const ShapeModel& m, EngineHost& host, int start);

// Point (model units) inside the cells of colour (or mark) v: the centre of
// the largest such cell nearest to the centre of their index box (ties: the
// first in i, j, k order). Unchanged when no cell has v.
void PlaceBlockPoint(const ShapeModel& m, const MeshState& mesh, float point[3], int v);

// Every face-connected part of colour c (cells visited in i, j, k order)
// takes the next free colour from first on, gets a POINT block of that
// colour and a copy of c's colour record but for the display colour; a part
// of less than the session's minimum volume keeps c and leaves its number to
// the next part. When the colours run out the parts split so far keep their
// new colours. Nothing happens without a filled grid or for c outside
// 0..255. EngineError Memory when the blocks or the work tables cannot grow.
void SplitColour(ShapeModel& m, MeshState& mesh, EngineHost& host, int c, int first);

// Every connected void region of the filled grid becomes a POINT block of
// the current colour, and its cells take that colour.
void ConvertVoidToBlocks(ShapeModel& m, MeshState& mesh);

} // namespace parven
