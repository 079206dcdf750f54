// The calculation over the fitted grid against the plane wall's analytical
// solution (surface temperatures, heat flux density, heat in = heat out), in
// metres and in centimetres; the same result files on any number of threads;
// Esc writes no result file; the solve against a dense solve of the same
// equations; the read-outs of the solver's edge cases and the cycle test;
// the results of an earlier run read back on a fit of the same grid, for the
// model its files record only.
#include "parven/model/calc/CalcSystem.h"

#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/files/ModelFingerprint.h"
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/tests/DeterminedWalls.h"
#include "parven/model/tests/FillFixture.h"
#include "parven/model/values/UValues.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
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
    enum class Form { Box, AsciiStl, BinaryStl };
    void BuildWall(double unit, Form form = Form::Box)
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
        if (form == Form::Box)
            AddBox(1, {0.1 / unit, 0, 0}, {0.3 / unit, 0.1 / unit, 0.1 / unit});
        else
            AddStlWall(unit, form);
        AddBox(3, {0.3 / unit, 0, 0}, {0.4 / unit, 0.1 / unit, 0.1 / unit});
    }
    // The wall as an STL file read back by the STL reader.
    void AddStlWall(double unit, Form form)
    {
        std::vector<Facet> facets = Cube(1.0f);
        for (Facet& f : facets)
            for (Point& p : f)
                p = {float((0.1 + 0.2 * p[0]) / unit), float(0.1 * p[1] / unit), float(0.1 * p[2] / unit)};
        AddStlFileBlock(1, facets, form == Form::BinaryStl);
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

// The wall with a BC of the wall's material or of its face to the warm
// side: what the BCs put in leaves through the two surfaces, and a warm
// surface held at 25 °C gives the 20 °C side 5 K x 7.7 W/(m2 K) x 0.01 m2.
struct SurfaceBcCase {
    const char* what;
    bool border;    // a border-face BC between the wall and the warm side, else a material BC
    int type;       // 0 fixed temperature, 1 power density
    double sources; // W; -1: a fixed temperature takes part
    double warmOut; // W by hand; -1: none
};

class SurfaceBcWallTest : public WallTest, public ::testing::WithParamInterface<SurfaceBcCase> {};

TEST_P(SurfaceBcWallTest, ColourFlowIsTheHeatThroughItsSurface)
{
    const SurfaceBcCase& c = GetParam();
    BuildWall(1.0);
    ShapeModel& m = engine.model;
    if (c.border) {
        m.borderBcs.Grow(1);
        BorderFaceBcRecord r;
        r.type = std::uint8_t(c.type), r.colour1 = 1, r.colour2 = 2, r.temperature = 25;
        m.borderBcs[m.borderBcs.count++] = r;
    } else {
        m.materialBcs.Grow(1);
        MaterialBcRecord r;
        r.type = std::uint8_t(c.type), r.colour = 1, r.temperature = 25, r.power = 1000;
        m.materialBcs[m.materialBcs.count++] = r;
    }
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    const ColourRecord* col = &m.colours[0];
    const double net = double(col[2].flowIn) - col[2].flowOut + col[3].flowIn - col[3].flowOut;
    if (c.sources >= 0)
        EXPECT_NEAR(net + c.sources, 0, 1e-4 * c.sources) << c.what;
    if (c.warmOut >= 0) {
        EXPECT_NEAR(col[2].flowOut, c.warmOut, 1e-5) << c.what;
        EXPECT_EQ(col[2].flowIn, 0.0f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceBcWallTest,
                         ::testing::Values(SurfaceBcCase{"1000 W/m3 in the wall (0.002 m3)", false, MATERIAL_POWER, 2.0, -1},
                                           SurfaceBcCase{"25 °C in the wall", false, MATERIAL_TEMP, -1, 0.385},
                                           SurfaceBcCase{"25 °C on the wall's warm face", true, BORDER_TEMP, -1, 0.385}));

TEST_F(WallTest, TheUValueOfASegmentThroughTheWallIsTheRunsFlowPerKelvinAndArea)
{
    BuildWall(1.0);
    ASSERT_EQ(Calculate(), CalcResult::Done);
    const float segment[6] = {0.05f, 0.05f, 0.05f, 0.35f, 0.05f, 0.05f};
    std::copy(segment, segment + 6, engine.model.uValues[0].values);
    ComputeUValues(engine.model, engine.mesh);
    const double q = engine.model.colours[2].flowIn;
    EXPECT_NEAR(engine.model.uValues[0].u, q / (20 * 0.01), 1e-3 * engine.model.uValues[0].u);
}

TEST_F(WallTest, ResultsBelongToTheFitTheyWereComputedOnAndNotToALaterOne)
{
    BuildWall(1.0);
    ASSERT_EQ(Calculate(), CalcResult::Done);
    EXPECT_TRUE(ResultsOfMesh(engine.run, engine.mesh));
    // An edit and Fit Grid: the nodes are numbered anew.
    engine.model.colours[1].lamb = 1.0f;
    ASSERT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
    EXPECT_FALSE(ResultsOfMesh(engine.run, engine.mesh));
    ASSERT_EQ(Calculate(), CalcResult::Done);
    EXPECT_TRUE(ResultsOfMesh(engine.run, engine.mesh));
}

TEST_F(WallTest, AModelWithoutABoundaryConditionIsRefusedWithAMessage)
{
    // The air layers of free cavity type fix no temperature; then a known
    // air layer that touches no material (a void gap between them) neither.
    struct Case {
        int type;
        bool gap;
    };
    for (const Case c : {Case{BC_FREE, false}, Case{BC_SIMPL, true}}) {
        ResetModel(engine.model, engine.parameters, engine.startColours);
        engine.mesh = MeshState{};
        host.messages.clear();
        BuildWall(1.0);
        engine.model.colours[2].type = c.type;
        engine.model.colours[3].type = c.type;
        if (c.gap) {
            engine.model.blocks[0].points[7][0] = 0.05f;
            DeriveBlockCorners(engine.model.blocks[0], false);
            engine.model.blocks[2].points[0][0] = 0.35f;
            DeriveBlockCorners(engine.model.blocks[2], false);
        }
        EXPECT_EQ(Calculate(), CalcResult::Failed) << c.type;
        EXPECT_FALSE(engine.run.resultsPresent);
        ASSERT_FALSE(host.messages.empty());
        EXPECT_EQ(host.messages.back().rfind("The model has no boundary condition", 0), 0u)
            << host.messages.back();
    }
    // With the known air layers touching the wall it computes.
    ResetModel(engine.model, engine.parameters, engine.startColours);
    engine.mesh = MeshState{};
    BuildWall(1.0);
    EXPECT_EQ(Calculate(), CalcResult::Done);
}

// Calc System calculates the example wall only where every part of it
// reaches a known temperature (DeterminedWalls): a wall whose surfaces all
// have a coefficient of 0 as the run takes them, with or without a flux or
// a cavity's rule that computes 0, materials of lambda 0, a part beyond a
// layer of lambda 0, a border-face BC of colours that do not meet, a
// cavity whose faces couple nothing are refused with a colour of the part
// named, and no result file is written; the rest are calculated, to the one
// temperature that reaches each part where no heat flows and between the
// two that reach it where heat flows (a surface rule at its fixed value
// whatever its file holds; a face of lambda 0 that a surface alone reaches
// at the temperature of its surroundings), with the colours' flows in
// balance.
TEST_F(WallTest, EveryPartOfTheWallMustReachAKnownTemperature)
{
    for (const DeterminedWall& c : DeterminedWalls()) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"tmp.sol", "tmp.flx"})
            std::filesystem::remove(name);
        OpenText(c.text, "wall.pvn");
        engine.model.settings.mxdt = 1e-9f;
        host.messages.clear();
        const CalcResult result = Calculate();
        if (c.refusedColour >= 0) {
            EXPECT_EQ(result, CalcResult::Failed);
            EXPECT_TRUE(common::testing::RefusalNames(host.messages.empty() ? "" : host.messages.back(),
                                                      c.refusedColour, c.heatWithoutWayOut));
            EXPECT_FALSE(engine.run.resultsPresent);
            for (const char* name : {"tmp.sol", "tmp.flx"})
                EXPECT_FALSE(std::filesystem::exists(name)) << name;
            continue;
        }
        ASSERT_EQ(result, CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
        const FittedMesh grid(engine.mesh);
        int checked = 0;
        for (std::int32_t n = 0; n < grid.NodeCount(); ++n) {
            const double x = grid.NodePosition(n)[0];
            for (const common::testing::PlaceTemperature& p : c.temperatures)
                if (x >= p.from - 1e-3 && x <= p.to + 1e-3) {
                    EXPECT_TRUE(common::testing::TemperatureFits(
                        p, engine.run.nodeTemperatures.at(std::size_t(n)), 1e-5))
                        << x;
                    ++checked;
                }
        }
        EXPECT_GT(checked, 0);
        std::vector<common::testing::ColourFlow> flows;
        for (int colour = 0; colour < kColourCount; ++colour) {
            const ColourRecord& r = engine.model.colours[std::size_t(colour)];
            if (r.inUse && !IsConductingColour(engine.model, std::uint16_t(colour)))
                flows.push_back({colour, r.flowIn, r.flowOut});
        }
        common::testing::ExpectFlowsInBalance(flows, 1e-5);
    }
}

// A refusal of the system before the run changed anything of the model
// counts as one before the calculation began: the undo history stays as it
// was, and the colour results that the model's own solution file gave at
// the start of the run are taken back, the file left as it was. So too
// where the first cycle's coefficients are start values (non-linear
// radiation before there are temperatures) and the cycle after it
// refuses.
TEST_F(WallTest, ARefusalOfTheSystemBeforeTheRunChangedTheModelKeepsItsUndoAndItsColours)
{
    const std::vector<DeterminedWall> walls = DeterminedWalls();
    const auto row = [&walls](const std::string& what) {
        const auto w = std::find_if(walls.begin(), walls.end(), [&](const DeterminedWall& x) { return x.what == what; });
        EXPECT_NE(w, walls.end()) << what;
        return w == walls.end() ? DeterminedWall{} : *w;
    };
    const DeterminedWall flux = row("a flux on a surface of coefficient 0 on plaster of lambda 0");
    DeterminedWall air = row("heat in the air of a cavity that does not convect");
    air.text = common::testing::Replaced(air.text, "reso=0.01\n", "reso=0.01\nlinr=0\nhrbl=0\n");
    for (const DeterminedWall& c : {flux, air}) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"tmp.sol", "tmp.flx"})
            std::filesystem::remove(name);
        OpenText(c.text, "wall.pvn");
        ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, host));
        engine.model.settings.iter = 20;
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, host));
        // A solution of this model at 7 °C, its colour results among it.
        const auto colours = engine.model.colours;
        {
            const FittedMesh grid(engine.mesh);
            CalcArrays calc;
            calc.workFolder = engine.run.workFolder;
            calc.nodeCount = calc.gridNodeCount = grid.NodeCount();
            calc.temperature.assign(std::size_t(calc.nodeCount), 7.0);
            WriteSolutionFile(engine.model, grid, calc, CalculatedModelFingerprint(engine.model));
        }
        engine.model.colours = colours;
        const std::string solution = ReadWhole("tmp.sol");
        const std::size_t records = engine.history.Count();
        ASSERT_TRUE(engine.history.CanUndo());
        host.messages.clear();
        EXPECT_EQ(Calculate(), CalcResult::Failed);
        EXPECT_TRUE(common::testing::RefusalNames(host.messages.empty() ? "" : host.messages.back(),
                                                  c.refusedColour, true));
        EXPECT_TRUE(engine.model.colours == colours);
        EXPECT_EQ(engine.history.Count(), records);
        EXPECT_TRUE(engine.history.CanUndo());
        EXPECT_EQ(ReadWhole("tmp.sol"), solution);
        EXPECT_FALSE(std::filesystem::exists("tmp.flx"));
    }
}

