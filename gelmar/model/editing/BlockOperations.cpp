// Clip tests, mirroring, Revolve 90 degrees, Reduce to Clip, rebuilding a
// colour's blocks from its cells, block size texts and the progress-window runs.
#include "gelmar/model/editing/BlockOperations.h"

#include "common/kernels/BlockRows.h"
#include "common/kernels/CellBoxes.h"
#include "common/kernels/RevolveBlocks.h"
#include "gelmar/model/StaleResults.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>

namespace gelmar {

namespace {

// Gives a reference to the block's lower bound on the axis (0 x, 1 y, any other value z), so
// callers can read or write one bound by axis number; Upper does the same for the upper bound.
template <typename Block> auto& Lower(Block& b, int axis)
{
    return axis == 0 ? b.x1 : axis == 1 ? b.y1 : b.z1;
}
template <typename Block> auto& Upper(Block& b, int axis)
{
    return axis == 0 ? b.x2 : axis == 1 ? b.y2 : b.z2;
}

// Copies only the first count records, the live blocks, out of the store's array; records past the
// count are left out.
std::vector<BlockRecord> StoreBlocks(const ModelStore& m)
{
    return {m.blocks.data.begin(), m.blocks.data.begin() + m.blocks.count};
}

// Replaces the block list; false (with a message) when it cannot hold them.
bool ReplaceBlocks(ModelStore& m, EngineHost& host, const std::vector<BlockRecord>& blocks)
{
    // The limit is checked first so that the 16-bit cast of the size below cannot wrap; the store
    // is left untouched when either check fails.
    if (blocks.size() > kMaxCount16) {
        host.MessageBox(kTooManyBlocks, MessageStyle::Ok);
        return false;
    }
    if (!GrowBlockArray(m, blocks.size())) {
        ReportOutOfMemory(host);
        return false;
    }
    std::copy(blocks.begin(), blocks.end(), m.blocks.data.begin());
    m.blocks.count = static_cast<std::uint16_t>(blocks.size());
    return true;
}

void ReverseGrid(ModelStore& m, int axis)
{
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    // Only the first n widths are reversed; e.g. widths 1, 2, 5 with n 3 become 5, 2, 1.
    std::reverse(a.widths.begin(), a.widths.begin() + a.n);
    std::vector<BlockRecord> blocks = StoreBlocks(m);
    // The blocks are mirrored on a copy and written back over the same count of records, so the
    // array needs no growth; the coordinates are recomputed last because the widths changed order.
    kernels::MirrorBlocks(blocks, axis, a.n);
    std::copy(blocks.begin(), blocks.end(), m.blocks.data.begin());
    ComputeGridCoordinates(m);
}

void FinishGridChange(ModelStore& m)
{
    ComputeGridCoordinates(m);
    for (int k = 0; k < 3; ++k) {
        m.clipLo[k] = 0;
        m.clipHi[k] = m.axes[k].n;
    }
    ComputeModelExtent(m);
}

} // namespace

int ClipBlockRange(const ModelStore& m, std::size_t block, std::uint16_t range[6])
{
    const BlockRecord& b = m.blocks[block];
    for (int k = 0; k < 3; ++k) {
        const int lo = Lower(b, k), hi = Upper(b, k);
        const int clo = m.clipLo[k], chi = m.clipHi[k];
        // A block that only touches the clip box, e.g. x 6..9 against a clip of 3..6, gives lo >=
        // chi and counts as outside; the range may already hold the axes checked before it.
        if (lo >= chi || hi <= clo)
            return 0;
        // Example: a block x 2..8 with a clip of 3..6 is written as 3, 6.
        range[2 * k] = static_cast<std::uint16_t>(std::clamp(lo, clo, chi));
        range[2 * k + 1] = static_cast<std::uint16_t>(std::clamp(hi, clo, chi));
    }
    return 1;
}

void ComputeClipCoordinates(ModelStore& m)
{
    for (int k = 0; k < 3; ++k) {
        // Each clip line index becomes its coordinate on that axis, stored as lo then hi per axis.
        m.clipCoord[2 * k] = LineCoordinate(m, k, m.clipLo[k]);
        m.clipCoord[2 * k + 1] = LineCoordinate(m, k, m.clipHi[k]);
    }
}

void ReverseGridX(ModelStore& m)
{
    ReverseGrid(m, 0);
}
void ReverseGridY(ModelStore& m)
{
    ReverseGrid(m, 1);
}
void ReverseGridZ(ModelStore& m)
{
    ReverseGrid(m, 2);
}

bool RevolveModel90(ModelStore& m, RunState& run, EngineHost& host, int axis, bool reverseX, bool reverseY,
                    bool reverseZ)
{
    // Calculation results are released before anything else, so they are gone even when the
    // revolved block list is refused below.
    ReleaseCalculationResults(run);
    const bool reverse[3] = {reverseX, reverseY, reverseZ};
    std::vector<BlockRecord> blocks = StoreBlocks(m);
    std::vector<float> widths[3];
    int n[3];
    for (int k = 0; k < 3; ++k) {
        n[k] = m.axes[k].n;
        widths[k].assign(m.axes[k].widths.begin(), m.axes[k].widths.begin() + n[k]);
    }

    // The kernel works on copies of the blocks, widths and line counts, and the store is written
    // only after ReplaceBlocks succeeds, so a refusal leaves the grid and the blocks as they were.
    kernels::RevolveBlocks90(blocks, widths, n, axis, reverse);
    if (!ReplaceBlocks(m, host, blocks))
        return false;
    for (int k = 0; k < 3; ++k) {
        m.axes[k].n = static_cast<std::uint16_t>(n[k]);
        std::copy(widths[k].begin(), widths[k].end(), m.axes[k].widths.begin());
    }
    FinishGridChange(m);
    return true;
}

void ReduceBlocksToClip(ModelStore& m)
{
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        kernels::ClampBlockToBox(m.blocks[i], m.clipLo, m.clipHi);
}

bool BuildBlocksFromColourCells(ModelStore& m, EngineHost& host, int colour, const CellRaster& cells,
                                std::vector<std::int32_t>& cover)
{
    const std::uint16_t* box = m.colours[static_cast<std::size_t>(colour)].cellBox;
    std::size_t lo[3], hi[3]; // inclusive cell range of the box, within the grid
    for (int k = 0; k < 3; ++k) {
        // A grid with no cells on an axis, or a colour box that lies past the grid (lo above the
        // clamped hi), yields no blocks and still succeeds.
        if (cells.n[k] == 0)
            return true;
        lo[k] = box[2 * k];
        // hi is clamped to the last cell index, e.g. a box hi of 12 with 10 cells becomes 9.
        hi[k] = std::min<std::size_t>(box[2 * k + 1], cells.n[k] - 1);
        if (lo[k] > hi[k])
            return true;
    }
    // resize keeps the existing entries and zeroes only new ones, so cells marked by earlier calls
    // that share this vector stay covered.
    cover.resize(cells.colour.size(), 0);
    // The kernel gets the test for a cell still to cover (this colour, not yet marked), the
    // marker, and the callback that appends each box as a block; a false from the callback is
    // returned.
    return kernels::CoverCellsWithBoxes(
        cells.n, lo, hi, [&](std::size_t c) { return cells.colour[c] == colour && cover[c] == 0; },
        [&cover](std::size_t c) { cover[c] = 1; },
        [&](const kernels::CellBox& cellBox) {
            const std::size_t count = m.blocks.count;
            if (count >= kMaxCount16) {
                host.MessageBox(kTooManyBlocks, MessageStyle::Ok);
                return false;
            }
            // Growth is in steps of 1000 records, capped at the 16-bit limit, e.g. a full array of
            // 1200 grows to 2200; the count check above keeps the later 16-bit cast of the count
            // in range.
            if (count >= m.blocks.capacity &&
                !GrowBlockArray(m, std::min<std::size_t>(count + 1000, kMaxCount16))) {
                ReportOutOfMemory(host);
                return false;
            }
            BlockRecord& b = m.blocks[count];
            b = BlockRecord{};
            b.colour = static_cast<std::uint8_t>(colour);
            std::uint16_t* bounds[3][2] = {{&b.x1, &b.x2}, {&b.y1, &b.y2}, {&b.z1, &b.z2}};
            for (std::size_t a = 0; a < 3; ++a) {
                *bounds[a][0] = static_cast<std::uint16_t>(cellBox.lo[a]);
                *bounds[a][1] = static_cast<std::uint16_t>(cellBox.hi[a]);
            }
            m.blocks.count = static_cast<std::uint16_t>(count + 1);
            // The colour is flagged in use only once it owns at least one block.
            m.colours[static_cast<std::size_t>(colour)].inUse = 1;
            return true;
        });
}

std::string FormatBlockSizeText(const ModelStore& m, std::size_t block)
{
    const BlockRecord& b = m.blocks[block];
    // The bounds go to the kernel in x1, x2, y1, y2, z1, z2 order.
    return kernels::BlockSizeText(m.axes, m.gridUnit, {b.x1, b.x2, b.y1, b.y2, b.z1, b.z2});
}

} // namespace gelmar
