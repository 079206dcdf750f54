// The ranges of a picture and the isoflux exchange (see PictureState.h).
#include "parven/graphics/output/core/PictureState.h"

#include <utility>

namespace parven {

// Copies the model's level bounds, increments and line colour and width pairs into one
// PictureRanges.
PictureRanges RangesOfModel(const ShapeModel& m)
{
    const ModelSettings& s = m.settings;
    const LineStyles& l = m.lines;
    auto pen = [](std::int32_t colour, std::int32_t width) {
        return kernels::LinePen{static_cast<COLORREF>(colour), width};
    };
    PictureRanges r;
    // Temperature levels run from tmin to tmax in steps tin1 and tin2, each step with its own pen;
    // the flux range takes the matching q fields.
    r.temperature = {s.tmin, s.tmax, s.tin1, s.tin2, pen(l.lct1, l.lwt1), pen(l.lct2, l.lwt2)};
    r.flux = {s.qmin, s.qmax, s.qin1, s.qin2, pen(l.lcq1, l.lwq1), pen(l.lcq2, l.lwq2)};
    r.singleValue = s.tsin;
    r.singlePen = pen(l.lcts, l.lwts);
    r.objectPen = pen(l.lcob, l.lwob);
    r.gridPen = pen(l.lcgr, l.lwgr);
    return r;
}

IsofluxDrawing::IsofluxDrawing(PictureRanges& ranges) : m_ranges(ranges)
{
    // Swapping whole LevelRange values puts the flux range and both its pens where temperature is
    // read; singleValue and singlePen stay put.
    std::swap(m_ranges.temperature, m_ranges.flux);
    m_ranges.isoflux = true;
}

IsofluxDrawing::~IsofluxDrawing()
{
    // The same swap again restores the original order, since a swap undoes itself.
    std::swap(m_ranges.temperature, m_ranges.flux);
    m_ranges.isoflux = false;
}

} // namespace parven
