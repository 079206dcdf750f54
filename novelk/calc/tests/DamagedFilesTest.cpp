// novelk-calc on damaged files, each started as a process in the test's own
// folder: a damaged model ends with the program's message naming its file
// and a non-zero exit status, or with finite results; never a crash, a
// hang, or a result file holding "nan" or "inf".
#include "common/testing/ProgramRun.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

// One damaged model: an example with lines replaced (each text found once
// in it), what standard error says and the exit status.
struct Row {
    const char* damage;
    const char* example;
    std::vector<std::pair<std::string, std::string>> edits;
    std::string says;
    int status;
};

std::string Damaged(const Row& row)
{
    std::string text = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + row.example);
    // The examples end their lines with CR LF; the edits are written with LF alone.
    std::erase(text, '\r');
    for (const auto& [from, to] : row.edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

class DamagedFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

    // Runs the driver on the row's model in a folder of its own below the
    // test's and checks what it says, its status and its result files.
    void Check(const Row& row, const std::string& exe = NOVELK_CALC_EXE)
    {
        SCOPED_TRACE(row.damage);
        common::testing::FileList files = m_beside;
        files.emplace_back("damaged.nvk", Damaged(row));
        const fs::path own = "row" + std::to_string(++m_rows);
        const common::testing::FolderRun r = common::testing::RunInNewFolder(own, exe, {"damaged.nvk"}, files);
        EXPECT_EQ(r.run.status, row.status) << r.run.err;
        EXPECT_NE(r.run.err.find(row.says), std::string::npos) << r.run.err;
        if (r.run.status != 0) {
            EXPECT_NE(r.run.err.find("damaged.nvk"), std::string::npos) << r.run.err;
        } else {
            EXPECT_TRUE(fs::exists(own / "damaged_RES.txt"));
        }
        EXPECT_EQ(r.nonFinite, std::vector<std::string>{});
    }
    // Files written beside the model of the next rows.
    common::testing::FileList m_beside;

    int Rows() const { return m_rows; }

  private:
    fs::path m_home;
    int m_rows = 0;
};

constexpr const char* kNotStarted = "a grid interval needs a finite positive length.\nThe calculation is not started.";
constexpr const char* kStoppedInCycle1 =
    "The calculation stopped in cycle 1:\nthe equations of the cycle hold a value that is not a finite number.";

std::string NotStarted(const std::string& interval)
{
    return "damaged.nvk:\nThe " + interval + " (grid unit 0.001 m):\n" + kNotStarted;
}

// The wall with its x axis of n intervals of width 1.
std::pair<std::string, std::string> XIntervals(int n)
{
    std::string widths = "nxwi=" + std::to_string(n) + "\n";
    for (int k = 0; k < n; ++k)
        widths += "xwid=1\n";
    return {"nxwi=11\nxwid=50\nxwid=15\nxwid=47.5\nxwid=47.5\nxwid=47.5\nxwid=47.5\nxwid=50\nxwid=50\nxwid=50\n"
            "xwid=50\nxwid=50\n",
            widths};
}

