// The legend pane of Parven's pictures: the materials or patterns with
// their conductivities, the boundary-condition colours with their values,
// or the scale of temperatures or heat-flux densities; in a section also
// the section plane's axis letter and grid-line index. Swatches go into the
// canvas; texts are kept in it for the window to draw with its font.
#pragma once
#include "common/core/ColourScale.h"
#include "common/core/PatternFile.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "parven/graphics/output/core/PictureState.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

struct LegendSource {
    const ShapeModel& model;
    const common::ColourScale& scale;
    const common::CPatternList* patterns = nullptr;
    // 0 the perspective, 1..6 a section.
    int projection = 0;
    // The title of the boundary colours' numbers (string 552).
    std::string colourTitle = "Colour";
};

// The legend of the fill into the pane (canvas coordinates): fill 4 or 5
// the materials or patterns, 6 the boundary conditions, 7 the temperature
// scale, 8 the heat-flux scale (through the isoflux exchange); others none.
void DrawLegend(kernels::PictureCanvas& canvas, const CRect& pane, int fill, const LegendSource& source,
                PictureRanges& ranges);

// "X = 3": the axis letter and clip grid-line index of section 1..6.
std::string SectionLabel(const ShapeModel& m, int section);

} // namespace parven
