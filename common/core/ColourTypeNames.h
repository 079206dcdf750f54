// The names the block programs' colour tables show for a colour's type
// (0 MATERIAL, 1 BC_SIMPL, 2 BC_FREE, 3 BC_SKY, 4 BC_NOSKY, 5 EQUIMAT,
// 6 BC_FRE_S, 7 TRANSMAT, the numbering of every program's data file) and
// for its surface rule, an index into the type's list of rules.
#pragma once

namespace common {

// "MATERIAL", "BC_SIMPL", ...; nullptr outside 0..7.
const char* ColourTypeName(int type);
// Rule name of the rule in the list of the type ("NIHIL", "CEN_Xy_I", ...);
// nullptr when the type has no rule list or the rule lies outside it.
const char* RuleName(int type, int rule);

} // namespace common
