// The shared dialogs under Novelk's numbers; the window opens them with
// these layouts and the resources register their templates by them.
// Temperature Range (151) takes temperatures from -1e6 to 1e6 degrees and
// increments from 1e-6 to 1e6; Zoom Numbers of a section (153) and of a
// perspective (154) with the grid unit after each length. The
// range dialog as Heat Flow Increments (dialog 12005): the two increments of
// the heat flows of a two-dimensional grid, in W, without a minimum or a
// maximum. The Temperature Profile Line Definition as dialog 178 (X, Y, Z)
// and 179 (R, C, L), an axis of a single cell not offered. Image Size
// (12004) with the choice of PNG or BMP.
#pragma once
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "common/ui/GraphicOutputShell.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

inline common::RangeLayout TemperatureRangeLayout()
{
    return common::WithinAMillion(common::WithRangeFields(
        common::TemperatureRangeLayout(), {IDC_TEMPERATURE_MIN, IDC_TEMPERATURE_MAX, IDC_TEMPERATURE_INC1,
                                           IDC_TEMPERATURE_INC2, IDC_TEMPERATURE_SINGLE}));
}

inline common::RangeLayout HeatFluxRangeLayout()
{
    return common::WithRangeFields(common::HeatFluxRangeLayout(), {IDC_HEAT_FLUX_MIN, IDC_HEAT_FLUX_MAX,
                                                                   IDC_HEAT_FLUX_INC1, IDC_HEAT_FLUX_INC2});
}

// Line Styles (12003): the colour buttons and width fields of the object,
// grid, isotherm (first, second increment, single value) and isoflux or
// heat-flow lines (first, second increment).
inline common::LineStylesLayout LineStylesLayout()
{
    return common::LineStylesWithFields(common::IDD_LINE_STYLES, {1107, 1114, 1108, 1112, 1265, 1117, 1120},
                                        {1109, 1116, 1110, 1111, 1266, 1118, 1121});
}

inline common::ZoomNumbersLayout SectionNumbersLayout()
{
    common::ZoomNumbersLayout l;
    const UINT fields[4] = {IDC_SECTION_UMIN, IDC_SECTION_UMAX, IDC_SECTION_VMIN, IDC_SECTION_VMAX};
    for (UINT k = 0; k < 4; ++k) {
        l.fields[k] = fields[k];
        l.units[k] = IDC_SECTION_UNIT + k;
    }
    return l;
}

inline common::ZoomNumbers3DLayout PerspectiveNumbersLayout()
{
    common::ZoomNumbers3DLayout l;
    for (UINT k = 0; k < 6; ++k)
        l.fields[k] = IDC_ZOOM_AZIMUTH_FIELD + k;
    for (UINT k = 0; k < 3; ++k)
        l.units[k] = IDC_ZOOM_FOCUS_UNIT + k;
    return l;
}

inline common::RangeLayout HeatFlowIncrementsLayout()
{
    common::RangeLayout l;
    l.dialog = IDD_HEAT_FLOW_INCREMENTS;
    l.caption = "Heat Flow Increments";
    l.unit = "W";
    l.min = 0;
    l.max = 0;
    l.inc1 = IDC_HEAT_FLOW_INC1;
    l.inc2 = IDC_HEAT_FLOW_INC2;
    return l;
}

inline common::ImageSizeLayout ImageSizeLayout()
{
    return common::ImageSizeWithFormat(common::IDD_IMAGE_SIZE, IDC_IMAGE_SIZE_WIDTH, IDC_IMAGE_SIZE_HEIGHT,
                                       IDC_IMAGE_SIZE_FONT, IDC_IMAGE_SIZE_PNG);
}

inline common::ProfileLineLayout ProfileLineLayout(bool rcl)
{
    common::ProfileLineLayout l;
    l.dialog = rcl ? IDD_PROFILE_LINE_RCL : IDD_PROFILE_LINE;
    l.direction = rcl ? IDC_PROFILE_LINE_RCL_DIRECTION : IDC_PROFILE_LINE_DIRECTION;
    l.from = rcl ? IDC_PROFILE_LINE_RCL_FROM : IDC_PROFILE_LINE_FROM;
    l.to = rcl ? IDC_PROFILE_LINE_RCL_TO : IDC_PROFILE_LINE_TO;
    l.disableSingleCellAxes = true;
    return l;
}

// The layouts of the dialogs the graphic output window shares with the
// other programs, as the window and the registration of its resources take
// them.
inline void TakeGraphicOutputLayouts(common::GraphicOutputSetup& setup)
{
    setup.lineStyles = LineStylesLayout();
    setup.imageSize = ImageSizeLayout();
    setup.sectionNumbers = SectionNumbersLayout();
    setup.temperatureRange = TemperatureRangeLayout();
    setup.heatFluxRange = HeatFluxRangeLayout();
    setup.profileLine[0] = ProfileLineLayout(false);
    setup.profileLine[1] = ProfileLineLayout(true);
    setup.ids.clipObjectFirstField = IDC_CLIP_OBJECT_FIRST;
}

} // namespace novelk
