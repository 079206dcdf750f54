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
    common::RangeLayout l = common::WithinAMillion(common::WithRangeFields(
        common::TemperatureRangeLayout(), {IDC_TEMPERATURE_MIN, IDC_TEMPERATURE_MAX, IDC_TEMPERATURE_INC1,
                                           IDC_TEMPERATURE_INC2, IDC_TEMPERATURE_SINGLE}));
    l.dialog = IDD_GRAPHIC_TEMPERATURE_RANGE;
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

inline common::RangeLayout HeatFluxRangeLayout()
{
    common::RangeLayout l = common::WithRangeFields(
        common::HeatFluxRangeLayout(), {IDC_FLUX_MIN, IDC_FLUX_MAX, IDC_FLUX_INC1, IDC_FLUX_INC2});
    l.dialog = IDD_FLUX_RANGE;
    l.lowest = 0;
    l.highest = 1e9f;
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

// Image Size offers the PNG or BMP choice.
inline common::ImageSizeLayout ImageSizeLayout()
{
    common::ImageSizeLayout l = common::ImageSizeWithFormat(
        IDD_IMAGE_SIZE, IDC_IMAGE_SIZE_WIDTH, IDC_IMAGE_SIZE_HEIGHT, IDC_IMAGE_SIZE_FONT, IDC_IMAGE_SIZE_PNG);
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

// Line Styles with Parven's own colour buttons and width fields, in the
// dialog's order of the lines.
inline common::LineStylesLayout LineStylesLayout()
{
    common::LineStylesLayout l = common::LineStylesWithFields(
        IDD_LINE_STYLES,
        {IDC_LINE_OBJECT_COLOUR, IDC_LINE_GRID_COLOUR, IDC_LINE_ISOTHERM1_COLOUR, IDC_LINE_ISOTHERM2_COLOUR,
         IDC_LINE_SINGLE_COLOUR, IDC_LINE_ISOFLUX1_COLOUR, IDC_LINE_ISOFLUX2_COLOUR},
        {IDC_LINE_OBJECT_WIDTH, IDC_LINE_GRID_WIDTH, IDC_LINE_ISOTHERM1_WIDTH, IDC_LINE_ISOTHERM2_WIDTH,
         IDC_LINE_SINGLE_WIDTH, IDC_LINE_ISOFLUX1_WIDTH, IDC_LINE_ISOFLUX2_WIDTH});
    l.setAsDefault = IDC_OUTPUT_SET_AS_DEFAULT;
    return l;
}

} // namespace parven
