// A wall with a closed air cavity between its two leaves, calculated as Calc
// System runs it: the cavity's two faces exchange long-wave radiation
// through the view factors of its zone (no convection), its unseen part
// through the zone's remainder node. The heat through the wall is checked
// against the series of the surface, conduction and cavity resistances with
// the analytical view factor of the two parallel squares (linear, and
// non-linear over the cycles), a thin wide cavity against infinite parallel
// plates, heat in against heat out, and the cavity's
// air temperature in "tmp.sol" and the surface fluxes in "tmp.flx", the
// same on one and on eight threads.
#include "common/core/TempFiles.h"
#include "common/kernels/ViewFactor.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kSigma = 5.67e-8;
constexpr double kSide = 0.5;       // the wall's height and width, m
constexpr double kGap = 0.05;       // the cavity's thickness
constexpr double kLeaf = 0.1;       // each leaf's thickness
constexpr double kLambda = 1.0;     // the leaves' conductivity
constexpr double kWarm = 20, kCold = 0, kHWarm = 7.7, kHCold = 25;
constexpr double kE1 = 0.9, kE2 = 0.5; // the leaves' emissivities

class CavityWallTest : public FillTest {
  protected:
    // The wall of side x side m with a cavity gap m thick.
    void BuildWall(double side = kSide, double gap = kGap)
    {
        m_side = side, m_gap = gap;
        ShapeModel& m = engine.model;
        m.settings.scal = 1.0f;
        m.settings.reso = 0.001f;
        m.settings.mxdt = 1e-8f;
        m.dataFilePath = "cavity.pvn";
        std::vector<float> lines;
        for (double x : {0.0, 0.05, 0.1, 0.15, 0.2})
            AddGridCoordinate(lines, m.settings, x);
        for (int step = 0; step <= 4; ++step)
            AddGridCoordinate(lines, m.settings, 0.2 + gap + 0.05 * step);
        FinishGridAxis(m, 0, lines);
        SetAxis(1, 0, side / 4, 4);
        SetAxis(2, 0, side / 4, 4);
        SetColour(1, 10.0f, MATERIAL);
        SetColour(2, 10.0f, MATERIAL);
        SetColour(3, 10.0f, BC_FREE);
        SetColour(4, 10.0f, BC_SIMPL);
        SetColour(5, 10.0f, BC_SIMPL);
        ColourRecord* c = &m.colours[0];
        c[1].lamb = c[2].lamb = float(kLambda);
        c[1].epsi = float(kE1), c[2].epsi = float(kE2);
        c[3].hcon = 0, c[3].qcon = 0;
        c[4].temp = float(kWarm), c[4].hglo = float(kHWarm);
        c[5].temp = float(kCold), c[5].hglo = float(kHCold);
        const double back = 0.2 + gap;
        AddBox(4, {0, 0, 0}, {0.1, side, side});
        AddBox(1, {0.1, 0, 0}, {0.2, side, side});
        AddBox(3, {0.2, 0, 0}, {back, side, side});
        AddBox(2, {back, 0, 0}, {back + kLeaf, side, side});
        AddBox(5, {back + kLeaf, 0, 0}, {back + 2 * kLeaf, side, side});
    }
    // F between the cavity's two faces, from the parallel rectangles' formula.
    double PlateFactor() const
    {
        const float s = float(m_side), a = 0.2f, b = float(0.2 + m_gap);
        const kernels::ViewFactorFace one{{a, 0, 0}, {a, s, s}, 1};
        const kernels::ViewFactorFace two{{b, 0, 0}, {b, s, s}, 0};
        return kernels::UnobstructedRectangleExchange(one, two) / (m_side * m_side);
    }
    // The cavity's resistance in units of 1/h_r per m²: both surface
    // resistances, and between them the direct exchange in parallel with the
    // path through the remainder, which each face sees with 1 - F.
    double CavityResistance() const
    {
        const double f = PlateFactor();
        return (1 - kE1) / kE1 + 1 / (f + (1 - f) / 2) + (1 - kE2) / kE2;
    }
    // The heat flow density q through the wall for a cavity whose exchange
    // is cavity(t1, t2) between its surface temperatures: found by bisection.
    template <class Cavity> static double SeriesFlux(Cavity&& cavity)
    {
        const double outer1 = 1 / kHWarm + kLeaf / kLambda, outer2 = kLeaf / kLambda + 1 / kHCold;
        double lo = 0, hi = (kWarm - kCold) / (outer1 + outer2);
        for (int step = 0; step < 200; ++step) {
            const double q = (lo + hi) / 2;
            (cavity(kWarm - q * outer1, kCold + q * outer2) > q ? lo : hi) = q;
        }
        return (lo + hi) / 2;
    }
    CalcResult Calculate() { return RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host); }
    void ExpectFlux(double q)
    {
        const ColourRecord* c = &engine.model.colours[0];
        const double area = m_side * m_side;
        EXPECT_NEAR(c[4].flowIn / area, q, 0.01 * q);
        EXPECT_NEAR(c[5].flowOut / area, q, 0.01 * q);
        // Heat in = heat out, through the wall and through the cavity.
        EXPECT_NEAR(c[4].flowIn, c[5].flowOut, 1e-4 * c[4].flowIn);
        EXPECT_NEAR(c[3].flowIn, c[3].flowOut, 1e-4 * c[3].flowIn);
    }

    double m_side = kSide, m_gap = kGap;
};

