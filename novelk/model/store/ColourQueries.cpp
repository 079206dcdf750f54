// The colour-set tests.
#include "novelk/model/store/ColourQueries.h"

#include "common/kernels/ColourRows.h"

#include <optional>

namespace novelk {

namespace {

// Unused colours never reach the test. The scan stops at the first used colour that passes, and
// gives false when none does.
template <typename Test> bool AnyUsed(const ModelStore& m, Test&& test)
{
    for (const ColourRecord& c : m.colours)
        if (c.inUse && test(c))
            return true;
    return false;
}

// Collects distinct temperatures: false once a third one appears.
class TwoTemperatures {
  public:
    // Holds the first value, then the first one unequal to it. For example, adding 20, 20, then
    // -10 keeps 20 and -10 and returns true each time, while a later 5 returns false.
    bool Add(float t)
    {
        if (!m_t1)
            m_t1 = t;
        else if (t != *m_t1 && !m_t2)
            m_t2 = t;
        else if (t != *m_t1 && t != *m_t2)
            return false;
        return true;
    }
    bool HasTwo() const { return m_t2.has_value(); }

  private:
    std::optional<float> m_t1, m_t2;
};

} // namespace

// Gives the lowest index in table order, so the same model always names the same colour.
int FindUndescribedColour(const ModelStore& m)
{
    for (std::size_t c = 0; c < m.colours.size(); ++c)
        if (m.colours[c].inUse && !m.colours[c].described)
            return static_cast<int>(c);
    return -1;
}

bool HasRadiatingColours(const ModelStore& m)
{
    return AnyUsed(m, [](const ColourRecord& c) {
        return c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == TRANSMAT;
    });
}

bool HasViewFactorColours(const ModelStore& m)
{
    return AnyUsed(m, [](const ColourRecord& c) {
        return c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == BC_FRE_S ||
               c.type == TRANSMAT;
    });
}

bool HasEquimatColours(const ModelStore& m)
{
    return AnyUsed(m, [](const ColourRecord& c) { return c.type == EQUIMAT; });
}

bool HasLongWaveColours(const ModelStore& m)
{
    // Any type other than the four listed counts here, but only when its rule is non-zero.
    return AnyUsed(m, [](const ColourRecord& c) {
        return c.type != MATERIAL && c.type != TRANSMAT && c.type != BC_SIMPL && c.type != BC_FRE_S &&
               c.rule != 0;
    });
}

// Stops at the third distinct temperature, so three or more give false just as one or none does.
// Only exactly two give true.
bool HasTwoSimpleBcTemperatures(const ModelStore& m)
{
    TwoTemperatures found;
    for (const ColourRecord& c : m.colours)
        if (c.inUse && c.type == BC_SIMPL && !found.Add(c.temperature))
            return false;
    return found.HasTwo();
}

kernels::EnvironmentColour EnvironmentOf(const ColourRecord& c)
{
    return {c.type, c.temperature, c.hGlobal, c.flux, c.airTemperature, c.radiantTemperature};
}

kernels::EnvironmentCount CountBoundaryEnvironments(const ModelStore& m, bool airCalculated)
{
    return kernels::CountEnvironmentsOf(
        m.colours, [](const ColourRecord& c) { return EnvironmentOf(c); }, airCalculated);
}

bool HasTwoBoundaryTemperatures(const ModelStore& m, bool airCalculated)
{
    return CountBoundaryEnvironments(m, airCalculated) == kernels::EnvironmentCount::Two;
}

std::string CalcSystemRefusal(const ModelStore& m)
{
    // The test passes each colour whose in-use flag is set, so unused colours play no part in the
    // refusal text.
    return kernels::UncalculableColoursText(m.colours, [](const ColourRecord& c) { return c.inUse != 0; },
                                            kernels::kBlockSolidTypes);
}

} // namespace novelk
