// The items of the calculation window that every program numbers in one
// order from its progress bar on: the bar, then the cycle and its limit, the
// iterations, the largest temperature change, the object's and a node's
// divergence, each read-out followed by its limit, and last the node count.
// Gelmar and Novelk number them from 1034, Parven and Dralo from 1070. A
// program names its numbering CalcWindowItemIds and takes the items into its
// own namespace from its resource header (`using enum CalcWindowItemIds::Id;`),
// so that its language files and dialog templates keep the numbers they had.
#pragma once
#include "platform/ui/Defs.h"

namespace common {

template <UINT First> struct CalcWindowItems {
    enum Id : UINT {
        IDC_CALC_PROGRESS = First,
        IDC_CYCLE,
        IDC_CYCLES_LIMIT,
        IDC_ITER,
        IDC_ITER_LIMIT,
        IDC_DT,
        IDC_DT_LIMIT,
        IDC_OBJ_DIV,
        IDC_OBJ_DIV_LIMIT,
        IDC_NODE_DIV,
        IDC_NODE_DIV_LIMIT,
        IDC_NODE_COUNT,
    };
};

} // namespace common
