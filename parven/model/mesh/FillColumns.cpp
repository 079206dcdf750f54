// The run store of the filled grid.
#include "parven/model/mesh/FillColumns.h"

#include "parven/model/store/Errors.h"
#include "platform/core/Memory.h"

#include <algorithm>
#include <new>

namespace parven {

namespace {

// Columns lie x-major, so column (i, j) sits at i * ny + j: with ny = 4, column (2, 3) is 11, its
// neighbour (i, j - 1) is one before it and (i - 1, j) is ny before it, which StoreColumnRuns
// relies on.
std::size_t ColumnIndex(const FillColumnTable& t, int i, int j)
{
    return std::size_t(i) * t.ny + std::size_t(j);
}

bool Inside(const FillColumnTable& t, int i, int j, int k)
{
    return t.Present() && i >= 0 && j >= 0 && k >= 0 && i < t.nx && j < t.ny && k < t.nz;
}

// The word count of the list at offset: pairs up to the one ending at nz - 1.
std::size_t ListLength(const FillColumnTable& t, std::uint32_t offset)
{
    // A list is pairs of (colour word, last cell of the run), and the walk stops at the pair whose
    // last cell is nz - 1. With nz = 10 and the list {a, 3, b, 9}, the pair ending at 3 adds 2,
    // the pair ending at 9 stops the walk, and 4 words are returned. A list without that final
    // pair would run past its end.
    std::size_t n = 0;
    while (t.runs[offset + n + 1] != t.nz - 1)
        n += 2;
    return n + 2;
}

bool SameList(const FillColumnTable& t, std::uint32_t offset, std::span<const std::uint16_t> list)
{
    // The lengths are compared first, so a stored list that only begins like the new one is not
    // taken as equal.
    return ListLength(t, offset) == list.size() &&
           std::equal(list.begin(), list.end(), t.runs.begin() + offset);
}

// Appends the list to the run store, growing it in fixed steps; its offset.
std::uint32_t AppendList(FillColumnTable& t, std::span<const std::uint16_t> list)
{
    try {
        // The store grows by at least kRunStoreGrowth words at a time, not by insert's own growth.
        // Growing moves the store, so any pointer or span into runs is stale after this call.
        if (t.runs.size() + list.size() > t.runs.capacity())
            t.runs.reserve(t.runs.capacity() + std::max(kRunStoreGrowth, list.size()));
        // The offset is read before the insert, so it is the position of the list's first word.
        const auto offset = static_cast<std::uint32_t>(t.runs.size());
        t.runs.insert(t.runs.end(), list.begin(), list.end());
        return offset;
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

} // namespace

void AllocateFillTables(FillColumnTable& t, std::uint16_t nx, std::uint16_t ny, std::uint16_t nz)
{
    FreeFillGridTables(t);
    const std::size_t columns = std::size_t(nx) * ny;
    // Each column takes a 4-byte offset, a flag byte and up to 10 runs of two words. With nx = ny
    // = 100 and nz = 50, that is 10000 * (4 + 1 + 40) = 450000 bytes.
    const std::uint64_t bytes = std::uint64_t(columns) * (sizeof(std::uint32_t) + sizeof(std::uint8_t) +
                                                          std::min<std::size_t>(nz, 10) * 2 * sizeof(std::uint16_t));
    // Refused before the tables are written, which would take the memory at once.
    if (bytes > platform::AvailableMemory())
        throw EngineError::Memory();
    try {
        // Every column starts at offset 0 and counts as shared until it is stored or set.
        t.columns.assign(columns, 0);
        t.privateList.assign(columns, 0);
        t.runs.reserve(columns * std::min<std::size_t>(nz, 10) * 2);
    } catch (const std::bad_alloc&) {
        FreeFillGridTables(t);
        throw EngineError::Memory();
    }
    // The sizes are written only once the tables have been had.
    t.nx = nx;
    t.ny = ny;
    t.nz = nz;
}

void FreeFillGridTables(FillColumnTable& t)
{
    t = FillColumnTable{};
}

void StoreColumnRuns(FillColumnTable& t, int i, int j, std::span<const std::uint16_t> list)
{
    const std::size_t c = ColumnIndex(t, i, j);
    // A stored column may share its list, so it loses any private mark it had.
    t.privateList[c] = 0;
    // Because columns are stored in order, (i, j - 1) and (i - 1, j) already hold their lists when
    // column (i, j) is stored.
    if (j > 0 && SameList(t, t.columns[c - 1], list))
        t.columns[c] = t.columns[c - 1];
    else if (i > 0 && SameList(t, t.columns[c - t.ny], list))
        t.columns[c] = t.columns[c - t.ny];
    else
        t.columns[c] = AppendList(t, list);
}

std::span<const std::uint16_t> ColumnRuns(const FillColumnTable& t, int i, int j)
{
    const std::uint32_t offset = t.columns[ColumnIndex(t, i, j)];
    return {t.runs.data() + offset, ListLength(t, offset)};
}

int GetCellColour(const FillColumnTable& t, int i, int j, int k)
{
    if (!Inside(t, i, j, k))
        return -1;
    const std::uint16_t* run = t.runs.data() + t.columns[ColumnIndex(t, i, j)];
    // The walk stops at the first run whose last cell is k or beyond. Because k < nz, it ends at
    // the latest at the run that ends at nz - 1: for {a, 3, b, 9} and k = 5, it gives b's colour.
    while (run[1] < k)
        run += 2;
    return RunColour(run[0]);
}

void SetCellColour(FillColumnTable& t, int colour, int i, int j, int k)
{
    if (!Inside(t, i, j, k))
        return;
    const std::size_t c = ColumnIndex(t, i, j);
    if (t.privateList[c] == 0) {
        // The list may be shared with neighbouring columns: copy it first.
        const std::span<const std::uint16_t> shared = ColumnRuns(t, i, j);
        const std::vector<std::uint16_t> copy(shared.begin(), shared.end());
        t.columns[c] = AppendList(t, copy);
        t.privateList[c] = 1;
    }
    // The pointer is taken after any append, because an append can move the store.
    std::uint16_t* run = t.runs.data() + t.columns[c];
    while (run[1] < k)
        run += 2;
    run[0] = RunWord(colour);
}

void ShrinkRunStore(FillColumnTable& t)
{
    // Later SetCellColour calls may grow the store again.
    t.runs.shrink_to_fit();
}

std::span<const std::uint16_t> ColumnIterator::Load(int i, int j)
{
    // One pass over the runs, each written as a block of cells.
    const std::uint16_t* run = m_table.runs.data() + m_table.columns[ColumnIndex(m_table, i, j)];
    std::uint16_t* cell = m_cells.data();
    std::uint16_t* const last = m_cells.data() + m_cells.size();
    while (cell != last) {
        // The run's last cell + 1 is one past its cells, so each run fills exactly its stretch.
        // The loop ends when the run that ends at nz - 1 fills the last cell. The run words are
        // written as stored, so callers apply RunColour.
        std::uint16_t* const end = m_cells.data() + run[1] + 1;
        std::fill(cell, end, run[0]);
        cell = end;
        run += 2;
    }
    return m_cells;
}

} // namespace parven
