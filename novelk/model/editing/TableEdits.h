// The edits the tables make to one value of the model: a mesh width, a
// block's colour or one of its grid-line bounds, a colour's property value,
// type or rule. Each checks what it is given against what the data file can
// hold back and the calculation can use, changes the model only when the
// value is taken, and says whether it was. The tables save the undo record,
// mark the document and refresh the windows afterwards.
#pragma once
#include "common/kernels/ColourRows.h"
#include "novelk/model/store/ModelStore.h"

#include <cstddef>
#include <string>

namespace novelk {

// A mesh width in grid units: taken when finite and above 0; the axis's
// coordinates and the model's extent follow.
bool SetMeshWidth(ModelStore& m, int axis, std::size_t mesh, float width);

// The block's colour, 0..255.
bool SetBlockColour(ModelStore& m, std::size_t block, int colour);

// One bound of a block by the Blocks table's column order (0 x low, 1 x
// high, 2 y low, 3 y high, 4 z low, 5 z high) and the number entered there,
// a grid-line index (in R/C/L naming the third axis counts from its far end,
// so its low column sets the high bound and the other way round). A low
// bound lies in 0..n-1, a high bound in 1..n for the axis's n meshes; the
// other bound of the axis moves when the block would be empty.
bool SetBlockBound(ModelStore& m, std::size_t block, int column, int value);

// The in-use flags after a block edit: set for the colours of the blocks,
// cleared for every other colour.
void MarkUsedColours(ModelStore& m);

// The colour values the Colours table types, in its column order.
using kernels::ColourField;
using enum kernels::ColourField;

// The range a field takes: lambda above 0, epsilon 0..1, h and hc at least
// 0, the others any finite number.
void ColourFieldRange(int field, double& lo, double& hi);
float& ColourFieldValue(ColourRecord& c, int field);
inline float ColourFieldValue(const ColourRecord& c, int field)
{
    return ColourFieldValue(const_cast<ColourRecord&>(c), field);
}
// Taken when within the field's range.
bool SetColourField(ModelStore& m, int colour, int field, float value);

// Load Material: the colour becomes a MATERIAL with rule 0, the material's
// name, its pattern (0 becomes 1) and its conductivity; its other values
// stay (a conductivity of 0 is a material that passes no heat). A
// conductivity outside the Colours table's range (below 0, above 1e9, or
// not finite), a name the data file cannot hold back or a negative pattern
// changes nothing: the reason then (common::MaterialRefusal), else empty.
std::string LoadMaterialIntoColour(ModelStore& m, int colour, const std::string& name, int pattern, float lambda);
inline constexpr char kMaterialConductivityText[] =
    "The material cannot be loaded: its conductivity must lie between 0 and 1e+09.";

// The type cycle of the Colours table: MATERIAL, EQUIMAT, BC_SIMPL, BC_FRE_S,
// BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT and back.
int NextColourType(int type);
// The last rule of the type's list (0 for the types without one).
int LastRule(int type);
// The colour takes the next type; its rule goes back to 0 unless the new
// type has no rule list.
void CycleColourType(ModelStore& m, int colour);
// The colour's next rule, 0 after the last; false for a type without rules.
bool CycleColourRule(ModelStore& m, int colour);

} // namespace novelk
