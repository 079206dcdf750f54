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
#include "common/kernels/picture/PictureOutputRules.h"
#include "dralo/graphics/core/PictureMapping.h"
#include "dralo/model/store/BitmapModel.h"
#include "dralo/model/store/OutputViewState.h"

namespace dralo {

struct PictureSources {
    const BitmapModel& model;
    const MeshResults& results;
    const common::ColourScale& scale;
    const common::CPatternList& patterns;
};

struct PictureOutcome {
    PictureMapping mapping;
    // The view snapped to the whole bitmap (a Pan tool becomes Zoom Window).
    bool snappedToTotal = false;
    // A triangle needed more heat-flow levels than a picture draws.
    bool flowIncrementTooSmall = false;
};

// Draws the picture into the panes (kernels::LayoutPicturePanes; canvas
// origin at the picture's corner)
// with texts at the font size; esc is asked every 100 triangles and ends the
// drawing by throwing (kernels::PollEsc).
PictureOutcome DrawResultPicture(kernels::PictureCanvas& canvas, const PictureSources& src,
                                 const PictureOptions& options, PictureView& view, const kernels::PicturePanes& panes,
                                 int fontSize, const kernels::EscCheck& esc = {});

// The temperature a zone of a colour that is not meshed stands at.
float ZoneTemperature(const ColourRecord& colour);

} // namespace dralo
