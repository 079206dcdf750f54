// Arrange Blocks on Novelk's store: the blocks go to the shared block
// arrangement, which rebuilds them from the cell colours as fewer, larger
// blocks; on success its result replaces the block list (the array grown in
// steps of 1000 records where it must hold more), on a refusal the list stays
// as it was. Reduce to Clip hides the colours the Clip Colours table hides.
// The grid is not changed.
#pragma once
#include "common/kernels/ArrangeBlocks.h"
#include "novelk/model/store/ModelStore.h"

namespace novelk {

class EngineHost;

using kernels::ArrangeOptions;
using kernels::ArrangeOutcome;

ArrangeOutcome ArrangeBlocks(ModelStore& m, const ArrangeOptions& options, EngineHost& host);

} // namespace novelk
