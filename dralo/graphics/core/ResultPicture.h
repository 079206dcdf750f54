// One picture of the calculated section drawn onto a canvas: the fill of the
// chosen kind (bitmap colours, material patterns, temperature, flux or
// heat-flow bands, the unmeshed zones of the temperature bands traced from
// the border edges), the mesh, isotherms, heat-flow lines, object lines,
// distances and the legend, in that order, over the results read back from
// the result files, the model's colours and display settings, the colour
// scale and the view.
#pragma once
#include "common/core/ColourScale.h"
#include "common/core/PatternFile.h"
#include "common/kernels/KernelTypes.h"
#include "dralo/graphics/core/PictureMapping.h"
#include "dralo/model/store/BitmapModel.h"

namespace dralo {

// What a picture shows (the graphic output window's toggles).
struct PictureOptions {
    bool objectLines = true;
    bool mesh = false;
    bool isotherms = false;
    bool flowLines = false;
    bool distances = false;
    bool legend = true;
    int fill = kFillTemp;

    // The legend pane is laid out: legend on and a fill with a legend.
    bool LegendShown() const { return legend && fill >= kFillMaterial && fill <= kFillFlow; }
    // The margin of the whole-bitmap view (room for the colour call-outs).
    double TotalMargin() const { return legend && fill == kFillBitmap ? 1.2 : 1.05; }
};

struct PictureSources {
    const BitmapModel& model;
    const MeshResults& results;
    const common::ColourScale& scale;
    const common::CPatternList& patterns;
};

// The drawing and legend rectangles of a picture width x height: the legend
// takes the right 15 % when shown.
struct PicturePanes {
    CRect drawing, legend;
};
PicturePanes PicturePanesOf(const PictureOptions& options, int width, int height);

struct PictureOutcome {
    PictureMapping mapping;
    // The view snapped to the whole bitmap (a Pan tool becomes Zoom Window).
    bool snappedToTotal = false;
    // A triangle needed more heat-flow levels than a picture draws.
    bool flowIncrementTooSmall = false;
};

// Draws the picture into the panes (canvas origin at the picture's corner)
// with texts at the font size; esc is asked every 100 triangles and ends the
// drawing by throwing (kernels::PollEsc).
PictureOutcome DrawResultPicture(kernels::PictureCanvas& canvas, const PictureSources& src,
                                 const PictureOptions& options, PictureView& view, const PicturePanes& panes,
                                 int fontSize, const kernels::EscCheck& esc = {});

// The temperature a zone of a colour that is not meshed stands at.
float ZoneTemperature(const ColourRecord& colour);

} // namespace dralo
