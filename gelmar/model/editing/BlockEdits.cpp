// The Blocks table's edits on the model store.
#include "gelmar/model/editing/BlockEdits.h"

#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ViewState.h"

#include "common/core/KeywordLineReader.h"
#include "common/kernels/BlockListEdits.h"
#include "common/core/NumberText.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gelmar {

namespace {

// InsertBlock takes it only after MakeRoom, so its pointers see any growth of the array.
BlockRecord* Begin(ModelStore& m)
{
    return m.blocks.data.data();
}

// Room for `more` blocks, growing the array by 100 records when full.
bool MakeRoom(ModelStore& m, EngineHost& host, std::size_t more)
{
    // The limit is tested before any allocation. Example: 950 blocks filling a capacity of 950 and
    // one more wanted grow the array to 1051 records, or to kMaxCount16 if that is lower.
    const std::size_t count = m.blocks.count;
    if (count + more > kMaxCount16) {
        host.MessageBox(kTooManyBlocks, MessageStyle::Ok);
        return false;
    }
    if (count + more > m.blocks.capacity &&
        !m.blocks.Grow(std::min<std::size_t>(count + more + 100, kMaxCount16))) {
        ReportOutOfMemory(host);
        return false;
    }
    return true;
}

// The block count a data file announces on its "nblk=" line, when it has one.
std::optional<int> AnnouncedBlockCount(const std::string& path)
{
    // Lines are read until the "nblk=" keyword is met. The end of the file, a read failure or an
    // unreadable value give no count, and then the caller's limit check is skipped.
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        return std::nullopt;
    int key = -1;
    for (;;) {
        const common::LineStatus st = reader.ReadKeywordLine("nblk=", 5, key);
        if (st != common::LineStatus::Line)
            return std::nullopt;
        if (key == 0) {
            const char* p = reader.Value();
            int n = 0;
            if (common::ScanInt(p, n))
                return n;
            return std::nullopt;
        }
    }
}

} // namespace

bool ClearBlockSelection(ModelStore& m)
{
    return kernels::ClearBlockMarks(m.blocks);
}

kernels::SelectionRange BlockSelectionRange(const ModelStore& m)
{
    return kernels::MarkedBlockRange(m.blocks);
}

// All flags are cleared first, so a colour whose last block was removed or recoloured ends unused.
int UpdateUsedColours(ModelStore& m, RunState& run)
{
    for (ColourRecord& c : m.colours)
        c.inUse = 0;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        m.colours[m.blocks[b].colour].inUse = 1;
    return ApplySurfaceRules(m, run, 0);
}

kernels::BlockBox BoxOf(const BlockRecord& b)
{
    return {b.x1, b.x2, b.y1, b.y2, b.z1, b.z2};
}

void SetBox(BlockRecord& b, const kernels::BlockBox& box)
{
    // Same order as BoxOf, so box index k is column 3 + k of the Blocks table; values are narrowed
    // to 16 bits.
    std::uint16_t* fields[6] = {&b.x1, &b.x2, &b.y1, &b.y2, &b.z1, &b.z2};
    for (std::size_t k = 0; k < 6; ++k)
        *fields[k] = static_cast<std::uint16_t>(box[k]);
}

bool EditBlockCell(ModelStore& m, ViewState& view, std::size_t block, int column, std::string_view text)
{
    if (block >= m.blocks.count || column < 2 || column > 8)
        return false;
    const std::optional<int> v = ReadCellInt(text);
    if (!v)
        return false;
    BlockRecord& b = m.blocks[block];
    if (column == 2) {
        if (*v < 0 || *v >= kColourCount)
            return false;
        b.colour = static_cast<std::uint8_t>(*v);
        view.currentColour = b.colour;
        return true;
    }
    // The bound is edited on a copy, and the copy is written back only when the kernel accepts it,
    // so refused text leaves the block unchanged.
    const int n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    kernels::BlockBox box = BoxOf(b);
    if (!kernels::EditBlockBound(box, column - 3, *v, n, m.rcl != 0))
        return false;
    SetBox(b, box);
    return true;
}

bool InsertBlock(ModelStore& m, const ViewState& view, EngineHost& host, std::size_t at)
{
    const std::size_t count = m.blocks.count;
    if (at > count || !MakeRoom(m, host, 1))
        return false;
    // Blocks at..count-1 shift up one place; this needs the room MakeRoom made. With at equal to
    // count, nothing moves and the block is appended.
    std::copy_backward(Begin(m) + at, Begin(m) + count, Begin(m) + count + 1);
    BlockRecord& b = m.blocks[at];
    b = BlockRecord{};
    b.colour = view.currentColour;
    const std::uint16_t nz = m.axes[2].n;
    // Example: with 12 layers, z1 = 11 and z2 = 12.
    if (m.rcl && nz > 0) {
        b.z1 = static_cast<std::uint16_t>(nz - 1);
        b.z2 = nz;
    }
    m.colours[b.colour].inUse = 1;
    m.blocks.count = static_cast<std::uint16_t>(count + 1);
    return true;
}