// Plaster of lambda 0 against the inside air (20 °C, h 7.7, 1 m2), the air
// two colours below and above y 50 with a border-face BC between them that
// holds the plaster's face at y 50 at 15 °C: the face's nodes at y 0 and 100,
// which only the surface reaches, take the air's temperature, and the air
// passes the fixed ones what its surface passes the face, h·A·(20 - the
// nodes' mean 17.5 over each half), as no other term reaches the face.
TEST_F(WallTest, AirPassesTheFixedNodesOfAFaceOfLambdaZeroWhatItsSurfacePasses)
{
    const std::vector<DeterminedWall> walls = DeterminedWalls();
    const auto gap = std::find_if(walls.begin(), walls.end(), [](const DeterminedWall& w) {
        return std::string(w.what) == "plaster of lambda 0 against the inside air";
    });
    ASSERT_NE(gap, walls.end());
    using common::testing::Replaced;
    const std::string text = Replaced(
        Replaced(Replaced(gap->text, "bpnt=0 38.5 0 0\nbpnt=7 43.5 100 100\n",
                          "bpnt=0 38.5 0 0\nbpnt=7 43.5 50 100\nblok=6\nbclr=12\nbsol=0\nbtyp=0\nbshp=0\n"
                          "bpnt=0 38.5 50 0\nbpnt=7 43.5 100 100\n"),
                 "nblk=6\n", "colr=12\nctyp=1\ncnam=Inside above\ntemp=20\nhglo=7.7\nnblk=7\n"),
        "vwpt=", common::testing::BorderFaceBcLines(10, 12) + "vwpt=");
    OpenText(text, "wall.pvn");
    engine.model.settings.mxdt = 1e-9f;
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    const FittedMesh grid(engine.mesh);
    bool fixed = false, free = false;
    for (std::int32_t n = 0; n < grid.NodeCount(); ++n) {
        const std::array<float, 3> p = grid.NodePosition(n);
        if (std::abs(p[0] - 38.5) > 1e-3)
            continue;
        const bool held = std::abs(p[1] - 50) < 1e-3;
        (held ? fixed : free) = true;
        EXPECT_NEAR(engine.run.nodeTemperatures.at(std::size_t(n)), held ? 15 : 20, 1e-6) << p[1];
    }
    EXPECT_TRUE(fixed && free);
    const ShapeModel& m = engine.model;
    const double h = 7.7f;
    EXPECT_NEAR(m.colours[10].flowIn + m.colours[12].flowIn, h * (20 - 17.5), 1e-4);
    EXPECT_NEAR(m.colours[10].flowOut + m.colours[12].flowOut, 0, 1e-6);
}

