// The one-dimensional wall of the example, run through the driver's own
// sequence: surface temperatures and heat flow against the series
// resistances, the solution file, and several steps of a steady model.
#include "CalcModel.h"
#include "DeterminedWalls.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/StepFilesOwner.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/store/EngineServices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <sstream>

namespace gelmar::test {
namespace {

// Lines of a text file with their CRLF ends removed.
std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class WallCalcTest : public CalcEngineTest {
  protected:
    bool ReadExample()
    {
        WriteBytes("wall.glm", ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.glm"));
        engine.model.dataFilePath = "wall.glm";
        return ReadFile(engine.model.dataFilePath, ReadMode::Open);
    }
};

TEST_F(WallCalcTest, ExampleGivesSeriesResistanceTemperaturesAndFlow)
{
    ASSERT_TRUE(ReadExample());
    ASSERT_TRUE(Run()) << LastMessage();
    // The series resistances of the stored (single-precision) values.
    const double hi = 7.7f, he = 25.0f, w = 0.05f, lambda = 0.5f;
    const double q = 20.0 / (1 / hi + 4 * w / lambda + 1 / he);
    EXPECT_NEAR(q, 35.0957, 5e-5);
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
            EXPECT_NEAR(T(1, j, k), 20 - q / hi, 1e-8);
            EXPECT_NEAR(T(5, j, k), q / he, 1e-8);
            for (int i = 2; i <= 4; ++i) { // linear through the wall
                EXPECT_NEAR(T(i, j, k), T(1, j, k) - (i - 1) * w * q / lambda, 1e-8);
            }
        }
    EXPECT_NEAR(engine.model.colours[2].resultValue1, q, 1e-4);
    EXPECT_NEAR(engine.model.colours[3].resultValue2, q, 1e-4);

    const std::vector<std::string> sol = Lines("tmp0000.sol");
    ASSERT_GE(sol.size(), 24u);
    // The record of the model the run calculated, then the results.
    EXPECT_EQ(sol[0], "M gelmar sol " + engine.run.stepFilesFingerprint + " wall.glm");
    EXPECT_EQ(sol[1], "D 3 0 0");
    EXPECT_EQ(sol[2].substr(0, 8), "R 20 20 ");
    EXPECT_EQ(sol[3], "N 15.4421148192 1 0 0");
    EXPECT_EQ(sol[19], "N 1.4038286009 5 0 0");
    EXPECT_NE(std::find(sol.begin(), sol.end(), "Q 2 35.0957 0"), sol.end());
    EXPECT_NE(std::find(sol.begin(), sol.end(), "Q 3 0 35.0957"), sol.end());
    EXPECT_NE(std::find(sol.begin(), sol.end(), "T 1 1.40383 5 0 0 15.4421 1 0 0"), sol.end());
}

TEST_F(WallCalcTest, ColourFlowIsTheHeatThroughItsSurface)
{
    // The example's wall (1 m2, inside colour 2 at 20 °C with h 7.7, outside
    // colour 3) with a BC at its inside surface: what the BCs put in leaves
    // through the two surfaces, and a surface held at 25 °C gives 5 K x 7.7
    // W/(m2 K) x 1 m2 = 38.5 W to the inside.
    struct Case {
        const char* what;
        const char* lines;
        double sources;  // W; -1: a fixed temperature takes part
        double insideOut; // W by hand; -1: none
    };
    const Case cases[] = {
        {"10 W at a node of the inside surface", "nnbc=1\nnbcd=0 1 0 0\nnbty=1\nnbte=0\nnbpo=10\n", 10, -1},
        {"5 W/m2 on the inside surface's face", "nbor=1\nbori=0\nbor1=1\nbor2=2\nbory=1\nbort=0\nborq=5\n", 5, -1},
        {"1000 W/m3 in the wall", "nmat=1\nmati=0\nmatc=1\nmaty=1\nmatt=0\nmatp=1000\n", 200, -1},
        {"25 °C on the inside surface's face", "nbor=1\nbori=0\nbor1=1\nbor2=2\nbory=0\nbort=25\nborq=0\n", -1,
         38.5},
        {"25 °C in the wall", "nmat=1\nmati=0\nmatc=1\nmaty=0\nmatt=25\nmatp=0\n", -1, 38.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEngineState(engine);
        WriteBytes("wall.glm", ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.glm") + c.lines);
        engine.model.dataFilePath = "wall.glm";
        ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
        ASSERT_TRUE(Run()) << LastMessage();
        const ColourRecord& inside = engine.model.colours[2];
        const ColourRecord& outside = engine.model.colours[3];
        const double net = double(inside.resultValue1) - inside.resultValue2 + outside.resultValue1 - outside.resultValue2;
        if (c.sources >= 0)
            EXPECT_NEAR(net + c.sources, 0, 1e-4 * c.sources);
        if (c.insideOut >= 0) {
            EXPECT_NEAR(inside.resultValue2, c.insideOut, 1e-4);
            EXPECT_EQ(inside.resultValue1, 0.0f);
        }
    }
}

TEST_F(WallCalcTest, SteadyModelGivesTheSameFileAtEveryStep)
{
    ASSERT_TRUE(ReadExample());
    engine.model.timeStep = 600;
    engine.model.calcDuration = 3000;
    ASSERT_TRUE(Run()) << LastMessage();
    const std::vector<std::string> first = Lines("tmp0000.sol");
    for (const char* name : {"tmp0001.sol", "tmp0002.sol", "tmp0003.sol", "tmp0004.sol", "tmp0005.sol"}) {
        const std::vector<std::string> later = Lines(name);
        ASSERT_EQ(later.size(), first.size()) << name;
        // The R line carries the solver's read-outs of that step; every
        // result line is the same.
        for (std::size_t n = 0; n < first.size(); ++n) {
            if (first[n][0] != 'R') {
                EXPECT_EQ(later[n], first[n]) << name << " line " << n;
            }
        }
    }
    EXPECT_EQ(engine.run.calcTime, 3000);
}

TEST_F(WallCalcTest, RunRemovesStepFilesOfAnEarlierRunAndOpeningKeepsThem)
{
    ASSERT_TRUE(ReadExample());
    WriteBytes("tmp0007.sol", "stale");
    WriteBytes("TMP0003.FLX", "stale");
    WriteBytes("tmp0005.sfx", "stale");
    WriteBytes("tmp0000.sfd", "stale");
    WriteBytes("tmp0003.txt", "kept");
    ASSERT_TRUE(Run());
    for (const char* name : {"tmp0007.sol", "TMP0003.FLX", "tmp0005.sfx", "tmp0000.sfd"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(std::filesystem::exists("tmp0003.txt"));
    EXPECT_TRUE(std::filesystem::exists("tmp0000.sol"));
    // Opening a file (the read, then the scratch files of the folder
    // removed, as the driver does) removes only the scratch files a run
    // restarts from: the step results stay for the output windows.
    WriteBytes("tmp.sol", "scratch");
    WriteBytes("tmp.flx", "scratch");
    WriteBytes("tmp.vwf", "scratch");
    ASSERT_TRUE(ReadExample());
    RemoveTempFiles(common::WorkFolder::CurrentFolder());
    for (const char* name : {"tmp.sol", "tmp.flx", "tmp.vwf"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(std::filesystem::exists("tmp0000.sol"));
}

TEST_F(WallCalcTest, SolutionFileReadsBack)
{
    ASSERT_TRUE(ReadExample());
    ASSERT_TRUE(Run());
    const std::vector<double> solved = engine.run.work.solution;
    ClearSolution(engine.run);
    engine.model.colours[2].resultValue1 = 0;
    ASSERT_TRUE(
        ReadSolutionFile(engine.model, engine.run, BuildStepFileName(engine.model, engine.run, ".sol")));
    for (std::size_t n = 0; n < solved.size(); ++n)
        EXPECT_NEAR(engine.run.work.solution[n], solved[n], 1e-9);
    EXPECT_NEAR(engine.model.colours[2].resultValue1, 35.0957, 1e-4);
    EXPECT_TRUE(engine.run.solutionValid);
}

using common::testing::Replaced;

// The example wall's text with LF line ends.
std::string ExampleWall()
{
    std::string text = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.glm");
    std::erase(text, '\r');
    return text;
}

// The example wall's heat flow by its series resistances (single-precision
// values as stored).
double WallFlow()
{
    const double hi = 7.7f, he = 25.0f, w = 0.05f, lambda = 0.5f;
    return 20.0 / (1 / hi + 4 * w / lambda + 1 / he);
}

// A run in which nothing fixes a temperature would compute its steady start
// to 0 °C: the example wall with its inside and outside of free cavity air
// (whose view factors come first), or of solar cavity air, or with a flow
// into its inside from the air of its outside, whose temperature the run
// computes itself. Calc System refuses it with the reason and writes no
// step file and no view factors, and so it does the same wall over hours,
// which marches on from that start. A node BC of a temperature, or a flow
// of outside air of known temperature, fixes one.
TEST_F(WallCalcTest, ASteadyRunInWhichNothingFixesATemperatureIsRefused)
{
    const std::string wall = ExampleWall();
    const auto of = [&](const char* type) {
        return Replaced(Replaced(wall, "type=1\nname=Inside", std::string(type) + "\nname=Inside"),
                        "type=1\nname=Outside", std::string(type) + "\nname=Outside");
    };
    const std::string air = "colr=4\ntype=1\ntemp=0\nhglo=25\n";
    const std::string flow = "vent=4 2\nveco=0.01\n";
    const struct {
        const char* what;
        std::string text;
        bool refused;
    } cases[] = {
        {"free cavity air", of("type=2"), true},
        {"solar cavity air", of("type=6"), true},
        {"a flow from the computed outside air", of("type=2") + "vent=3 2\nveco=0.01\n", true},
        {"a node BC of a temperature", of("type=6") + "nnbc=1\nnbcd=0 3 0 0\nnbty=0\nnbte=15\n", false},
        {"a flow of outside air of known temperature", of("type=2") + air + flow, false},
        {"free cavity air over hours", Replaced(of("type=2"), "calc=0\n", "calc=7200\nstep=3600\n"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEngineState(engine);
        for (const char* name : {"tmp0000.sol", "tmp0000.flx", "tmp.vwf", "wall.vwf"})
            std::filesystem::remove(name);
        WriteBytes("wall.glm", c.text);
        engine.model.dataFilePath = "wall.glm";
        ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
        host.messages.clear();
        EXPECT_EQ(Run(), !c.refused) << LastMessage();
        EXPECT_EQ(LastMessage().rfind("The model has no boundary condition", 0) == 0, c.refused) << LastMessage();
        EXPECT_EQ(std::filesystem::exists("tmp0000.sol"), !c.refused);
        if (c.refused) {
            EXPECT_FALSE(std::filesystem::exists("tmp.vwf"));
            EXPECT_FALSE(std::filesystem::exists("wall.vwf"));
        }
    }
}

// Calc System calculates a steady wall only where every part of it reaches
// a known temperature (DeterminedWalls): a wall whose surfaces all have a
// coefficient of 0 (or one a function makes 0), a part beyond a layer of
// lambda 0, a node BC on a point of no conducting cell, a cavity whose faces
// couple nothing are refused with a colour of the part named, and so is heat
// put where nothing leads it out (a flux, a power, a power density, the air
// of a ventilated cavity), for that reason; nothing is written. The rest are
// calculated, to the one temperature that reaches each part where no heat
// flows and between the two that reach it where heat flows (a face of
// lambda 0 that a surface alone reaches at the temperature of its
// surroundings), with the colours' flows in balance.
TEST_F(WallCalcTest, EveryPartOfASteadyWallMustReachAKnownTemperature)
{
    for (const DeterminedWall& c : DeterminedWalls()) {
        SCOPED_TRACE(c.what);
        ResetEngineState(engine);
        for (const char* name : {"tmp0000.sol", "tmp0000.flx", "tmp.vwf", "wall.vwf"})
            std::filesystem::remove(name);
        WriteBytes("wall.glm", c.text);
        engine.model.dataFilePath = "wall.glm";
        ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
        host.messages.clear();
        const bool ran = Run();
        if (c.refusedColour >= 0) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(common::testing::RefusalNames(LastMessage(), c.refusedColour, c.heatWithoutWayOut));
            for (const char* name : {"tmp0000.sol", "tmp.vwf", "wall.vwf"})
                EXPECT_FALSE(std::filesystem::exists(name)) << name;
            continue;
        }
        ASSERT_TRUE(ran) << LastMessage();
        for (const common::testing::PlaceTemperature& p : c.temperatures)
            for (int i = int(p.from); i <= int(p.to); ++i)
                for (int j = 0; j <= engine.model.axes[1].n; ++j)
                    for (int k = 0; k <= engine.model.axes[2].n; ++k)
                        EXPECT_TRUE(common::testing::TemperatureFits(p, T(i, j, k), 1e-6))
                            << i << " " << j << " " << k;
        std::vector<common::testing::ColourFlow> flows;
        for (int colour = 0; colour < kColourCount; ++colour) {
            const ColourRecord& r = engine.model.colours[std::size_t(colour)];
            if (r.inUse && !IsConductiveType(r.type))
                flows.push_back({colour, r.resultValue1, r.resultValue2});
        }
        common::testing::ExpectFlowsInBalance(flows, 1e-6);
    }
}

// A face of lambda 0 against the inside air (20 °C, h 7.7, 1 m2) whose two
// corners at y 0 a node BC holds at 15 °C: the two that only the surface
// reaches take the air's temperature, and the air passes the fixed ones
// what its surface passes the face, h·A·(20 - the corners' mean 17.5), as
// no other term reaches the face.
TEST_F(WallCalcTest, AirPassesTheFixedCornersOfAFaceOfLambdaZeroWhatItsSurfacePasses)
{
    const std::vector<DeterminedWall> walls = DeterminedWalls();
    const auto gap = std::find_if(walls.begin(), walls.end(), [](const DeterminedWall& w) {
        return std::string(w.what) == "a layer of lambda 0 against the inside air";
    });
    ASSERT_NE(gap, walls.end());
    WriteBytes("wall.glm", gap->text + common::testing::NodeBcLines(1));
    engine.model.dataFilePath = "wall.glm";
    ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
    ASSERT_TRUE(Run()) << LastMessage();
    for (int k = 0; k <= 1; ++k) {
        EXPECT_NEAR(T(1, 0, k), 15, 1e-9) << k;
        EXPECT_NEAR(T(1, 1, k), 20, 1e-6) << k;
    }
    const double h = 7.7f;
    EXPECT_NEAR(engine.model.colours[2].resultValue1, h * (20 - 17.5), 1e-4);
    EXPECT_NEAR(engine.model.colours[2].resultValue2, 0, 1e-6);
}

class StepOwnerTest : public WallCalcTest {
  protected:
    // Opens the file as File Open does and loads the step results of time 0
    // as the output windows do: whether they were shown, and colour 2's
    // heat in (0 when not shown).
    std::pair<bool, double> OpenAndShow(const std::string& file)
    {
        if (!ReadFile(file))
            return {false, -1};
        engine.model.colours[2].resultValue1 = 0;
        engine.run.calcTime = 0;
        BuildNodeNumbering(engine.model, engine.run, Host());
        const bool shown = LoadStepResults(engine.model, engine.run);
        return {shown, engine.model.colours[2].resultValue1};
    }
};

TEST_F(StepOwnerTest, StepResultsAreShownOnlyForTheModelTheRunCalculated)
{
    const std::string wall = ExampleWall();
    WriteBytes("b.glm", wall);
    WriteBytes("a.glm", Replaced(wall, "lamb=0.5", "lamb=5"));
    WriteBytes("copy of b.glm", wall);
    WriteBytes("viewed.glm", Replaced(wall, "grun=1\n", "grun=1\nvwpt=10 60\ntmin=-5\ntmax=40\n"));
    WriteBytes("renamed.glm", Replaced(Replaced(wall, "name=Inside", "name=Room"), "crgb=255 0 0", "crgb=9 9 9"));
    ASSERT_TRUE(ReadFile("b.glm"));
    ASSERT_TRUE(Run()) << LastMessage();
    const struct {
        const char* file;
        bool shown;
    } cases[] = {
        {"a.glm", false},        // another conductivity: another model
        {"b.glm", true},         // the model calculated
        {"copy of b.glm", true}, // the same content under another name
        {"viewed.glm", true},    // other view angles and colour-scale limits
        {"renamed.glm", true},   // another colour name and display colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto [shown, flow] = OpenAndShow(c.file);
        EXPECT_EQ(shown, c.shown);
        EXPECT_NEAR(flow, c.shown ? WallFlow() : 0.0, 1e-4);
    }
    // An edit since the fingerprint was taken: no step file is the model's.
    ASSERT_TRUE(ReadFile("b.glm"));
    engine.run.stepFilesCurrent = false;
    EXPECT_FALSE(LoadStepResults(engine.model, engine.run));
    // A step file without the record, or with the record of the builds
    // before it named the program and the kind (the fingerprint of the
    // model alone), is no model's results.
    const std::string sol = ReadBytes("tmp0000.sol");
    const std::string body = sol.substr(sol.find('\n') + 1);
    WriteBytes("tmp0000.sol", body);
    EXPECT_FALSE(OpenAndShow("b.glm").first);
    WriteBytes("tmp0000.sol", "M " + engine.run.stepFilesFingerprint + " b.glm\r\n" + body);
    EXPECT_FALSE(OpenAndShow("b.glm").first);
    WriteBytes("tmp0000.sol", sol);
    EXPECT_TRUE(OpenAndShow("b.glm").first);
}

// A step file of the model whose node lines are not the count its R line
// gives is damaged: with lines lost, or with lines more at the start that
// shift every node, or with one line more at the end, the model shows no
// results of that step.
TEST_F(StepOwnerTest, AStepFileOfOtherNodeLinesShowsNoResults)
{
    WriteBytes("b.glm", ExampleWall());
    ASSERT_TRUE(ReadFile("b.glm"));
    ASSERT_TRUE(Run()) << LastMessage();
    const std::vector<std::string> lines = Lines("tmp0000.sol");
    ASSERT_EQ(lines[2].substr(0, 8), "R 20 20 ");
    std::vector<std::string> lost = lines, shifted = lines, longer = lines;
    lost.erase(lost.begin() + 5, lost.begin() + 16);
    shifted.insert(shifted.begin() + 3, 19, "N 99.0000000000 1 0 0");
    longer.insert(longer.begin() + 23, "N 99.0000000000");
    const auto text = [](const std::vector<std::string>& l) {
        std::string t;
        for (const std::string& line : l)
            t += line + "\r\n";
        return t;
    };
    const std::string sol = ReadBytes("tmp0000.sol");
    for (const auto& [what, damaged] : {std::pair{"11 lines lost", text(lost)},
                                        std::pair{"19 lines more at the start", text(shifted)},
                                        std::pair{"a line more at the end", text(longer)}}) {
        SCOPED_TRACE(what);
        WriteBytes("tmp0000.sol", damaged);
        const auto [shown, flow] = OpenAndShow("b.glm");
        EXPECT_FALSE(shown);
        EXPECT_EQ(flow, 0.0);
        EXPECT_FALSE(engine.run.solutionValid);
    }
    WriteBytes("tmp0000.sol", sol);
    EXPECT_TRUE(OpenAndShow("b.glm").first);
}

TEST_F(StepOwnerTest, AModelSavedAfterItsRunKeepsItsStepResults)
{
    // The inside temperature comes from a function (the run writes its
    // value into the colour) and the start-up time is raised to whole steps.
    std::string text = ExampleWall();
    text = Replaced(text, "temp=20\n", "temp=15\ntmpf=T01\n");
    text = Replaced(text, "calc=0\n", "calc=0\nstep=600\nprec=1000\n");
    text += "funt=1 1\nfunr=T01\nfunp=20 0 0 0 0 0\n";
    WriteBytes("f.glm", text);
    ASSERT_TRUE(ReadFile("f.glm"));
    ASSERT_TRUE(Run()) << LastMessage();
    EXPECT_EQ(engine.model.colours[2].temperature, 20.0f);
    EXPECT_EQ(engine.model.startupDuration, 1200);
    WriteDataFile(engine.model, "saved.glm");
    for (const char* file : {"saved.glm", "f.glm"}) {
        SCOPED_TRACE(file);
        const auto [shown, flow] = OpenAndShow(file);
        EXPECT_TRUE(shown);
        EXPECT_NEAR(flow, WallFlow(), 1e-4);
    }
}

// A function file counts by what it holds, wherever it lies: a folder
// copied as it is keeps its results, whether the model names the file by
// its bare name or by its whole path; a change of the file on disk makes the
// results no model's, in the model that is open as in one opened again,
// until the file holds again what the run read.
TEST_F(StepOwnerTest, AFunctionFileCountsByWhatItHoldsWhereverItLies)
{
    namespace fs = std::filesystem;
    const std::string wall = Replaced(ExampleWall(), "temp=20\n", "temp=15\ntmpf=T01\n");
    const std::string ramp = "TIM 0 3600 2\nFTE 20 20 20\n";
    WriteBytes("ramp.fte", ramp);
    WriteBytes("bare.glm", wall + "funt=1 0\nfunr=T01\nfunn=ramp.fte\n");
    WriteBytes("whole.glm", wall + "funt=1 0\nfunr=T01\nfunn=" + fs::absolute("ramp.fte").string() + "\n");
    for (const std::string model : {"bare.glm", "whole.glm"}) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(ReadFile(model));
        ASSERT_TRUE(Run()) << LastMessage();
        fs::remove_all("copy");
        fs::create_directory("copy");
        for (const std::string& name : {std::string("ramp.fte"), model, std::string("tmp0000.sol")})
            fs::copy_file(name, "copy/" + name);
        engine.run.workFolder = common::RunFolder::Named("copy");
        const auto [copied, copiedFlow] = OpenAndShow("copy/" + model);
        EXPECT_TRUE(copied);
        EXPECT_NEAR(copiedFlow, WallFlow(), 1e-4);
        engine.run.workFolder = common::RunFolder::Current();

        ASSERT_TRUE(OpenAndShow(model).first);
        WriteBytes("ramp.fte", "TIM 0 3600 2\nFTE 30 30 30\n");
        EXPECT_FALSE(LoadStepResults(engine.model, engine.run));
        EXPECT_FALSE(OpenAndShow(model).first);
        fs::remove("ramp.fte");
        EXPECT_FALSE(OpenAndShow(model).first);
        WriteBytes("ramp.fte", ramp);
        EXPECT_TRUE(OpenAndShow(model).first);
    }
}

// A data file's name of the longest length a file system takes, 255 bytes
// (of one-byte and of two-byte characters): the record of every step file
// the run writes (the solution and, in the sun, the sunlit nodes and their
// fluxes) keeps within the 255 bytes the readers take, and the model's own
// step files read back as its results.
TEST_F(StepOwnerTest, TheStepFilesOfAModelOfTheLongestNameAreItsOwn)
{
    std::string greek;
    for (int i = 0; i < 125; ++i)
        greek += "\xce\xbb";
    std::string sunny = Replaced(ExampleWall(), "temp=0\n", "temp=0\nsolz=1\n");
    sunny = Replaced(sunny, "calc=0\n", "calc=0\nday0=172\nlati=20\nlong=0\ntimz=-12\n");
    sunny += "funt=1 1\nfunr=G01\nfunp=500 0 0 0 0 0\nfunt=2 1\nfunr=D01\nfunp=100 0 0 0 0 0\n";
    for (const std::string& name : {std::string(251, 'n') + ".glm", greek + "x.glm"}) {
        SCOPED_TRACE(name.substr(0, 4));
        ASSERT_EQ(name.size(), 255u);
        WriteBytes(name, sunny);
        ASSERT_TRUE(ReadFile(name));
        ASSERT_TRUE(Run()) << LastMessage();
        const std::string fingerprint = StepFilesFingerprintNow(engine.run);
        for (const auto& [file, kind] : {std::pair{"tmp0000.sol", "sol"}, {"tmp0000.sfd", "sfd"}, {"tmp0000.sfx", "sfx"}}) {
            SCOPED_TRACE(file);
            const std::vector<std::string> lines = Lines(file);
            ASSERT_FALSE(lines.empty());
            EXPECT_LE(lines[0].size(), 255u);
            EXPECT_EQ(lines[0].rfind(std::string("M gelmar ") + kind + " " + fingerprint + " ", 0), 0u);
            EXPECT_TRUE(IsModelsStepFile(fingerprint, file, kind));
        }
        const auto [shown, flow] = OpenAndShow(name);
        EXPECT_TRUE(shown);
        EXPECT_GT(flow, 0.0);
    }
}

// The wall with a report and an inside temperature read from a function
// file: a run that fails before it writes a step (the function file missing
// or cut short) or is stopped by Esc leaves the earlier run's step files
// and report as they were; a run that ends writes its own in their place.
TEST_F(StepOwnerTest, ARunThatEndsBeforeItsFirstStepKeepsTheEarlierStepsAndReport)
{
    std::string text = ExampleWall();
    text = Replaced(text, "temp=20\n", "temp=15\ntmpf=T01\n");
    text += "funt=1 0\nfunr=T01\nfunn=ramp.fte\nnrpt=2\nrept=0 0 1 0 8 0\nrept=1 1 2 8 12 3\n";
    WriteBytes("m.glm", text);
    const std::map<std::string, std::string> earlier = {{"tmp0000.sol", "earlier step 0\r\n"},
                                                        {"tmp0001.sol", "earlier step 1\r\n"},
                                                        {"tmp0002.sol", "earlier step 2\r\n"},
                                                        {"tmp0000.flx", "earlier fluxes 0\r\n"},
                                                        {"m.txt", "GELMAR - Report Output\r\n\r\n"
                                                                  "GELMAR data file: m.glm\r\n\r\n"
                                                                  "earlier report\r\n"}};
    const struct {
        const char* what;
        const char* function; // nullptr: no function file
        bool esc;
        const char* says;
    } cases[] = {
        {"missing function file", nullptr, false, "Failed to open file\nramp.fte"},
        {"function file cut short", "TIM 0 3600 2\nFTE 20\n", false, "Syntax error in file ramp.fte\n"},
        {"Esc", "TIM 0 3600 2\nFTE 20 20 20\n", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("ramp.fte");
        if (c.function)
            WriteBytes("ramp.fte", c.function);
        for (const auto& [name, bytes] : earlier)
            WriteBytes(name, bytes);
        host.messages.clear();
        host.escPressed = c.esc;
        ASSERT_TRUE(ReadFile("m.glm"));
        EXPECT_FALSE(Run());
        host.escPressed = false;
        if (*c.says) {
            EXPECT_EQ(LastMessage().rfind(c.says, 0), 0u) << LastMessage();
        }
        for (const auto& [name, bytes] : earlier)
            EXPECT_EQ(ReadBytes(name), bytes) << name;
    }
    // The good run: its own step file and report in place of the earlier ones.
    ASSERT_TRUE(ReadFile("m.glm"));
    ASSERT_TRUE(Run()) << LastMessage();
    for (const char* name : {"tmp0001.sol", "tmp0002.sol", "tmp0000.flx"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_EQ(ReadBytes("tmp0000.sol").rfind("M gelmar sol " + engine.run.stepFilesFingerprint + " m.glm\r\n", 0), 0u);
    const std::vector<std::string> report = Lines("m.txt");
    ASSERT_GE(report.size(), 8u);
    EXPECT_EQ(report[0], "GELMAR - Report Output");
    EXPECT_NEAR(std::stod(report.back().substr(report.back().find('\t') + 1)), WallFlow(), 1e-3);

    // A run that saves no step ends with no earlier step file either.
    for (const auto& [name, bytes] : earlier)
        WriteBytes(name, bytes);
    ASSERT_TRUE(ReadFile("m.glm"));
    engine.model.saveResults = 0;
    ASSERT_TRUE(Run()) << LastMessage();
    for (const char* name : {"tmp0000.sol", "tmp0001.sol", "tmp0002.sol", "tmp0000.flx"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

// Before a run starts, the step files it will save are held against the
// blocks left on the working folder's file system: a run whose files will not fit
// is refused (the drivers' and tests' host says why and answers No) before
// anything is written; the count alone never refuses a run.
TEST_F(StepOwnerTest, StepFilesThatWillNotFitTheDiskAreRefusedBeforeTheRun)
{
    WriteBytes("w.glm", Replaced(ExampleWall(), "calc=0\n", "calc=360000\nstep=3600\n"));
    // The size of one step's files from a run of the wall itself.
    ASSERT_TRUE(ReadFile("w.glm"));
    engine.model.calcDuration = 0;
    ASSERT_TRUE(Run()) << LastMessage();
    const std::uint64_t oneStep = std::filesystem::file_size("tmp0000.sol");
    const std::uint64_t estimate = SolutionFileBytes(engine.model, engine.run);
    EXPECT_GE(estimate, oneStep);
    EXPECT_LE(estimate, 4 * oneStep);

    // Free blocks of 4096 bytes, of which a step file of the wall takes one.
    const struct {
        std::uint64_t free;
        int frequency;
        bool runs;
        const char* says;
    } cases[] = {
        {100, 1, false, "saves 101 step results (Save Frequency 1)"}, // 101 steps
        {100, 2, true, ""},                                          // 51 steps
        {10, 10, false, "saves 11 step results (Save Frequency 10)"}, // 11 steps
        {1000000, 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        SCOPED_TRACE(c.frequency);
        // One earlier step file, which gives its block back.
        RemoveStepFiles(common::RunFolder::Current());
        WriteBytes("tmp0000.sol", "earlier step\r\n");
        ASSERT_TRUE(ReadFile("w.glm"));
        engine.model.saveFrequency = c.frequency;
        host.messages.clear();
        engine.run.diskRoom = [&c](const std::string&) {
            return std::optional<platform::DiskRoom>({c.free, 4096, std::nullopt});
        };
        EXPECT_EQ(Run(), c.runs) << LastMessage();
        if (c.runs) {
            EXPECT_NE(ReadBytes("tmp0000.sol"), "earlier step\r\n");
        } else {
            EXPECT_EQ(ReadBytes("tmp0000.sol"), "earlier step\r\n");
            EXPECT_NE(LastMessage().find(c.says), std::string::npos) << LastMessage();
            EXPECT_NE(LastMessage().find("free"), std::string::npos) << LastMessage();
            EXPECT_NE(LastMessage().find("not started"), std::string::npos) << LastMessage();
        }
    }
}

} // namespace
} // namespace gelmar::test
