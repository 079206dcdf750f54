// The Colours table's columns over a colour record, without windows: which
// columns apply to a colour of its type and rule, which of them a rule sets,
// each value column's field, format and range, the click cycles of the type
// and the rule, and the list modes' membership.
#pragma once
#include "parven/model/store/Records.h"

namespace parven {

constexpr int kColourColumns = 20;
constexpr int kFirstValueColumn = 8; // lambda; 6 is the mesh size, 7 the raster

// The column applies to the colour (its cell shows a value); radiating: the
// model has colours with long-wave exchange (the epsilon column).
bool ColourColumnApplies(int col, const ColourRecord& c, bool radiating);
// The column's value is set by the colour's rule and cannot be typed.
bool ColourColumnSetByRule(int col, const ColourRecord& c);
// The field of a number column (6, 8..19) and its format.
float& ColourColumnField(ColourRecord& c, int col);
const char* ColourColumnFormat(int col);
// The range a typed value must lie in (the data file's).
void ColourColumnRange(int col, double& lo, double& hi);

// The number of rules a type has (0 without a rule list).
int RuleCountOfType(int type);
// Type click: MATERIAL -> EQUIMAT -> BC_SIMPL -> BC_FRE_S -> BC_FREE ->
// BC_SKY -> BC_NOSKY -> TRANSMAT -> MATERIAL; a colour that becomes neither
// MATERIAL nor TRANSMAT gets rule 0. True when the step crossed between the
// material and the boundary types.
bool CycleColourType(ColourRecord& c);
// Rule click: the next rule of the type, back to 0 after the last (and from
// a rule the list does not hold).
void CycleColourRule(ColourRecord& c);

// The list modes: 0 all colours, 1 those in use, 2 those that differ from
// the defaults.
bool ColourListed(const ColourRecord& c, int mode);

} // namespace parven
