// The check of the system each solve is given: the assembly's terms cost the
// uniform field nothing but through a known temperature (so that the check's
// row sums are the couplings to known temperatures); a run that the check
// must let through (a cycle of start values, capacity after the steady
// start, a face of lambda 0 that a surface alone reaches) and the answers it
// then gives, checked by energy balances; a later step that the check
// refuses stops the run with what it wrote kept; a refusal before the run
// changed the model keeps the undo history.
#include "CalcModel.h"
#include "DeterminedWalls.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/calc/SystemCheck.h"
#include "gelmar/model/calc/TransientRun.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/store/EngineServices.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gelmar::test {
namespace {

using common::testing::Replaced;

// A·1 of every row: its diagonal and its couplings.
std::vector<double> RowSums(const kernels::SymmetricMatrix& a)
{
    const kernels::SymmetricPattern& p = a.Pattern();
    std::vector<double> sums(a.Diagonal().begin(), a.Diagonal().end());
    for (kernels::Index r = 0; r < p.RowCount(); ++r)
        for (kernels::LowerPosition e = p.RowStarts()[r]; e < p.RowStarts()[r + 1]; ++e) {
            sums[std::size_t(r)] += a.Lower()[std::size_t(e)];
            sums[std::size_t(p.Columns()[e])] += a.Lower()[std::size_t(e)];
        }
    return sums;
}

// x: the inside (BC_SIMPL), two cells of wall, a cavity of free air that
// convects and radiates, a layer of lambda 0 whose cavity face only the
// cavity's terms reach, the wall, the outside (BC_SIMPL); two cells along
// y and z.
class SystemPremiseTest : public CalcEngineTest {
  protected:
    static constexpr int kInside = 2, kWall = 1, kCavity = 7, kGap = 5, kOutside = 3;

