// The display settings of the pictures (see PictureSettings.h).
#include "novelk/graphics/core/PictureSettings.h"

#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"

namespace novelk {

// Starts from default-built settings, so every toggle keeps its default and only the ranges, pens
// and decimals come from the model.
PictureSettings PictureSettingsFromModel(const ModelStore& model, const CurrentOutputSettings& output)
{
    PictureSettings s;
    TakeModelRanges(s, model, output);
    return s;
}

void TakeModelRanges(PictureSettings& s, const ModelStore& model, const CurrentOutputSettings& output)
{
    const OutputSettings& o = model.output;
    const LineStyles& l = o.lines;
    // The model stores pen colours as 32-bit integers, which the pen takes as COLORREF.
    auto pen = [](std::int32_t colour, std::int32_t width) {
        return kernels::LinePen{static_cast<COLORREF>(colour), width};
    };
    // Each range is lower, upper, first and second increment, followed by the pens of the two
    // kinds of level.
    s.temperature = {o.tmin, o.tmax, o.tin1, o.tin2, pen(l.isotherm1, l.isotherm1Width),
                     pen(l.isotherm2, l.isotherm2Width)};
    s.flux = {o.qmin, o.qmax, o.qin1, o.qin2, pen(l.isoflux1, l.isoflux1Width), pen(l.isoflux2, l.isoflux2Width)};
    s.singleValue = o.tsin;
    s.singlePen = pen(l.single, l.singleWidth);
    s.objectPen = pen(l.object, l.objectWidth);
    s.gridPen = pen(l.grid, l.gridWidth);
    // The decimals come from the current output settings, not from the model.
    s.temperatureDecimals = output.dect;
    s.fluxDecimals = output.decq;
}

bool IsTwoDimensional(const ModelStore& model)
{
    // A single cell along any one axis is enough, e.g. a 40 × 1 × 30 grid.
    return model.axes[0].n == 1 || model.axes[1].n == 1 || model.axes[2].n == 1;
}

} // namespace novelk
