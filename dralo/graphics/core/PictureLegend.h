// The legend pane of the picture: the boxes of the temperature, flux or
// heat-flow bands with the values at their boundaries, or the material
// patterns with their conductivities, and the unit above them.
#pragma once
#include "dralo/graphics/core/ResultPicture.h"

#include <vector>

namespace dralo {

// The boxes of a value legend: n boxes from the level `first` in steps of
// `inc`, each with its colour.
struct ValueLegend {
    double first = 0, inc = 1;
    std::vector<COLORREF> colours;
};
// Temperatures or fluxes over [lower, upper] with the increment.
ValueLegend RangeLegend(const common::ColourScale& scale, double lower, double upper, double inc);
// Heat flows with the first and second increment.
ValueLegend FlowLegend(double first, double second);

// Draws the legend of the fill kind into the pane.
void DrawPictureLegend(kernels::PictureCanvas& canvas, const PictureSources& src, int fill, const CRect& pane);

} // namespace dralo