    void SetUp() override
    {
        CalcEngineTest::SetUp();
        SetGrid({0.05f, 0.05f, 0.05f, 0.1f, 0.05f, 0.05f, 0.05f}, Uniform(2, 0.5f), Uniform(2, 0.5f));
        Surface(kInside, 20, 0);
        Colour(kWall, MATERIAL, 0.5f).epsilon = 0.9f;
        Colour(kCavity, BC_FREE).hConvective = 2.5f;
        Colour(kGap, MATERIAL, 0.0f).epsilon = 0.8f;
        Surface(kOutside, 0, 0);
        Block(kInside, 0, 1, 0, 2, 0, 2);
        Block(kWall, 1, 3, 0, 2, 0, 2);
        Block(kCavity, 3, 4, 0, 2, 0, 2);
        Block(kGap, 4, 5, 0, 2, 0, 2);
        Block(kWall, 5, 6, 0, 2, 0, 2);
        Block(kOutside, 6, 7, 0, 2, 0, 2);
        engine.model.minViewFactor = 1e-7f;
    }
    // The run's steady start assembled as the first cycle assembles it.
    void Assemble()
    {
        ModelStore& m = engine.model;
        EvaluateColourFunctions(m, engine.run.functions, FunctionClockOf(engine.run), true);
        ComputeZoneConvection(m, engine.run.radiation);
        AssembleSystem(m, engine.run, Host(), 0);
    }
};

// With every coefficient to a known temperature 0, every row gives nothing
// for a uniform field: conduction, the lumped surface terms of the faces of
// lambda 0, convection to the zone's common air node or to the cavity
// colour's own, radiation through the radiosities and the re-radiating
// remainder, for the start value of h_r and for non-linear radiation at a
// field of temperatures. With the inside's coefficient 7.7 the system's sum
// is that surface's conductance, h·A.
TEST_F(SystemPremiseTest, TheUniformFieldCostsNothingButThroughAKnownTemperature)
{
    ASSERT_TRUE(PrepareViewFactorFile(engine.model, engine.run, Host()).Normal());
    const int linear = engine.model.linearRadiation;
    for (const bool ownAir : {false, true}) {
        SCOPED_TRACE(ownAir ? "the cavity colour's own air node" : "the zone's common air node");
        engine.model.colours[kCavity].unlinked = ownAir ? 1 : 0;
        engine.model.linearRadiation = linear;
        PrepareTransientRun(engine.model, engine.run, Host());
        const WorkArrays& w = engine.run.work;
        ASSERT_GT(w.rowCount, w.gridNodeCount + 2) << "an air node, an extra node, radiosity rows";
        Assemble();
        ASSERT_TRUE(IsSurfaceOnlyNode(engine.model, w, GetNodeIndex(engine.model, w, 4, 1, 1), 4, 1, 1))
            << "a corner of the cavity's face of lambda 0";
        for (const bool nonLinear : {false, true}) {
            SCOPED_TRACE(nonLinear ? "non-linear radiation" : "linear radiation");
            if (nonLinear) {
                engine.model.linearRadiation = 0;
                engine.run.solutionValid = true;
                for (std::size_t r = 0; r < engine.run.work.solution.size(); ++r)
                    engine.run.work.solution[r] = 5.0 + double(r % 7);
            }
            engine.model.colours[kInside].hGlobal = 0;
            Assemble();
            const kernels::SymmetricMatrix& a = *engine.run.work.matrix;
            const std::vector<double> sums = RowSums(a);
            double largest = 0;
            for (std::size_t r = 0; r < sums.size(); ++r) {
                largest = std::max(largest, a.Diagonal()[r]);
                EXPECT_NEAR(sums[r], 0.0, 1e-13 * std::max(1.0, a.Diagonal()[r])) << "row " << r;
            }
            EXPECT_GT(largest, 0.0);

            engine.model.colours[kInside].hGlobal = 7.7f;
            Assemble();
            double total = 0;
            for (const double s : RowSums(*engine.run.work.matrix))
                total += s;
            EXPECT_NEAR(total, double(7.7f) * 1.0, 1e-12);
            // Nothing reaches the wall beyond the layer of lambda 0 but the
            // outside, of coefficient 0.
            const kernels::SystemVerdict beyond =
                kernels::CheckSystem(*engine.run.work.matrix, engine.run.work.rhs);
            EXPECT_EQ(beyond.fault, kernels::SystemFault::NoKnownTemperature);
            EXPECT_EQ(ColourOfRow(engine.model, engine.run, beyond.row), kWall);
            EXPECT_EQ(beyond.row, GetNodeIndex(engine.model, w, 5, 0, 0));
            engine.model.colours[kOutside].hGlobal = 25;
            Assemble();
            EXPECT_FALSE(kernels::CheckSystem(*engine.run.work.matrix, engine.run.work.rhs).Refused());
            engine.model.colours[kOutside].hGlobal = 0;
        }
    }
}

// A host that calls afterStep when a step's temperatures are shown.
class StepHost : public NullEngineHost {
  public:
    void ShowStepTemperatures() override
    {
        if (afterStep)
            afterStep();
    }
    std::function<void()> afterStep;
};

// The example wall (wall.glm) as text with LF line ends, and its variations.
class SystemRunTest : public CalcEngineTest {
  protected:
    static std::string Wall() { return common::testing::ExampleText("wall.glm"); }
    bool RunText(const std::string& text)
    {
        WriteBytes("wall.glm", text);
        engine.model.dataFilePath = "wall.glm";
        if (!ReadFile("wall.glm"))
            return false;
        host.messages.clear();
        return Run();
    }
    // A function of shape 1 (one value) or 2 (from p0 to p1 at p2 minutes).
    static std::string Function(const std::string& name, int shape, const std::string& params)
    {
        return "funt=1 " + std::to_string(shape) + "\nfunr=" + name + "\nfunp=" + params + "\n";
    }
    // The wall's material a single cell (cell 2) between the inside air in
    // cells 0 and 1 and the outside air in cells 3 to 5, with the given
    // value lines in place of its conductivity.
    static std::string OneCell(const std::string& lines)
    {
        return Replaced(Replaced(Wall(), "blok=0 2 0 1 0 1 0 1\nblok=1 1 1 5 0 1 0 1\nblok=2 3 5 6 0 1 0 1\n",
                                 "blok=0 2 0 2 0 1 0 1\nblok=1 1 2 3 0 1 0 1\nblok=2 3 3 6 0 1 0 1\n"),
                        "lamb=0.5\n", lines);
    }
};

// A single cell whose conductivity a function makes 0, between the inside
// air (20 °C, h 7.7) and the outside air (0 °C), with 10 W at the two points
// of its inside face at y 0: the surface alone reaches each corner of the
// face, which takes the inside air's temperature and, where the power is,
// what the surface's quarter of 0.25 m2 needs to pass its 5 W; the inside
// air takes the 10 W and no other heat flows.
TEST_F(SystemRunTest, APowerOnAFaceThatAFunctionOfConductivity0LeavesLeavesThroughTheSurface)
{
    ASSERT_TRUE(RunText(OneCell("lamb=0\nlafu=L01\n") + Function("L01", 1, "0 0 0 0 0 0") +
                        "nnbc=1\nnbcd=0 2 0 0\nnbty=1\nnbpo=10\n"))
        << LastMessage();
    const double h = 7.7f, a = 0.25;
    for (int k = 0; k <= 1; ++k) {
        EXPECT_NEAR(T(2, 0, k), 20 + 5 / (h * a), 1e-6) << k;
        EXPECT_NEAR(T(2, 1, k), 20, 1e-6) << k;
        for (int j = 0; j <= 1; ++j)
            EXPECT_NEAR(T(3, j, k), 0, 1e-6) << j << " " << k;
    }
    EXPECT_NEAR(engine.model.colours[2].resultValue1, 0, 1e-4);
    EXPECT_NEAR(engine.model.colours[2].resultValue2, 10, 1e-4);
    EXPECT_NEAR(engine.model.colours[3].resultValue1, 0, 1e-4);
    EXPECT_NEAR(engine.model.colours[3].resultValue2, 0, 1e-4);
}

// Seven cells along x: the inside air, the wall, a cavity of free air
// without convection, the wall, a second such cavity, the wall, the outside
// air. The wall between the cavities reaches a known temperature by
// radiation alone, which the first cycle of non-linear radiation takes at
// its start value h_r 0: that cycle holds it, the next decides, and the run
// calculates it in one cycle or in a hundred. The heat that comes in through
// the inside leaves through the outside, each cavity passes it, and the
// temperatures fall from the inside to the outside.
TEST_F(SystemRunTest, AWallThatOnlyNonLinearRadiationReachesIsCalculatedFromAFirstCycleAtHrZero)
{
    const std::string text = WallOfCells(Wall(), {2, 1, 7, 1, 8, 1, 3},
                                         "colr=7\ntype=2\nname=Cavity A\nhcon=0\ncolr=8\ntype=2\nname=Cavity B\nhcon=0\n");
    for (const char* cycles : {"1", "100"}) {
        SCOPED_TRACE(std::string("cycl=") + cycles);
        ResetEngineState(engine);
        SetCalcSettings(engine.model);
        ASSERT_TRUE(RunText(Replaced(text, "calc=0\n", std::string("calc=0\nlinr=0\nhrbl=0\ncycl=") + cycles + "\n")))
            << LastMessage();
        if (std::string(cycles) == "1")
            continue;
        const ColourRecord* c = engine.model.colours.data();
        const double q = c[2].resultValue1;
        EXPECT_GT(q, 1.0);
        EXPECT_NEAR(c[2].resultValue2, 0, 1e-6 * q);
        EXPECT_NEAR(c[3].resultValue2, q, 1e-6 * q);
        EXPECT_NEAR(c[3].resultValue1, 0, 1e-6 * q);
        for (const int cavity : {7, 8}) {
            EXPECT_NEAR(c[cavity].resultValue1, q, 1e-6 * q) << cavity;
            EXPECT_NEAR(c[cavity].resultValue2, q, 1e-6 * q) << cavity;
        }
        for (int i = 1; i < 6; ++i)
            EXPECT_GT(T(i, 0, 0), T(i + 1, 0, 0)) << i;
        EXPECT_LT(T(1, 0, 0), 20);
        EXPECT_GT(T(6, 0, 0), 0);
    }
}

// A layer of lambda 0 in cell 1 whose inside face a flux of 50 W/m2 and the
// inside air (20 °C) reach at the steady start, where the face takes
// 20 + 50 / 7.7 °C; after it the coefficient is 0 and the flux alone heats
// the face's points, each of which the capacity of an eighth of the cell
// holds, C = 1000 kg/m3 · 1000 J/(kg K) · 0.05 m3 / 8: by the trapezoidal
// rule a step of dt adds dt (f0 + f1) / (2 C) K, with f its quarter's flux,
// 50 W/m2 · 0.25 m2, at either end (the steady start's balanced to 0).
TEST_F(SystemRunTest, AFaceOfLambda0WithCapacityTakesTheFluxAfterADeterminedStart)
{
    StepHost steps;
    UseHost(steps);
    std::string text = Replaced(Wall(), "blok=1 1 1 5 0 1 0 1\n", "blok=1 5 1 2 0 1 0 1\nblok=3 1 2 5 0 1 0 1\n");
    text = Replaced(text, "nblk=3\n", "colr=5\ntype=0\nname=Gap\nlamb=0\nro  =1000\nc   =1000\nnblk=4\n");
    text = Replaced(text, "name=Inside\ntemp=20\nhglo=7.7\n", "name=Inside\ntemp=20\nhglo=7.7\nhgfu=H01\nflux=50\n");
    text = Replaced(text, "calc=0\n", "calc=10800\nstep=3600\n") + Function("H01", 2, "7.7 0 1 0 0 0");
    std::vector<double> face;
    steps.afterStep = [&] { face.push_back(T(1, 0, 0)); };
    ASSERT_TRUE(RunText(text)) << (steps.messages.empty() ? "" : steps.messages.back());
    // Each step's, and the last once more as Calc System shows it.
    ASSERT_EQ(face.size(), 5u);
    const double start = 20 + 50 / double(7.7f), f = 50 * 0.25, c = 1e6 * 0.05 / 8, dt = 3600;
    EXPECT_NEAR(face[0], start, 1e-6);
    EXPECT_NEAR(face[1], start + dt * f / (2 * c), 1e-6);
    EXPECT_NEAR(face[2], start + dt * 3 * f / (2 * c), 1e-6);
    EXPECT_NEAR(face[3], start + dt * 5 * f / (2 * c), 1e-6);
    for (int k = 0; k <= 1; ++k)
        EXPECT_NEAR(T(2, 1, k), T(2, 1, 0), 1e-9) << "the wall beyond, untouched by the face";
}

// The wall of a cavity of free air (colour 7, no convection, the wall's
// faces emitting nothing) in its third cell, the outside coefficient 0, and
// 10 W on the wall beyond the cavity: the heat has no way out. The check
// read from the model leaves a model that puts heat somewhere to the run's
// system, which says so after the view factors, before any result is
// written.
TEST_F(SystemRunTest, HeatOnAPartOfARadiatingModelThatNothingReachesIsRefusedForItsHeat)
{
    std::string text = Replaced(Wall(), "blok=1 1 1 5 0 1 0 1\n",
                                "blok=1 1 1 2 0 1 0 1\nblok=3 7 2 3 0 1 0 1\nblok=4 1 3 5 0 1 0 1\n");
    text = Replaced(Replaced(text, "nblk=3\n", "colr=7\ntype=2\nname=Cavity\nhcon=0\nnblk=5\n"), "lamb=0.5\n",
                    "lamb=0.5\nepsi=0\n");
    text = Replaced(text, "hglo=25\n", "hglo=0\n") + "nnbc=1\nnbcd=0 4 0 0\nnbty=1\nnbpo=10\n";
    EXPECT_FALSE(RunText(text));
    EXPECT_TRUE(common::testing::RefusalNames(LastMessage(), 1, true)) << LastMessage();
    EXPECT_FALSE(std::filesystem::exists("tmp0000.sol"));
    EXPECT_FALSE(std::filesystem::exists("tmp0000.flx"));
}

// The wall without capacity (density 0), both its surface coefficients
// 7.7 and 25 until 61 minutes and 0 after: the steps at 0 and 60 minutes are
// calculated and written, the step at 120 minutes has no temperature, and
// the run stops there with the reason, as a stopped run does: the files of
// the steps before stay, the time is that of the last step calculated.
TEST_F(SystemRunTest, ALaterStepThatTheSystemRefusesStopsTheRunKeepingTheStepsBefore)
{
    std::string text = Replaced(Wall(), "ro  =1800\n", "ro  =0\n");
    text = Replaced(Replaced(text, "hglo=7.7\n", "hglo=7.7\nhgfu=H01\n"), "hglo=25\n", "hglo=25\nhgfu=H02\n");
    text = Replaced(text, "calc=0\n", "calc=10800\nstep=3600\n") + Function("H01", 2, "7.7 0 61 0 0 0") +
           Function("H02", 2, "25 0 61 0 0 0");
    EXPECT_FALSE(RunText(text));
    EXPECT_TRUE(common::testing::RefusalNames(LastMessage(), 1)) << LastMessage();
    EXPECT_TRUE(std::filesystem::exists("tmp0000.sol"));
    EXPECT_TRUE(std::filesystem::exists("tmp0001.sol"));
    EXPECT_FALSE(std::filesystem::exists("tmp0002.sol"));
    EXPECT_EQ(engine.run.calcTime, 3600);
}

// A refusal by the system of the steady start ends Calc System before the
// run began where the run changed no value of the model: the undo history
// stays as it was. Where it did (a function gave the coefficients their
// value 0), the history starts again from the model the run left.
TEST_F(SystemRunTest, ARefusalOfTheSteadyStartKeepsTheUndoHistoryWhereTheRunChangedNothing)
{
    const std::string wall = Wall();
    const std::string unchanged = Replaced(Replaced(wall, "hglo=7.7\n", "hglo=0\nflux=10\n"), "hglo=25\n", "hglo=0\n");
    const std::string changed =
        Replaced(Replaced(wall, "hglo=7.7\n", "hglo=7.7\nhgfu=H01\n"), "hglo=25\n", "hglo=25\nhgfu=H01\n") +
        Function("H01", 1, "0 0 0 0 0 0");
    for (const bool functions : {false, true}) {
        SCOPED_TRACE(functions ? "coefficients that a function makes 0" : "no coefficient");
        ResetEngineState(engine);
        SetCalcSettings(engine.model);
        WriteBytes("wall.glm", functions ? changed : unchanged);
        engine.model.dataFilePath = "wall.glm";
        ASSERT_TRUE(ReadFile("wall.glm"));
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, Host()));
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, Host()));
        const std::size_t records = UndoRecordCount(engine.history);
        host.messages.clear();
        EXPECT_FALSE(Run());
        EXPECT_TRUE(common::testing::RefusalNames(LastMessage(), 1, !functions)) << LastMessage();
        ASSERT_NE(CurrentUndoRecord(engine.history), nullptr);
        EXPECT_EQ(UndoRecordCount(engine.history), functions ? 1u : records);
        EXPECT_EQ(CurrentUndoRecord(engine.history)->kind, functions ? kUndoBaseline : kUndoTitle);
        EXPECT_FALSE(std::filesystem::exists("tmp0000.sol"));
    }
}

