// The cell colours of the filled grid: per (x, y) column a run-length list
// of (colour, last z index) pairs of 16-bit words in increasing z, the last
// run ending at nz - 1. Colour 0xffff is void. All lists live in one run
// store; a column whose list equals that of a neighbour refers to the
// neighbour's list instead of holding a copy.
#pragma once
#include <cstdint>
#include <vector>

namespace parven {

// The colour word of cells that no block holds.
constexpr std::uint16_t kVoidColour = 0xffff;

// A cell colour as a run word and back: -1 is void (kVoidColour), 0..255
// the colours, and -2 the mark the region commands give cells for a while.
inline std::uint16_t RunWord(int colour)
{
    return static_cast<std::uint16_t>(colour);
}
inline int RunColour(std::uint16_t word)
{
    return static_cast<std::int16_t>(word);
}

struct FillColumnTable {
    std::uint16_t nx = 0, ny = 0, nz = 0;
    // Word offset in runs of the list of column (i, j), at i * ny + j.
    std::vector<std::uint32_t> columns;
    // A column whose list was copied for it alone (no other column refers to it).
    std::vector<std::uint8_t> privateList;
    std::vector<std::uint16_t> runs;

    bool Present() const { return !columns.empty(); }
};

// The working copy of the run lists that the region fills change: every
// column holds a list of its own.
struct WorkingRunTable {
    std::vector<std::vector<std::uint16_t>> columns; // at i * ny + j
};

} // namespace parven
