// The block list's edits (see BlockEdits.h).
#include "parven/model/editing/BlockEdits.h"

#include <algorithm>

namespace parven::listedits {

namespace {

// Room for n more blocks, the array grown by 1000 at a time.
bool MakeRoom(ShapeModel& m, std::size_t n)
{
    // Checks the 65535-block limit before any growth, so a refusal changes nothing. Growth
    // reserves 1000 spare slots, capped at the limit. For example, 64900 blocks plus 1 gives
    // min(65535, 65901) = 65535.
    const std::size_t count = m.blocks.count;
    if (count + n > kMaxBlocks)
        return false;
    if (count + n <= m.blocks.capacity)
        return true;
    return GrowBlockArray(m, std::min(kMaxBlocks, count + n + 1000));
}

} // namespace

bool InsertBlock(ShapeModel& m, std::size_t at)
{
    // An index past the end or a failed MakeRoom returns false before any record moves.
    if (at > m.blocks.count || !MakeRoom(m, 1))
        return false;
    auto first = m.blocks.data.begin() + static_cast<std::ptrdiff_t>(at);
    // Shifts blocks at..count-1 up by one, starting from the top so nothing is overwritten. Slot
    // `at` keeps an old record until InitBlock resets it.
    std::move_backward(first, m.blocks.data.begin() + m.blocks.count, m.blocks.data.begin() + m.blocks.count + 1);
    ++m.blocks.count;
    InitBlock(m, at);
    return true;
}

std::size_t DeleteSelectedBlocks(ShapeModel& m)
{
    auto begin = m.blocks.data.begin();
    auto end = begin + m.blocks.count;
    // stable_partition keeps the unselected blocks in their order at the front. The selected ones
    // end up in the tail from `kept` to the end.
    auto kept = std::stable_partition(begin, end, [](const BlockRecord& b) { return b.selected == 0; });
    const std::size_t removed = static_cast<std::size_t>(end - kept);
    // The tail past the new count is reset to default records, so no stale data stays beyond the
    // count.
    std::fill(kept, end, BlockRecord{});
    m.blocks.count -= static_cast<std::uint32_t>(removed);
    return removed;
}

BlockRun SelectedRun(const ShapeModel& m)
{
    BlockRun run;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        if (!m.blocks[i].selected)
            continue;
        // The first selected block opens the run. Any later selected block that does not follow
        // `last` directly marks the selection as broken.
        if (run.count == 0)
            run.first = i;
        else if (i != run.last + 1)
            run.contiguous = false;
        run.last = i;
        ++run.count;
    }
    return run;
}

std::size_t CopySelectedRun(ShapeModel& m, std::size_t focus, std::size_t& firstCopy)
{
    const BlockRun run = SelectedRun(m);
    if (run.count == 0 || !run.contiguous || focus >= m.blocks.count)
        return 0;
    // A focus inside the run, but not on its last block, moves to the run's end. For example, run
    // 2..4 with focus 3 puts the copies at 5..7.
    if (focus >= run.first && focus < run.last)
        focus = run.last;
    const std::size_t k = run.count;
    if (!MakeRoom(m, k))
        return 0;
    auto data = m.blocks.data.begin();
    const std::size_t at = focus + 1;
    // Opens k slots at `at`. If the run lay at or after `at`, it has just moved up by k. For run
    // 2..4 with focus 0, the run now sits at 5..7, which is why `source` is 5.
    std::move_backward(data + at, data + m.blocks.count, data + m.blocks.count + k);
    m.blocks.count += static_cast<std::uint32_t>(k);
    const std::size_t source = run.first >= at ? run.first + k : run.first;
    // The old selection is cleared, so only the new copies end up selected.
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.blocks[i].selected = 0;
    for (std::size_t i = 0; i < k; ++i) {
        m.blocks[at + i] = m.blocks[source + i];
        ClearBlockEditFlags(m.blocks[at + i]);
        m.blocks[at + i].selected = 1;
    }
    firstCopy = at;
    return k;
}

void MoveSelectedRun(ShapeModel& m, std::size_t focus)
{
    const BlockRun run = SelectedRun(m);
    if (run.count == 0 || !run.contiguous || focus >= m.blocks.count ||
        (focus >= run.first && focus <= run.last))
        return;
    auto data = m.blocks.data.begin();
    const auto first = static_cast<std::ptrdiff_t>(run.first);
    const auto last = static_cast<std::ptrdiff_t>(run.last);
    const auto to = static_cast<std::ptrdiff_t>(focus);
    // A focus above the run rotates it down to start at the focus: run 5..6 with focus 2 ends at
    // 2..3. A focus below rotates it to end there: run 1..2 with focus 5 ends at 4..5.
    if (to < first)
        std::rotate(data + to, data + first, data + last + 1);
    else
        std::rotate(data + first, data + last + 1, data + to + 1);
    // The selection flags travel with the moved records, so clearing the selected blocks' edit
    // flags reaches exactly the moved run.
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        if (m.blocks[i].selected)
            ClearBlockEditFlags(m.blocks[i]);
}

