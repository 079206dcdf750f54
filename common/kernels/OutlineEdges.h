// The tests that decide whether a grid edge outlines a region of cells, over
// any cell grid. An edge runs along one axis from a grid point; the four cells
// around it are taken in cyclic order A, B, C, D = (a-1, b-1), (a, b-1),
// (a, b), (a-1, b) in the two other axes (the lower axis first), at the
// point's index along the edge. A cell outside the grid or hidden by a clip
// reads -1.
#pragma once
#include <cstdint>

namespace kernels {

// colourAt(i, j, k) -> int gives the colour of a cell (any integers; -1 for
// none); indices may be -1.
template <typename ColourAt>
void CellsAroundEdge(int axis, const std::uint16_t point[3], ColourAt&& colourAt, int around[4])
{
    const int a = axis == 0 ? 1 : 0;
    const int b = axis == 2 ? 1 : 2;
    static constexpr int kStep[4][2] = {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
    for (int q = 0; q < 4; ++q) {
        int cell[3];
        cell[axis] = point[axis];
        cell[a] = point[a] + kStep[q][0];
        cell[b] = point[b] + kStep[q][1];
        around[q] = colourAt(cell[0], cell[1], cell[2]);
    }
}

// An edge of the region of the colour, unless exactly two of the four cells
// have it and they are neighbours in the cyclic order (the edge then lies
// inside a flat face of the region).
inline bool IsColourOutlineEdge(const int around[4], int colour)
{
    int count = 0;
    for (int q = 0; q < 4; ++q)
        count += around[q] == colour;
    if (count != 2)
        return true;
    // Two of the colour: neighbours unless they face each other diagonally.
    return (around[0] == colour) == (around[2] == colour);
}

// A corner of an interface between colours, unless the four cells split into
// two side-by-side halves of one colour each (A = B and C = D, or A = D and
// B = C): the edge then lies inside a flat boundary.
inline bool IsInterfaceOutlineEdge(const int around[4])
{
    return !((around[0] == around[1] && around[2] == around[3]) ||
             (around[0] == around[3] && around[1] == around[2]));
}

// A corner of the interface between colours a and b: both colours among the
// four cells, neither filling them all, unless the edge lies inside a flat
// stretch of the interface (two cells of each colour side by side) or the
// two colours meet only across the edge (one cell of each, diagonally
// opposite, the other two of neither colour).
inline bool IsBorderFaceOutlineEdge(const int around[4], int a, int b)
{
    int na = 0, nb = 0;
    for (int q = 0; q < 4; ++q) {
        na += around[q] == a;
        nb += around[q] == b;
    }
    if (na < 1 || na > 3 || nb < 1 || nb > 3)
        return false;
    if (na == 2 && nb == 2)
        return (around[0] == a) == (around[2] == a);
    if (na == 1 && nb == 1) {
        const auto neither = [&](int q) { return around[q] != a && around[q] != b; };
        return !((neither(0) && neither(2)) || (neither(1) && neither(3)));
    }
    return true;
}

} // namespace kernels
