// The perspective's Zoom Numbers dialog under Parven's numbers, for the 3D
// view, the graphic output and the resources that register its template.
#pragma once
#include "common/ui/DlgZoomNumbers3D.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

inline common::ZoomNumbers3DLayout ZoomNumbersLayout()
{
    common::ZoomNumbers3DLayout l;
    l.dialog = IDD_ZOOM_NUMBERS;
    for (UINT k = 0; k < 6; ++k)
        l.fields[k] = IDC_ZOOM_NUMBER_FIRST + k;
    for (UINT k = 0; k < 3; ++k)
        l.units[k] = IDC_ZOOM_UNIT_FIRST + k;
    return l;
}

} // namespace parven
