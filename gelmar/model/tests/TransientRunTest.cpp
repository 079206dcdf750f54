// The time loop: start-up steps, save frequency, cycles per step, the
// uniform start, Esc, and a conductivity that depends on temperature.
#include "gelmar/model/calc/TransientRun.h"

#include "CalcModel.h"
#include "common/core/ErrorCode.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/store/Errors.h"

#include <cmath>

namespace gelmar::test {
namespace {

// Records what the time loop reports through the host and can inject Esc or an error: ShowTimeStep
// appends each step's time with a cycle count of 0, which ShowCycle then overwrites, so cycles
// ends up holding the last cycle reported in each step.
class StepHost : public NullEngineHost {
  public:
    void ShowTimeStep(long long time, long long, long long) override
    {
        times.push_back(time);
        cycles.push_back(0);
        // With failAfter = 2, the first two calls pass and the third throws (3 > 2), so the error
        // strikes inside the third step.
        if (failAfter >= 0 && static_cast<long>(times.size()) > failAfter)
            throw EngineError::Memory();
    }
    void ShowCycle(int cycle) override { cycles.back() = cycle; }
    void ShowSolverProgress(const SolverReadouts&) override { ++solverRows; }
    // With escAfter = 3, this answers false until four steps have begun. It then keeps answering
    // true.
    bool EscPressed() override { return escAfter >= 0 && static_cast<long>(times.size()) > escAfter; }

