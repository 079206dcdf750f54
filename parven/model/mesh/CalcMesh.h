// What a calculation reads of the fitted mesh: its grid nodes (the used grid
// points, numbered 0..G-1) with their fitted positions, and its cells with
// their colour and the nodes at their eight corners. The fitted mesh
// provides it; the calculation steps never see how the mesh is stored.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace parven {

// A cell (i, j, k) of the grid with a colour: the node at each corner, -1
// where the grid point has none. Corner 4·di + 2·dj + dk lies at grid point
// (i + di, j + dj, k + dk).
struct MeshCell {
    int i = 0, j = 0, k = 0;
    int colour = 0;
    std::array<std::int32_t, 8> nodes{};
};

class CalcMesh {
  public:
    virtual ~CalcMesh() = default;
    // G, the number of grid nodes.
    virtual std::int32_t NodeCount() const = 0;
    // The fitted position of node n (0 <= n < G), in model units.
    virtual std::array<float, 3> NodePosition(std::int32_t n) const = 0;
    // Every cell with a colour, i outermost and k innermost.
    virtual void ForEachCell(const std::function<void(const MeshCell&)>& visit) const = 0;
    // The number of cells along x, y and z.
    virtual std::array<int, 3> CellCounts() const = 0;
    // The colour of cell (i, j, k), -1 for void or a cell outside the grid.
    virtual int CellColour(int i, int j, int k) const = 0;
};

} // namespace parven
