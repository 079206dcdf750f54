// The Colours tables of the block and shape programs over plain type and
// rule numbers: the order in which a click on the Type column steps through
// the colour types, and the names of the surface rules each type offers
// (its CEN-rule column). The type numbers are the programs' own alike:
// 0 MATERIAL, 1 BC_SIMPL, 2 BC_FREE, 3 BC_SKY, 4 BC_NOSKY, 5 EQUIMAT,
// 6 BC_FRE_S, 7 TRANSMAT.
#pragma once
#include "common/core/ColourTypeNames.h"

namespace kernels {

// "MATERIAL", "BC_SIMPL", ... of a type number; nullptr for an unknown one.
using common::ColourTypeName;

// The type after `type` in the order MATERIAL, EQUIMAT, BC_SIMPL, BC_FRE_S,
// BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT and back; MATERIAL after an unknown type.
int NextColourType(int type);

// Name of rule `rule` in the list of the type ("NIHIL", "HI_NORML", ...);
// nullptr when the type has no rule list (MATERIAL, TRANSMAT) or the rule
// lies outside it.
using common::RuleName;

// The last rule of the type's list; 0 for a type without one.
int LastRule(int type);

} // namespace kernels
