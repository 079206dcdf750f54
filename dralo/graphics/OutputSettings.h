// The graphic output's settings dialogs as Dralo has them, on the shared
// range, line-style and image-size dialogs: Temperature Range (12004, with
// the single value), Flux Range (12008: minimum, maximum and one
// increment), Heat Flow Increments (149: two increments), Line Styles (150)
// and Image Size (151, with PNG or BMP). OK applies the values to the model
// and marks the document modified; Set As Default keeps them as the program
// defaults too (written to "Dralo.prm" at exit).
#pragma once
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"

class CWnd;

namespace dralo {

common::RangeLayout TemperatureRangeLayout();
common::RangeLayout FluxRangeLayout();
common::RangeLayout FlowIncrementsLayout();
common::LineStylesLayout LineStylesLayout();
common::ImageSizeLayout ImageSizeLayout();

// Each runs its dialog on the model's values; true on OK.
bool EditTemperatureRange(CWnd* parent);
bool EditFluxRange(CWnd* parent);
bool EditFlowIncrements(CWnd* parent);

} // namespace dralo
