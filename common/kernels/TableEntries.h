// The entries of the block programs' boundary-condition and flow tables
// that do not depend on one program's model: a grid-line index typed in
// either axis naming and shown back, the axis a 2D model leaves out, and a
// colour number typed into a colour cell. The index and colour cells read
// their text as the C library's atoi does: an emptied cell, or a text that
// does not begin with a number, is 0, which then meets the cell's rule.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace kernels {

// The whole number at the start of a cell's text; nothing when there is
// none.
std::optional<int> ReadCellInt(std::string_view text);

// The axis (0..2) with a single interval, Z first, then Y, then X; -1 when
// every axis has more.
int SingleIntervalAxis(int nx, int ny, int nz);

// The number a line index shows on an axis of n intervals: the index, or in
// the R/C/L naming the node number 2i + 1 (the third axis counted from its
// far end).
int ShownLineIndex(int value, int axis, int n, bool rcl);

// The index a typed text stores: the node number halved in the R/C/L naming
// (the third axis mirrored); nothing for an index outside 0..n of the axis
// (the cell keeps its index). An emptied cell is index 0.
std::optional<int> LineIndexEntry(std::string_view text, int axis, int n, bool rcl);

// The colour a colour cell stores of a typed text: -1 for a number outside
// 0..255, a colour that is not in use, or the colour `other` (the pair's
// other colour, -1 for none); else the number. An emptied cell is colour 0:
// -1 unless colour 0 is in use.
int ColourNumberEntry(std::string_view text, int other, const std::function<bool(int)>& inUse);

} // namespace kernels
