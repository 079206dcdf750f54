// The band colour of a value between isotherm (or isoflux) increments.
#include "novelk/model/values/Interpolation.h"

#include <cmath>

namespace novelk {

COLORREF BandColourOfValue(float value, float increment1, float increment2)
{
    const double inc1 = increment1, inc2 = increment2;
    double s = static_cast<double>(value) + inc1 / 2;
    if (!(inc1 > 0) || !(inc2 > 0) || !std::isfinite(s))
        return RGB(0, 255, 0);
    if (s < 0) // as many whole steps of 2 inc2 as make it non-negative
        s += 2 * inc2 * std::ceil(-s / (2 * inc2));
    // Parities of the integer parts, without converting a huge quotient to an integer.
    const bool odd1 = std::fmod(std::trunc(s / inc1), 2.0) != 0;
    const bool odd2 = std::fmod(std::trunc(s / inc2), 2.0) != 0;
    if (!odd2)
        return odd1 ? RGB(0, 255, 255) : RGB(0, 255, 0);
    return odd1 ? RGB(255, 0, 255) : RGB(255, 0, 0);
}

} // namespace novelk
