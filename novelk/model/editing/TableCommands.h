// The commands of the Grid and Blocks tables on the model store: a mesh
// opened before or after a mesh, a block inserted at a place of the list,
// blocks deleted. Counts stay within their 16 bits: a command that would
// pass 65,535 meshes on an axis or 65,535 blocks is refused with a message
// and changes nothing.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"

#include <cstddef>
#include <string>

namespace novelk {

enum class CommandOutcome {
    Done,
    Unchanged,     // nothing to do (no such mesh or block)
    TooManyMeshes, // the axis holds 65,535 meshes
    TooManyBlocks, // the model holds 65,535 blocks
    NoMemory,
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

// A new block at index `at` (0..count) of the colour, cells 0..1 on each
// axis (the top layer in R/C/L naming); the array grows by 1000 records when
// it is full.
CommandOutcome InsertBlock(ModelStore& m, std::size_t at, int colour);

// A block's selection mark in its flags.
constexpr std::uint32_t kBlockSelected = 1;
// Removes the selected blocks, or block `focus` when none is selected; the
// number removed.
std::size_t DeleteBlocks(ModelStore& m, std::size_t focus);

class EngineHost;
struct RunState;

// Insert File: the blocks of the data file at `path` join the model just
// after block `focus` (in their order) as the only selected blocks, every
// axis rebuilt from the coordinates of both models' items about the
// insertion origin. The number of blocks added. A file that cannot be read
// or inserted throws its EngineError and gives the model back whole, its
// colours, widths and blocks as they were.
std::size_t InsertFileBlocks(ModelStore& m, RunState& run, const ProgramParameters& parameters,
                             const std::string& path, std::size_t focus, EngineHost& host);

} // namespace novelk
