// The Colours table's column rules (see ColourColumns.h).
#include "parven/app/core/ColourColumns.h"

#include "common/kernels/ColourRows.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/model/store/ColourQueries.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace parven {

namespace {

// A linear search of the listed types: true when type equals any of them.
bool In(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool IsMaterialType(int type)
{
    return In(type, {MATERIAL, EQUIMAT, TRANSMAT});
}

// The columns whose rule every Colours table shares.
using Shared = kernels::ColourColumn;
// Indexed by column: a filled entry hands that column's rule to the shared kernel, and an empty
// one falls through to the switch in ColourColumnApplies. The seventeen initialisers cover columns
// 0..16, so any later columns are empty.
constexpr std::optional<Shared> kSharedColumns[kColourColumns] = {
    {}, {}, {}, Shared::Rule, {}, Shared::Pattern, {}, {}, Shared::Conductivity, Shared::Emissivity,
    Shared::Temperature, Shared::SurfaceCoefficient, Shared::HeatFlux, Shared::AirTemperature,
    Shared::ConvectiveCoefficient, Shared::ConvectivePower, Shared::RadiantTemperature};

} // namespace

bool ColourColumnApplies(int col, const ColourRecord& c, bool radiating)
{
    // A shared rule decides alone, so the cases for 17..19 are reached only for columns without
    // one.
    if (col >= 0 && col < kColourColumns && kSharedColumns[col])
        return kernels::ColourColumnApplies(*kSharedColumns[col], c.type, radiating);
    const int t = c.type, rule = c.rule;
    switch (col) {
    case 17:
        return (t == EQUIMAT && rule != 0) || (t == BC_FREE && rule >= 1 && rule <= 6);
    case 18:
    case 19:
        return In(t, {BC_FREE, BC_SKY, BC_NOSKY}) || (t == EQUIMAT && rule != 0);
    default:
        // A column with neither a shared nor a local rule applies to every type; a negative or
        // out-of-range column never applies.
        return col >= 0 && col < kColourColumns;
    }
}

bool ColourColumnSetByRule(int col, const ColourRecord& c)
{
    // Column 8 is fixed by the rule only for EQUIMAT; columns 11 and 14 are fixed by any non-zero
    // rule, whatever the type.
    return (col == 8 && c.type == EQUIMAT && c.rule != 0) || ((col == 11 || col == 14) && c.rule != 0);
}

float& ColourColumnField(ColourRecord& c, int col)
{
    float* const fields[] = {&c.lamb, &c.epsi, &c.temp, &c.hglo, &c.flux, &c.tair,
                             &c.hcon, &c.qcon, &c.trad, &c.con1, &c.con2, &c.con3};
    // Column 6 is the mesh size; from kFirstValueColumn on, each column takes the next of the
    // twelve fields, and the clamp keeps any other column inside the array.
    return col == 6 ? c.meshSize : *fields[std::clamp(col - kFirstValueColumn, 0, 11)];
}

const char* ColourColumnFormat(int col)
{
    static const char* const kFormats[] = {"%.3f", "%.2f", "%.1f", "%.2f", "%g", "%.1f",
                                           "%.2f", "%g",   "%.1f", "%g",   "%g", "%g"};
    return col == 6 ? "%.2f" : kFormats[std::clamp(col - kFirstValueColumn, 0, 11)];
}

void ColourColumnRange(int col, double& lo, double& hi)
{
    lo = -common::kLargestEntry;
    hi = common::kLargestEntry;
    // Column 6 must be at least kSmallestPositive, columns 8, 11 and 14 at least 0, and column 9
    // must lie in 0..1; all other columns span plus or minus kLargestEntry.
    if (col == 6 || col == 8 || col == 11 || col == 14)
        lo = col == 6 ? common::kSmallestPositive : 0.0;
    if (col == 9) {
        lo = 0.0;
        hi = 1.0;
    }
}

int RuleCountOfType(int type)
{
    switch (type) {
    case BC_SIMPL:
    case BC_FRE_S:
        return 4;
    case BC_FREE:
        return 8;
    case BC_SKY:
    case BC_NOSKY:
        return 2;
    case EQUIMAT:
        return 13;
    default:
        return 0;
    }
}

bool CycleColourType(ColourRecord& c)
{
    static constexpr int kNext[kColourTypeCount] = {
        EQUIMAT, BC_FRE_S, BC_SKY, BC_NOSKY, TRANSMAT, BC_SIMPL, BC_FREE, MATERIAL};
    // The table is indexed by the old type, so each type maps to its successor; a type outside
    // 0..kColourTypeCount-1 steps as TRANSMAT would.
    const int old = c.type >= 0 && c.type < kColourTypeCount ? c.type : TRANSMAT;
    c.type = kNext[old];
    // MATERIAL and TRANSMAT keep their rule; every other new type, EQUIMAT included, restarts at
    // rule 0.
    if (c.type != MATERIAL && c.type != TRANSMAT)
        c.rule = 0;
    // True when the step crosses between a material type (MATERIAL, EQUIMAT, TRANSMAT) and any
    // other type.
    return IsMaterialType(old) != IsMaterialType(c.type);
}

void CycleColourRule(ColourRecord& c)
{
    const int count = RuleCountOfType(c.type);
    // Wraps to 0 after the last rule: BC_SKY has 2 rules, so 0 goes to 1 and 1 goes back to 0; a
    // type with no rules, or a negative rule, always gives 0.
    c.rule = c.rule >= 0 && c.rule + 1 < count ? c.rule + 1 : 0;
}

bool ColourListed(const ColourRecord& c, int mode)
{
    // The non-default test is passed as a lambda, so it runs only if ColourListedInMode calls it.
    return kernels::ColourListedInMode(mode, c.inUse != 0, [&c] { return IsColourRowNonDefault(c); });
}

} // namespace parven
