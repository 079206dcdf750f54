// The run lists of the filled grid: allocating and freeing the table,
// storing a column with the sharing rule, reading and setting a cell's
// colour, and the column iterator that expands a column's runs once for the
// loops that visit every cell.
#pragma once
#include "parven/model/store/FillColumnTable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace parven {

// Room added to the run store when a list does not fit (words).
constexpr std::size_t kRunStoreGrowth = 100000;

// An empty table for nx * ny columns of nz cells, the run store reserved for
// min(nz, 10) runs per column. EngineError Memory when it cannot be had.
void AllocateFillTables(FillColumnTable& t, std::uint16_t nx, std::uint16_t ny, std::uint16_t nz);
void FreeFillGridTables(FillColumnTable& t);

// Stores the list of column (i, j), columns being stored in order: it refers
// to the list of column (i, j - 1), or else (i - 1, j), when that is equal
// word for word, else to a copy appended to the run store.
void StoreColumnRuns(FillColumnTable& t, int i, int j, std::span<const std::uint16_t> list);

// The run list of column (i, j) (pairs up to the run that ends at nz - 1).
std::span<const std::uint16_t> ColumnRuns(const FillColumnTable& t, int i, int j);

// The colour of cell (i, j, k), -1 for void or a cell outside the grid.
int GetCellColour(const FillColumnTable& t, int i, int j, int k);
// Sets the colour of the whole run of column (i, j) that holds cell k. A
// list shared with other columns is first copied for this column alone, so
// that only its own column changes. Outside the grid nothing happens.
void SetCellColour(FillColumnTable& t, int colour, int i, int j, int k);

// Shrinks the run store to its used size.
void ShrinkRunStore(FillColumnTable& t);

// Reads whole columns: Load expands the runs of column (i, j) into one
// colour word per cell (kVoidColour for void), kept until the next Load.
class ColumnIterator {
  public:
    explicit ColumnIterator(const FillColumnTable& t) : m_table(t), m_cells(t.nz) {}
    std::span<const std::uint16_t> Load(int i, int j);

  private:
    const FillColumnTable& m_table;
    std::vector<std::uint16_t> m_cells;
};

} // namespace parven
