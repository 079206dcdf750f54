// The colours of the heat-flow bands of the two-dimensional pictures (the
// bands between the levels of the heat-flow function, whose level lines are
// the heat flow lines): four colours that alternate with the first and the
// second increment and do not depend on the colour scale.
#pragma once
#include "platform/core/Types.h"

namespace kernels {

// The band colour of a level v with the first and second increment: with
// c = v + first / 2, raised by whole steps of twice the second increment
// until it is not negative, green (0,255,0) when the whole parts of
// c / first and c / second are both even, cyan (0,255,255) when only the
// first is odd, red (255,0,0) when only the second is, magenta (255,0,255)
// when both are. Increments that are not positive give green.
COLORREF FlowBandColour(double v, double first, double second);

} // namespace kernels
