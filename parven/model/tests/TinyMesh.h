// A hand-made calculation mesh for the calculation tests: a box grid of
// nx × ny × nz cells of given widths, a colour per cell (-1 void), nodes at
// the grid points that touch a cell of a conducting colour, numbered with i
// outermost and k innermost, at their grid positions.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/ShapeModel.h"

#include <vector>

namespace parven::testing {

class TinyMesh : public CalcMesh {
  public:
    // widths[axis] holds the cell widths of the axis; colours one per cell,
    // index (i · ny + j) · nz + k.
    TinyMesh(const ShapeModel& m, std::array<std::vector<float>, 3> widths, std::vector<int> colours)
        : m_widths(std::move(widths)), m_colours(std::move(colours))
    {
        for (int a = 0; a < 3; ++a)
            m_n[a] = static_cast<int>(m_widths[a].size());
        m_node.assign(std::size_t((m_n[0] + 1) * (m_n[1] + 1) * (m_n[2] + 1)), -1);
        for (int i = 0; i < m_n[0]; ++i)
            for (int j = 0; j < m_n[1]; ++j)
                for (int k = 0; k < m_n[2]; ++k) {
                    if (Colour(i, j, k) < 0)
                        continue;
                    const ColourRecord& c = m.colours[std::size_t(Colour(i, j, k))];
                    if (c.type != MATERIAL && c.type != EQUIMAT && c.type != TRANSMAT)
                        continue;
                    for (int q = 0; q < 8; ++q)
                        m_node[Point(i + (q >> 2), j + ((q >> 1) & 1), k + (q & 1))] = 0;
                }
        for (int i = 0; i <= m_n[0]; ++i)
            for (int j = 0; j <= m_n[1]; ++j)
                for (int k = 0; k <= m_n[2]; ++k)
                    if (m_node[Point(i, j, k)] == 0) {
                        m_node[Point(i, j, k)] = m_count++;
                        m_position.push_back({Coordinate(0, i), Coordinate(1, j), Coordinate(2, k)});
                    }
    }

    std::int32_t NodeCount() const override { return m_count; }
    std::array<float, 3> NodePosition(std::int32_t n) const override { return m_position[std::size_t(n)]; }
    void ForEachCell(const std::function<void(const MeshCell&)>& visit) const override
    {
        for (int i = 0; i < m_n[0]; ++i)
            for (int j = 0; j < m_n[1]; ++j)
                for (int k = 0; k < m_n[2]; ++k)
                    if (Colour(i, j, k) >= 0)
                        visit(Cell(i, j, k));
    }
    std::array<int, 3> CellCounts() const override { return {m_n[0], m_n[1], m_n[2]}; }
    int CellColour(int i, int j, int k) const override
    {
        const bool inside = i >= 0 && j >= 0 && k >= 0 && i < m_n[0] && j < m_n[1] && k < m_n[2];
        return inside ? Colour(i, j, k) : -1;
    }

    MeshCell Cell(int i, int j, int k) const
    {
        MeshCell cell;
        cell.i = i, cell.j = j, cell.k = k;
        cell.colour = Colour(i, j, k);
        for (int q = 0; q < 8; ++q)
            cell.nodes[std::size_t(q)] = m_node[Point(i + (q >> 2), j + ((q >> 1) & 1), k + (q & 1))];
        return cell;
    }
    std::int32_t NodeAt(int i, int j, int k) const { return m_node[Point(i, j, k)]; }
    int Colour(int i, int j, int k) const { return m_colours[std::size_t((i * m_n[1] + j) * m_n[2] + k)]; }
    int Cells(int axis) const { return m_n[axis]; }

  private:
    std::size_t Point(int i, int j, int k) const { return std::size_t((i * (m_n[1] + 1) + j) * (m_n[2] + 1) + k); }
    float Coordinate(int axis, int line) const
    {
        float x = 0;
        for (int c = 0; c < line; ++c)
            x += m_widths[std::size_t(axis)][std::size_t(c)];
        return x;
    }

    std::array<std::vector<float>, 3> m_widths;
    std::vector<int> m_colours;
    int m_n[3] = {};
    std::vector<std::int32_t> m_node;
    std::vector<std::array<float, 3>> m_position;
    std::int32_t m_count = 0;
};

} // namespace parven::testing
