// The shared range, line-style and image-size dialogs under Parven's
// numbers (Set As Default is control 1030): the layouts the window opens
// them with and the resources register their templates by.
#pragma once
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "resources/parven/GraphicOutputIds.h"

namespace parven {

inline common::RangeLayout TemperatureRangeLayout()
{
    common::RangeLayout l = common::TemperatureRangeLayout();
    l.dialog = IDD_GRAPHIC_TEMPERATURE_RANGE;
    l.min = IDC_TEMPERATURE_MIN;
    l.max = IDC_TEMPERATURE_MAX;
    l.inc1 = IDC_TEMPERATURE_INC1;
    l.inc2 = IDC_TEMPERATURE_INC2;
    l.single = IDC_TEMPERATURE_SINGLE;
    l.lowest = -1e6f;
    l.highest = 1e6f;
    l.incLowest = 1e-6f;
    l.incHighest = 1e6f;
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

inline common::RangeLayout HeatFluxRangeLayout()
{
    common::RangeLayout l = common::HeatFluxRangeLayout();
    l.dialog = IDD_FLUX_RANGE;
    l.min = IDC_FLUX_MIN;
    l.max = IDC_FLUX_MAX;
    l.inc1 = IDC_FLUX_INC1;
    l.inc2 = IDC_FLUX_INC2;
    l.lowest = 0;
    l.highest = 1e9f;
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

// Image Size offers the PNG or BMP choice.
inline common::ImageSizeLayout ImageSizeLayout()
{
    common::ImageSizeLayout l;
    l.dialog = IDD_IMAGE_SIZE;
    l.width = IDC_IMAGE_SIZE_WIDTH;
    l.height = IDC_IMAGE_SIZE_HEIGHT;
    l.fontSize = IDC_IMAGE_SIZE_FONT;
    l.format = IDC_IMAGE_SIZE_PNG;
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

// Line Styles with Parven's own colour buttons and width fields, in the
// dialog's order of the lines.
inline common::LineStylesLayout LineStylesLayout()
{
    common::LineStylesLayout l;
    const UINT colours[common::kLineStyleCount] = {
        IDC_LINE_OBJECT_COLOUR, IDC_LINE_GRID_COLOUR,     IDC_LINE_ISOTHERM1_COLOUR, IDC_LINE_ISOTHERM2_COLOUR,
        IDC_LINE_SINGLE_COLOUR, IDC_LINE_ISOFLUX1_COLOUR, IDC_LINE_ISOFLUX2_COLOUR};
    const UINT widths[common::kLineStyleCount] = {
        IDC_LINE_OBJECT_WIDTH, IDC_LINE_GRID_WIDTH,     IDC_LINE_ISOTHERM1_WIDTH, IDC_LINE_ISOTHERM2_WIDTH,
        IDC_LINE_SINGLE_WIDTH, IDC_LINE_ISOFLUX1_WIDTH, IDC_LINE_ISOFLUX2_WIDTH};
    for (int k = 0; k < common::kLineStyleCount; ++k) {
        l.colour[k] = colours[k];
        l.width[k] = widths[k];
    }
    l.dialog = IDD_LINE_STYLES;
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

} // namespace parven