TEST_F(WallTest, PlaneWallInCentimetres)
{
    BuildWall(0.01);
    ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
    ExpectWallSolution();
}

// A fit of the grid a calculation ran on reads its result files back: the
// analytical wall again without a solve. A grid of another node count, or
// no result file, gives no results.
TEST_F(WallTest, AFitOfTheSameGridReadsTheEarlierResultsBack)
{
    BuildWall(1.0);
    ASSERT_EQ(Calculate(), CalcResult::Done);
    const std::vector<double> solved = engine.run.nodeTemperatures;
    const auto refit = [&] {
        ClearRun(engine.run);
        engine.mesh.fillStage = 0;
        ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
        ASSERT_FALSE(engine.run.resultsPresent);
    };
    refit();
    ASSERT_TRUE(ReadEarlierResults(engine.model, engine.mesh, engine.run));
    ExpectWallSolution();
    ASSERT_EQ(engine.run.nodeTemperatures.size(), solved.size());
    for (std::size_t n = 0; n < solved.size(); ++n)
        EXPECT_NEAR(engine.run.nodeTemperatures[n], solved[n], 1e-4) << n;
    EXPECT_TRUE(engine.run.nodeFluxes.empty());

    // Cells of 0.02 along x: more nodes than the file holds.
    SetAxis(0, 0, 0.02, 20);
    refit();
    EXPECT_FALSE(ReadEarlierResults(engine.model, engine.mesh, engine.run));
    EXPECT_FALSE(engine.run.resultsPresent);

    // The grid of the run again, but its file gone.
    SetAxis(0, 0, 0.025, 16);
    ASSERT_EQ(std::remove("tmp.sol"), 0);
    refit();
    EXPECT_FALSE(ReadEarlierResults(engine.model, engine.mesh, engine.run));
    EXPECT_FALSE(engine.run.resultsPresent);
}

