// Calc System and Calc View Factors: which questions are asked and what
// each answer leads to, the cycles and their test, the messages of the
// failures, and the node numbering and matrix structure the calculation
// builds on.
#include "CalcFixture.h"
#include "DeterminedWalls.h"
#include "FailingAllocations.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/ParameterFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace novelk::test {
namespace {

class CalcSystemTest : public CalcTest {
  protected:
    CalcResult CalcSystem() { return RunCalcSystem(model, run, history, calcHost); }
};

TEST_F(CalcSystemTest, QuestionsAndWhatTheAnswersLeadTo)
{
    struct Case {
        const char* what;
        bool vwfExists;
        std::vector<MessageAnswer> answers;
        CalcResult result;
        std::vector<ProgressWindow> windows;
    };
    using W = ProgressWindow;
    const std::vector<Case> cases = {
        {"no view-factor file: computed without a question", false, {}, CalcResult::Done, {W::ViewFactors, W::Calculation}},
        {"Yes: computed again", true, {MessageAnswer::Yes}, CalcResult::Done, {W::ViewFactors, W::Calculation}},
        {"No: the file is used", true, {MessageAnswer::No}, CalcResult::Done, {W::Calculation}},
        {"Cancel: nothing calculated", true, {MessageAnswer::Cancel}, CalcResult::NotStarted, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        CavityWall();
        std::filesystem::remove("tmp.vwf");
        if (c.vwfExists) {
            ASSERT_EQ(ViewFactors(), "");
        }
        calcHost.answers = c.answers;
        calcHost.messages.clear();
        calcHost.windows.clear();
        calcHost.calls.clear();
        EXPECT_EQ(CalcSystem(), c.result);
        EXPECT_EQ(calcHost.messages.size(), c.vwfExists ? 1u : 0u);
        if (c.vwfExists) {
            EXPECT_EQ(calcHost.messages[0], "Recalculate view factors ?");
        }
        EXPECT_EQ(calcHost.windows, c.windows);
        const bool done = c.result == CalcResult::Done;
        EXPECT_EQ(std::count(calcHost.calls.begin(), calcHost.calls.end(), "temperatures"), done ? 1 : 0);
        // The undo baseline after the command, a cancelled one's too: the
        // history it cleared starts again from it.
        EXPECT_EQ(history.Count(), 1u);
        ASSERT_NE(history.Current(), nullptr);
        EXPECT_EQ(history.Current()->kind, kUndoBaseline);
    }
}

TEST_F(CalcSystemTest, MinimumGridAndModelsWithoutAFile)
{
    ThreeCellWall();
    SaveUndoRecord(history, model, kUndoBlocks, 0, 0, calcHost);
    calcHost.answers = {MessageAnswer::No};
    EXPECT_EQ(CalcSystem(), CalcResult::NotStarted);
    ASSERT_EQ(calcHost.messages,
              (std::vector<std::string>{
                  "Current grid is minimum grid.\nConsider grid refinement.\n\nContinue calculation ?"}));
    EXPECT_TRUE(calcHost.windows.empty());
    EXPECT_EQ(history.Count(), 1u); // untouched
    // Yes: calculated; no radiating colour, so no view-factor question.
    EXPECT_EQ(CalcSystem(), CalcResult::Done);
    EXPECT_EQ(calcHost.messages.size(), 2u);
    EXPECT_EQ(calcHost.windows, (std::vector<ProgressWindow>{ProgressWindow::Calculation}));
    // A new model that has no file yet: nothing at all.
    model.dataFilePath.clear();
    calcHost.windows.clear();
    EXPECT_EQ(CalcSystem(), CalcResult::NotStarted);
    EXPECT_EQ(RunCalcViewFactors(model, run, history, calcHost), CalcResult::NotStarted);
    EXPECT_TRUE(calcHost.windows.empty());
}

TEST_F(CalcSystemTest, CyclesAndTheirTest)
{
    CavityWall();
    // Linear radiation and no CEN recalculation: one cycle, no test.
    model.calc.cycles = 5;
    EXPECT_EQ(CalculationCycleCount(model), 1);
    ASSERT_EQ(ViewFactors(), "");
    ASSERT_EQ(Calculate(), "");
    EXPECT_EQ(calcHost.cycles, (std::vector<int>{1}));
    EXPECT_EQ(run.readouts.cycleChange, 0.0f);

    // Non-linear radiation: the cycles run until they change less than
    // mxdc; without a previous solution the test starts in cycle 2.
    model.calc.linearRadiation = 0;
    EXPECT_EQ(CalculationCycleCount(model), 5);
    Tight();
    model.calc.maxCycleChange = 0.01f;
    std::filesystem::remove("tmp.sol");
    calcHost.cycles.clear();
    ASSERT_EQ(Calculate(), "");
    ASSERT_GE(calcHost.cycles.size(), 2u);
    EXPECT_LT(calcHost.cycles.size(), 5u);
    EXPECT_LE(run.readouts.cycleChange, 0.01f);
    EXPECT_GT(run.readouts.cycleChange, 0.0f);
    // From the solution it left, the test starts in cycle 1.
    calcHost.cycles.clear();
    ASSERT_EQ(Calculate(), "");
    EXPECT_EQ(calcHost.cycles, (std::vector<int>{1}));
    // The read-outs show one step more than were made.
    model.calc.iterations = 1;
    model.calc.linearRadiation = 1;
    std::filesystem::remove("tmp.sol");
    ASSERT_EQ(Calculate(), "");
    EXPECT_EQ(calcHost.last.steps, 2);
    // A system without heat ends after its first step, all at 0 °C.
    model.calc.iterations = 100;
    model.colours[10].temperature = 0;
    std::filesystem::remove("tmp.sol");
    ASSERT_EQ(Calculate(), "");
    EXPECT_EQ(calcHost.last.steps, 2);
    for (double t : run.temperature)
        EXPECT_EQ(t, 0.0);
}

// examples/cavity3d.nvk as the program opens it: its cycles go on until the
// cavity's rule values and the temperatures settle, so a second Calc System
// of the unchanged model moves nothing; the rule values stay in the model,
// marked modified, and the file is not written.
TEST_F(CalcSystemTest, ASecondCalcSystemOfTheCavityExampleMovesNoTemperature)
{
    CurrentOutputSettings current;
    ReadParameterFile(parameters, current, SUITE_EXAMPLES_DIR);
    ReadStartupModel(model, run, parameters, SUITE_EXAMPLES_DIR,
                     std::string(SUITE_EXAMPLES_DIR) + "/Novelk.nvk", calcHost);
    const std::string example = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/cavity3d.nvk");
    WriteBytes("cavity3d.nvk", example);
    ASSERT_EQ(ReadFile("cavity3d.nvk"), "");
    ASSERT_EQ(CalcSystem(), CalcResult::Done);
    const std::vector<double> first = run.temperature;
    const float q = model.colours[10].flowIn;
    calcHost.answers = {MessageAnswer::No}; // the view factors as they are
    ASSERT_EQ(CalcSystem(), CalcResult::Done);
    ASSERT_EQ(run.temperature.size(), first.size());
    double moved = 0;
    for (std::size_t n = 0; n < first.size(); ++n)
        moved = std::max(moved, std::abs(run.temperature[n] - first[n]));
    EXPECT_LT(moved, 0.01);
    EXPECT_NEAR(model.colours[10].flowIn, q, 0.01);
    // The heat that enters through the inside leaves through the outside.
    EXPECT_NEAR(model.colours[10].flowIn, model.colours[12].flowOut, 1e-3 * q);
    // The cavity's coefficient is its rule's (CEN_CON) at the temperatures it gave.
    const ColourRecord& cavity = model.colours[13];
    const double dT = std::max(std::abs(cavity.airTemperature - cavity.lowestTemperature),
                               std::abs(cavity.highestTemperature - cavity.airTemperature));
    EXPECT_NEAR(cavity.hConvective, 2 * cavity.con2 * std::pow(dT, double(cavity.con3)), 0.01);
    EXPECT_EQ(ReadBytes("cavity3d.nvk"), example);
    EXPECT_TRUE(calcHost.modified);
    EXPECT_EQ(run.unmetCriteria, "");
    EXPECT_TRUE(calcHost.messages.size() == 1u && calcHost.messages[0] == "Recalculate view factors ?");
}

// A run that ends at its iteration or cycle limit short of its criteria
// says so once, after its results are written; one that meets them says
// nothing.
TEST_F(CalcSystemTest, ARunShortOfItsCriteriaSaysSo)
{
    struct Case {
        const char* what;
        int iterations, cycles;
        float maxCycleChange;
        std::string says; // "" when the run met its criteria
    };
    const Case cases[] = {
        {"met", 100000, 20, 0.001f, ""},
        {"iteration limit", 3, 1, 0.001f, "The solve of cycle 1 stopped at its limit of 3 iterations"},
        {"cycle limit", 100000, 2, 1e-9f, "The calculation stopped at its limit of 2 cycles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        CavityWall();
        Tight();
        model.calc.linearRadiation = 0;
        model.calc.iterations = c.iterations;
        model.calc.cycles = c.cycles;
        model.calc.maxCycleChange = c.maxCycleChange;
        std::filesystem::remove("tmp.vwf");
        std::filesystem::remove("tmp.sol");
        calcHost.messages.clear();
        EXPECT_EQ(CalcSystem(), CalcResult::Done);
        EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
        if (c.says.empty()) {
            EXPECT_EQ(run.unmetCriteria, "");
            EXPECT_TRUE(calcHost.messages.empty());
            continue;
        }
        ASSERT_EQ(calcHost.messages.size(), 1u);
        EXPECT_EQ(calcHost.messages[0], run.unmetCriteria);
        EXPECT_EQ(run.unmetCriteria.rfind("The calculation did not meet its criteria.\n" + c.says, 0), 0u)
            << run.unmetCriteria;
    }
    // Opening another model takes the word away with the results.
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, calcHost);
    EXPECT_EQ(run.unmetCriteria, "");
}

TEST_F(CalcSystemTest, FailuresShowTheirMessageOnce)
{
    CavityWall();
    // No view-factor file to be read: Calc View Factors is not run first.
    ASSERT_EQ(Calculate(), "Failed to open file\nmodel.vwf");
    // A damaged one.
    WriteBytes("tmp.vwf", "nzon=1\nzone=1 2\nnfac=3\n");
    calcHost.answers = {MessageAnswer::No};
    calcHost.messages.clear();
    EXPECT_EQ(CalcSystem(), CalcResult::Failed);
    ASSERT_EQ(calcHost.messages.size(), 2u);
    EXPECT_EQ(calcHost.messages[1], "Syntax error in file tmp.vwf\nLine 3");
    EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    // Memory running out in the calculation: "Not enough memory", once.
    calcHost.answers = {MessageAnswer::No};
    calcHost.messages.clear();
    {
        // A grid of many points (the blocks fill only a corner of it): the
        // node numbers are the first array that cannot be had. The view
        // factors are those of this grid.
        SetGrid(std::vector<float>(6, 0.1f), std::vector<float>(60, 0.01f), std::vector<float>(60, 0.01f));
        ASSERT_EQ(ViewFactors(), "");
        FailAllocations fail(60000);
        EXPECT_EQ(CalcSystem(), CalcResult::Failed);
    }
    ASSERT_EQ(calcHost.messages.size(), 2u);
    EXPECT_EQ(calcHost.messages[1], "Not enough memory");
    // Calc View Factors shows a model check's message.
    AddBlock(13, 2, 3, 0, 1, 0, 1);
    calcHost.messages.clear();
    EXPECT_EQ(RunCalcViewFactors(model, run, history, calcHost), CalcResult::Failed);
    ASSERT_EQ(calcHost.messages.size(), 1u);
    EXPECT_EQ(calcHost.messages[0].substr(0, 41), "BC (colour 13) occurs in separated zones.");
}

// A steady model in which nothing fixes a temperature (its surfaces of free
// air, of solar cavities or of transparent material, or of known
// temperature but apart from the material) would compute to 0 °C: Calc
// System refuses it with the reason, whether the view factors come first or
// not, and writes nothing. A node, material or border-face BC of a
// temperature fixes one, and the model computes.
TEST_F(CalcSystemTest, AModelInWhichNothingFixesATemperatureIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        std::function<void()> build;
        bool refused;
    };
    const auto surfaces = [this](int type) {
        return [this, type] {
            ThreeCellWall();
            SetColour(10, type, 1.0f, 20, 7.7f);
            SetColour(12, type, 1.0f, 0, 25);
        };
    };
    const std::vector<Case> cases = {
        {"surfaces of free air, with view factors", surfaces(BC_FREE), true},
        {"surfaces of transparent material, with view factors", surfaces(TRANSMAT), true},
        {"surfaces of solar cavities, without view factors", surfaces(BC_FRE_S), true},
        {"the known surroundings apart from the material",
         [this] {
             SetUnitGrid(5, 1, 1);
             Surface(10, 20, 7.7f);
             Material(1, 1.0f);
             Surface(12, 0, 25);
             AddBlock(10, 0, 1, 0, 1, 0, 1);
             AddBlock(1, 2, 3, 0, 1, 0, 1);
             AddBlock(12, 4, 5, 0, 1, 0, 1);
         },
         true},
        {"a node BC of a temperature",
         [&] {
             surfaces(BC_FRE_S)();
             AddNodeBc(NODE_TEMP, 1, 0, 0, 15);
         },
         false},
        {"a material BC of a temperature",
         [&] {
             surfaces(BC_FRE_S)();
             AddMaterialBc(MATERIAL_TEMP, 1, 15);
         },
         false},
        {"a border-face BC of a temperature",
         [&] {
             surfaces(BC_FREE)();
             AddBorderBc(BORDER_TEMP, 1, 12, 15);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        model.calc.cycles = 1;
        FreeWorkArrays(run, WorkGroup::CellsAndNodes, calcHost);
        for (const char* name : {"tmp.sol", "tmp.flx", "tmp.vwf"})
            std::filesystem::remove(name);
        c.build();
        calcHost.messages.clear();
        calcHost.answers.clear();
        EXPECT_EQ(CalcSystem(), c.refused ? CalcResult::Failed : CalcResult::Done);
        ASSERT_FALSE(c.refused && calcHost.messages.empty());
        EXPECT_EQ(calcHost.messages.back().rfind("The model has no boundary condition", 0) == 0, c.refused)
            << calcHost.messages.back();
        EXPECT_EQ(std::filesystem::exists("tmp.sol"), !c.refused);
        if (c.refused) {
            EXPECT_FALSE(std::filesystem::exists("tmp.vwf"));
            EXPECT_FALSE(run.resultsLoaded);
        }
    }
}

// Calc System calculates the example wall only where every part of it
// reaches a known temperature (DeterminedWalls): a wall whose surfaces all
// have a coefficient of 0 as the run takes them (without rules, or with
// rules that compute 0), with or without a flux, materials of lambda 0, a
// part beyond a layer of lambda 0, a node BC on a point of no conducting
// cell, a cavity whose faces couple nothing are refused with a colour of the
// part named, and nothing is written; the rest are calculated, to the one
// temperature that reaches each part where no heat flows (a surface rule
// at its fixed value whatever its file holds, the face of a layer of lambda
// 0 that only a surface meets at 0 °C, whatever kind the surface), with
// the colours' flows in balance.
TEST_F(CalcSystemTest, EveryPartOfTheWallMustReachAKnownTemperature)
{
    for (const DeterminedWall& c : DeterminedWalls()) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"tmp.sol", "tmp.flx", "tmp.vwf"})
            std::filesystem::remove(name);
        WriteBytes("wall.nvk", c.text);
        FreeWorkArrays(run, WorkGroup::CellsAndNodes, calcHost);
        ReadDataFile(model, run, parameters, "wall.nvk", ReadMode::Open, calcHost);
        Tight();
        calcHost.messages.clear();
        calcHost.answers.clear();
        const CalcResult result = CalcSystem();
        if (c.refusedColour >= 0) {
            EXPECT_EQ(result, CalcResult::Failed);
            EXPECT_TRUE(common::testing::RefusalNames(calcHost.messages.empty() ? "" : calcHost.messages.back(),
                                                      c.refusedColour, c.heatWithoutWayOut));
            for (const char* name : {"tmp.sol", "tmp.vwf"})
                EXPECT_FALSE(std::filesystem::exists(name)) << name;
            continue;
        }
        ASSERT_EQ(result, CalcResult::Done) << (calcHost.messages.empty() ? "" : calcHost.messages.back());
        for (const common::testing::PlaceTemperature& p : c.temperatures)
            for (int i = int(p.from); i <= int(p.to); ++i)
                for (int j = 0; j <= model.axes[1].n; ++j)
                    for (int k = 0; k <= model.axes[2].n; ++k)
                        EXPECT_TRUE(common::testing::TemperatureFits(p, T(i, j, k), 1e-6))
                            << i << " " << j << " " << k;
        std::vector<common::testing::ColourFlow> flows;
        for (int colour = 0; colour < kColourCount; ++colour) {
            const ColourRecord& r = model.colours[std::size_t(colour)];
            if (r.inUse && !IsConductiveType(r.type))
                flows.push_back({colour, r.flowIn, r.flowOut});
        }
        common::testing::ExpectFlowsInBalance(flows, 1e-6);
    }
}