std::size_t DeleteSelectedBlocks(ModelStore& m)
{
    // The kept blocks move to the front in their order. Example: of blocks 0..4 with 1 and 3
    // selected, 0, 2 and 4 stay, and 2 is returned.
    BlockRecord* end = std::stable_partition(Begin(m), Begin(m) + m.blocks.count,
                                             [](const BlockRecord& b) { return !IsBlockSelected(b); });
    const std::size_t kept = static_cast<std::size_t>(end - Begin(m));
    const std::size_t removed = m.blocks.count - kept;
    m.blocks.count = static_cast<std::uint16_t>(kept);
    return removed;
}

bool DuplicateSelection(ModelStore& m, EngineHost& host, std::size_t focus)
{
    // A negative kernel answer means a refused duplicate; MakeRoom gives it the limit check and
    // its message.
    return kernels::DuplicateMarkedRun(m.blocks, focus, [&m, &host](std::size_t k) { return MakeRoom(m, host, k); }) >= 0;
}

void MoveSelection(ModelStore& m, std::size_t focus)
{
    kernels::MoveMarkedRun(m.blocks, focus);
}

void ToggleBlockRun(ModelStore& m, std::size_t start, int step, bool sameColour, int colour)
{
    kernels::ToggleMarkedRun(m.blocks, start, step, sameColour, colour);
}

std::size_t RecolourBlocks(ModelStore& m, int from, int to)
{
    return kernels::RecolourAllBlocks(m.blocks, from, to);
}

bool TransformSelectedBlocks(ModelStore& m, EngineHost& host, const kernels::TransformSettings& settings)
{
    // A whole copy of the store, restored on either failure below, so a refused transform leaves
    // nothing changed.
    const ModelStore before = m;
    // Coordinates are taken from the grid first so that the blocks have coordinates to transform
    // and rebuild from.
    for (int a = 0; a < 3; ++a)
        StoreItemCoordinates(m, a);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        BlockRecord& r = m.blocks[b];
        if (IsBlockSelected(r) && !kernels::TransformBoxCoordinates(r.coord, settings, m.origin)) {
            m = before;
            host.MessageBox(kBlockWithoutThickness, MessageStyle::Ok);
            return false;
        }
    }
    for (int a = 0; a < 3; ++a)
        if (!RebuildGridFromCoordinates(m, host, a)) {
            m = before;
            return false;
        }
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return true;
}

std::size_t InsertBlocksFromFile(ModelStore& m, RunState& run, const ProgramParameters& parameters,
                                 const std::string& path, std::size_t focus, EngineHost& host,
                                 const common::WorkFolder& modelFolder)
{
    const std::size_t before = m.blocks.count;
    // A file that announces no count is still read; the limit is then only met by the read itself.
    if (const std::optional<int> n = AnnouncedBlockCount(path); n && before + static_cast<std::size_t>(*n) > kMaxCount16) {
        host.MessageBox(kTooManyBlocks, MessageStyle::Ok);
        return 0;
    }
    const ModelStore backup = m;
    for (int a = 0; a < 3; ++a)
        StoreItemCoordinates(m, a);
    try {
        ReadDataFile(m, run, parameters, path, ReadMode::Insert, host);
    } catch (const EngineError& e) {
        ShowError(host, e);
        // On a read error the count is set back, dropping any blocks appended, and 0 is returned.
        m.blocks.count = static_cast<std::uint16_t>(before);
        return 0;
    }
    const std::size_t count = m.blocks.count;
    // No block added means no grid rebuild and 0.
    if (count == before)
        return 0;
    for (int a = 0; a < 3; ++a)
        if (!RebuildGridFromCoordinates(m, host, a)) {
            m = backup;
            return 0;
        }
    ComputeGridCoordinates(m);
    // The new blocks follow the focused one.
    const std::size_t at = std::min(focus + 1, before);
    std::rotate(Begin(m) + at, Begin(m) + before, Begin(m) + count);
    ClearBlockSelection(m);
    for (std::size_t b = at; b < at + (count - before); ++b)
        m.blocks[b].flags |= kBlockSelected;
    ComputeModelExtent(m);
    // Scratch files are removed only for a model that has a data-file path.
    if (!m.dataFilePath.empty())
        RemoveTempFiles(modelFolder);
    return count - before;
}

} // namespace gelmar