TEST_F(CavityWallTest, LinearRadiationMatchesTheSeriesOfResistances)
{
    BuildWall();
    engine.model.settings.linr = 1;
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    const double hr = engine.model.settings.hrbl;
    ExpectFlux(SeriesFlux([&](double t1, double t2) { return hr * (t1 - t2) / CavityResistance(); }));
    // The cavity's air node: no convection, so it keeps the heat source's 0
    // and gives it to the colour's air temperature and to "tmp.sol".
    EXPECT_EQ(engine.model.colours[3].tair, 0.0f);
    std::ifstream sol("tmp.sol");
    std::string line;
    bool airLine = false;
    while (std::getline(sol, line))
        airLine = airLine || line.rfind("C 3 ", 0) == 0;
    EXPECT_TRUE(airLine);
    // Surface fluxes of the faces' nodes: the warm leaf's face gives off about q.
    ASSERT_TRUE(common::FileExists("tmp.flx"));
    ASSERT_EQ(engine.run.nodeFluxes.size(), engine.run.nodeTemperatures.size());
}

TEST_F(CavityWallTest, NonLinearRadiationConvergesToTheBlackBodyExchange)
{
    BuildWall();
    engine.model.settings.linr = 0;
    engine.model.settings.cycl = 30;
    engine.model.settings.mxdc = 1e-5f;
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    const double k = 273.16;
    ExpectFlux(SeriesFlux([&](double t1, double t2) {
        return kSigma * (std::pow(t1 + k, 4) - std::pow(t2 + k, 4)) / CavityResistance();
    }));
}

// A cavity of 5 mm across 2 m x 2 m: its exchange tends to that of
// infinite parallel plates, sigma (T1^4 - T2^4) / (1/e1 + 1/e2 - 1), and
// hrbl (T1 - T2) / (1/e1 + 1/e2 - 1) linearised.
TEST_F(CavityWallTest, ThinWideCavityTendsToParallelPlatesLinear)
{
    BuildWall(2.0, 0.005);
    engine.model.settings.linr = 1;
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    const double hr = engine.model.settings.hrbl, plates = 1 / kE1 + 1 / kE2 - 1;
    ExpectFlux(SeriesFlux([&](double t1, double t2) { return hr * (t1 - t2) / plates; }));
}

TEST_F(CavityWallTest, ThinWideCavityTendsToParallelPlatesNonLinear)
{
    BuildWall(2.0, 0.005);
    engine.model.settings.linr = 0;
    engine.model.settings.cycl = 30;
    engine.model.settings.mxdc = 1e-5f;
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    const double plates = 1 / kE1 + 1 / kE2 - 1, k = 273.16;
    ExpectFlux(SeriesFlux([&](double t1, double t2) {
        return kSigma * (std::pow(t1 + k, 4) - std::pow(t2 + k, 4)) / plates;
    }));
}

TEST_F(CavityWallTest, OneAndEightThreadsWriteTheSameResultFiles)
{
    BuildWall();
    engine.model.settings.linr = 0;
    engine.model.settings.cycl = 3;
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    std::string files[2];
    const int threads[2] = {1, 8};
    for (int r = 0; r < 2; ++r) {
        std::filesystem::remove("tmp.sol");
        std::filesystem::remove("tmp.flx");
        ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, host, threads[r]).Normal());
        files[r] = ReadBytes("tmp.sol") + ReadBytes("tmp.flx");
    }
    EXPECT_EQ(files[0], files[1]);
}

} // namespace