    std::vector<long long> times;
    std::vector<int> cycles; // cycles of each step
    long solverRows = 0;
    long escAfter = -1;  // Esc once this many steps have begun
    long failAfter = -1; // an error in the step after this many steps
};

// Each test builds a small model and runs it through this host, so the timing, cycle and message
// checks read from steps.
class TransientRunTest : public CalcEngineTest {
  protected:
    void SetUp() override
    {
        CalcEngineTest::SetUp();
        // The base fixture's set-up runs first, and only then is steps installed as the host.
        UseHost(steps);
    }
    // A wall between two surfaces.
    void Wall(float inside, float outside)
    {
        // Four intervals of 0.1 in x: surface colour 2 fills the first, material 1 the middle
        // three, and surface colour 3 the last.
        SetGrid(Uniform(4, 0.1f), Uniform(1, 1), Uniform(1, 1));
        ColourRecord& m = Colour(1, MATERIAL, 0.5f);
        m.density = 1000;
        m.heatCapacity = 1000;
        Surface(2, inside, 8);
        Surface(3, outside, 25);
        Block(2, 0, 1, 0, 1, 0, 1);
        Block(1, 1, 3, 0, 1, 0, 1);
        Block(3, 3, 4, 0, 1, 0, 1);
    }
    FunctionRecord& Function(const char* name, int shape)
    {
        return AppendFunction(engine.model, name, shape);
    }
    StepHost steps;
};

TEST_F(TransientRunTest, StartUpStepsComeFirstAndWriteNothing)
{
    Wall(20, 0);
    engine.model.startupDuration = 5000; // raised to 7200
    engine.model.calcDuration = 3600;
    engine.model.saveResults = 1;
    ASSERT_TRUE(Run());
    // With steps of 3600 s, the start-up steps run at negative times and end at 0. Only steps from
    // time 0 on write files, so tmp0000 is saved at 0 and tmp0001 at 3600.
    EXPECT_EQ(steps.times, (std::vector<long long>{-7200, -3600, 0, 3600}));
    EXPECT_EQ(engine.model.startupDuration, 7200);
    EXPECT_TRUE(std::filesystem::exists("tmp0000.sol"));
    EXPECT_TRUE(std::filesystem::exists("tmp0001.sol"));
    EXPECT_FALSE(std::filesystem::exists("tmp0002.sol"));
    EXPECT_EQ(engine.run.calcTime, 3600);
}

TEST_F(TransientRunTest, SaveFrequencyWritesEveryNthStepFromTimeZero)
{
    Wall(20, 0);
    engine.model.calcDuration = 4 * 3600;
    engine.model.saveResults = 1;
    // Four hours at 3600 s give five steps (0 to 14400). Every second one is saved: 0, 7200 and
    // 14400, which become tmp0000 to tmp0002.
    engine.model.saveFrequency = 2;
    ASSERT_TRUE(Run());
    EXPECT_EQ(steps.times.size(), 5u);
    for (const char* name : {"tmp0000.sol", "tmp0001.sol", "tmp0002.sol"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_FALSE(std::filesystem::exists("tmp0003.sol"));
    EXPECT_FALSE(std::filesystem::exists("tmp0000.flx")); // nothing radiates
}

TEST_F(TransientRunTest, LinearModelSolvesEveryStepInOneCycle)
{
    Wall(20, 0);
    engine.model.calcDuration = 3 * 3600;
    // Seven cycles are allowed, but a model whose properties do not depend on temperature settles
    // in the first one.
    engine.model.cycles = 7;
    ASSERT_TRUE(Run());
    EXPECT_EQ(steps.cycles, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(TransientRunTest, UniformBoundariesNeedNoSolveUntilOneMoves)
{
    Wall(20, 20);
    ColourRecord& outside = engine.model.colours[3];
    outside.temperatureFunc = FunctionName("T01");
    // Parameter 2 is in minutes, so the step comes at 7200 s. Steps at 0 and 3600 still see both
    // sides at 20 °C.
    FunctionRecord& f = Function("T01", 2); // 20 °C, 25 °C from minute 120 on
    f.params[0] = 20;
    f.params[1] = 25;
    f.params[2] = 120;
    f.params[3] = 0;
    engine.model.calcDuration = 4 * 3600;
    engine.model.saveResults = 1;
    ASSERT_TRUE(Run());
    auto temperatures = [](const char* file) { return ReadBytes(file); };
    // Steps 0 and 1 kept everything at 20 °C without a solve.
    EXPECT_NE(temperatures("tmp0001.sol").find("N 20.0000000000 1 0 0"), std::string::npos);
    EXPECT_EQ(temperatures("tmp0000.sol"), temperatures("tmp0001.sol"));
    // From step 2 the outside is at 25 °C, so the uniform 20 °C line is gone and the solver has
    // run.
    EXPECT_EQ(temperatures("tmp0002.sol").find("N 20.0000000000 1 0 0"), std::string::npos);
    EXPECT_GT(steps.solverRows, 0);
    EXPECT_GT(engine.model.colours[1].resultMax, 20.0f);
}

// A run whose steps end their solve at the iteration limit short of the
// stopping criteria says so once, at its end, with the count of such steps;
// with room to converge, or with no solve needed (uniform boundaries), it
// says nothing.
TEST_F(TransientRunTest, StepsEndingAtTheIterationLimitAreSaidAtTheEnd)
{
    struct Case {
        float outside;
        int iterations;
        int unmet;
    };
    // Over two hours the steps run at 0, 3600 and 7200. With one iteration and a real gradient,
    // all three stop short; with 500 iterations none do; with both sides at 20 °C nothing is
    // solved.
    for (Case c : {Case{0, 1, 3}, Case{0, 500, 0}, Case{20, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.outside << " " << c.iterations);
        Wall(20, c.outside);
        engine.model.calcDuration = 2 * 3600;
        engine.model.iterations = c.iterations;
        // The fixture is reused across cases, so messages from an earlier case are cleared first.
        steps.messages.clear();
        ASSERT_TRUE(Run());
        EXPECT_EQ(engine.run.unmet.steps, c.unmet);
        if (c.unmet == 0) {
            EXPECT_TRUE(steps.messages.empty());
            EXPECT_EQ(UnmetCriteriaMessage(engine.model, engine.run), "");
            continue;
        }
        ASSERT_EQ(steps.messages.size(), 1u);
        EXPECT_EQ(
            steps.messages[0].rfind("Stopping criteria not met within 1 iterations in 3 time step(s),\nthe "
                                    "first at 0 s:\nmax dT ",
                                    0),
            0u)
            << steps.messages[0];
        // One iteration comes before the first heat balance of a solve.
        EXPECT_NE(steps.messages[0].find("obj. div. 200 %, node div. 200 % (criteria "), std::string::npos)
            << steps.messages[0];
    }
}

TEST_F(TransientRunTest, EscEndsTheRunWithoutAMessage)
{
    Wall(20, 0);
    engine.model.calcDuration = 10 * 3600;
    steps.escAfter = 3;
    // Esc gives Aborted rather than Failed and leaves no error code.
    EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), CalcResult::Aborted);
    EXPECT_TRUE(steps.messages.empty());
    EXPECT_EQ(common::ErrorCode(), 0);
    // The interrupted step was the fourth (t = 10800): one step back.
    EXPECT_EQ(engine.run.calcTime, 7200);
}

TEST_F(TransientRunTest, NeverSavedModelIsNotCalculated)
{
    Wall(20, 0);
    engine.model.dataFilePath.clear();
    // A model with no data file path stops before any time step is shown.
    EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), CalcResult::NotStarted);
    EXPECT_TRUE(steps.times.empty());
}

TEST_F(TransientRunTest, MinimumGridAsksBeforeCalculating)
{
    SetGrid(Uniform(2, 1), Uniform(1, 1), Uniform(1, 1));
    Colour(1, MATERIAL);
    Surface(2, 20, 8);
    Block(1, 0, 1, 0, 1, 0, 1);
    Block(2, 1, 2, 0, 1, 0, 1);
    EXPECT_TRUE(IsMinimumGrid(engine.model));
    // The null host answers Yes.
    EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), CalcResult::Done);
    ASSERT_FALSE(steps.messages.empty());
    EXPECT_EQ(steps.messages.front(),
              "Current grid is minimum grid.\nConsider grid refinement.\n\nContinue calculation ?");
}

TEST_F(TransientRunTest, ConductivityOfTemperatureFollowsItsKirchhoffTransform)
{
    // lambda(T) = 1 + 0.02 T between surfaces held at 0 °C and 40 °C:
    // theta = T + 0.01 T^2 is linear through the wall.
    WriteBytes("lambda.fla", "0 1\r\n40 1.8\r\n");
    const int n = 10;
    std::vector<float> wx(n + 2, 0.01f);
    SetGrid(wx, Uniform(1, 1), Uniform(1, 1));
    ColourRecord& wall = Colour(1, MATERIAL);
    wall.lambdaFunc = FunctionName("L01");
    Function("L01", 0).filePath = "lambda.fla";
    Colour(2, MATERIAL);
    Colour(3, MATERIAL);
    Block(2, 0, 1, 0, 1, 0, 1);
    Block(1, 1, n + 1, 0, 1, 0, 1);
    Block(3, n + 1, n + 2, 0, 1, 0, 1);
    // Colours 2 and 3 fill the end intervals at fixed temperatures, so points 1 and n+1 are held
    // at 0 °C and 40 °C.
    FixedMaterial(2, 0);
    FixedMaterial(3, 40);
    // A conductivity that changes with temperature needs several cycles per step, so the first
    // step must report more than one.
    engine.model.cycles = 60;
    ASSERT_TRUE(Run()) << (steps.messages.empty() ? "" : steps.messages.back());
    EXPECT_GT(steps.cycles[0], 1);
    const double thetaEnd = 40 + 0.01 * 40 * 40;
    for (int i = 1; i <= n + 1; ++i) {
        const double theta = thetaEnd * (i - 1) / n;
        const double exact = (-1 + std::sqrt(1 + 0.04 * theta)) / 0.02;
        EXPECT_NEAR(T(i, 0, 0), exact, 1e-5) << "point " << i;
    }
}

TEST_F(TransientRunTest, FunctionFileErrorsNameTheFile)
{
    Wall(20, 0);
    engine.model.colours[1].lambdaFunc = FunctionName("L01");
    Function("L01", 0).filePath = "lambda.fla";
    std::filesystem::remove("lambda.fla"); // left by an earlier run of this test
    EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), CalcResult::Failed);
    // When the file cannot be opened, the failure message names the file.
    EXPECT_EQ(steps.messages.back(), "Failed to open file\nlambda.fla");
    WriteBytes("lambda.fla", "0 1\r\n-5 2\r\n");
    EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), CalcResult::Failed);
    // When the file opens but its content is rejected, the message gives the file name and the
    // line number.
    EXPECT_EQ(steps.messages.back(), "Syntax error in file lambda.fla\nLine 2");
    // A failed run still leaves the error code at 0.
    EXPECT_EQ(common::ErrorCode(), 0);
}

