// Revolve 90 degrees of the block programs: a section one cell thick along
// one axis becomes a 90-degree corner about another axis. Works on a copy
// of a store's block list and axis widths; the program puts them back,
// with its own growth limits and messages, and recomputes its grid.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kernels {

template <typename Block> auto& RevolveLower(Block& b, int axis)
{
    return axis == 0 ? b.x1 : axis == 1 ? b.y1 : b.z1;
}
template <typename Block> auto& RevolveUpper(Block& b, int axis)
{
    return axis == 0 ? b.x2 : axis == 1 ? b.y2 : b.z2;
}

// Mirrors the blocks on an axis of n cells: new lower = n - old upper.
template <typename Block> void MirrorBlocks(std::vector<Block>& blocks, int axis, int n)
{
    for (Block& b : blocks) {
        const int lo = RevolveLower(b, axis), hi = RevolveUpper(b, axis);
        RevolveLower(b, axis) = static_cast<std::uint16_t>(std::max(0, n - hi));
        RevolveUpper(b, axis) = static_cast<std::uint16_t>(std::max(0, n - lo));
    }
}

template <typename Block> bool IsBlockEmpty(const Block& b)
{
    return b.x1 >= b.x2 || b.y1 >= b.y2 || b.z1 >= b.z2;
}

// The first axis (x, y, z) of one cell is the thin axis t; `axis` is the
// axis of revolution and d the third one. t takes d's cells and widths and
// every block becomes an L: one leg keeps its d range and spans t from 0 to
// its d upper bound, the other spans t from its d lower bound up and d from
// 0 to that bound. reverse[k] counts axis k from its far end around the
// turn. Empty blocks are removed, keeping the order of the others. Without
// a thin axis (or about the thin axis itself) only the empty blocks go.
template <typename Block>
void RevolveBlocks90(std::vector<Block>& blocks, std::vector<float> widths[3], int n[3], int axis,
                     const bool reverse[3])
{
    int t = 0;
    while (t < 3 && n[t] != 1)
        ++t;
    const int d = 3 - t - axis;
    if (t < 3 && t != axis && axis >= 0 && axis < 3 && n[d] > 0) {
        const auto reverseAxis = [&](std::vector<Block>& list, int k) {
            std::reverse(widths[k].begin(), widths[k].end());
            MirrorBlocks(list, k, n[k]);
        };
        if (reverse[d])
            reverseAxis(blocks, d);
        n[t] = n[d];
        widths[t] = widths[d];
        std::vector<Block> corner;
        corner.reserve(2 * blocks.size());
        for (Block b : blocks) {
            RevolveUpper(b, t) = RevolveUpper(b, d);
            corner.push_back(b);
            const std::uint16_t d1 = RevolveLower(b, d);
            RevolveLower(b, t) = d1;
            RevolveLower(b, d) = 0;
            RevolveUpper(b, d) = d1;
            corner.push_back(b);
        }
        blocks.swap(corner);
        if (reverse[d])
            reverseAxis(blocks, d);
        if (reverse[t])
            reverseAxis(blocks, t);
    }
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), IsBlockEmpty<Block>), blocks.end());
}

} // namespace kernels