TEST_F(CalcSystemTest, NumberingOfTheGridPoints)
{
    // 3 x 2 x 1 cells: material at x 0..2, a BC_SIMPL cell at x = 2, y = 0,
    // void at x = 2, y = 1. z is the single-cell axis.
    SetUnitGrid(3, 2, 1);
    Material(1, 1.0f);
    Material(2, 1.0f);
    Surface(10, 20, 7.7f);
    AddBlock(1, 0, 1, 0, 2, 0, 1);
    AddBlock(2, 1, 2, 0, 2, 0, 1);
    AddBlock(10, 2, 3, 0, 1, 0, 1);
    AddNodeBc(NODE_TEMP, 0, 0, 5, 4);   // -2: both points of its line across z
    AddNodeBc(NODE_POWER, 0, 1, 0, 0, 1); // -3: numbers nothing
    AddNodeBc(NODE_TEMP, 3, 2, 0, 6);   // -4: a point of void and boundary cells only
    AddBorderBc(BORDER_TEMP, 1, 2, 7);  // -5: the points between colours 1 and 2
    AddBorderBc(BORDER_TEMP, 2, 1, 8);  // -6: the same pair again: nothing left
    RasteriseBlocks(model, run, calcHost);
    BuildNodeNumbering(model, run, calcHost);
    EXPECT_EQ(GetNodeIndex(run, 0, 0, 0), -2);
    EXPECT_EQ(GetNodeIndex(run, 0, 0, 1), -2);
    EXPECT_EQ(GetNodeValue(model, run, -2), 4.0);
    EXPECT_GE(GetNodeIndex(run, 0, 1, 0), 0);
    EXPECT_EQ(GetNodeIndex(run, 3, 2, 0), -4);
    EXPECT_EQ(GetNodeIndex(run, 3, 2, 1), -4);
    EXPECT_EQ(GetNodeValueAt(model, run, 3, 2, 0), 6.0);
    EXPECT_EQ(GetNodeIndex(run, 3, 1, 0), -1); // void and a boundary cell
    EXPECT_EQ(GetNodeIndex(run, 3, 0, 0), -1); // only the boundary cell
    for (int j = 0; j <= 2; ++j)
        EXPECT_EQ(GetNodeIndex(run, 1, j, 1), -5);
    EXPECT_EQ(GetNodeValue(model, run, -6), 8.0);
    // Cells end at nx, points at nx + 1.
    EXPECT_EQ(GetCellColour(run.cells, 3, 0, 0), -1);
    EXPECT_EQ(GetNodeIndex(run, 3, 0, 1), -1);
    EXPECT_EQ(GetNodeIndex(run, 4, 0, 0), -1);
    EXPECT_GE(GetNodeIndex(run, 2, 0, 0), 0);
    // A model without blocks: void cells, no unknowns.
    ResetModel(model, parameters);
    SetUnitGrid(2, 2, 2);
    RasteriseBlocks(model, run, calcHost);
    BuildNodeNumbering(model, run, calcHost);
    EXPECT_EQ(run.unknowns, 0);
    EXPECT_EQ(GetCellColour(run.cells, 1, 1, 1), -1);
}

