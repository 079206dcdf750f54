// parven-calc on the examples as a user runs it: the input file is never
// written (the surface rules' values stay in the run), a Novelk data file
// is imported as File Open imports it, two calculations in a
// row of the cavity agree within 0.01 K, a calculation stopped by its
// iteration or cycle limit says so and exits 3 with its results written, a
// block whose corners enclose no volume is named on standard error, and so
// are the steps of a run, and a run whose output no one reads goes on; a
// colour mesh or a grid whose calculation would not fit in memory is refused
// before it is built.
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ProgramRun;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

class DriverRunTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

    // examples/<name> copied into the scratch folder; its bytes.
    static std::string CopyExample(const std::string& name)
    {
        fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / name, name, fs::copy_options::overwrite_existing);
        return ReadBytes(name);
    }
    static ProgramRun Calc(const std::vector<std::string>& args)
    {
        return common::testing::RunProgram(PARVEN_CALC_EXE, args);
    }
    // The example with the setting lines put after its title line.
    static void WriteWithSettings(const std::string& example, const std::string& name,
                                  const std::string& lines)
    {
        std::string text = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + example);
        const std::size_t title = text.find("titl=");
        text.insert(text.find('\n', title) + 1, lines);
        WriteBytes(name, text);
    }
    fs::path m_home;
};

// The node temperatures of "tmp.sol" (its "N" lines).
std::vector<double> DriverSolutionTemperatures(const std::string& path)
{
    std::istringstream in(ReadBytes(path));
    std::vector<double> t;
    std::string tag;
    double value = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        if (row >> tag >> value && tag == "N")
            t.push_back(value);
    }
    return t;
}

double LargestNodeDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double d = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

