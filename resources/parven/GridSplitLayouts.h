// The shared split dialogs under Parven's numbers: the layouts the Grid
// table opens them with and the resources register their templates by.
#pragma once
#include "common/blockui/DlgGridSplit.h"
#include "resources/parven/TableDialogIds.h"

namespace parven {

// Up to a million pieces may be asked for; the Grid table refuses a split
// that would pass the axis's 16-bit mesh count before anything changes.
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
    l.maxCount = 1000000;
    // The count and the ratio belong to the geometric series, the width to
    // the other methods.
    l.whileGeometric = {IDC_SPLIT_COUNT, IDC_SPLIT_RATIO};
    l.whileNotGeometric = {IDC_SPLIT_WIDTH};
    return l;
}

// Set As Default keeps the values and closes the dialog without a split.
inline common::AutoSplitLayout AutoSplitLayout()
{
    common::AutoSplitLayout l;
    l.dialog = IDD_AUTO_SPLIT;
    l.axes[0] = IDC_AUTO_X;
    l.axes[1] = IDC_AUTO_Y;
    l.axes[2] = IDC_AUTO_Z;
    l.limit = IDC_AUTO_LIMIT;
    l.distance = IDC_AUTO_DISTANCE;
    l.ratio = IDC_AUTO_RATIO;
    l.limitUnit = IDC_AUTO_UNIT_1;
    l.distanceUnit = IDC_AUTO_UNIT_2;
    l.setAsDefault = IDC_AUTO_SET_AS_DEFAULT;
    l.setAsDefaultEnd = IDCANCEL;
    return l;
}

} // namespace parven
