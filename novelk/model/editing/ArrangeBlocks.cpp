// The store side of Arrange Blocks.
#include "novelk/model/editing/ArrangeBlocks.h"

#include "novelk/model/store/EngineHost.h"

#include <algorithm>

namespace novelk {

ArrangeOutcome ArrangeBlocks(ModelStore& m, const ArrangeOptions& options, EngineHost& host)
{
    std::array<bool, 256> shown{};
    for (int c = 0; c < kColourCount; ++c)
        shown[static_cast<std::size_t>(c)] = m.colours[static_cast<std::size_t>(c)].show != 0;
    // The list grows by 1000 records whenever it is full (never beyond the
    // 16-bit count).
    const auto grow = [&m](std::size_t n) {
        std::size_t capacity = m.blocks.capacity;
        while (capacity < n)
            capacity = std::min(capacity + 1000, kMaxCount16);
        return GrowBlockArray(m, capacity);
    };
    return kernels::ArrangeBlockList(m.blocks, {m.axes[0].n, m.axes[1].n, m.axes[2].n}, shown, options, grow,
                                     [&host](const char* text) { host.MessageBox(text, MessageStyle::Ok); });
}

} // namespace novelk
