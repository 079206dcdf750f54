// The pixel size in double and the comparison of lengths with thresholds.
#include "dralo/model/store/PixelLengths.h"

#include "common/core/NumberText.h"

namespace dralo {

double PixelSize(const BitmapModel& m)
{
    const std::string text = common::FormatFloat(m.pixs);
    const char* p = text.c_str();
    double size = m.pixs;
    common::ScanDouble(p, size);
    return size;
}

bool ReachesLength(const BitmapModel& m, double length, double threshold)
{
    return length + kPixelLengthTolerance * PixelSize(m) >= threshold;
}

} // namespace dralo
