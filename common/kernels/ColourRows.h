// The Colours tables of the block and shape programs over plain type and
// rule numbers: the order in which a click on the Type column steps through
// the colour types, the names of the surface rules each type offers (its
// CEN-rule column), and which of the columns every such table has apply to
// a type. The type numbers are the programs' own alike:
// 0 MATERIAL, 1 BC_SIMPL, 2 BC_FREE, 3 BC_SKY, 4 BC_NOSKY, 5 EQUIMAT,
// 6 BC_FRE_S, 7 TRANSMAT.
#pragma once
#include "common/core/ColourTypeNames.h"
#include "common/kernels/ColourTypes.h"

#include <optional>
#include <string>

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

// The columns of a colour's quantities that every Colours table has, at
// places of each program's own.
enum class ColourColumn {
    Rule,                  // CEN-rule
    Pattern,               // the pattern of a material
    Conductivity,          // λ
    Emissivity,            // ε
    Temperature,           // θ of a BC_SIMPL
    SurfaceCoefficient,    // h
    HeatFlux,              // q
    AirTemperature,        // θa
    ConvectiveCoefficient, // hc
    ConvectivePower,       // Pc
    RadiantTemperature,    // θr
};

// Whether the column applies to a colour of the type: the rule to the
// boundary conditions and EQUIMAT, the pattern and λ to the material types,
// ε to MATERIAL and EQUIMAT while the model has radiating colours, q to every
// boundary condition, and the others to the boundary conditions that use them.
bool ColourColumnApplies(ColourColumn column, int type, bool radiating);

// The shared column at table column `col` of a block program's Colours
// table: the rule at 3, the pattern at 5, λ at 6 and ε at 7, then θ, h, q,
// θa, hc, Pc and θr side by side from `firstBoundaryColumn` on; none at the
// other columns.
std::optional<ColourColumn> BlockTableColourColumn(int col, int firstBoundaryColumn);

// The values of a colour that the Colours tables of the bitmap and block
// programs type, in their column order: λ, ε, θ, h, q, θa, hc, Pc, θr and
// the coefficients C1..C3, then the count.
enum ColourField : int {
    kFieldLambda = 0,
    kFieldEpsilon,
    kFieldTemperature,
    kFieldH,
    kFieldQ,
    kFieldAirTemperature,
    kFieldHc,
    kFieldPc,
    kFieldRadiantTemperature,
    kFieldC1,
    kFieldC2,
    kFieldC3,
    kColourFieldCount
};

// Whether a Colours table in list mode `mode` (0 every colour, 1 the colours
// in use, 2 the defined ones) lists a colour; `defined()` is asked only in
// mode 2.
template <class Defined> bool ColourListedInMode(int mode, bool used, Defined defined)
{
    switch (mode) {
    case 1:
        return used;
    case 2:
        return defined();
    default:
        return true;
    }
}

// A table whose body rows, from row 1, list in order the items 0..count-1
// for which `listed(item)` holds: the item of body row `row` (`none` when no
// row has that number) ...
template <class Listed> int ListedItemOfRow(int row, int count, Listed listed, int none)
{
    for (int item = 0, rows = 0; item < count; ++item)
        if (listed(item) && ++rows == row)
            return item;
    return none;
}

// ... how many items it lists ...
template <class Listed> int ListedItemCount(int count, Listed listed)
{
    int listedItems = 0;
    for (int item = 0; item < count; ++item)
        listedItems += listed(item) ? 1 : 0;
    return listedItems;
}

// ... and the row of item `item` (the row it would take when not listed).
template <class Listed> int RowOfListedItem(int item, int count, Listed listed)
{
    int row = 1;
    for (int before = 0; before < item && before < count; ++before)
        row += listed(before) ? 1 : 0;
    return row;
}

// The type numbers of the two solid colour types, MATERIAL and EQUIMAT, in a
// program's own numbering: the block programs number them 0 and 5, the
// bitmap program 0 and 1.
struct SolidColourTypes {
    int material;
    int equivalentMaterial;
};
inline constexpr SolidColourTypes kBlockSolidTypes{kMaterial, kEquivalentMaterial};

// Why the colours a model uses give Calc System nothing to calculate, as a
// driver or a batch says it (the windows grey the command): "" when they
// include a solid colour and one of another type (UsesSolidAndOtherColour).
template <class Colours, class Used>
std::string UncalculableColoursText(const Colours& colours, Used used, SolidColourTypes solid)
{
    bool hasSolid = false, other = false;
    for (const auto& c : colours) {
        if (!used(c))
            continue;
        if (c.type == solid.material || c.type == solid.equivalentMaterial)
            hasSolid = true;
        else
            other = true;
    }
    const char* need = ": Calc System needs, among the colours in use, one of type MATERIAL or EQUIMAT and one of "
                       "another type. It is not calculated.";
    if (!hasSolid)
        return std::string("The model has no colour of type MATERIAL or EQUIMAT") + need;
    if (!other)
        return std::string("The model has no boundary colour") + need;
    return {};
}

// Whether the colours a model uses (`used` of a record) include a solid one
// (MATERIAL or EQUIMAT, numbered as `solid` says) and one of another type: a
// calculation needs both.
template <class Colours, class Used>
bool UsesSolidAndOtherColour(const Colours& colours, Used used, SolidColourTypes solid)
{
    return UncalculableColoursText(colours, used, solid).empty();
}

} // namespace kernels
