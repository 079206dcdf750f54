// Colour queries over the used colours.
#include "parven/model/store/ColourQueries.h"


namespace parven {

namespace {

// Checks every colour row in table order and stops at the first row that is in use and passes the
// test. Rows not in use are never tested, so an empty table, or one with no used row, gives false.
template <typename Test> bool AnyUsed(const ShapeModel& m, Test test)
{
    for (const ColourRecord& c : m.colours)
        if (c.inUse && test(c))
            return true;
    return false;
}

} // namespace

bool IsColourRowNonDefault(const ColourRecord& c)
{
    // Any one of the four makes the row non-default. The conductivity is compared exactly with
    // 1.0f, so a value off by rounding counts.
    return c.inUse || c.type != MATERIAL || c.lamb != 1.0f || !c.name.empty();
}

bool HasRadiatingColours(const ShapeModel& m)
{
    return AnyUsed(m, [](const ColourRecord& c) {
        return c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == TRANSMAT;
    });
}

bool HasViewFactorColours(const ShapeModel& m)
{
    // BC_FRE_S is looked for in a second scan, and only when no radiating colour was found.
    return HasRadiatingColours(m) || AnyUsed(m, [](const ColourRecord& c) { return c.type == BC_FRE_S; });
}

bool HasEquimatColours(const ShapeModel& m)
{
    return AnyUsed(m, [](const ColourRecord& c) { return c.type == EQUIMAT; });
}

bool HasLongWaveColours(const ShapeModel& m)
{
    return AnyUsed(m, [](const ColourRecord& c) {
        // A used BC_SKY row with rule 2 gives true; a BC_SIMPL row with rule 2 does not, whatever
        // its rule.
        const bool withRule = c.type != MATERIAL && c.type != TRANSMAT && c.type != BC_SIMPL && c.type != BC_FRE_S;
        return withRule && c.rule != 0;
    });
}

kernels::EnvironmentColour EnvironmentOf(const ColourRecord& c)
{
    return {c.type, c.temp, c.hglo, c.flux, c.tair, c.trad};
}

kernels::EnvironmentCount CountBoundaryEnvironments(const ShapeModel& m, bool airCalculated)
{
    // The whole colour table goes to the kernel, each row read through EnvironmentOf; which rows
    // count is the kernel's rule.
    return kernels::CountEnvironmentsOf(
        m.colours, [](const ColourRecord& c) { return EnvironmentOf(c); }, airCalculated);
}

bool HasTwoBoundaryTemperatures(const ShapeModel& m, bool airCalculated)
{
    // Any count other than Two gives false.
    return CountBoundaryEnvironments(m, airCalculated) == kernels::EnvironmentCount::Two;
}

} // namespace parven
