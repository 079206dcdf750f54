// Arrange Blocks on the model store: the store's blocks go to the block
// arrangement, whose result replaces the block list. The grid is not changed.
#pragma once
#include "common/kernels/ArrangeBlocks.h"

namespace gelmar {

class EngineHost;
struct ModelStore;

// The modes of Convert Void to Blocks and Reduce to Clip (the mode itself
// comes apart; hidden colours are those the Clip Colours table hides).
using ArrangeFlags = kernels::ArrangeOptions;
using kernels::ArrangeOutcome;

// Rebuilds the block list so that it paints the same colour into every cell
// with as few and as large blocks as can be found; mode 1 superposition
// (blocks may overlap, a later one wins), 0 juxtaposition (no overlaps).
ArrangeOutcome ArrangeBlocks(ModelStore& m, EngineHost& host, int mode, const ArrangeFlags& flags = {});

} // namespace gelmar
