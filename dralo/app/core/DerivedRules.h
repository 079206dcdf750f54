// The rules of the Derived Thermal Properties dialog without windows: how a
// side value shows as a choice (Left, Right, Top, Bottom, Distance) with a
// distance number and back, and the border an element falls back on when
// its own cannot give a U value.
#pragma once

#include <array>

namespace dralo {

struct BitmapModel;

enum : int { kSideChoiceDistance = 4 };

// Side value v: the choice min(v, 4) and the distance number v - 3 (1 for a
// border).
int SideChoice(int v);
int SideDistance(int v);
// Back: choice 4 with distance number n gives n + 3, a border its number.
int SideValue(int choice, int distance);

// Left, right, top, bottom: a U value is computable along the border or it
// has an enforced U value above 0.
std::array<bool, 4> AvailableBorders(const BitmapModel& m);
// The side an element opens with: its own when it is a distance or an
// available border, else the first available border in the order left,
// right, top, bottom (the first flanking element and the first panel) or
// right, left, bottom, top (second), else the first distance.
int OpeningSide(int v, const std::array<bool, 4>& available, bool second);

} // namespace dralo
