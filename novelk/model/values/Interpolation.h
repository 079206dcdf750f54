// The band colour of a value between isotherm (or isoflux) increments, as
// the pictures' legends and fills colour their bands.
#pragma once
#include "platform/core/Types.h"

namespace novelk {

// One of four colours by the parity of the first-increment and the
// second-increment band of the value, after shifting it by half the first
// increment (and by whole multiples of twice the second until it is not
// negative): (0,255,0), (0,255,255), (255,0,0) or (255,0,255). The model's
// `tin1`/`tin2` for temperatures, `qin1`/`qin2` for the heat-flow legend.
// Increments that are not positive give the first colour.
COLORREF BandColourOfValue(float value, float increment1, float increment2);

} // namespace novelk
