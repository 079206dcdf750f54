// The calculation over the fitted grid against the plane wall's analytical
// solution (surface temperatures, heat flux density, heat in = heat out), in
// metres and in centimetres; the same result files on any number of threads;
// Esc writes no result file.
#include "common/core/TempFiles.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace parven;
using namespace parven::testing;

// λ 0.5, 0.2 m thick, 20 °C with h 7.7 on one side, 0 °C with h 25 on the
// other, the four sides adiabatic (void).
constexpr double kFlux = 20.0 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0); // 35.0957 W/m²
constexpr double kWarmSurface = 20 - kFlux / 7.7;                  // 15.4421 °C
constexpr double kColdSurface = kFlux / 25;                        // 1.40383 °C

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class WallTest : public FillTest {
  protected:
    // The wall from x 0.1 to 0.3 between air layers of 0.1, its face 0.1 by
    // 0.1, all lengths divided by `unit` (the model's scal), cells of 0.025.
    void BuildWall(double unit)
    {
        engine.model.settings.scal = float(unit);
        engine.model.settings.reso = float(0.01 / unit);
        engine.model.settings.mxdt = 1e-7f;
        engine.model.dataFilePath = "wall.pvn";
        SetAxis(0, 0, 0.025 / unit, 16);
        SetAxis(1, 0, 0.05 / unit, 2);
        SetAxis(2, 0, 0.05 / unit, 2);
        SetColour(1, 10.0f, MATERIAL);
        SetColour(2, 10.0f, BC_SIMPL);
        SetColour(3, 10.0f, BC_SIMPL);
        ColourRecord* c = &engine.model.colours[0];
        c[1].lamb = 0.5f;
        c[2].temp = 20.0f, c[2].hglo = 7.7f;
        c[3].temp = 0.0f, c[3].hglo = 25.0f;
        AddBox(2, {0, 0, 0}, {0.1 / unit, 0.1 / unit, 0.1 / unit});
        AddBox(1, {0.1 / unit, 0, 0}, {0.3 / unit, 0.1 / unit, 0.1 / unit});
        AddBox(3, {0.3 / unit, 0, 0}, {0.4 / unit, 0.1 / unit, 0.1 / unit});
    }
    double NodeTemperature(int i, int j, int k) const
    {
        const std::int32_t n = GetNodeIndex(engine.mesh.nodes, i, j, k);
        EXPECT_GE(n, 0);
        return engine.run.nodeTemperatures.at(std::size_t(n));
    }
    void ExpectWallSolution()
    {
        ASSERT_TRUE(engine.run.resultsPresent);
        for (int j = 0; j <= 2; ++j)
            for (int k = 0; k <= 2; ++k) {
                EXPECT_NEAR(NodeTemperature(4, j, k), kWarmSurface, 0.01);
                EXPECT_NEAR(NodeTemperature(12, j, k), kColdSurface, 0.01);
                EXPECT_NEAR(NodeTemperature(8, j, k), (kWarmSurface + kColdSurface) / 2, 0.01);
            }
        const ColourRecord* c = &engine.model.colours[0];
        const double area = 0.01; // m²
        EXPECT_NEAR(c[2].flowIn / area, kFlux, kFlux * 1e-3);
        EXPECT_NEAR(c[3].flowOut / area, kFlux, kFlux * 1e-3);
        EXPECT_EQ(c[2].flowOut, 0.0f);
        EXPECT_EQ(c[3].flowIn, 0.0f);
        EXPECT_NEAR(c[2].flowIn, c[3].flowOut, 1e-6);
    }
    CalcResult Calculate() { return RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host); }
};

TEST_F(WallTest, PlaneWallMatchesTheAnalyticalSolution)
{
    BuildWall(1.0);
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    EXPECT_EQ(engine.mesh.fillStage, 3);
    ExpectWallSolution();
    EXPECT_TRUE(common::FileExists("tmp.sol"));
}

TEST_F(WallTest, PlaneWallInCentimetres)
{
    BuildWall(0.01);
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    ExpectWallSolution();
}

TEST_F(WallTest, ResultFilesAreTheSameOnOneTwoAndEightThreads)
{
    BuildWall(1.0);
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    std::vector<std::string> files;
    for (int threads : {1, 2, 8}) {
        common::RemoveTempFiles("", {"tmp.sol"});
        ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, host, threads).Normal());
        files.push_back(ReadWhole("tmp.sol"));
    }
    EXPECT_FALSE(files[0].empty());
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(files[0], files[2]);
}

// Answers Esc from the given poll on.
class LateEscHost : public NullEngineHost {
  public:
    explicit LateEscHost(int polls) : m_left(polls) {}
    bool EscPressed() override { return m_left-- <= 0; }

  private:
    int m_left;
};

TEST_F(WallTest, EscDuringTheSolveWritesNoResultFile)
{
    BuildWall(1.0);
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    LateEscHost late(5);
    const WorkOutcome outcome = RunCalculation(engine.model, engine.mesh, engine.run, late);
    EXPECT_TRUE(outcome.Escaped());
    EXPECT_FALSE(common::FileExists("tmp.sol"));
    EXPECT_FALSE(engine.run.resultsPresent);
}

} // namespace