// Two cavities of air (BC_FRE_S, colours 7 and 8) whose surfaces pass
// nothing (h 0), the air flowing from each into the other and 10 W into the
// first: no temperature of the air balances the heat, and the network's own
// system says so, naming a colour of it, where its elimination met a pivot
// of 0.
TEST_F(SystemRunTest, AirThatFlowsOnlyInALoopWithHeatPutIntoItHasNoTemperature)
{
    const std::string text =
        WallOfCells(Wall(), {2, 1, 7, 1, 8, 1, 3},
                    "colr=7\ntype=6\nname=Cavity A\ntemp=10\nhglo=0\nqcon=10\nro  =1.2\nc   =1000\n"
                    "colr=8\ntype=6\nname=Cavity B\ntemp=10\nhglo=0\nro  =1.2\nc   =1000\n") +
        "vent=7 8\nveco=0.01\nvent=8 7\nveco=0.01\n";
    EXPECT_FALSE(RunText(text)) << "ran";
    const bool named = common::testing::RefusalNames(LastMessage(), 7, true) ||
                       common::testing::RefusalNames(LastMessage(), 8, true);
    EXPECT_TRUE(named) << LastMessage();
    EXPECT_FALSE(std::filesystem::exists("tmp0000.sol"));
}

// The same loop of air whose surfaces pass heat (h 2.5) to faces of
// lambda 0 that nothing else reaches: each pass holds the other's values
// (the network the surfaces', the surfaces the network's air), so each
// system alone looks determined; together the air and those faces float,
// and the 10 W put into the first cavity has no way out.
TEST_F(SystemRunTest, AirFlowingInALoopBetweenFacesThatLeadNowhereHasNoTemperature)
{
    const std::string text =
        WallOfCells(Wall(), {2, 1, 9, 7, 9, 8, 9, 1, 3},
                    "colr=7\ntype=6\nname=Cavity A\ntemp=10\nhglo=2.5\nqcon=10\nro  =1.2\nc   =1000\n"
                    "colr=8\ntype=6\nname=Cavity B\ntemp=10\nhglo=2.5\nro  =1.2\nc   =1000\n"
                    "colr=9\ntype=0\nname=Nothing\nlamb=0\nro  =1\nc   =1\n") +
        "vent=7 8\nveco=0.01\nvent=8 7\nveco=0.01\n";
    EXPECT_FALSE(RunText(text)) << "ran";
    const bool named = common::testing::RefusalNames(LastMessage(), 7, true) ||
                       common::testing::RefusalNames(LastMessage(), 8, true) ||
                       common::testing::RefusalNames(LastMessage(), 9, true);
    EXPECT_TRUE(named) << LastMessage();
    EXPECT_FALSE(std::filesystem::exists("tmp0000.sol"));
}

} // namespace
} // namespace gelmar::test
