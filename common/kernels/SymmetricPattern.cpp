// Building and searching the lower-triangle structure of the node matrix.
#include "common/kernels/SymmetricPattern.h"

#include "common/core/MemoryNeeds.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <stdexcept>

namespace kernels {

std::span<const Column> SymmetricPattern::LowerColumns(Index row) const
{
    return {columns_.data() + rowStart_[row], static_cast<size_t>(rowStart_[row + 1] - rowStart_[row])};
}

Index SymmetricPattern::Find(Index row, Index col) const
{
    if (row < 0 || row >= rowCount_ || col < 0 || col >= row)
        return -1;
    const Column* first = columns_.data() + rowStart_[row];
    const Column* last = columns_.data() + rowStart_[row + 1];
    const Column* it = std::lower_bound(first, last, static_cast<Column>(col));
    return it != last && *it == col ? it - columns_.data() : -1;
}

SymmetricPatternBuilder::SymmetricPatternBuilder(Index rowCount, Index gridRowCount, ThreadTeam* team)
    : team_(OnOneThread(team, rowCount) ? nullptr : team)
{
    if (rowCount < 0 || rowCount > std::numeric_limits<Column>::max() || gridRowCount < 0 ||
        gridRowCount > rowCount)
        throw std::invalid_argument("matrix row counts out of range");
    pattern_.rowCount_ = rowCount;
    pattern_.gridRowCount_ = gridRowCount;
    AssignInBlocks(pattern_.rowStart_, rowCount + 1, LowerPosition{0}, team_);
}

Index SymmetricPatternBuilder::CheckedLowerRow(Index a, Index b) const
{
    if (a < 0 || b < 0 || a >= pattern_.rowCount_ || b >= pattern_.rowCount_)
        throw std::out_of_range("matrix link outside the rows");
    return std::max(a, b);
}

void SymmetricPatternBuilder::CountLink(Index a, Index b)
{
    if (adding_)
        throw std::logic_error("matrix link counted after BeginLinks");
    Index row = CheckedLowerRow(a, b);
    if (a != b)
        ++pattern_.rowStart_[row + 1];
}

void SymmetricPatternBuilder::BeginLinks()
{
    auto& start = pattern_.rowStart_;
    Index total = 0;
    for (Index n = 0; n < pattern_.rowCount_; ++n) {
        total += start[n + 1];
        if (total > std::numeric_limits<LowerPosition>::max())
            throw std::bad_alloc();
        start[n + 1] = static_cast<LowerPosition>(total);
    }
    // The column of every lower element and, once finished, its mirror's row
    // and position: the elements follow from the model (a cavity's faces
    // that see each other couple every pair), so they are held against the
    // memory left before any is made.
    common::RequireAllocation(common::ArrayBytes(start.back(), 2 * sizeof(Column) + sizeof(LowerPosition)));
    // The slots stay unset until their links are added: only the filled
    // ones are read.
    pattern_.columns_.resize(start.back());
    fill_.resize(static_cast<std::size_t>(pattern_.rowCount_));
    ForEachBlock(pattern_.rowCount_, team_, [&](Index first, Index end, Index) {
        std::copy(start.begin() + first, start.begin() + end, fill_.begin() + first);
    });
    adding_ = true;
}

void SymmetricPatternBuilder::AddLink(Index a, Index b)
{
    if (!adding_)
        throw std::logic_error("matrix link added before BeginLinks");
    Index row = CheckedLowerRow(a, b);
    if (a == b)
        return;
    if (fill_[row] == pattern_.rowStart_[row + 1])
        throw std::logic_error("matrix link added that was not counted");
    pattern_.columns_[fill_[row]++] = static_cast<Column>(std::min(a, b));
}

SymmetricPattern SymmetricPatternBuilder::Finish(const EscCheck& esc)
{
    if (!adding_)
        BeginLinks();
    auto& start = pattern_.rowStart_;
    auto& cols = pattern_.columns_;
    const Index rows = pattern_.rowCount_;
    ThreadTeam* const team = team_;
    // Each row sorted and its repeats removed in place, its end noted in
    // fill_; only the slots filled in the second pass count, so a generator
    // that gave fewer links leaves a gap. On a team in pieces of rows, the
    // rows then moved together only where a gap was left.
    auto sortRow = [&](Index n) {
        const auto first = cols.begin() + start[n], last = cols.begin() + fill_[n];
        std::sort(first, last);
        fill_[n] = std::unique(first, last) - cols.begin();
        return fill_[n] != Index{start[n + 1]};
    };
    bool gaps = false;
    if (team) {
        std::atomic<bool> anyGap{false};
        ForEachPiece(rows, kBlockRows, team, esc, [&](Index first, Index end) {
            bool gap = false;
            for (Index n = first; n < end; ++n)
                gap = sortRow(n) || gap;
            if (gap)
                anyGap.store(true, std::memory_order_relaxed);
        });
        gaps = anyGap.load();
    }
    Index out = team && !gaps ? Index{start[rows]} : 0;
    if (!team || gaps)
        for (Index n = 0; n < rows; ++n) {
            if (!team)
                sortRow(n);
            auto first = cols.begin() + start[n];
            start[n] = static_cast<LowerPosition>(out);
            out = std::copy(first, cols.begin() + fill_[n], cols.begin() + out) - cols.begin();
            if ((n + 1) % 10000 == 0)
                PollEsc(esc);
        }
    start[rows] = static_cast<LowerPosition>(out);
    cols.resize(out);
    cols.shrink_to_fit();
    fill_ = {};
    PollEsc(esc);
    pattern_.BuildUpper(team);
    PollEsc(esc);
    pattern_.PlanSchedule({});
    PollEsc(esc);
    return std::move(pattern_);
}

void SymmetricPattern::BuildUpper(ThreadTeam* team)
{
    AssignInBlocks(upperStart_, rowCount_ + 1, LowerPosition{0}, team);
    upperRows_.resize(columns_.size());
    upperPositions_.resize(columns_.size());
    if (OnOneThread(team, rowCount_)) {
        for (Column c : columns_)
            ++upperStart_[c + 1];
        for (Index n = 0; n < rowCount_; ++n)
            upperStart_[n + 1] += upperStart_[n];
        std::vector<LowerPosition> fill(upperStart_.begin(), upperStart_.end() - 1);
        for (Index n = 0; n < rowCount_; ++n)
            for (Index e = rowStart_[n]; e < rowStart_[n + 1]; ++e) {
                const Index u = fill[columns_[e]]++;
                upperRows_[u] = static_cast<Column>(n);
                upperPositions_[u] = static_cast<LowerPosition>(e);
            }
        return;
    }
    // On a team every piece takes the elements of a range of columns: it
    // visits the rows after the range's first column in ascending order,
    // skipping the blocks of rows whose lowest column lies beyond the range
    // (on a grid, all but the rows within its band), so that each column's
    // upper rows ascend as on one thread.
    const Index blocks = BlockCount(rowCount_);
    std::vector<Index> lowest(blocks);
    ForEachBlock(rowCount_, team, [&](Index first, Index end, Index block) {
        Index low = rowCount_;
        for (Index n = first; n < end; ++n)
            if (rowStart_[n + 1] > rowStart_[n])
                low = std::min<Index>(low, columns_[rowStart_[n]]);
        lowest[block] = low;
    });
    auto forEachElement = [&](Index c0, Index c1, auto&& visit) {
        for (Index block = (c0 + 1) / kBlockRows; block < blocks; ++block) {
            if (lowest[block] >= c1)
                continue;
            const Index end = std::min(rowCount_, (block + 1) * kBlockRows);
            for (Index n = std::max(block * kBlockRows, c0 + 1); n < end; ++n) {
                const Column* const row = columns_.data() + rowStart_[n];
                const Column* const last = columns_.data() + rowStart_[n + 1];
                for (const Column* e = std::lower_bound(row, last, static_cast<Column>(c0)); e != last && *e < c1; ++e)
                    visit(n, e - columns_.data());
            }
        }
    };
    const Index columns = std::max(kBlockRows, rowCount_ / (4 * team->Size()));
    ForEachPiece(rowCount_, columns, team, {}, [&](Index c0, Index c1) {
        forEachElement(c0, c1, [&](Index, Index e) { ++upperStart_[columns_[e] + 1]; });
    });
    for (Index n = 0; n < rowCount_; ++n)
        upperStart_[n + 1] += upperStart_[n];
    ForEachPiece(rowCount_, columns, team, {}, [&](Index c0, Index c1) {
        std::vector<LowerPosition> fill(upperStart_.begin() + c0, upperStart_.begin() + c1);
        forEachElement(c0, c1, [&](Index n, Index e) {
            const Index u = fill[columns_[e] - c0]++;
            upperRows_[u] = static_cast<Column>(n);
            upperPositions_[u] = static_cast<LowerPosition>(e);
        });
    });
}

void SymmetricPattern::PlanSchedule(const ScheduleLimits& limits)
{
    schedule_ = PlanLevels(*this, limits);
}

} // namespace kernels
