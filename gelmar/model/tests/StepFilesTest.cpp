// Step file names, the solution-file reader's checks and bounds, and the
// heat-flow file reader.
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/StepFilesOwner.h"
#include "gelmar/model/files/ModelFingerprint.h"

#include "CalcModel.h"
#include "gelmar/model/Engine.h"

namespace gelmar::test {
namespace {

// Fixture whose solved small wall has exactly 10 grid nodes. The R line of Header and every
// solution-vector size check below rely on that count.
class StepFilesTest : public CalcEngineTest {
  protected:
    // The small wall solved.
    void SolvedModel()
    {
        SmallWall();
        ASSERT_TRUE(Run());
        // A different node count would make every case in SolutionReaderRefusesBadRecords fail on
        // the R line alone, whatever else the case contains.
        ASSERT_EQ(engine.run.work.gridNodeCount, 10);
    }
    // The fields are read from the cases below. The D line starts with the block count (2). The R
    // line gives the grid-node count (10, twice), the largest change (0) and the object divergence
    // (0.5), so changing any of them is one of the refused cases.
    static std::string Header() { return "D 2 1 0\nR 10 10 0 0.5 1\n"; }
};

// The number is calcTime / (timeStep * saveFrequency), padded to four digits and wider when
// needed. For example, 7200 / (3600 * 2) gives tmp0001, and 36000000 / 3600 gives 10000, which
// takes five digits.
TEST_F(StepFilesTest, NamesCountSavedSteps)
{
    struct Case {
        int time, step, frequency;
        const char* name;
    } cases[] = {{0, 3600, 1, "tmp0000.sol"},
                 {0, 3600, 3, "tmp0000.sol"},
                 {7200, 3600, 1, "tmp0002.sol"},
                 {7200, 3600, 2, "tmp0001.sol"},
                 {36000000, 3600, 1, "tmp10000.sol"}};
    for (const Case& c : cases) {
        engine.run.calcTime = c.time;
        engine.model.timeStep = c.step;
        engine.model.saveFrequency = c.frequency;
        EXPECT_EQ(BuildStepFileName(engine.model, engine.run, ".sol"), c.name);
    }
}

TEST_F(StepFilesTest, SolutionReaderRefusesBadRecords)
{
    SolvedModel();
    // Ten lines of "N 1.5\n" (6 characters each), one per grid node. Each case below slices or
    // repeats this to change the node-line count.
    const std::string n10 = [] {
        std::string s;
        for (int n = 0; n < 10; ++n)
            s += "N 1.5\n";
        return s;
    }();
    struct Case {
        const char* name;
        std::string text;
        bool good;
    } cases[] = {
        {"good", Header() + n10 + "T 1 1 0 0 0 2 1 0 0\nQ 2 1 0\nB 0 20\n", true},
        // Node lines other than the R line's count: a damaged file.
        {"more N lines than rows", Header() + n10 + n10, false},
        {"fewer N lines than rows", Header() + n10.substr(6) + "T 1 1 0 0 0 2 1 0 0\n", false},
        {"N line before the R line", "D 2 1 0\nN 1.5\n" + Header() + n10, false},
        {"other block count", "D 3 1 0\nR 10 10 0 0.5 1\n", false},
        {"other grid-node count", "D 2 1 0\nR 11 11 0 0.5 1\n", false},
        {"object divergence 250", "D 2 1 0\nR 10 10 0 250 1\n", false},
        {"negative largest change", "D 2 1 0\nR 10 10 -1 0 1\n", false},
        {"colour 256", Header() + n10 + "T 256 1 0 0 0 2 1 0 0\n", false},
        {"negative heat", Header() + n10 + "Q 2 -1 0\n", false},
        {"node BC beyond the list", Header() + n10 + "B 1 20\n", false},
        {"border-face BC beyond the list", Header() + n10 + "F 0 20\n", false},
        {"letters in N", Header() + "N abc\n", false},
        {"long line", Header() + "N 1" + std::string(300, '0') + "\n", false},
    };
    // "fewer N lines" drops the first 6 characters, leaving nine lines. For every case, the reader
    // must leave a 10-entry solution: all 1.5 when accepted, all zero when refused, with
    // solutionValid matching the return value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so a refused case cannot be passed by leftovers
        // from the good one.
        WriteBytes("case.sol", c.text);
        EXPECT_EQ(ReadSolutionFile(engine.model, engine.run, "case.sol"), c.good);
        EXPECT_EQ(engine.run.solutionValid, c.good);
        EXPECT_EQ(engine.run.work.solution.size(), 10u);
        for (double v : engine.run.work.solution)
            EXPECT_EQ(v, c.good ? 1.5 : 0.0);
    }
}

TEST_F(StepFilesTest, MissingSolutionFileClearsTheFlags)
{
    SolvedModel();
    EXPECT_FALSE(ReadSolutionFile(engine.model, engine.run, "absent.sol"));
    EXPECT_FALSE(engine.run.solutionValid);
    // A missing file also resets the solver's object divergence to 200, not only the validity
    // flag.
    EXPECT_EQ(engine.run.solver.objectDivergence, 200.0f);
}

// Each flux line holds i, j, k, direction and flow. The reader skips lines that do not parse,
// accepts CRLF endings and sorts by i, then j, then direction.
TEST_F(StepFilesTest, FluxReaderKeepsGoodLinesSorted)
{
    engine.run.calcTime = 0;
    // Tracing the five lines: the unparsable one is dropped, and (1,2,9,0,1e3) sorts first on j =
    // 2. The two lines with i = 1, j = 3 follow in direction order, 2 then 4. (2,0,0,1,5.5) comes
    // last.
    WriteBytes("tmp0000.flx", "2 0 0 1 5.5\r\n1 3 0 4 -2\r\nnot a line\r\n1 3 0 2 7\r\n1 2 9 0 1e3\r\n");
    ReadFluxFile(engine.model, engine.run);
    EXPECT_TRUE(engine.run.fluxesValid);
    ASSERT_EQ(engine.run.work.heatFlows.size(), 4u);
    EXPECT_EQ(engine.run.work.heatFlows[0].j, 2);
    EXPECT_EQ(engine.run.work.heatFlows[0].flow, 1000.0f);
    EXPECT_EQ(engine.run.work.heatFlows[1].direction, 2);
    EXPECT_EQ(engine.run.work.heatFlows[2].direction, 4);
    EXPECT_EQ(engine.run.work.heatFlows[3].i, 2);
}

TEST_F(StepFilesTest, TheFluxTableIsReadOnceAndOnlyWithRadiatingColours)
{
    engine.run.calcTime = 0;
    // The record of the model whose run wrote the file.
    Colour(3, BC_FREE);
    BindStepFilesToModel(engine.model, engine.run);
    // The file must open with the record line of the model bound to the step files. Writing it
    // after the bind makes the body lines acceptable to EnsureFluxTable.
    const std::string record = StepFileRecordLine(engine.model, engine.run, "flx") + "\r\n";
    // With its only BC_FREE colour unused, the model has no radiating colour, so the table is not
    // read.
    engine.model.colours[3].inUse = 0;
    WriteBytes("tmp0000.flx", record + "1 0 0 0 5.5\r\n");
    engine.run.fluxesValid = false;
    // Stale entries from an earlier step must still be cleared when the read is skipped.
    engine.run.work.heatFlows.assign(3, HeatFlowRecord{}); // from an earlier step
    EnsureFluxTable(engine.model, engine.run);
    EXPECT_TRUE(engine.run.fluxesValid);
    EXPECT_TRUE(engine.run.work.heatFlows.empty()); // no radiating colour: not read
    engine.model.colours[3].inUse = 1;
    engine.run.fluxesValid = false;
    // With the radiating colour back in use and the valid flag lowered, the one body line is
    // loaded.
    EnsureFluxTable(engine.model, engine.run);
    ASSERT_EQ(engine.run.work.heatFlows.size(), 1u);
    // Loaded: a changed file is not read again until the results change.
    WriteBytes("tmp0000.flx", record + "1 0 0 0 5.5\r\n2 0 0 0 1\r\n");
    // fluxesValid is still set from the previous call, so the extra line in the rewritten file is
    // not picked up.
    EnsureFluxTable(engine.model, engine.run);
    EXPECT_EQ(engine.run.work.heatFlows.size(), 1u);
}

TEST_F(StepFilesTest, UnwritableStepFileIsAnOpenError)
{
    SolvedModel();
    // A directory named like the step file makes the open fail. The run then reports Failed with
    // the reason in the message.
    std::filesystem::create_directories("tmp0000.sol");
    engine.model.saveResults = 1;
    EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), CalcResult::Failed);
    // The message names why, as a Save's refusal does.
    EXPECT_EQ(LastMessage(), "Failed to open file\ntmp0000.sol\nA folder has its name.");
}

} // namespace
} // namespace gelmar::test