TEST_F(CalcSystemTest, RowsHoldEveryCouplingOfAPoint)
{
    // A point whose eight cells alternate solid and cavity: four one-cell
    // cavities of four BC_FREE colours meet it, each with three faces at
    // it. Its row couples six grid neighbours, twelve radiation nodes and
    // four air nodes.
    SetUnitGrid(2, 2, 2);
    Material(1, 1.0f);
    int cavity = 13;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) {
                if ((i + j + k) % 2 == 0) {
                    AddBlock(1, i, i + 1, j, j + 1, k, k + 1);
                } else {
                    SetColour(cavity, BC_FREE);
                    AddBlock(cavity++, i, i + 1, j, j + 1, k, k + 1);
                }
            }
    AddMaterialBc(MATERIAL_POWER, 1, 0, 10);
    AddNodeBc(NODE_TEMP, 0, 0, 0, 0);
    ASSERT_EQ(ViewFactors(), "");
    Eigen::MatrixXd k;
    Eigen::VectorXd b;
    AssembleDense(k, b);
    const std::int32_t centre = GetNodeIndex(run, 1, 1, 1);
    ASSERT_GE(centre, 0);
    EXPECT_EQ((k.row(centre).array() != 0).count() - 1, 6 + 12 + 4);
    // And the system solved holds every one of them.
    Tight();
    ASSERT_EQ(Calculate(), "");
    const Eigen::VectorXd x = k.ldlt().solve(b);
    for (Eigen::Index n = 0; n < x.size(); ++n)
        EXPECT_NEAR(run.temperature[std::size_t(n)], x[n], 1e-7);
}

} // namespace
} // namespace novelk::test
