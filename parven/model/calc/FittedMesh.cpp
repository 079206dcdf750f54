// Cells of the fitted grid column by column: the column iterator expands a
// column's colours and corner nodes once, and each coloured cell is handed
// on with its corners in the calculation's order (4·di + 2·dj + dk).
#include "parven/model/calc/FittedMesh.h"

#include "parven/model/mesh/CellColumns.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FillColumns.h"

namespace parven {

namespace {

// The column iterator's corner number (CellCorners.h) of each calculation
// corner 4·di + 2·dj + dk.
constexpr std::array<int, 8> MakeCornerOrder()
{
    std::array<int, 8> order{};
    for (int c = 0; c < 8; ++c)
        order[std::size_t(4 * kCornerOffset[c][0] + 2 * kCornerOffset[c][1] + kCornerOffset[c][2])] = c;
    return order;
}
constexpr std::array<int, 8> kCornerOrder = MakeCornerOrder();

} // namespace

std::int32_t FittedMesh::NodeCount() const
{
    return static_cast<std::int32_t>(m_mesh.nodes.nodes.size());
}

std::array<float, 3> FittedMesh::NodePosition(std::int32_t n) const
{
    const FitNode& p = m_mesh.nodes.nodes[std::size_t(n)];
    return {p.x, p.y, p.z};
}

void FittedMesh::ForEachCell(const std::function<void(const MeshCell&)>& visit) const
{
    const FillColumnTable& fill = m_mesh.fill;
    CellColumnIterator columns(fill, m_mesh.nodes);
    MeshCell cell;
    for (int i = 0; i < fill.nx; ++i) {
        cell.i = i;
        for (int j = 0; j < fill.ny; ++j) {
            cell.j = j;
            columns.Load(i, j);
            const std::span<const std::uint16_t> colours = columns.Colours();
            for (int k = 0; k < fill.nz; ++k) {
                const int colour = RunColour(colours[std::size_t(k)]);
                if (colour < 0)
                    continue;
                cell.k = k;
                cell.colour = colour;
                for (std::size_t q = 0; q < 8; ++q)
                    cell.nodes[q] = columns.Corner(k, kCornerOrder[q]);
                visit(cell);
            }
        }
    }
}

std::array<int, 3> FittedMesh::CellCounts() const
{
    return {m_mesh.fill.nx, m_mesh.fill.ny, m_mesh.fill.nz};
}

int FittedMesh::CellColour(int i, int j, int k) const
{
    return GetCellColour(m_mesh.fill, i, j, k);
}

} // namespace parven
