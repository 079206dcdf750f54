// The Qt-free rules of Dralo's command dialogs: the Calculation Parameters
// fields each combination of colours and choices enables, and the
// emissivities a cavity colour keeps in its name.
#include "dralo/app/core/DialogRules.h"

#include <gtest/gtest.h>

namespace dralo::test {
namespace {

TEST(DialogRulesTest, CalcParametersEnableByRadiatingAndRuleColours)
{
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
    for (const Case& c : cases)
        EXPECT_EQ(EnableCalcParams(c.radiating, c.rule, c.linear, c.recalc), c.expected)
            << c.radiating << c.rule << c.linear << c.recalc;
}

TEST(DialogRulesTest, CavityEmissivitiesFromTheNameOrBoth09)
{
    struct Case {
        const char* name;
        float e1, e2;
    } cases[] = {
        {"e1=0.5 e2=0.2", 0.5f, 0.2f}, {"e1=0.30  e2=0.20", 0.3f, 0.2f}, {"e1=1 e2=0.001", 1.0f, 0.001f},
        {"", 0.9f, 0.9f},              {"air gap", 0.9f, 0.9f},          {"e1=0.5", 0.9f, 0.9f},
        {"e1=0 e2=0.5", 0.9f, 0.9f},   {"e1=0.5 e2=1.2", 0.9f, 0.9f},    {"e1=nan e2=0.5", 0.9f, 0.9f},
    };
    for (const Case& c : cases) {
        float e1 = 0, e2 = 0;
        ParseCavityEmissivities(c.name, e1, e2);
        EXPECT_EQ(e1, c.e1) << c.name;
        EXPECT_EQ(e2, c.e2) << c.name;
    }
    EXPECT_EQ(CavityEmissivitiesName(0.3f, 0.25f), "e1=0.30  e2=0.25");
}

} // namespace
} // namespace dralo::test