// Presses Esc once the calculation shows its first cycle: after it has read
// its start values.
class EscAtTheFirstCycleHost : public NullEngineHost {
  public:
    void ShowCycle(int) override { escPressed = true; }
};

// Two models of one grid calculated in one folder, the wall of λ 0.5 and
// the same wall of λ 1: a run starts from the temperatures the other left,
// but a fit shows the files only to the model whose fingerprint they record,
// and a run of the one stopped by Esc leaves the other's colour results out
// of its colours. The flows against the walls' by hand.
TEST_F(WallTest, AFitShowsTheFolderFilesOnlyToTheModelTheyRecord)
{
    const auto flux = [](double lambda) { return 20.0 / (1 / 7.7 + 0.2 / lambda + 1 / 25.0); };
    BuildWall(1.0);
    ASSERT_EQ(Calculate(), CalcResult::Done);
    ExpectWallSolution();
    const ShapeModel a = engine.model;
    const std::string aFile = ReadWhole("tmp.sol");

    engine.model.colours[1].lamb = 1.0f;
    ASSERT_EQ(Calculate(), CalcResult::Done);
    EXPECT_NEAR(engine.model.colours[2].flowIn / 0.01, flux(1.0), flux(1.0) * 1e-3);
    const ShapeModel b = engine.model;
    const std::vector<double> bSolution = engine.run.nodeTemperatures;
    const float bFlow = engine.model.colours[2].flowIn;
    // a's temperatures are b's start values: one iteration from them comes
    // nearer to b's solution than one from nothing.
    const auto oneIteration = [&](const std::string* start) {
        engine.model.settings.iter = 1;
        if (start)
            WriteBytes("tmp.sol", *start);
        else
            std::remove("tmp.sol");
        EXPECT_EQ(Calculate(), CalcResult::Done);
        double largest = 0;
        for (std::size_t n = 0; n < bSolution.size(); ++n)
            largest = std::max(largest, std::abs(engine.run.nodeTemperatures.at(n) - bSolution[n]));
        return largest;
    };
    const double fromA = oneIteration(&aFile);
    const double fromNothing = oneIteration(nullptr);
    EXPECT_LT(fromA, fromNothing / 2) << fromA << " " << fromNothing;
    engine.model = b;
    ASSERT_EQ(Calculate(), CalcResult::Done);

    // a again, the folder holding b's files: none of b's results reach a.
    engine.model = a;
    ClearRun(engine.run);
    engine.mesh.fillStage = 0;
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    EXPECT_FALSE(ReadEarlierResults(engine.model, engine.mesh, engine.run));
    EXPECT_FALSE(engine.run.resultsPresent);
    EXPECT_TRUE(engine.model.colours == a.colours);
    EscAtTheFirstCycleHost esc;
    EXPECT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, esc).Escaped());
    EXPECT_EQ(engine.model.colours[2].flowIn, a.colours[2].flowIn);
    EXPECT_NE(engine.model.colours[2].flowIn, bFlow);
    EXPECT_TRUE(engine.model.colours == a.colours);

    // Calculated in the folder again, a's files are a's, and b's no more.
    ASSERT_EQ(Calculate(), CalcResult::Done);
    ClearRun(engine.run);
    engine.mesh.fillStage = 0;
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    ASSERT_TRUE(ReadEarlierResults(engine.model, engine.mesh, engine.run));
    ExpectWallSolution();
    engine.model = b;
    ClearRun(engine.run);
    engine.mesh.fillStage = 0;
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    EXPECT_FALSE(ReadEarlierResults(engine.model, engine.mesh, engine.run));
}

