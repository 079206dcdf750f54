// Column access to cell colours and corner nodes.
#include "parven/model/mesh/CellColumns.h"

#include "parven/model/mesh/NodeNumbering.h"

#include <algorithm>

namespace parven {

// Each of the four node columns gets nz + 1 entries, one per grid point along z, so that cell k
// finds its corners at k and k + 1. Every entry is -1 until the column is expanded.
CellColumnIterator::CellColumnIterator(const FillColumnTable& fill, const NodeTable& nodes)
    : m_table(nodes), m_fill(fill)
{
    for (auto& column : m_nodes)
        column.assign(std::size_t(fill.nz) + 1, -1);
}

void CellColumnIterator::Load(int i, int j)
{
    m_colours = m_fill.Load(i, j);
    if (!m_table.Present())
        return;
    // When this call follows column (i, j - 1) of the same row, the old j + 1 columns are now the
    // j columns, so swapping reuses them. For example, Load(3, 4) then Load(3, 5) expands only (3,
    // 6) and (4, 6).
    const bool next = i == m_i && j == m_j + 1;
    if (next) {
        std::swap(m_nodes[0], m_nodes[2]);
        std::swap(m_nodes[1], m_nodes[3]);
    } else {
        ExpandNodeColumn(m_table, i, j, m_nodes[0]);
        ExpandNodeColumn(m_table, i + 1, j, m_nodes[1]);
    }
    ExpandNodeColumn(m_table, i, j + 1, m_nodes[2]);
    ExpandNodeColumn(m_table, i + 1, j + 1, m_nodes[3]);
    m_i = i;
    m_j = j;
}

CellRowPair::CellRowPair(const FillColumnTable& fill)
    : m_fill(fill), m_columns(fill), m_rows{std::vector<std::uint16_t>(std::size_t(fill.ny) * fill.nz, kVoidColour),
                                           std::vector<std::uint16_t>(std::size_t(fill.ny) * fill.nz, kVoidColour)}
{
}

void CellRowPair::Advance(int i)
{
    // The swap turns the previous row i into row i - 1. Past the last row, index 1 keeps old
    // colours, but Colour answers void for ci >= nx without reading them.
    std::swap(m_rows[0], m_rows[1]);
    m_i = i;
    if (i >= m_fill.nx)
        return;
    for (int j = 0; j < m_fill.ny; ++j) {
        const std::span<const std::uint16_t> cells = m_columns.Load(i, j);
        // Row storage is j-major with nz colours per j, matching the index that Colour computes.
        std::copy(cells.begin(), cells.end(), m_rows[1].begin() + std::ptrdiff_t(j) * m_fill.nz);
    }
}

} // namespace parven
