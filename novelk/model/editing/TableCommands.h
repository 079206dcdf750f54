// The commands of the Grid and Blocks tables on the model store: a mesh
// opened before or after a mesh, a block inserted at a place of the list,
// blocks deleted. Counts stay within their 16 bits: a command that would
// pass 65,535 meshes on an axis or 65,535 blocks is refused with a message
// and changes nothing.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"
#include "novelk/model/store/RunState.h"
#include "common/kernels/BlockListEdits.h"
#include "common/kernels/GridSplit.h"

#include <array>
#include <cstddef>
#include <string>

namespace novelk {

enum class CommandOutcome {
    Done,
    Unchanged,     // nothing to do (no such mesh or block)
    TooManyMeshes, // the axis holds 65,535 meshes
    TooManyBlocks, // the model holds 65,535 blocks
    NoMemory,
    Flattened, // a transformed block would lose its thickness
    WidthOutOfRange, // a width would leave the range of a float
};

// The message a refused command shows; empty for Done and Unchanged.
std::string CommandMessage(CommandOutcome outcome);

// A mesh of width 1 at position q = mesh (before) or mesh + 1 (after) of the
// axis; the clip box grows around it when the mesh lies below its bounds.
// Every item index on the axis at or above the new mesh moves up by one: a
// block's low bound and a node BC's point from q on, a block's high bound
// above q; the bounds of A1..A3 and U1..U3 the same way, but a flat pair
// (low = high) moves as a whole, and only when it lies above q.
CommandOutcome InsertMesh(ModelStore& m, int axis, std::size_t mesh, bool after);

// Every index on the axis above line `line` (block bounds, node-BC points,
// the bounds of A1..A3 and U1..U3, the clip box) grows by k: k lines were
// opened after line `line`.
void ShiftGridIndices(ModelStore& m, int axis, std::size_t line, std::size_t k);

// Split: every selected mesh of the three axes (bit 0 of its flags), or the
// mesh `focusMesh` of `focusAxis` when none is, is cut by the settings'
// method into the widths kernels::SplitWidths gives (from the far end on the
// third axis in R/C/L naming), but Maximum keeps a rest below the mesh's
// width times the split ratio in the last piece; the items above each cut move with their
// lines and the selection is cleared. All meshes are counted first: a split
// that would pass 65,535 meshes on an axis is refused and changes nothing.
// Unchanged when no mesh is cut.
CommandOutcome SplitMeshes(ModelStore& m, const kernels::SplitSettings& settings, int focusAxis,
                           std::size_t focusMesh);

// Auto Split of the axes switched on: every mesh whose plane holds a
// conductive cell of the raster (built from the blocks before the command)
// is cut as kernels::AutoSplitCell says; void planes stay whole. Counted
// first like Split; the selection is cleared.
CommandOutcome AutoSplitAxes(ModelStore& m, const CellRaster& cells, const std::array<bool, 3>& axes,
                             const kernels::AutoSplitSettings& settings);

// Merge: each run of neighbouring selected meshes of an axis becomes one
// mesh, keeping the lines on which a block bound or node BC lies; the
// selection is cleared. Unchanged when no run has two meshes.
CommandOutcome MergeSelectedMeshes(ModelStore& m);

// Grid Unit: the model's unit becomes `unit` (metres per grid unit). With
// transformWidths every width is multiplied by old unit / new unit, so the
// grid keeps its size in metres, and the coordinates and extent follow;
// without, the widths stay and the model's size in metres changes.
// Unchanged for the present unit or one that is not a positive number;
// refused with nothing changed when a width would not stay a positive
// float.
CommandOutcome ChangeGridUnit(ModelStore& m, float unit, bool transformWidths);

// Clears the selection bit of every mesh; true when one was set.
bool DeselectAllMeshes(ModelStore& m);

// A new block at index `at` (0..count) of the colour, cells 0..1 on each
// axis (the top layer in R/C/L naming); the array grows by 1000 records when
// it is full.
CommandOutcome InsertBlock(ModelStore& m, std::size_t at, int colour);

// A block's selection mark in its flags.
constexpr std::uint32_t kBlockSelected = kernels::kBlockSelectedMark;
// Removes the selected blocks, or block `focus` when none is selected; the
// number removed.
std::size_t DeleteBlocks(ModelStore& m, std::size_t focus);

// Copy: copies of the contiguous selection after block `focus` (after the
// selection's last block when the focus lies inside it) become the only
// selected blocks; the array grows by 1000 records when it is full. Refused
// past 65,535 blocks, nothing changed; Unchanged without a contiguous
// selection.
CommandOutcome CopySelectedBlocks(ModelStore& m, std::size_t focus);

// Transform Coordinates on the selected blocks: the items take coordinates,
// the selected blocks are moved about the model origin (translated, turned
// by quarter turns, scaled; snapped to the length quantum) and every axis is
// rebuilt from the coordinates. A transform that would leave a block without
// thickness is refused (Flattened) and changes nothing; an axis past its
// limit throws its EngineError and gives the model back whole. Unchanged
// when no block is selected.
CommandOutcome TransformSelectedBlocks(ModelStore& m, const kernels::TransformSettings& settings);

class EngineHost;
struct RunState;
} // namespace novelk
namespace common {
class WorkFolder;
} // namespace common
namespace novelk {

// Insert File: the blocks of the data file at `path` join the model just
// after block `focus` (in their order) as the only selected blocks, every
// axis rebuilt from the coordinates of both models' items about the
// insertion origin. The number of blocks added. A file that cannot be read
// or inserted throws its EngineError and gives the model back whole, its
// colours, widths and blocks as they were. Nothing of the folder of the file
// read is removed; once blocks were added, the open model's temporary
// results ("tmp.sol", "tmp.flx", "tmp.vwf"), no longer its own, go from its
// folder `modelFolder` (a model with a file only).
std::size_t InsertFileBlocks(ModelStore& m, RunState& run, const ProgramParameters& parameters,
                             const std::string& path, std::size_t focus, EngineHost& host,
                             const common::WorkFolder& modelFolder);

} // namespace novelk