TEST_F(DamagedFilesTest, GridIntervalsWithoutAFinitePositiveLengthAreRefused)
{
    const std::vector<Row> rows = {
        {"a width of 0", "wall.nvk", {{"xwid=15\n", "xwid=0\n"}}, NotStarted("X interval 2 has width 0"), 1},
        {"a width of -0", "wall.nvk", {{"xwid=15\n", "xwid=-0\n"}}, NotStarted("X interval 2 has width -0"), 1},
        {"a width line missing", "wall.nvk", {{"xwid=15\n", ""}}, NotStarted("X interval 11 has width 0"), 1},
        {"a width of -1 in y", "wall.nvk", {{"ywid=1000\n", "ywid=-1\n"}},
         "Syntax error in file damaged.nvk\nLine 21", 1},
        {"a width of -1 in z", "wall.nvk", {{"zwid=1000\n", "zwid=-1\n"}},
         "Syntax error in file damaged.nvk\nLine 23", 1},
        {"a grid unit of 1e38", "wall.nvk", {{"grun=0.001\n", "grun=1e38\n"}},
         "damaged.nvk:\nThe X interval 1 has width 50 (grid unit 1e+38 m):\n" + std::string(kNotStarted), 1},
        {"65,536 intervals", "wall.nvk", {XIntervals(65536)}, "Syntax error in file damaged.nvk\nLine 8", 1},
        // Lengths a float holds give finite results, or, where the
        // conductances of one axis are more than 1e13 times the surfaces'
        // couplings, so that the system in double precision holds no known
        // temperature, the system's refusal (before, every node at 0 °C).
        {"a width of 1e-30 in z", "wall.nvk", {{"zwid=1000\n", "zwid=1e-30\n"}},
         "damaged.nvk:\nThe model puts heat into colour 4 where it has no way out: ", 1},
        {"a width of 1e38 in x", "wall.nvk", {{"xwid=15\n", "xwid=1e38\n"}},
         "damaged.nvk:\nThe model has no boundary condition for colour 4: ", 1},
        {"a width of 1e38 in y", "wall.nvk", {{"ywid=1000\n", "ywid=1e38\n"}}, "", 0},
        {"a grid unit of 2147483648 m", "wall.nvk", {{"grun=0.001\n", "grun=2147483648\n"}}, "", 0},
        {"65,535 intervals", "wall.nvk", {XIntervals(65535)}, "", 0},
        // The view factors of a cavity across a width of 1e38 end.
        {"a cavity 1e38 wide in x", "cavity3d.nvk", {{"xwid=50\nxwid=100\nxwid=50\n", "xwid=50\nxwid=100\nxwid=1e38\n"}},
         "damaged.nvk:\n" + std::string(kStoppedInCycle1), 1},
        {"a cavity 1e38 deep in y", "cavity3d.nvk", {{"ywid=450\n", "ywid=1e38\n"}}, "", 0},
        {"a cavity 1e38 high in z", "cavity3d.nvk", {{"zwid=400\n", "zwid=1e38\n"}}, "", 0},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST_F(DamagedFilesTest, ValuesBeyondWhatTheEquationsHoldStopTheRun)
{
    const std::vector<Row> rows = {
        // The inside surface without its rule, which would give it 7.7.
        {"h of 1e38", "wall.nvk", {{"rule=1\n", "rule=0\n"}, {"hglo=7.7\n", "hglo=1e38\n"}},
         "damaged.nvk:\n" + std::string(kStoppedInCycle1), 1},
        {"h of -1e38", "wall.nvk", {{"rule=1\n", "rule=0\n"}, {"hglo=7.7\n", "hglo=-1e38\n"}},
         "damaged.nvk:\n" + std::string(kStoppedInCycle1), 1},
        {"iter 0", "wall.nvk", {{"vwpt=30 30\n", "vwpt=30 30\niter=0\n"}}, "Syntax error in file damaged.nvk\nLine 56",
         1},
        // More rays than a million would trace for hours.
        {"rays 1000001", "wall.nvk", {{"vwpt=30 30\n", "vwpt=30 30\nrays=1000001\n"}},
         "Syntax error in file damaged.nvk\nLine 56", 1},
        {"rays 2000000000", "wall.nvk", {{"vwpt=30 30\n", "vwpt=30 30\nrays=2000000000\n"}},
         "Syntax error in file damaged.nvk\nLine 56", 1},
        {"rays 1000000", "wall.nvk", {{"vwpt=30 30\n", "vwpt=30 30\nrays=1000000\n"}}, "", 0},
        {"a temperature of 1e39", "wall.nvk", {{"temp=20\n", "temp=1e39\n"}},
         "Syntax error in file damaged.nvk\nLine 40", 1},
        // Temperatures a float holds give results a float holds.
        {"a temperature of 1e38", "wall.nvk", {{"temp=20\n", "temp=1e38\n"}}, "", 0},
        {"a temperature of -1e38", "wall.nvk", {{"temp=20\n", "temp=-1e38\n"}}, "", 0},
        // Couplings of zero stay in the system's pattern.
        {"a cavity convection of 0", "cavity3d.nvk", {{"hcon=2.5\n", "hcon=0\n"}}, "", 0},
        {"a conductivity of 0", "wall.nvk", {{"lamb=0.035\n", "lamb=0\n"}}, "", 0},
        {"a cavity of one cell", "cavity3d.nvk", {{"blok=3 13 2 3 0 2 1 2\n", "blok=3 13 2 3 0 1 1 2\n"}}, "", 0},
    };
    for (const Row& row : rows)
        Check(row);
}

// A saved solution beside the model is the start vector: one holding a
// temperature beyond the float range is not read, one farther off the
// solution than zeros (a temperature of 1e38) is not solved on, and the run
// gives the results of a run without it.
TEST_F(DamagedFilesTest, AStartVectorBeyondTheFloatRangeIsNotSolvedOn)
{
    const Row clean{"no saved solution", "wall.nvk", {}, "", 0};
    Check(clean);
    const std::string expected = ReadBytes("row1/tmp.sol");
    ASSERT_NE(expected.find("\nN "), std::string::npos);
    for (const char* value : {"1e39", "-1e39", "nan", "inf", "-inf", "1e38", "-1e38", "1e9"}) {
        std::string saved = expected;
        const std::size_t n = saved.find("\nN ") + 3;
        saved.replace(n, saved.find(' ', n) - n, value);
        m_beside = {{"damaged.sol", saved}};
        Check({value, "wall.nvk", {}, "", 0});
        EXPECT_EQ(ReadBytes("row" + std::to_string(Rows()) + "/tmp.sol"), expected) << value;
    }
}

// The program folder's parameter file is read without a word: a line
// without a number, a value beyond its field's type and one the program
// cannot use keep the built-in value, any other is taken as it stands.
TEST_F(DamagedFilesTest, ParameterFileLinesAreNotSaid)
{
    common::testing::ExpectParameterFileReadWithoutAWord(
        NOVELK_CALC_EXE, {"Novelk.str", "MatColor.rgb", "Novelk.nvk"}, "Novelk.prm",
        "rays=abc\nqmax=abc\ncycl=-3\nrays=0\ngrun=1e39\ngrun=1e38\nrays=2e9\nlinr=2\nlwob=5000\n", {"wall.nvk"});
    // The grid unit of 1e38 it holds is a new model's, which the run refuses.
    Check({"a model taking the grid unit of 1e38", "wall.nvk", {{"grun=0.001\n", ""}},
           "damaged.nvk:\nThe X interval 1 has width 50 (grid unit 1e+38 m):\n" + std::string(kNotStarted), 1},
          fs::absolute("program/novelk-calc").string());
}

} // namespace