void SelectAllBlocks(ShapeModel& m, bool selected)
{
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.blocks[i].selected = selected ? 1 : 0;
}

void SwitchSelectRun(ShapeModel& m, std::size_t from, int step)
{
    if (from >= m.blocks.count)
        return;
    // The flag is captured before flipping. For example, with blocks 3 and 4 selected and 5 not,
    // starting at 3 flips 3 and 4 and stops at 5.
    const std::uint8_t old = m.blocks[from].selected;
    for (std::size_t i = from; i < m.blocks.count && m.blocks[i].selected == old;
         i = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + step)) {
        m.blocks[i].selected = old ? 0 : 1;
        // Stops at block 0 when going upward, because the unsigned index would otherwise wrap.
        if (i == 0 && step < 0)
            break;
    }
}

void UpdateColourUsage(ShapeModel& m)
{
    // Clears every flag first, so a colour no block uses any more ends up unmarked.
    for (ColourRecord& c : m.colours)
        c.inUse = 0;
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.colours[m.blocks[i].colour].inUse = 1;
}

void CycleBlockKind(BlockRecord& b)
{
    // The kind wraps after three values.
    b.kind = static_cast<std::uint8_t>((b.kind + 1) % 3);
    // A POINT block shows one row, so its current point goes back to the first.
    if (b.kind == POINT)
        b.selectedPoint = 0;
}

void CycleBlockShape(BlockRecord& b)
{
    b.shape = static_cast<std::uint8_t>((b.shape + 1) % 5);
}

int BlockPointRows(const BlockRecord& b)
{
    if (b.kind == POINT)
        return 1;
    if (b.kind != SOLID)
        return 0;
    return b.form == BOX ? 2 : b.form == PARALLELEPIPED ? 4 : 8;
}

int PointOfRow(const BlockRecord& b, int row)
{
    // Rows here count from 1. Row r shows point r-1, except row 2 of a box, which shows P8 (index
    // 7).
    return b.kind == SOLID && b.form == BOX && row == 2 ? 7 : row - 1;
}

void SetPointForm(BlockRecord& b, PointForm form)
{
    if (b.kind != SOLID || b.form == form)
        return;
    const bool fromHexahedron = b.form == HEXAHEDRON;
    b.form = form;
    // A box is rebuilt from P1 and P8, and a hexahedron becoming a parallelepiped gets P5..P8 from
    // P1..P4. Both paths clear the edit flags first.
    if (form == BOX) {
        ClearBlockEditFlags(b);
        DeriveBlockCorners(b, false);
    } else if (form == PARALLELEPIPED && fromHexahedron) {
        ClearBlockEditFlags(b);
        DeriveBlockCorners(b, false);
    } else {
        // Every other change (a box to a parallelepiped, any form to a hexahedron) keeps the
        // existing corners.
        DeriveBlockCorners(b, true);
    }
    // A box shows only P1 and P8, so any other current point falls back to P1.
    if (form == BOX && b.selectedPoint != 0 && b.selectedPoint != 7)
        b.selectedPoint = 0;
}

void SwitchBase(BlockRecord& b)
{
    if (b.kind != SOLID)
        return;
    // The reorder leaves P1 and P8 as corners that do not define a box, so the block becomes a
    // parallelepiped. P8 is not shown there, which is why it falls back to P1.
    if (b.form == BOX) {
        b.form = PARALLELEPIPED;
        if (b.selectedPoint == 7)
            b.selectedPoint = 0;
    }
    static constexpr int kOrder[8] = {0, 3, 1, 2, 5, 6, 4, 7};
    float old[8][3];
    // The 8×3 coordinates are copied out first, because an in-place reorder would overwrite
    // sources still to be read. For example, new P2 takes old P4.
    std::copy(&b.points[0][0], &b.points[0][0] + 24, &old[0][0]);
    for (int i = 0; i < 8; ++i)
        std::copy(old[kOrder[i]], old[kOrder[i]] + 3, b.points[i]);
}

} // namespace parven::listedits
