// Whole-column access to the filled and fitted grid for the loops that
// visit every cell or node: the runs of a column are expanded once, never
// walked per cell. CellColumnIterator gives a cell column's colours and,
// per cell, the numbers of its eight corner nodes (corner numbering of
// CellCorners.h); CellRowPair keeps the colours of two neighbouring x rows
// of cells, which the node loops read around each node column.
#pragma once
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/store/NodeTable.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace parven {

class CellColumnIterator {
  public:
    CellColumnIterator(const FillColumnTable& fill, const NodeTable& nodes);

    // Makes cell column (i, j) current. Loading the columns of a row in
    // increasing j expands only the two node columns that are new.
    void Load(int i, int j);
    // The colour word of every cell of the column (kVoidColour for void).
    std::span<const std::uint16_t> Colours() const { return m_colours; }
    // The node number of corner c of cell k, -1 for an unused node.
    std::int32_t Corner(int k, int c) const
    {
        return m_nodes[std::size_t(kColumnOf[c])][std::size_t(k + kAbove[c])];
    }
    std::array<std::int32_t, 8> Corners(int k) const
    {
        std::array<std::int32_t, 8> out;
        for (int c = 0; c < 8; ++c)
            out[std::size_t(c)] = Corner(k, c);
        return out;
    }

  private:
    // The node column of each corner: 0 (i, j), 1 (i + 1, j), 2 (i, j + 1),
    // 3 (i + 1, j + 1); and whether it lies at k + 1.
    static constexpr int kColumnOf[8] = {0, 1, 2, 0, 3, 1, 2, 3};
    static constexpr int kAbove[8] = {0, 0, 0, 1, 0, 1, 1, 1};

    const NodeTable& m_table;
    ColumnIterator m_fill;
    std::span<const std::uint16_t> m_colours;
    std::vector<std::int32_t> m_nodes[4];
    int m_i = -1, m_j = -1;
};

// The cell colours of x rows i - 1 and i, for the node column loops.
class CellRowPair {
  public:
    explicit CellRowPair(const FillColumnTable& fill);
    // Moves on to node row i: the rows of cells i - 1 and i.
    void Advance(int i);
    // The colour word of cell (ci, cj, k), ci being i - 1 or i;
    // kVoidColour outside the grid.
    std::uint16_t Colour(int ci, int cj, int k) const
    {
        if (ci < 0 || cj < 0 || k < 0 || ci >= m_fill.nx || cj >= m_fill.ny || k >= m_fill.nz)
            return kVoidColour;
        return m_rows[ci == m_i ? 1 : 0][std::size_t(cj) * m_fill.nz + std::size_t(k)];
    }

  private:
    const FillColumnTable& m_fill;
    ColumnIterator m_columns;
    std::vector<std::uint16_t> m_rows[2];
    int m_i = -1;
};

} // namespace parven
