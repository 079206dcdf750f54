// Lengths in metres from pixel counts. The pixel size is kept as a float
// (`pixs`: 0.0001 is held as 9.99999975e-5), so fifty pixels of it fall
// short of 5 mm. A length that a rule compares with a threshold (a cavity's
// 5 mm, a panel's length, a groove's width, a strip's depth) is computed in
// double from the pixel count and the decimal number the float stands for,
// and compared allowing a small fraction of a pixel for the rounding.
#pragma once
#include "dralo/model/store/BitmapModel.h"

namespace dralo {

// The fraction of a pixel a length may fall short of a threshold it meets.
inline constexpr double kPixelLengthTolerance = 1e-3;

// The pixel size in metres: the shortest decimal number that reads back as
// `pixs`, in double (0.0001 for the float nearest 0.0001).
double PixelSize(const BitmapModel& m);
// Whether a length in metres reaches the threshold, within the tolerance.
bool ReachesLength(const BitmapModel& m, double length, double threshold);

} // namespace dralo
