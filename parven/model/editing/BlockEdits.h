// The Blocks and Block Points tables' edits of the block list, over the
// model alone: inserting and deleting blocks, copying and moving the
// selected run, the colours in use, the click cycles of a block's kind and
// shape, and a SOLID block's point forms and base switch.
#pragma once
#include "parven/model/store/ShapeModel.h"

#include <cstddef>

namespace parven::listedits {

// Most blocks a model holds: the data file and the undo records number them
// in 16 bits.
constexpr std::size_t kMaxBlocks = 65535;

// A new block (InitBlock) at index `at` (0..count); the blocks from there on
// move up. False, nothing changed, beyond kMaxBlocks or without memory.
bool InsertBlock(ShapeModel& m, std::size_t at);
// Removes every selected block; the number removed.
std::size_t DeleteSelectedBlocks(ShapeModel& m);

// The selected blocks as a run: first..last (0-based) when they are one
// contiguous run; `count` selected blocks in all.
struct BlockRun {
    std::size_t first = 0, last = 0, count = 0;
    bool contiguous = true; // no selection counts as contiguous
};
BlockRun SelectedRun(const ShapeModel& m);
// Copies the selected run (one contiguous run) after block `focus`, or
// after the run's end when `focus` lies inside it; the copies become the
// selection. The number of copies, 0 when nothing changed (no run, beyond
// kMaxBlocks). Copied STL blocks share the source's triangles until the
// caller reads their files again; the first copy's index is set.
std::size_t CopySelectedRun(ShapeModel& m, std::size_t focus, std::size_t& firstCopy);
// Moves the selected run so that it starts at `focus` (focus above it) or
// ends at it (focus below); the moved blocks' edit flags are cleared.
void MoveSelectedRun(ShapeModel& m, std::size_t focus);
void SelectAllBlocks(ShapeModel& m, bool selected);
// Flips the flags from block `from` downward (step +1) or upward (step -1)
// while they equal the starting block's old flag.
void SwitchSelectRun(ShapeModel& m, std::size_t from, int step);

// The in-use flags of the 256 colours from the blocks' colours.
void UpdateColourUsage(ShapeModel& m);

// The Type click: SOLID -> STL -> POINT -> SOLID; a POINT block starts at
// its first point. The Shape click: RECT -> CYL -> BAL -> PCYL -> PBAL -> RECT.
void CycleBlockKind(BlockRecord& b);
void CycleBlockShape(BlockRecord& b);

// The table rows of a block in Block Points (POINT 1, box 2, parallelepiped
// 4, hexahedron 8, STL 0) and the point a row shows (row 2 of a box: P8).
int BlockPointRows(const BlockRecord& b);
int PointOfRow(const BlockRecord& b, int row);
// A SOLID block to another point form, its corners kept or derived as the
// form asks (box: from P1 and P8; parallelepiped from a hexahedron: P5..P8
// from P1..P4).
void SetPointForm(BlockRecord& b, PointForm form);
// Switch Base: a box becomes a parallelepiped, then new point i = old point
// (0, 3, 1, 2, 5, 6, 4, 7)[i]; the point set stays.
void SwitchBase(BlockRecord& b);

} // namespace parven::listedits
