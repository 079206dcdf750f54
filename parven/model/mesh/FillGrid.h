// Fill Grid: every cell of the rectangular grid gets the colour of the
// block that holds its centre (or void), stored per (x, y) column as runs
// along z. One upward ray cast serves all cells of a column below the next
// surface it found. Colours that swell also claim every cell their block
// surfaces cut; POINT blocks then flood their colour into the region around
// their point. Only a fill that ends normally records fill stage 2; an
// error or Esc leaves the stage below 2 and no cell colours, and is handed
// back.
#pragma once
#include "parven/model/mesh/FillBlocks.h"

#include <string>
#include <vector>

namespace parven {

// A fill that ends normally also lists the blocks it gave no cell
// (FindUnplacedBlocks) in mesh.unplacedBlocks.
WorkOutcome FillGridFromBlocks(ShapeModel& m, MeshState& mesh, EngineHost& host);

// The blocks (by index; POINT blocks aside) that no cell of the filled grid
// holds: none of the cells that reach into the block's bounding box took its
// colour: one smaller than a cell that holds no cell centre (unless its
// colour swells). A block that encloses no volume is left out: Fill Blocks
// names it (EmptyBlocks.h).
std::vector<int> FindUnplacedBlocks(const ShapeModel& m, const MeshState& mesh);

// "Block 3" or "Blocks 3 and 7", numbered as the Blocks table numbers them
// (from 1).
std::string NumberedBlocks(const std::vector<int>& blocks);

// "Blocks 3 and 7 hold no cell of the grid ...", numbered as the Blocks table
// numbers them (from 1).
std::string UnplacedBlocksText(const std::vector<int>& blocks);

// The cell of the axis that holds the coordinate (model units): the first
// whose upper grid line lies above it, the last when none does; -1 when it
// lies outside the grid (its bounds belong to it).
int AxisCellAt(const ShapeModel& m, int axis, double coordinate);

} // namespace parven
