// Heat flow through curved walls on cells of at most a sixteenth of the wall
// thickness against the analytical flows: a hollow cylinder of CYL blocks
// whose ends lie on the grid's outer planes (adiabatic), a hollow sphere of
// BAL blocks, and their quarter (PCYL) and eighth (PBAL) between symmetry
// planes on the grid's outer planes.
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kR1 = 0.1, kR2 = 0.2, kLambda = 1.0, kH1 = 10.0, kH2 = 25.0, kT1 = 20.0;
constexpr double kCell = 0.1 / 16; // a sixteenth of the wall

double CylinderFlow(double length)
{
    return 2 * std::numbers::pi * length * kT1 /
           (1 / (kH1 * kR1) + std::log(kR2 / kR1) / kLambda + 1 / (kH2 * kR2));
}

double SphereFlow()
{
    return 4 * std::numbers::pi * kT1 / (1 / (kH1 * kR1 * kR1) + (1 / kR1 - 1 / kR2) / kLambda + 1 / (kH2 * kR2 * kR2));
}

class CurvedWallTest : public FillTest {
  protected:
    // Inside air (colour 2, 20 °C, h1) within r1, the wall (colour 1) to
    // r2, outside air (colour 3, 0 °C, h2) to the grid's bounds.
    void BuildColours()
    {
        engine.model.settings.reso = 0.0005f;
        engine.model.settings.mxdt = 1e-6f;
        engine.model.dataFilePath = "curved.pvn";
        SetColour(1, 0.01f, MATERIAL);
        SetColour(2, 0.01f, BC_SIMPL);
        SetColour(3, 0.01f, BC_SIMPL);
        ColourRecord* c = &engine.model.colours[0];
        c[1].lamb = float(kLambda);
        c[2].temp = float(kT1), c[2].hglo = float(kH1);
        c[3].temp = 0.0f, c[3].hglo = float(kH2);
    }
    // Q through the wall: what the inside gives and what the outside takes,
    // which must agree.
    double Flow()
    {
        EXPECT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
        const ColourRecord* c = &engine.model.colours[0];
        EXPECT_NEAR(c[2].flowIn, c[3].flowOut, 1e-4 * c[2].flowIn);
        return c[2].flowIn;
    }
};

TEST_F(CurvedWallTest, HollowCylinder)
{
    BuildColours();
    const double l = 0.05, half = 0.25;
    const int n = int(std::lround(2 * half / kCell));
    SetAxis(0, -half, kCell, n);
    SetAxis(1, -half, kCell, n);
    SetAxis(2, 0, l, 1);
    AddBox(3, {-half, -half, 0}, {half, half, l});
    AddBox(1, {-kR2, -kR2, 0}, {kR2, kR2, l}, CYL);
    AddBox(2, {-kR1, -kR1, 0}, {kR1, kR1, l}, CYL);
    const double q = CylinderFlow(l);
    EXPECT_NEAR(Flow(), q, 0.03 * q);
}

TEST_F(CurvedWallTest, HollowSphere)
{
    BuildColours();
    const double half = 0.21;
    const int n = int(std::lround(2 * half / kCell));
    for (int axis = 0; axis < 3; ++axis)
        SetAxis(axis, -half, kCell, n);
    AddBox(3, {-half, -half, -half}, {half, half, half});
    AddBox(1, {-kR2, -kR2, -kR2}, {kR2, kR2, kR2}, BAL);
    AddBox(2, {-kR1, -kR1, -kR1}, {kR1, kR1, kR1}, BAL);
    const double q = SphereFlow();
    EXPECT_NEAR(Flow(), q, 0.04 * q);
}

TEST_F(CurvedWallTest, QuarterOfAHollowCylinder)
{
    BuildColours();
    const double l = 0.05, half = 0.25;
    const int n = int(std::lround(half / kCell));
    SetAxis(0, 0, kCell, n);
    SetAxis(1, 0, kCell, n);
    SetAxis(2, 0, l, 1);
    AddBox(3, {0, 0, 0}, {half, half, l});
    AddBox(1, {0, 0, 0}, {kR2, kR2, l}, PCYL);
    AddBox(2, {0, 0, 0}, {kR1, kR1, l}, PCYL);
    const double q = CylinderFlow(l) / 4;
    EXPECT_NEAR(Flow(), q, 0.03 * q);
}

TEST_F(CurvedWallTest, EighthOfAHollowSphere)
{
    BuildColours();
    const double half = 0.21;
    const int n = int(std::lround(half / kCell));
    for (int axis = 0; axis < 3; ++axis)
        SetAxis(axis, 0, kCell, n);
    AddBox(3, {0, 0, 0}, {half, half, half});
    AddBox(1, {0, 0, 0}, {kR2, kR2, kR2}, PBAL);
    AddBox(2, {0, 0, 0}, {kR1, kR1, kR1}, PBAL);
    const double q = SphereFlow() / 8;
    EXPECT_NEAR(Flow(), q, 0.04 * q);
}

} // namespace