TEST_F(DriverRunTest, TheInputFileIsNeverWritten)
{
    CopyExample("prism.stl");
    for (const char* example : {"wall.pvn", "shapes.pvn", "cavity.pvn", "prism.pvn"}) {
        SCOPED_TRACE(example);
        const std::string before = CopyExample(example);
        const ProgramRun run = Calc({example});
        EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
        EXPECT_EQ(ReadBytes(example), before);
        EXPECT_EQ(run.out.find(example), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Written: tmp.sol"), std::string::npos);
    }
    // Only --save writes a model, and never over the input.
    const std::string before = ReadBytes("cavity.pvn");
    EXPECT_EQ(Calc({"--save", "copy.pvn", "cavity.pvn"}).status, common::kExitSuccess);
    EXPECT_EQ(ReadBytes("cavity.pvn"), before);
    EXPECT_TRUE(fs::exists("copy.pvn"));
}

// A Novelk data file is imported as File Open imports it, and calculated:
// the layered wall's flow is what its U value gives (the example's own
// sum of resistances: U = 0.29625 W/(m².K), 1 m², 20 K between the airs).
TEST_F(DriverRunTest, ANovelkDataFileIsReadAsFileOpenReadsIt)
{
    const std::string before = CopyExample("wall.nvk");
    const ProgramRun run = Calc({"wall.nvk"});
    ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
    EXPECT_EQ(ReadBytes("wall.nvk"), before);
    std::istringstream solution(ReadBytes("tmp.sol"));
    double inside = -1;
    for (std::string line; std::getline(solution, line);)
        if (line.rfind("Q 10 ", 0) == 0)
            inside = std::stod(line.substr(5));
    const double u = 1 / (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9 + 0.1 / 0.035 + 0.1 / 0.9 + 1 / 25.0);
    EXPECT_NEAR(inside, u * 20, 0.001 * u * 20);
}

// The second run reads the same file, starts from the first run's
// "tmp.sol" and gives the surface rules their values again from it.
TEST_F(DriverRunTest, TwoCalculationsInARowOfTheCavityAgreeWithinAHundredthOfAKelvin)
{
    CopyExample("cavity.pvn");
    ASSERT_EQ(Calc({"cavity.pvn"}).status, common::kExitSuccess);
    const std::vector<double> first = DriverSolutionTemperatures("tmp.sol");
    ASSERT_EQ(Calc({"cavity.pvn"}).status, common::kExitSuccess);
    const std::vector<double> second = DriverSolutionTemperatures("tmp.sol");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_LE(LargestNodeDifference(first, second), 0.01);
}

TEST_F(DriverRunTest, ACalculationStoppedByItsLimitSaysSoAndExitsThree)
{
    struct Case {
        const char* example;
        const char* settings;
        const char* says;
    };
    const Case cases[] = {
        {"wall.pvn", "iter=2\r\n", "its solve ended after 2 iterations (limit 2)"},
        {"cavity.pvn", "cycl=2\r\nmxdc=1e-09\r\n", "stopped at its limit of 2 iteration cycles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        fs::remove("tmp.sol");
        WriteWithSettings(c.example, "limited.pvn", c.settings);
        const ProgramRun run = Calc({"limited.pvn"});
        EXPECT_EQ(run.status, common::kExitNotConverged);
        EXPECT_NE(run.err.find("The calculation did not converge"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Its results are written all the same.
        EXPECT_TRUE(fs::exists("tmp.sol"));
    }
    // The examples as they are meet their criteria.
    CopyExample("wall.pvn");
    const ProgramRun run = Calc({"wall.pvn"});
    EXPECT_EQ(run.status, common::kExitSuccess);
    EXPECT_EQ(run.err.find("converge"), std::string::npos) << run.err;
}

// The insulation of the wall drawn with no thickness: its corners enclose no
// volume, and the driver names it (the Blocks table's row 3) before it
// calculates; the void it leaves cuts the wall in two, each part at the
// temperature of the only air it meets, which the solve meets exactly.
TEST_F(DriverRunTest, ABlockWithoutVolumeIsNamed)
{
    std::string wall = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.pvn");
    const std::string face = "bpnt=7 22 100 100";
    ASSERT_NE(wall.find(face), std::string::npos);
    wall.replace(wall.find(face), face.size(), "bpnt=7 10 100 100");
    WriteBytes("flat.pvn", wall);
    const ProgramRun run = Calc({"flat.pvn"});
    EXPECT_NE(run.err.find("Block 3 encloses no volume"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("holds no cell"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
    for (double t : DriverSolutionTemperatures("tmp.sol"))
        EXPECT_TRUE(std::abs(t) < 1e-6 || std::abs(t - 20) < 1e-6) << t;
    // The example as it is names none.
    CopyExample("wall.pvn");
    const std::string err = Calc({"wall.pvn"}).err;
    EXPECT_EQ(err.find("holds no cell"), std::string::npos);
    EXPECT_EQ(err.find("no volume"), std::string::npos);
}

// The steps of a run are said on standard error as they start.
TEST_F(DriverRunTest, TheStepsOfARunAreSaid)
{
    CopyExample("wall.pvn");
    const ProgramRun run = Calc({"wall.pvn"});
    ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
    std::size_t at = 0;
    for (const char* step : {"Triangulate blocks...", "Triangle intersections...", "Fill grid...", "Fit grid...",
                             "Fit grid... 20 nodes", "Calculation: 20 nodes", "Cycle 1"}) {
        at = run.err.find(step, at);
        EXPECT_NE(at, std::string::npos) << step << " in\n" << run.err;
    }
}

// `parven-calc wall.pvn 2>&1 | head -1`, and the same with no reader at all:
// the steps said after the reader is gone fail to be written, and the run
// goes on to its end with its results, never ended by the signal with the
// earlier results set aside and hidden.
TEST_F(DriverRunTest, ARunWhoseOutputReaderIsGoneGoesOn)
{
    CopyExample("wall.pvn");
    for (const bool readsFirstLine : {true, false}) {
        SCOPED_TRACE(readsFirstLine ? "head -1" : "no reader");
        WriteBytes("tmp.sol", "earlier\n");
        int output[2];
        ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
        if (!readsFirstLine)
            ::close(output[0]);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&files, output[1], STDERR_FILENO);
        std::string exe = PARVEN_CALC_EXE, model = "wall.pvn";
        char* argv[] = {exe.data(), model.data(), nullptr};
        pid_t run = 0;
        ASSERT_EQ(::posix_spawn(&run, argv[0], &files, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&files);
        ::close(output[1]);
        if (readsFirstLine) {
            std::string line;
            for (char c = 0; ::read(output[0], &c, 1) == 1 && c != '\n';)
                line += c;
            EXPECT_EQ(line, "Triangulate blocks...");
            ::close(output[0]);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == common::kExitSuccess) << "status " << status;
        EXPECT_NE(ReadBytes("tmp.sol"), "earlier\n");
        EXPECT_NE(ReadBytes("tmp.sol"), "");
        for (const fs::directory_entry& e : fs::directory_iterator("."))
            EXPECT_NE(e.path().filename().string().rfind(".parven-calc-", 0), 0u) << e.path();
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define PARVEN_CALC_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARVEN_CALC_SANITIZED 1
#endif
#endif

// Under an address-space limit of 250 MB: a colour mesh of 0.5 mm on the
// wall's concrete (about 5 GB on its way through the fill) is refused at
// once with "Not enough memory", before the mesh is built; a grid of 1 mm
// across the wall (a million nodes, whose calculation would take about
// 250 MB) is filled and fitted, and its calculation refused before the
// equations are set up. Neither writes a result; the example as it is
// calculates under the same limit.
TEST_F(DriverRunTest, MeshesThatWouldNotFitAreRefusedBeforeTheyAreBuilt)
{
#ifdef PARVEN_CALC_SANITIZED
    GTEST_SKIP() << "the sanitizers' shadow memory does not run under an address-space limit";
#else
    const auto limited = [](const std::string& model) {
        return common::testing::RunProgram(
            "/bin/sh",
            {"-c", "ulimit -v 250000 && SUITE_THREADS=2 exec \"$0\" \"$@\"", PARVEN_CALC_EXE, model},
            std::chrono::seconds(30));
    };
    std::string grid = "x0gr=-5\r\nnxwi=485\r\n";
    for (int i = 0; i < 485; ++i)
        grid += "xwid=0.1\r\n";
    for (const char* axis : {"y", "z"}) {
        grid += std::string("n") + axis + "wi=50\r\n";
        for (int i = 0; i < 50; ++i)
            grid += std::string(axis) + "wid=2\r\n";
    }
    WriteWithSettings("wall.pvn", "fine.pvn", "colr=1\r\ncsiz=0.05\r\n");
    WriteWithSettings("wall.pvn", "dense.pvn", grid);
    struct Case {
        const char* model;
        const char* before; // the last step said before the refusal
        const char* never;  // the step it does not reach
    };
    for (const Case c : {Case{"fine.pvn", "Triangulate blocks...", "Triangle intersections..."},
                         Case{"dense.pvn", "Fit grid... 1003986 nodes", "Calculation:"}}) {
        SCOPED_TRACE(c.model);
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = limited(c.model);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(run.status, common::kExitFailure) << run.err;
        const std::size_t refused = run.err.find("Not enough memory");
        EXPECT_NE(refused, std::string::npos) << run.err;
        EXPECT_LT(run.err.find(c.before), refused) << run.err;
        EXPECT_EQ(run.err.find(c.never), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists("tmp.sol"));
    }
    CopyExample("wall.pvn");
    const ProgramRun run = limited("wall.pvn");
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
    EXPECT_TRUE(fs::exists("tmp.sol"));
#endif
}

// The prism stands between the inside air (20 °C) above its slab and the
// outside air (0 °C) below: its concrete lies between them and the heat that
// enters at 20 °C leaves at 0 °C. Without its air blocks the model has no
// boundary condition: it is refused with a message, no results written.
TEST_F(DriverRunTest, ThePrismComputesBetweenItsAirsAndWithoutThemIsRefused)
{
    CopyExample("prism.stl");
    CopyExample("prism.pvn");
    ProgramRun run = Calc({"prism.pvn"});
    ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
    std::istringstream sol(ReadBytes("tmp.sol"));
    std::string line, tag;
    double in10 = 0, out11 = 0, lo = -1, hi = -1;
    while (std::getline(sol, line)) {
        std::istringstream row(line);
        int colour = 0;
        double a = 0, b = 0, c = 0;
        if (!(row >> tag >> colour >> a >> b))
            continue;
        if (tag == "Q" && colour == 10)
            in10 = a;
        if (tag == "Q" && colour == 11)
            out11 = b;
        if (tag == "T" && colour == 1 && row >> c)
            lo = a, hi = c;
    }
    EXPECT_GT(in10, 0.1);
    EXPECT_NEAR(in10, out11, 1e-3 * in10);
    EXPECT_GT(lo, 0.0);
    EXPECT_LT(hi, 20.0);
    EXPECT_LT(lo, hi);

    fs::remove("tmp.sol");
    std::string bare = ReadBytes("prism.pvn");
    for (const char* colour : {"bclr=10", "bclr=11"})
        bare.replace(bare.find(colour), 7, "bclr=4");
    WriteBytes("bare.pvn", bare);
    run = Calc({"bare.pvn"});
    EXPECT_EQ(run.status, common::kExitFailure);
    EXPECT_NE(run.err.find("The model has no boundary condition"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists("tmp.sol"));
}

} // namespace
