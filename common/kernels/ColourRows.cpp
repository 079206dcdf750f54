// Colour type order, the last rule of a type and the columns that apply to
// a type in the Colours tables.
#include "common/kernels/ColourRows.h"

#include "common/kernels/ColourTypes.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace kernels {

namespace {

// Linear search of a short literal list.
bool In(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

int NextColourType(int type)
{
    // The loop never matches the last entry, so TRANSMAT, like an unknown type, falls through to
    // MATERIAL and the cycle closes; for example, kBcSimple gives kBcFreeSolar.
    static const int kOrder[] = {kMaterial, kEquivalentMaterial, kBcSimple, kBcFreeSolar, kBcFree, kBcSky,
                                 kBcNoSky,  kTransparentMaterial};
    for (std::size_t i = 0; i + 1 < std::size(kOrder); ++i)
        if (kOrder[i] == type)
            return kOrder[i + 1];
    return kMaterial;
}

int LastRule(int type)
{
    int last = 0;
    // Counts up from rule 1 and stops at the first number without a name, so a gap in a list would
    // end the count there; a type without a list gives 0.
    while (RuleName(type, last + 1))
        ++last;
    return last;
}

bool ColourColumnApplies(ColourColumn column, int type, bool radiating)
{
    switch (column) {
    case ColourColumn::Rule:
        // Every type except MATERIAL and TRANSMAT shows the rule column, unknown type numbers
        // included.
        return type != kMaterial && type != kTransparentMaterial;
    case ColourColumn::Pattern:
    case ColourColumn::Conductivity:
        return In(type, {kMaterial, kEquivalentMaterial, kTransparentMaterial});
    case ColourColumn::Emissivity:
        return In(type, {kMaterial, kEquivalentMaterial}) && radiating;
    case ColourColumn::Temperature:
        return type == kBcSimple;
    case ColourColumn::SurfaceCoefficient:
        return In(type, {kBcSimple, kBcFreeSolar});
    case ColourColumn::HeatFlux:
        return In(type, {kBcSimple, kBcFree, kBcSky, kBcNoSky, kBcFreeSolar});
    case ColourColumn::AirTemperature:
        return In(type, {kBcSky, kBcNoSky});
    case ColourColumn::ConvectiveCoefficient:
        return In(type, {kBcFree, kBcSky, kBcNoSky});
    case ColourColumn::ConvectivePower:
        return In(type, {kBcFree, kBcFreeSolar});
    case ColourColumn::RadiantTemperature:
        return type == kBcSky;
    }
    // Reached only by a column value outside the enum's named ones.
    return false;
}

std::optional<ColourColumn> BlockTableColourColumn(int col, int firstBoundaryColumn)
{
    switch (col) {
    case 3:
        return ColourColumn::Rule;
    case 5:
        return ColourColumn::Pattern;
    case 6:
        return ColourColumn::Conductivity;
    case 7:
        return ColourColumn::Emissivity;
    default:
        break;
    }
    // Laid out in the same order as the boundary enumerators Temperature through
    // RadiantTemperature.
    constexpr ColourColumn kBoundaryColumns[] = {
        ColourColumn::Temperature,       ColourColumn::SurfaceCoefficient,    ColourColumn::HeatFlux,
        ColourColumn::AirTemperature,    ColourColumn::ConvectiveCoefficient, ColourColumn::ConvectivePower,
        ColourColumn::RadiantTemperature};
    const int k = col - firstBoundaryColumn;
    // Requiring firstBoundaryColumn > 7 keeps the boundary block clear of the fixed columns 3..7.
    // For example, with 9, column 11 gives k = 2, HeatFlux, and column 16 gives k = 7, past the
    // list, so none.
    if (firstBoundaryColumn > 7 && k >= 0 && k < static_cast<int>(std::size(kBoundaryColumns)))
        return kBoundaryColumns[k];
    return std::nullopt;
}

} // namespace kernels
