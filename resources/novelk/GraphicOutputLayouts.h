// The shared dialogs under Novelk's numbers; the window opens them with
// these layouts and the resources register their templates by them. The
// range dialog as Heat Flow Increments (dialog 12005): the two increments of
// the heat flows of a two-dimensional grid, in W, without a minimum or a
// maximum. The Temperature Profile Line Definition as dialog 178 (X, Y, Z)
// and 179 (R, C, L), an axis of a single cell not offered. Image Size
// (12004) with the choice of PNG or BMP.
#pragma once
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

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
    common::ImageSizeLayout l;
    l.width = IDC_IMAGE_SIZE_WIDTH;
    l.height = IDC_IMAGE_SIZE_HEIGHT;
    l.fontSize = IDC_IMAGE_SIZE_FONT;
    l.format = IDC_IMAGE_SIZE_PNG;
    return l;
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

} // namespace novelk