TEST_F(WallTest, PlaneWallOfAsciiAndBinaryStlMatchesTheBlockVersion)
{
    BuildWall(1.0);
    ASSERT_EQ(Calculate(), CalcResult::Done);
    const std::vector<double> block = engine.run.nodeTemperatures;
    const float flow = engine.model.colours[2].flowIn;
    for (Form form : {Form::AsciiStl, Form::BinaryStl}) {
        NewModel(engine);
        WorkHere();
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol"});
        BuildWall(1.0, form);
        ASSERT_EQ(Calculate(), CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
        ASSERT_EQ(engine.run.nodeTemperatures.size(), block.size());
        for (std::size_t n = 0; n < block.size(); ++n)
            ASSERT_NEAR(engine.run.nodeTemperatures[n], block[n], 1e-3) << n;
        EXPECT_NEAR(engine.model.colours[2].flowIn, flow, 5e-4 * flow);
        ExpectWallSolution();
    }
}

TEST_F(WallTest, ResultFilesAreTheSameOnOneTwoAndEightThreads)
{
    BuildWall(1.0);
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    std::vector<std::string> files;
    for (int threads : {1, 2, 8}) {
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol"});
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

// Records the cycles and the last read-outs the calculation shows.
class RecordingHost : public NullEngineHost {
  public:
    void ShowCycle(int cycle) override { cycles.push_back(cycle); }
    void ShowSolverProgress(const common::SolverReadouts& r) override
    {
        last = r;
        ++shown;
    }
    std::vector<int> cycles;
    common::SolverReadouts last;
    int shown = 0;
};

TEST_F(WallTest, TheSolveMatchesADenseSolveOfTheSameEquations)
{
    BuildWall(1.0);
    // A core of λ 5 and a bar held at 30 °C by a material BC inside the wall.
    SetColour(4, 10.0f, MATERIAL);
    SetColour(5, 10.0f, MATERIAL);
    engine.model.colours[4].lamb = 5.0f;
    AddBox(4, {0.15, 0, 0.05}, {0.25, 0.05, 0.1});
    AddBox(5, {0.2, 0.05, 0}, {0.25, 0.1, 0.05});
    engine.model.materialBcs.Grow(1);
    engine.model.materialBcs[engine.model.materialBcs.count++] = {5, MATERIAL_TEMP, 30.0f, 0.0f};
    engine.model.settings.mxdt = 1e-12f, engine.model.settings.mxod = 1e-9f, engine.model.settings.mxnd = 1e-9f;
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, host).Normal());

    const FittedMesh mesh(engine.mesh);
    EquationSystem sys;
    SetUpEquationSystem(engine.model, mesh, sys, host, 1);
    AssembleEquations(engine.model, mesh, sys, host);
    const kernels::SymmetricPattern& p = *sys.pattern;
    const Eigen::Index n = p.RowCount();
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index r = 0; r < n; ++r) {
        a(r, r) = sys.matrix->Diagonal()[std::size_t(r)];
        for (kernels::LowerPosition e = p.RowStarts()[r]; e < p.RowStarts()[r + 1]; ++e)
            a(r, p.Columns()[e]) = a(p.Columns()[e], r) = sys.matrix->Lower()[e];
    }
    const Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(sys.rhs.data(), n);
    const Eigen::VectorXd x = a.partialPivLu().solve(b);
    ASSERT_EQ(engine.run.nodeTemperatures.size(), std::size_t(n));
    double fixedSeen = 0;
    for (Eigen::Index r = 0; r < n; ++r) {
        EXPECT_NEAR(engine.run.nodeTemperatures[std::size_t(r)], x[r], 1e-8) << r;
        fixedSeen = std::max(fixedSeen, x[r]);
    }
    EXPECT_NEAR(fixedSeen, 30.0, 1e-9); // the bar's nodes hold its temperature
}

