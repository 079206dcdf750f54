// The Blocks table's commands over the model: a block's colour, type and
// shape, inserting, deleting, copying and moving blocks, Transform
// Coordinates on the selected blocks and Insert File, with the selection
// kept in the blocks' records. Blocks are counted from 0 (table row r shows
// block r - 1). Every command checks the 65535-block limit before it changes
// anything and says why it refuses; the window records the undo snapshot and
// refreshes the views after a change.
#pragma once
#include "common/core/WorkFolder.h"
#include "common/kernels/BlockRows.h"
#include "parven/model/editing/EditResult.h"
#include "parven/model/editing/StlMoves.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstddef>
#include <string>

namespace parven {

// Most blocks a model holds.
inline constexpr std::size_t kMaxBlocks = kernels::kArrangeMaxBlocks;

// The in-use flag of every colour from the blocks' colours.
void UpdateColourUsage(ShapeModel& m);

// The block's colour (0..255; also the model's current colour); any other
// number is ignored (Unchanged) and the cell shows the old colour again.
EditResult SetBlockColour(ShapeModel& m, std::size_t block, int colour);

// The Type cell's click: SOLID, STL, POINT and back; a new POINT block's current point is 0.
void CycleBlockType(ShapeModel& m, std::size_t block);
// The Shape cell's click on a SOLID block: RECT, CYL, BAL, PCYL, PBAL and back.
void CycleBlockShape(ShapeModel& m, std::size_t block);

// Insert Before / After: a new block (InitBlock) at index `at` (0..count);
// the selection is cleared, the colours' use and the bounds follow.
EditResult InsertBlock(ShapeModel& m, std::size_t at);

// Deletes the selected blocks (the focused one when none is); refused when
// no block would be left. focus follows its block, or the next remaining one.
EditResult DeleteSelectedBlocks(ShapeModel& m, std::size_t& focus);

// Copies the selected run (the focused block when none is) after the focus
// (after the run when the focus lies inside it); an STL copy gets its own
// copy of the triangles. The copies become the selection.
EditResult CopySelectedBlocks(ShapeModel& m, std::size_t& focus);

// Moves the selected run so that it starts (focus above it) or ends (focus
// below it) at the focus; refused as the command's enable rule says.
EditResult MoveSelectedBlocks(ShapeModel& m, std::size_t focus);

// Transform Coordinates on the selected blocks (the focused one when none
// is): translation, rotation about an axis through the origin (a zero axis
// refused), or scaling; every coordinate snapped. A rotation that is not a
// quarter turn about a coordinate axis makes a SOLID block a hexahedron; a
// box that stays a box has its corners derived from P1 and P8 again. STL blocks are moved
// and written to the files the chooser names. Stores the settings.
EditResult TransformSelectedBlocks(ShapeModel& m, std::size_t focus, const TransformSettings& settings,
                                   const StlFileChooser& choose);

// Insert File: the blocks (and the colours not in use) of the data file at
// path, read in merge mode, stand before the focused block and become the
// selection. A failed read or too many blocks leave the model as it was.
// Nothing of the folder of the file read is removed; once its blocks stand,
// the open model's temporary results ("tmp.sol", "tmp.flx"), no longer its
// own, go from its folder `modelFolder` (a model with a file only).
EditResult InsertBlockFile(ShapeModel& m, MeshState& mesh, RunState& run, const ProgramParameters& defaults,
                           const ColourTable& startColours, const std::string& path, std::size_t focus,
                           EngineHost& host, const common::WorkFolder& modelFolder);

// Selection: flip one block; flip the run from it downward (step 1) or
// upward (step -1) while equal to its old flag; all or none; the selected
// blocks as a range.
void SwitchBlockSelect(ShapeModel& m, std::size_t block);
void SwitchBlockSelectRun(ShapeModel& m, std::size_t block, int step);
void SelectAllBlocks(ShapeModel& m, bool on);
kernels::SelectionRange BlockSelection(const ShapeModel& m);

// The enable rules of Delete, Copy and Move Selection To.
bool CanDeleteBlocks(const ShapeModel& m);
bool CanCopyBlocks(const ShapeModel& m);
bool CanMoveBlocks(const ShapeModel& m, std::size_t focus);

} // namespace parven
