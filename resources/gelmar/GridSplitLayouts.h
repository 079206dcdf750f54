// The shared split dialogs under Gelmar's numbers: the layouts the Grid
// table opens them with and the resources register their templates by.
#pragma once
#include "common/blockui/DlgGridSplit.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

inline common::SplitMeshesLayout SplitMeshesLayout()
{
    common::SplitMeshesLayout l;
    l.dialog = IDD_SPLIT_MESHES;
    l.count = 1001;
    l.ratio = 1125;
    l.width = 1127;
    l.widthUnit = 1263;
    l.methods[0] = 1131;
    l.methods[1] = 1137;
    l.methods[2] = 1174;
    l.methods[3] = 1175;
    l.methods[4] = 1177;
    l.minCount = 1;
    l.maxCount = 65535;
    // The count and the ratio belong to the geometric series, the width to
    // the other methods; every method can be chosen.
    l.whileGeometric = {1001, 1125};
    l.whileNotGeometric = {1127};
    return l;
}

inline common::AutoSplitLayout AutoSplitLayout()
{
    common::AutoSplitLayout l;
    l.dialog = IDD_AUTO_SPLIT;
    l.limit = 1256;
    l.distance = 1257;
    l.ratio = 1125;
    l.limitUnit = 1261;
    l.distanceUnit = 1262;
    l.setAsDefault = 1258;
    return l;
}

} // namespace gelmar
