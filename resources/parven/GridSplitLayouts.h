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
    return common::SplitMeshesLayoutOf<GridSplitControl>(IDD_SPLIT_MESHES, 2, 1000000);
}

// Set As Default keeps the values and closes the dialog without a split.
inline common::AutoSplitLayout AutoSplitLayout()
{
    return common::AutoSplitLayoutOf<GridSplitControl>(IDD_AUTO_SPLIT, IDC_AUTO_UNIT_1, IDC_AUTO_UNIT_2,
                                                       IDCANCEL);
}

} // namespace parven
