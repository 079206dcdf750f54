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
    return common::SplitMeshesLayoutOf<GridSplitControl>(IDD_SPLIT_MESHES, 2, 65535);
}

// Set As Default keeps the values as the defaults and leaves the dialog open.
inline common::AutoSplitLayout AutoSplitLayout()
{
    return common::AutoSplitLayoutOf<GridSplitControl>(IDD_AUTO_SPLIT, IDC_AUTO_LIMIT_UNIT,
                                                       IDC_AUTO_DISTANCE_UNIT, 0);
}

// Grid Unit: the unit field 1003, Set As Default 1019.
inline common::GridUnitLayout GridUnitLayout()
{
    return {IDD_GRID_UNIT, 1003, IDC_PARAM_SET_AS_DEFAULT};
}

} // namespace novelk
