// The Blocks tables' list commands of the block programs over a store's
// block array (a record array with a count, whose records carry a colour and
// a flags word): the selection mark, duplicating and moving the selected
// run, switching the mark along a run, selecting all blocks (of a colour)
// and giving every block of a colour another one. A program gives what
// differs: how room for more blocks is made (its growth step, limit and
// messages).
#pragma once
#include "common/kernels/BlockRows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace kernels {

// Shown when a transform would flatten a block.
inline constexpr char kBlockWithoutThickness[] =
    "The transformation leaves a block without thickness; nothing was changed.";

// A block's selection mark in its flags.
inline constexpr std::uint32_t kBlockSelectedMark = 1;

template <class Block> bool IsBlockMarked(const Block& b)
{
    return (b.flags & kBlockSelectedMark) != 0;
}

// Clears every block's mark; true when some block was marked.
template <class Blocks> bool ClearBlockMarks(Blocks& blocks)
{
    std::uint32_t marked = 0;
    for (std::size_t b = 0; b < static_cast<std::size_t>(blocks.count); ++b) {
        marked |= blocks[b].flags & kBlockSelectedMark;
        blocks[b].flags &= ~kBlockSelectedMark;
    }
    return marked != 0;
}

// The marked blocks as one range (FindSelectionRange).
template <class Blocks> SelectionRange MarkedBlockRange(const Blocks& blocks)
{
    return FindSelectionRange(static_cast<int>(blocks.count),
                              [&blocks](int b) { return IsBlockMarked(blocks[static_cast<std::size_t>(b)]); });
}

// Marks every block, or with sameColour every block of that colour.
template <class Blocks> void MarkAllBlocks(Blocks& blocks, bool sameColour, int colour)
{
    for (std::size_t b = 0; b < static_cast<std::size_t>(blocks.count); ++b)
        if (!sameColour || blocks[b].colour == colour)
            blocks[b].flags |= kBlockSelectedMark;
}

// Copies of the (contiguous, non-empty) marked run after block `focus`,
// which moves to the run's last block when it lay inside it; the copies
// become the only marked blocks. makeRoom(k) makes room for k more records
// (false, with the program's message, when it cannot: nothing changes). The
// block after which the copies stand, or -1 when nothing was copied.
template <class Blocks, class MakeRoom> long DuplicateMarkedRun(Blocks& blocks, std::size_t focus, MakeRoom&& makeRoom)
{
    const SelectionRange sel = MarkedBlockRange(blocks);
    const std::size_t count = static_cast<std::size_t>(blocks.count);
    if (sel.Empty() || !sel.contiguous || focus >= count)
        return -1;
    const std::size_t first = static_cast<std::size_t>(sel.first), last = static_cast<std::size_t>(sel.last);
    if (focus >= first && focus < last)
        focus = last;
    const std::size_t k = last - first + 1;
    if (!makeRoom(k))
        return -1;
    auto begin = blocks.data.begin();
    using Record = typename std::decay_t<decltype(blocks.data)>::value_type;
    const std::vector<Record> copies(begin + static_cast<std::ptrdiff_t>(first),
                                     begin + static_cast<std::ptrdiff_t>(last + 1));
    std::copy_backward(begin + static_cast<std::ptrdiff_t>(focus + 1), begin + static_cast<std::ptrdiff_t>(count),
                       begin + static_cast<std::ptrdiff_t>(count + k));
    std::copy(copies.begin(), copies.end(), begin + static_cast<std::ptrdiff_t>(focus + 1));
    blocks.count = static_cast<decltype(blocks.count)>(count + k);
    ClearBlockMarks(blocks);
    for (std::size_t b = focus + 1; b <= focus + k; ++b)
        blocks[b].flags |= kBlockSelectedMark;
    return static_cast<long>(focus);
}

// Move Selection To is offered: two blocks or more, a contiguous marked run
// that is not every block, and the focus block outside it.
template <class Blocks> bool CanMoveMarkedRun(const Blocks& blocks, long focus)
{
    const SelectionRange sel = MarkedBlockRange(blocks);
    const long count = static_cast<long>(blocks.count);
    return count >= 2 && !sel.Empty() && sel.contiguous && sel.last - sel.first + 1 < count && focus >= 0 &&
           focus < count && (focus < sel.first || focus > sel.last);
}

// Moves the contiguous marked run next to block `focus`, which lies outside
// it: up until its first block is at focus, or down until its last one is.
// False (nothing changed) when the command is not offered.
template <class Blocks> bool MoveMarkedRun(Blocks& blocks, std::size_t focus)
{
    if (!CanMoveMarkedRun(blocks, static_cast<long>(focus)))
        return false;
    const SelectionRange sel = MarkedBlockRange(blocks);
    const std::size_t first = static_cast<std::size_t>(sel.first), last = static_cast<std::size_t>(sel.last);
    auto begin = blocks.data.begin();
    const auto at = [&begin](std::size_t i) { return begin + static_cast<std::ptrdiff_t>(i); };
    if (focus < first)
        std::rotate(at(focus), at(first), at(last + 1));
    else
        std::rotate(at(first), at(last + 1), at(focus + 1));
    return true;
}

// Switch Select Downward (step +1) or Upward (-1) from block `start`:
// toggles blocks while their mark equals the one start had; with sameColour
// only the blocks of that colour count (the others are passed over).
template <class Blocks> void ToggleMarkedRun(Blocks& blocks, std::size_t start, int step, bool sameColour, int colour)
{
    const long long count = static_cast<long long>(blocks.count);
    if (static_cast<long long>(start) >= count)
        return;
    const bool was = IsBlockMarked(blocks[start]);
    for (long long b = static_cast<long long>(start); b >= 0 && b < count; b += step) {
        auto& r = blocks[static_cast<std::size_t>(b)];
        if (sameColour && r.colour != colour)
            continue;
        if (IsBlockMarked(r) != was)
            break;
        r.flags ^= kBlockSelectedMark;
    }
}

// Every block of colour `from` gets colour `to`; the number recoloured.
template <class Blocks> std::size_t RecolourAllBlocks(Blocks& blocks, int from, int to)
{
    std::size_t changed = 0;
    for (std::size_t b = 0; b < static_cast<std::size_t>(blocks.count); ++b)
        if (blocks[b].colour == from) {
            blocks[b].colour = static_cast<std::uint8_t>(to);
            ++changed;
        }
    return changed;
}

} // namespace kernels
