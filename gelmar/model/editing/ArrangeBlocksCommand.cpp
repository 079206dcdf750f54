// The store side of Arrange Blocks: the grid, the shown colours and the
// block array's growth for the kernel's arrangement, a refusal as a message.
#include "gelmar/model/editing/ArrangeBlocksCommand.h"

#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

ArrangeOutcome ArrangeBlocks(ModelStore& m, EngineHost& host, int mode, const ArrangeFlags& flags)
{
    kernels::ArrangeOptions options = flags;
    options.mode = mode;
    std::array<bool, 256> shown{};
    for (int c = 0; c < kColourCount; ++c)
        shown[static_cast<std::size_t>(c)] = m.colours[static_cast<std::size_t>(c)].clipShow != 0;
    return kernels::ArrangeBlockList(
        m.blocks, {m.axes[0].n, m.axes[1].n, m.axes[2].n}, shown, options,
        [&m](std::size_t n) { return GrowBlockArray(m, n); },
        [&host](const char* text) { host.MessageBox(text, MessageStyle::Ok); });
}

} // namespace gelmar
