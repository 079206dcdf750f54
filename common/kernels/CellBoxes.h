// Covering a set of grid cells with boxes: the block programs turn the cells
// of a colour region back into blocks this way, a few large boxes instead of
// one block per cell.
#pragma once
#include <array>
#include <cstddef>

namespace kernels {

// A box of cells: its first cell and one past its last on each axis.
struct CellBox {
    std::array<std::size_t, 3> lo{};
    std::array<std::size_t, 3> hi{};
};

// Covers cells with boxes, greedily in scan order: x outermost, then y, then z
// innermost over the inclusive cell range first..last of a grid of n cells.
// From each open cell (`open(index)`: a cell still to cover) the box grows
// along +x while the next cell is open, then along +y while the whole x run of
// the next row is, then along +z while the whole x-y rectangle of the next
// layer is (never past the grid). emit(box) receives each box and returns
// false to stop (the cover then returns false); after it took the box,
// `take(index)` closes each of the box's cells. Cells are indexed i + n[0] (j + n[1] k).
template <class Open, class Take, class Emit>
bool CoverCellsWithBoxes(const std::size_t n[3], const std::size_t first[3], const std::size_t last[3],
                         Open open, Take take, Emit emit)
{
    const auto index = [n](std::size_t i, std::size_t j, std::size_t k) { return i + n[0] * (j + n[1] * k); };
    for (std::size_t x = first[0]; x <= last[0] && x < n[0]; ++x)
        for (std::size_t y = first[1]; y <= last[1] && y < n[1]; ++y)
            for (std::size_t z = first[2]; z <= last[2] && z < n[2]; ++z) {
                if (!open(index(x, y, z)))
                    continue;
                CellBox box;
                box.lo = {x, y, z};
                box.hi = {x + 1, y + 1, z + 1};
                while (box.hi[0] < n[0] && open(index(box.hi[0], y, z)))
                    ++box.hi[0];
                const auto rowOpen = [&](std::size_t j, std::size_t k) {
                    for (std::size_t i = x; i < box.hi[0]; ++i)
                        if (!open(index(i, j, k)))
                            return false;
                    return true;
                };
                while (box.hi[1] < n[1] && rowOpen(box.hi[1], z))
                    ++box.hi[1];
                const auto layerOpen = [&](std::size_t k) {
                    for (std::size_t j = y; j < box.hi[1]; ++j)
                        if (!rowOpen(j, k))
                            return false;
                    return true;
                };
                while (box.hi[2] < n[2] && layerOpen(box.hi[2]))
                    ++box.hi[2];
                if (!emit(static_cast<const CellBox&>(box)))
                    return false;
                for (std::size_t k = z; k < box.hi[2]; ++k)
                    for (std::size_t j = y; j < box.hi[1]; ++j)
                        for (std::size_t i = x; i < box.hi[0]; ++i)
                            take(index(i, j, k));
            }
    return true;
}

} // namespace kernels
