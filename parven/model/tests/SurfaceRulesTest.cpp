// The surface rules by hand from their formulas on a filled grid: the fixed
// coefficients of simple boundaries and their change tolerance, an EQUIMAT
// box cavity with 0, 1 and 2 adiabatic sides, its _E rule twice its _I rule
// and a width under 5 mm, the convective coefficient of a BC_FREE cavity
// (CEN_ and CEN_CON), and a rule colour without node temperatures.
#include "parven/model/radiation/SurfaceRules.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace parven;
using namespace parven::testing;

class SurfaceRulesTest : public FillTest {
  protected:
    // A cavity of colour 3 (type `type`), 0.02 thick along x and 0.3 wide
    // along y, between solid leaves along x; along y the cells beyond it are
    // solid (colour 1) where `solidSides` says so, else void.
    void BuildCavity(int type, int solidSides)
    {
        SetAxis(0, 0, 0.02, 5);
        SetAxis(1, 0, 0.1, 5);
        SetAxis(2, 0, 0.1, 1);
        SetColour(1, 10.0f, MATERIAL);
        SetColour(3, 10.0f, type);
        AddBox(1, {0, 0.1, 0}, {0.04, 0.4, 0.1});
        AddBox(3, {0.04, 0.1, 0}, {0.06, 0.4, 0.1});
        AddBox(1, {0.06, 0.1, 0}, {0.1, 0.4, 0.1});
        if (solidSides > 0)
            AddBox(1, {0.04, 0, 0}, {0.06, 0.1, 0.1});
        if (solidSides > 1)
            AddBox(1, {0.04, 0.4, 0}, {0.06, 0.5, 0.1});
        Fill();
    }
    ColourRecord& Cavity() { return engine.model.colours[3]; }
    bool Apply(bool known = false) { return ApplySurfaceRules(engine.model, engine.mesh, known); }
    // λ_eq by hand: ΔT = dtas and Tm = 10 °C, the larger of the conduction
    // and convection terms, and the radiative term of the ratio E.
    static double EquivalentConductivity(double d, double b, double e, double dT = 10, double tm = 10)
    {
        const double conduction = 0.025 / d, convection = 0.73 * std::pow(dT, 0.333333);
        const double ha = b < 0.005 ? conduction : std::max(conduction, convection);
        const double t = tm + 273.16;
        return d * (ha + 9.2782e-8 * t * t * t * (1 + std::sqrt(1 + e * e) - e));
    }
};

TEST_F(SurfaceRulesTest, SimpleBoundariesTakeTheFixedCoefficients)
{
    BuildCavity(EQUIMAT, 2);
    ColourRecord& simple = engine.model.colours[4];
    simple.inUse = 1, simple.type = BC_SIMPL;
    struct Case {
        int rule;
        float before, after;
        bool changed;
    };
    for (const Case& c : {Case{1, 5.0f, 7.7f, true}, Case{2, 7.7f, 5.0f, true}, Case{3, 24.9f, 25.0f, true},
                          Case{3, 25.0f, 25.0f, false}, Case{3, 25.0005f, 25.0f, false}}) {
        simple.rule = c.rule, simple.hglo = c.before;
        EXPECT_EQ(Apply(), c.changed) << c.rule << " " << c.before;
        EXPECT_FLOAT_EQ(simple.hglo, c.after);
    }
}

TEST_F(SurfaceRulesTest, EquimatCavityWithZeroOneAndTwoAdiabaticSides)
{
    const double d = 0.02, b = 0.3;
    const struct {
        int solidSides;
        int adiabatic;
        double e;
    } cases[] = {{2, 0, d / b}, {1, 1, d / (2 * b)}, {0, 2, 0.0}};
    for (const auto& c : cases) {
        ResetModel(engine.model, engine.parameters, engine.startColours);
        engine.model.settings.scal = 1.0f, engine.model.settings.reso = 0.01f;
        engine.mesh = MeshState();
        BuildCavity(EQUIMAT, c.solidSides);
        Cavity().rule = 1; // CEN_Xy_I
        EXPECT_EQ(CountAdiabaticSides(engine.model, engine.mesh, 3), c.adiabatic);
        const kernels::CavitySize size = MeasureColourCavity(engine.model, engine.mesh, 3, 1);
        EXPECT_NEAR(size.d, d, 1e-6);
        EXPECT_NEAR(size.b, b, 1e-6);
        EXPECT_TRUE(Apply());
        const double lambda = EquivalentConductivity(d, b, c.e);
        EXPECT_NEAR(Cavity().lamb, lambda, 1e-5 * lambda) << c.solidSides;
        EXPECT_FALSE(Apply()); // nothing moves the second time
        Cavity().rule = 7;      // CEN_Xy_E
        EXPECT_TRUE(Apply());
        EXPECT_NEAR(Cavity().lamb, 2 * lambda, 2e-5 * lambda);
    }
}

TEST_F(SurfaceRulesTest, ACavityUnderFiveMillimetresWideTakesTheConductionTermAlone)
{
    BuildCavity(EQUIMAT, 2);
    engine.model.settings.scal = 0.1f; // d 0.03 along y, b 0.002 along x
    Cavity().rule = 3;                 // CEN_Yx_I
    ASSERT_TRUE(Apply());
    EXPECT_NEAR(Cavity().lamb, EquivalentConductivity(0.03, 0.002, 0.03 / 0.002), 1e-6);
}

TEST_F(SurfaceRulesTest, FreeCavitiesTakeTwiceTheirConvectiveCoefficient)
{
    BuildCavity(BC_FREE, 2);
    Cavity().rule = 1; // CEN_Xy_I: h = 2 · max(con1 / d, con2 · ΔT^con3)
    Cavity().minTemperature = 4, Cavity().maxTemperature = 12;
    ASSERT_TRUE(Apply(true));
    EXPECT_NEAR(Cavity().hcon, 2 * std::max(0.025 / 0.02, 0.73 * std::pow(8.0, 0.333333)), 1e-5);
    Cavity().rule = 7; // CEN_CON: the larger distance from the air temperature
    Cavity().tair = 10;
    ASSERT_TRUE(Apply(true));
    EXPECT_NEAR(Cavity().hcon, 2 * 0.73 * std::pow(6.0, 0.333333), 1e-5);
    EXPECT_FALSE(Apply(true));
}

TEST_F(SurfaceRulesTest, WithoutTemperaturesTheRulesTakeTheAssumedDifference)
{
    BuildCavity(EQUIMAT, 2);
    Cavity().rule = 1;
    // Temperatures known, but none of this colour (lowest above highest).
    Cavity().minTemperature = 9.0e9f, Cavity().maxTemperature = -9.0e9f;
    engine.model.settings.dtas = 5;
    ASSERT_TRUE(Apply(true));
    EXPECT_TRUE(std::isfinite(Cavity().lamb));
    EXPECT_NEAR(Cavity().lamb, EquivalentConductivity(0.02, 0.3, 0.02 / 0.3, 5), 1e-6);
}

} // namespace
