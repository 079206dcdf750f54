// The edges and faces of a grid cell in the calculation's corner numbering
// (corner 4·di + 2·dj + dk lies at grid point (i + di, j + dj, k + dk)).
#pragma once
#include <array>

namespace parven {

struct CellEdge {
    int lower, upper; // corners at the two ends, lower on the edge's axis
    int axis;         // 0 x, 1 y, 2 z
};

constexpr std::array<CellEdge, 12> kCellEdges = {{{0, 4, 0},
                                                  {1, 5, 0},
                                                  {2, 6, 0},
                                                  {3, 7, 0},
                                                  {0, 2, 1},
                                                  {1, 3, 1},
                                                  {4, 6, 1},
                                                  {5, 7, 1},
                                                  {0, 1, 2},
                                                  {2, 3, 2},
                                                  {4, 5, 2},
                                                  {6, 7, 2}}};

// A face of the cell towards a neighbour: the neighbour's offset and the
// face's corners F1..F4 in cyclic order.
struct CellFace {
    int offset[3];
    int corner[4];
};

// -x, +x, -y, +y, -z, +z.
constexpr std::array<CellFace, 6> kCellFaces = {{{{-1, 0, 0}, {0, 2, 3, 1}},
                                                 {{1, 0, 0}, {4, 5, 7, 6}},
                                                 {{0, -1, 0}, {0, 1, 5, 4}},
                                                 {{0, 1, 0}, {2, 6, 7, 3}},
                                                 {{0, 0, -1}, {0, 4, 6, 2}},
                                                 {{0, 0, 1}, {1, 3, 7, 5}}}};

// The lower end and the axis of the edge between two corners that differ on
// one axis.
constexpr CellEdge EdgeBetween(int a, int b)
{
    const int bit = a ^ b;
    return {a < b ? a : b, a < b ? b : a, bit == 4 ? 0 : bit == 2 ? 1 : 2};
}

} // namespace parven
