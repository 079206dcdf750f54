// Reading and writing a graphic-report line.
#include "novelk/model/files/GraphicReportLine.h"

#include "common/core/NumberText.h"

#include <cstdint>

namespace novelk {

bool ReadGraphicReportLine(const char* p, GraphicReportEntry& e)
{
    int create = 0, projection = 0, sw[4] = {}, fill = 0, legend = 0;
    float azimuth = 0, altitude = 0;
    // All ten values must scan before anything is stored, so a short or malformed line returns
    // false with the entry untouched.
    if (!(common::ScanInt(p, create) && common::ScanInt(p, projection) && common::ScanFloat(p, azimuth) &&
          common::ScanFloat(p, altitude) && common::ScanInt(p, sw[0]) && common::ScanInt(p, sw[1]) &&
          common::ScanInt(p, sw[2]) && common::ScanInt(p, sw[3]) && common::ScanInt(p, fill) &&
          common::ScanInt(p, legend)))
        return false;
    // Bits 6 and 7 keep their old value and bits 0..5 are rebuilt; for example create 1, switches
    // 0 1 1 0 and legend 1 give 1+4+8+32 = 0x2D below the old top bits.
    std::uint8_t flags = e.flags & 0xC0;
    flags |= static_cast<std::uint8_t>(create & 1);
    for (int s = 0; s < 4; ++s)
        flags |= static_cast<std::uint8_t>((sw[s] & 1) << (s + 1));
    flags |= static_cast<std::uint8_t>((legend & 1) << 5);
    e.flags = flags;
    // Only the low byte of fill is kept: 300 is stored as 44.
    e.fill = static_cast<std::uint8_t>(fill);
    // A negative projection is kept as its unsigned bit pattern, which the writer casts back to a
    // signed 32-bit value.
    e.projection = static_cast<std::uint32_t>(projection);
    e.azimuth = azimuth;
    e.altitude = altitude;
    return true;
}

void WriteGraphicReportLine(common::KeyedLineWriter& out, const GraphicReportEntry& e)
{
    // bit(b) gives flag b as 0 or 1, in the same positions the reader packs them.
    const auto bit = [&e](int b) { return (e.flags >> b) & 1; };
    // The projection travels as the signed number it was read as.
    out.Line("grep=", bit(0), static_cast<std::int32_t>(e.projection), e.azimuth, e.altitude, bit(1), bit(2),
             bit(3), bit(4), static_cast<int>(e.fill), bit(5));
}

} // namespace novelk
