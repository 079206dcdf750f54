// The Qt-free rules of Dralo's command dialogs: the Calculation Parameters
// fields each combination of colours and choices enables, and the
// emissivities a cavity colour keeps in its name, and the sides of Derived
// Thermal Properties.
#include "dralo/app/core/DerivedRules.h"
#include "dralo/app/core/DialogRules.h"

#include <gtest/gtest.h>

namespace dralo::test {
namespace {

TEST(DialogRulesTest, CalcParametersEnableByRadiatingAndRuleColours)
{
    // Each row gives the four arguments of EnableCalcParams in call order and the nine flags in
    // the order of the trailing comment. Rows 2 and 3 show that linear turns cycles, view factor
    // and rays off when radiating. Rows 4 and 5 show that recalc false turns cycles and solution
    // off when only the rule colour is set.
    struct Case {
        bool radiating, rule, linear, recalc;
        CalcParamEnabling expected; // cycles, linear, hrBlack, viewFactor, rays, recalc, solution, airspace, symmetry
    } cases[] = {
        {false, false, true, true, {false, false, false, false, false, false, false, false, false}},
        {true, false, true, true, {false, true, true, false, false, false, false, false, false}},
        {true, false, false, true, {true, true, true, true, true, false, false, false, false}},
        {false, true, true, true, {true, false, false, false, false, true, true, true, true}},
        {false, true, true, false, {false, false, false, false, false, true, false, true, true}},
        {true, true, false, false, {true, true, true, true, true, true, false, true, true}},
    };
    // The four bools are streamed back to back, so a failing row prints as a code such as 1011.
    for (const Case& c : cases)
        EXPECT_EQ(EnableCalcParams(c.radiating, c.rule, c.linear, c.recalc), c.expected)
            << c.radiating << c.rule << c.linear << c.recalc;
}

TEST(DialogRulesTest, CavityEmissivitiesFromTheNameOrBoth09)
{
    // Both emissivities come from the name only when e1 and e2 both appear and lie in range: 0,
    // 1.2 and nan are refused, while 1 and 0.001 are taken. Any refusal sets both values to 0.9,
    // not just the bad one.
    struct Case {
        const char* name;
        float e1, e2;
    } cases[] = {
        {"e1=0.5 e2=0.2", 0.5f, 0.2f}, {"e1=0.30  e2=0.20", 0.3f, 0.2f}, {"e1=1 e2=0.001", 1.0f, 0.001f},
        {"", 0.9f, 0.9f},              {"air gap", 0.9f, 0.9f},          {"e1=0.5", 0.9f, 0.9f},
        {"e1=0 e2=0.5", 0.9f, 0.9f},   {"e1=0.5 e2=1.2", 0.9f, 0.9f},    {"e1=nan e2=0.5", 0.9f, 0.9f},
    };
    for (const Case& c : cases) {
        // Both start at 0, so a 0.9 in a fallback row must be written by ParseCavityEmissivities
        // itself.
        float e1 = 0, e2 = 0;
        ParseCavityEmissivities(c.name, e1, e2);
        EXPECT_EQ(e1, c.e1) << c.name;
        EXPECT_EQ(e2, c.e2) << c.name;
    }
    // The writer uses two decimals and two spaces, the same form as the second row, which the
    // parser reads back.
    EXPECT_EQ(CavityEmissivitiesName(0.3f, 0.25f), "e1=0.30  e2=0.25");
}

TEST(DialogRulesTest, DerivedSidesShowAsChoiceAndDistanceAndFallBackOnAvailableBorders)
{
    struct Shown {
        int v, choice, distance;
    } shown[] = {{0, 0, 1}, {3, 3, 1}, {4, 4, 1}, {6, 4, 3}};
    for (const Shown& s : shown) {
        EXPECT_EQ(SideChoice(s.v), s.choice) << s.v;
        EXPECT_EQ(SideDistance(s.v), s.distance) << s.v;
        EXPECT_EQ(SideValue(s.choice, s.distance), s.v) << s.v;
    }
    using A = std::array<bool, 4>;
    struct Case {
        int v;
        A available;
        bool second;
        // Examples from the rows: v=0 with only sides 2 and 3 available opens on 2. v=1 with
        // second set opens on 3. v=3 with nothing available opens on 4 whether or not second is
        // set. v=5 opens on 5 even with all four available.
        int opening;
    } cases[] = {
        {0, {true, true, true, true}, false, 0},   {0, {false, false, true, true}, false, 2},
        {1, {false, false, true, true}, true, 3},  {1, {true, false, false, false}, true, 0},
        {2, {false, true, false, true}, false, 1}, {3, {false, false, false, false}, false, 4},
        {3, {false, false, false, false}, true, 4}, {5, {true, true, true, true}, false, 5},
        {2, {false, false, true, false}, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpeningSide(c.v, c.available, c.second), c.opening) << c.v << " " << c.second;
}

} // namespace
} // namespace dralo::test
