// The nodes of the fitted grid: the grid-line intersections (i, j, k),
// 0 <= i <= nx, 0 <= j <= ny, 0 <= k <= nz, that touch a conducting cell
// are numbered in the order i, j, k. Per node column (i, j) the table keeps
// the number of its first used node and a range list in one shared store of
// 16-bit words: the first word is the list's length in words, then
// alternately the first k of a run of used nodes and the first k after it; a
// list ending with a start word has its last run reaching up to nz. A column
// whose list equals a neighbour's refers to the neighbour's list. Every used
// node has a fitted position (model length units).
#pragma once
#include <cstdint>
#include <vector>

namespace parven {

struct FitNode {
    float x = 0, y = 0, z = 0;
};

struct NodeTable {
    std::uint16_t nx = 0, ny = 0, nz = 0;   // cell counts; (nx + 1) x (ny + 1) node columns
    std::vector<std::uint32_t> first;       // first node number of column (i, j), at i * (ny + 1) + j
    std::vector<std::uint32_t> lists;       // word offset of its range list in ranges
    std::vector<std::uint16_t> ranges;      // the range store
    std::vector<FitNode> nodes;             // one per used node, by node number
    // Unique to one numbering of the nodes (0 for none): results computed on
    // it carry the same stamp.
    std::uint64_t stamp = 0;

    bool Present() const { return !first.empty(); }
};

} // namespace parven