TEST_F(TransientRunTest, RunAfterOneStoppedInAStepMatchesAFreshRun)
{
    // A conductivity from a file, so that the run also holds file data.
    WriteBytes("lambda.fla", "0 1\r\n40 1.8\r\n");
    Wall(20, 0);
    engine.model.colours[1].lambdaFunc = FunctionName("L01");
    Function("L01", 0).filePath = "lambda.fla";
    engine.model.calcDuration = 4 * 3600;
    engine.model.saveResults = 1;
    ASSERT_TRUE(Run());
    // The fresh run's last file, at 14400 s, is the reference that each rerun after a stop must
    // match byte for byte.
    const std::string fresh = ReadBytes("tmp0004.sol");

    struct Case {
        const char* name;
        long escAfter, failAfter;
        CalcResult result;
    };
    // Both cases stop during the third step (t = 7200): one with an error thrown from
    // ShowTimeStep, the other with Esc.
    for (const Case& c :
         {Case{"error", -1, 2, CalcResult::Failed}, Case{"Esc", 2, -1, CalcResult::Aborted}}) {
        SCOPED_TRACE(c.name);
        steps.times.clear();
        steps.cycles.clear();
        steps.escAfter = c.escAfter;
        steps.failAfter = c.failAfter;
        EXPECT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, Host()), c.result);
        EXPECT_EQ(common::ErrorCode(), 0);
        // The third step (t = 7200) was stopped: the last one completed stays.
        EXPECT_EQ(engine.run.calcTime, 3600);
        // A stopped run must leave no solver matrix, property tables or file data behind.
        // Otherwise the rerun below could start from that state instead of matching a fresh run.
        EXPECT_FALSE(engine.run.work.matrix);
        EXPECT_TRUE(engine.run.functions.propertyTables.empty());
        EXPECT_TRUE(engine.run.functions.files.empty());

        // Both triggers are cleared so the rerun goes to the end.
        steps.escAfter = steps.failAfter = -1;
        ASSERT_TRUE(Run());
        EXPECT_EQ(engine.run.calcTime, 4 * 3600);
        EXPECT_EQ(ReadBytes("tmp0004.sol"), fresh);
    }
}
} // namespace
} // namespace gelmar::test
