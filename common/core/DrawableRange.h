// The ranges the pictures can draw: a lower and an upper limit and a first
// increment, at each step of which the pictures draw a level.
#pragma once
#include <cmath>

namespace common {

// The most steps of its first increment a range of the pictures (a lower
// and an upper limit) may hold: the pictures draw a level at each, and the
// Range dialogs refuse more.
inline constexpr double kMaxRangeIncrements = 10000.0;

// Whether the pictures can draw a range: a first increment above 0 that
// makes at most kMaxRangeIncrements steps between the limits.
inline bool IsDrawableRange(double lower, double upper, double inc)
{
    return inc > 0 && std::fabs(upper - lower) / inc <= kMaxRangeIncrements;
}

} // namespace common
