// Revolve 90° over Novelk's store (see Revolve.h).
#include "novelk/model/editing/Revolve.h"

#include "common/kernels/RevolveBlocks.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace novelk {

void RevolveModel90(ModelStore& m, RunState& run, EngineHost& host, int axis, bool reverseX, bool reverseY,
                    bool reverseZ)
{
    // The cell and node work arrays are freed before the grid and blocks they were sized for
    // change shape.
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    const bool reverse[3] = {reverseX, reverseY, reverseZ};
    // The kernel works on copies of the blocks and of each axis's first n widths, and returns the
    // new mesh counts in n. The store is written only after the count and memory checks pass.
    std::vector<BlockRecord> blocks(m.blocks.data.begin(), m.blocks.data.begin() + m.blocks.count);
    std::vector<float> widths[3];
    int n[3];
    for (int k = 0; k < 3; ++k) {
        n[k] = m.axes[std::size_t(k)].n;
        widths[k].assign(m.axes[std::size_t(k)].widths.begin(), m.axes[std::size_t(k)].widths.begin() + n[k]);
    }
    kernels::RevolveBlocks90(blocks, widths, n, axis, reverse);
    // The new block count must fit the 16-bit count field, and it is checked before anything in
    // the store changes.
    if (blocks.size() > std::numeric_limits<std::uint16_t>::max())
        throw EngineError::TooManyBlocks();
    // The line arrays grow to the largest new axis count, since the turn can change each axis's
    // count.
    if (!GrowBlockArray(m, blocks.size()) || !GrowGridLineArrays(m, std::size_t(*std::max_element(n, n + 3))))
        throw EngineError::Memory();
    std::copy(blocks.begin(), blocks.end(), m.blocks.data.begin());
    m.blocks.count = static_cast<std::uint16_t>(blocks.size());
    for (int k = 0; k < 3; ++k) {
        kernels::GridAxis& a = m.axes[std::size_t(k)];
        a.n = static_cast<std::uint16_t>(n[k]);
        std::copy(widths[k].begin(), widths[k].end(), a.widths.begin());
        // On every axis, the clip box resets to the whole new grid.
        m.clipLo[k] = 0;
        m.clipHi[k] = a.n;
    }
    // Coordinates come from the new widths first, and the extent is then computed from them.
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
}

} // namespace novelk
