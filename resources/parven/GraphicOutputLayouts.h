// The shared range dialogs under Parven's numbers: the layouts the window
// opens them with and the resources register their templates by.
#pragma once
#include "common/ui/DlgRanges.h"
#include "resources/parven/GraphicOutputIds.h"

namespace parven {

inline common::RangeLayout TemperatureRangeLayout()
{
    common::RangeLayout l = common::TemperatureRangeLayout();
    l.dialog = IDD_GRAPHIC_TEMPERATURE_RANGE;
    return l;
}

inline common::RangeLayout HeatFluxRangeLayout()
{
    common::RangeLayout l = common::HeatFluxRangeLayout();
    l.dialog = IDD_FLUX_RANGE;
    return l;
}

} // namespace parven
