// Revolve 90°: a model one cell thick along an axis becomes a 90-degree
// corner about another axis (kernels::RevolveBlocks90 over the model's
// blocks and widths).
#pragma once
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

// Frees the calculation's arrays, turns the blocks and the grid (reverseK:
// axis K counted from its far end around the turn) and recomputes the grid
// coordinates, the clip box (the whole grid) and the model extent.
// EngineError TooManyBlocks or Memory leave the model as it was.
void RevolveModel90(ModelStore& m, RunState& run, EngineHost& host, int axis, bool reverseX, bool reverseY,
                    bool reverseZ);

} // namespace novelk
