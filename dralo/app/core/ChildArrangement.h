// Where Dralo's child windows stand in the main window's client area: the
// bitmap window at the upper left, the Measures table and under it the
// Borderline BCs and Distances tables in a right-hand column, the Colours and
// graphic report tables in a lower row with the Border U Values table at its
// right end. Each window widens into the space the closed ones leave; the two
// windows of one place (Borderline BCs and Distances; Colours and graphic
// report) share its rectangle.
#pragma once
#include "common/ui/ViewLayout.h"

#include <array>
#include <cstddef>
#include <optional>

namespace dralo {

enum class ChildWindow { Bitmap, Measures, BorderlineBcs, Distances, Colours, GraphicReport, BorderUValues };
inline constexpr std::size_t kChildWindowCount = 7;

// open[w] says whether window w is open (indexed as ChildWindow).
using OpenChildren = std::array<bool, kChildWindowCount>;
template <class T> using PerChild = std::array<std::optional<T>, kChildWindowCount>;

// The split between the bitmap window and the right-hand tables.
inline constexpr float kBitmapRight = 0.55f;
// The split between the upper windows and the lower tables.
inline constexpr float kUpperBottom = 0.69f;
// The split of the right-hand column when both of its places are taken.
inline constexpr float kMeasuresBottom = 0.38f;
// The split of the lower row when the Border U Values table is open.
inline constexpr float kLowerLeftRight = 0.77f;

// The rectangle of every open window as fractions of the client area.
PerChild<common::FractionRect> ArrangeChildFractions(const OpenChildren& open);
// The rectangle of every open window in a client area of width x height
// pixels.
PerChild<common::ClientRect> ArrangeChildWindows(const OpenChildren& open, int width, int height);

} // namespace dralo
