// The shared split dialogs under Novelk's numbers: the layouts the Grid
// table opens them with and the resources register their templates by.
#pragma once
#include "common/blockui/DlgGridSplit.h"
#include "common/blockui/DlgGridUnit.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

// A split into one piece is no split: at least two subdivisions.
inline common::SplitMeshesLayout SplitMeshesLayout()
{
    common::SplitMeshesLayout l;
    l.dialog = IDD_SPLIT_MESHES;
    l.count = IDC_SPLIT_COUNT;
    l.ratio = IDC_SPLIT_RATIO;
    l.width = IDC_SPLIT_WIDTH;
    l.widthUnit = IDC_SPLIT_WIDTH_UNIT;
    l.methods[0] = IDC_SPLIT_GEOMETRIC;
    l.methods[1] = IDC_SPLIT_MAXIMUM;
    l.methods[2] = IDC_SPLIT_BORDER1;
    l.methods[3] = IDC_SPLIT_BORDER2;
    l.methods[4] = IDC_SPLIT_BORDER12;
    l.minCount = 2;
    l.maxCount = 65535;
    // The count and the ratio belong to the geometric series, the width to
    // the other methods.
    l.whileGeometric = {IDC_SPLIT_COUNT, IDC_SPLIT_RATIO};
    l.whileNotGeometric = {IDC_SPLIT_WIDTH};
    return l;
}

// Set As Default keeps the values as the defaults and leaves the dialog open.
inline common::AutoSplitLayout AutoSplitLayout()
{
    common::AutoSplitLayout l;
    l.dialog = IDD_AUTO_SPLIT;
    l.axes[0] = IDC_AUTO_X;
    l.axes[1] = IDC_AUTO_Y;
    l.axes[2] = IDC_AUTO_Z;
    l.limit = IDC_AUTO_LIMIT;
    l.distance = IDC_AUTO_DISTANCE;
    l.ratio = IDC_SPLIT_RATIO;
    l.limitUnit = IDC_AUTO_LIMIT_UNIT;
    l.distanceUnit = IDC_AUTO_DISTANCE_UNIT;
    l.setAsDefault = IDC_AUTO_SET_AS_DEFAULT;
    l.setAsDefaultEnd = 0;
    return l;
}

// Grid Unit: the unit field 1003, Set As Default 1019.
inline common::GridUnitLayout GridUnitLayout()
{
    return {IDD_GRID_UNIT, 1003, IDC_PARAM_SET_AS_DEFAULT};
}

} // namespace novelk
