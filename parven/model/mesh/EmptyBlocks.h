// SOLID blocks whose corners enclose no volume (all in one plane, on one
// line or at one point: a parallelepiped or hexahedron given fewer points
// than its form takes, a box of no thickness). Such a block bounds nothing
// and holds no cell; Fill Blocks names it, so that the calculation does not
// run without a word over a model that lacks it.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ShapeModel.h"

#include <string>
#include <vector>

namespace parven {

// The SOLID blocks (by index) whose hexahedron encloses no volume.
std::vector<int> FindEmptyBlocks(const ShapeModel& m);

// "Block 1 encloses no volume: ...", numbered as the Blocks table numbers
// them (from 1).
std::string EmptyBlocksText(const std::vector<int>& blocks);

// Says EmptyBlocksText through the host when the model has such blocks.
void NameEmptyBlocks(const ShapeModel& m, EngineHost& host);

} // namespace parven