TEST_F(WallTest, SolverReadOutsOfOneIterationAndOfARightHandSideOfZero)
{
    BuildWall(1.0);
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    RecordingHost one;
    engine.model.settings.iter = 1;
    ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, one).Normal());
    EXPECT_EQ(one.last.steps, 2);

    // Both sides at 0 °C: nothing drives a flow, the first step changes
    // nothing and the solve settles with one balance.
    common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol"});
    engine.model.colours[2].temp = 0.0f;
    engine.model.settings.iter = 10000;
    RecordingHost zero;
    ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, zero).Normal());
    EXPECT_EQ(zero.last.steps, 2);
    EXPECT_EQ(zero.last.largestChange, 0.0f);
    for (double t : engine.run.nodeTemperatures)
        EXPECT_EQ(t, 0.0);
}

TEST_F(WallTest, TheCycleTestIsArmedFromTheSecondCycleWithoutAStartSolution)
{
    BuildWall(1.0);
    // A rule colour with the CEN recalculation: cycl cycles. The colour has
    // no cells, so that its rule leaves the wall as it is.
    engine.model.colours[9].type = EQUIMAT;
    engine.model.colours[9].rule = 1;
    engine.model.colours[9].inUse = 1;
    engine.model.settings.ccen = 1;
    engine.model.settings.cycl = 5;
    engine.model.settings.mxdc = 1.0f;
    ASSERT_EQ(CalculationCycleCount(engine.model), 5);
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    RecordingHost first;
    ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, first).Normal());
    EXPECT_EQ(first.cycles, (std::vector<int>{1, 2}));
    // With the solution file as start values the test is armed at once.
    RecordingHost again;
    ASSERT_TRUE(RunCalculation(engine.model, engine.mesh, engine.run, again).Normal());
    EXPECT_EQ(again.cycles, std::vector<int>{1});
    ExpectWallSolution();
}

} // namespace
