// The heat-flow band colours (see FlowBands.h).
#include "common/kernels/picture/FlowBands.h"

#include <cmath>

namespace kernels {

COLORREF FlowBandColour(double v, double first, double second)
{
    double c = v + first / 2;
    if (!(first > 0) || !(second > 0) || !std::isfinite(c))
        return RGB(0, 255, 0);
    if (c < 0) // as many whole steps of 2 second as make it non-negative
        c += 2 * second * std::ceil(-c / (2 * second));
    // Parities of the whole parts, without converting a huge quotient to an
    // integer.
    const bool oddFirst = std::fmod(std::trunc(c / first), 2.0) != 0;
    const bool oddSecond = std::fmod(std::trunc(c / second), 2.0) != 0;
    if (!oddSecond)
        return oddFirst ? RGB(0, 255, 255) : RGB(0, 255, 0);
    return oddFirst ? RGB(255, 0, 255) : RGB(255, 0, 0);
}

} // namespace kernels
