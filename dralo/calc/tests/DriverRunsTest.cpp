// dralo-calc on whole models, each run as a process in a folder of its own:
// the files it reads keep their bytes whatever the calculation did with
// the model, a run that ends without meeting its criteria says so on
// standard error, in its results report, and with exit status 3, an old
// data file is calculated as the window imports it, and a drawing's bitmap
// never replaces another file.
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"
#include "dralo/model/tests/ColourLines.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;

std::string ExampleBytes(const char* name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The example's data file with `extra` lines added after its `tris` line,
// beside its bitmap.
common::testing::FileList ExampleWith(const char* name, const std::string& extra = {})
{
    std::string text = ExampleBytes((std::string(name) + ".drl").c_str());
    const std::size_t tris = text.find("tris=");
    const std::size_t after = text.find('\n', tris) + 1;
    text.insert(after, extra);
    return {{std::string(name) + ".drl", text},
            {std::string(name) + ".bmp", ExampleBytes((std::string(name) + ".bmp").c_str())}};
}

class DriverRunsTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

    common::testing::FolderRun Run(const std::string& folder, const common::testing::FileList& files)
    {
        return common::testing::RunInNewFolder(folder, DRALO_CALC_EXE, {files.front().first}, files);
    }

  private:
    fs::path m_home;
};

TEST_F(DriverRunsTest, TheFilesReadKeepTheirBytes)
{
    struct Case {
        const char* name;
        common::testing::FileList files;
    };
    // The frame's cavities as equivalent materials whose conductivity the
    // cycles recalculate from the temperatures: the model's values change.
    const std::string rules =
        "colr=5\r\ntype=1\r\nrule=1\r\ncolr=6\r\ntype=1\r\nrule=1\r\nccen=1\r\nusol=1\r\ncycl=20\r\n";
    const Case cases[] = {
        {"wall", ExampleWith("wall")},
        {"frame", ExampleWith("frame")},
        {"frame with recalculated cavities", ExampleWith("frame", rules)},
        {"frame with non-linear radiation", ExampleWith("frame", "linr=0\r\ncycl=20\r\n")},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "row" + std::to_string(++row);
        const common::testing::FolderRun r = Run(folder, c.files);
        EXPECT_EQ(r.run.status, 0) << r.run.err;
        EXPECT_EQ(r.run.err, "");
        for (const auto& [name, bytes] : c.files)
            EXPECT_EQ(ReadBytes(folder + "/" + name), bytes) << name;
        EXPECT_TRUE(fs::exists(folder + "/tmp.sol"));
    }
}

TEST_F(DriverRunsTest, ARunThatMissesItsCriteriaSaysSoAndExitsWithThree)
{
    struct Case {
        const char* name;
        common::testing::FileList files;
        std::string says;
    };
    const Case cases[] = {
        {"three iterations", ExampleWith("wall", "iter=3\r\n"), "the iteration limit (3) was reached"},
        {"two cycles of non-linear radiation", ExampleWith("frame", "linr=0\r\ncycl=2\r\n"),
         "the cycle limit (2) was reached"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "row" + std::to_string(++row);
        const common::testing::FolderRun r = Run(folder, c.files);
        EXPECT_EQ(r.run.status, common::kExitNotConverged) << r.run.err;
        EXPECT_NE(r.run.err.find("The calculation did not converge:"), std::string::npos) << r.run.err;
        EXPECT_NE(r.run.err.find(c.says), std::string::npos) << r.run.err;
        // The results and their report are written all the same, with the line.
        const std::string stem = fs::path(c.files.front().first).stem().string();
        const std::string results = ReadBytes(folder + "/" + stem + "_RES.txt");
        EXPECT_NE(results.find(c.says), std::string::npos) << results;
        EXPECT_EQ(ReadBytes(folder + "/" + c.files.front().first), c.files.front().second);
    }
    // The same models within their limits meet their criteria.
    EXPECT_EQ(Run("within1", ExampleWith("wall")).run.status, 0);
    EXPECT_EQ(Run("within2", ExampleWith("frame", "linr=0\r\ncycl=20\r\n")).run.status, 0);
}

// An old data file describes the colours of its `col` lines: the wall of
// the undefined insulation colour 30 (brick 0.1 m of 0.9 W/(m.K) on either
// side of 0.06 m of colour 30, 0.2 m high) is calculated once its file
// gives colour 30 a conductivity, with the flow of the layered wall,
// (20 - 0) K / (1/7.7 + 0.2/0.9 + 0.06/0.035 + 1/25) m².K/W times 0.2 m, in
// at the interior and out at the exterior. Without that line the colour is
// described nowhere, and the run is refused with the reason.
TEST_F(DriverRunsTest, AnOldDataFileDescribesTheColoursOfItsColourLines)
{
    const std::string bitmap = ReadBytes(SUITE_SOURCE_DIR "/dralo/calc/tests/undefined-colour.bmp");
    const std::string old = "bmp undefined-colour\r\npix 0.005\r\ncol 20 0 1 0.9 1e-20 1e-20 1e-20 Brick\r\n";
    const std::string insulation = "col 30 0 1 0.035 1e-20 1e-20 1e-20 Insulation\r\n";

    const common::testing::FolderRun described =
        Run("described", {{"old.dat", old + insulation}, {"undefined-colour.bmp", bitmap}});
    EXPECT_EQ(described.run.status, 0) << described.run.err;
    const double flow = 20 / (1 / 7.7 + 0.2 / 0.9 + 0.06 / 0.035 + 1 / 25.0) * 0.2;
    const std::vector<dralo::test::ColourLine> flows =
        dralo::test::ColourLines(ReadBytes("described/tmp.flw"), "B");
    EXPECT_EQ(flows.size(), 2u);
    for (const dralo::test::ColourLine& f : flows)
        EXPECT_NEAR(f.colour == 174 ? f.first : f.second, flow, 1e-3 * flow) << "colour " << f.colour;

    const common::testing::FolderRun undescribed =
        Run("undescribed", {{"old.dat", old}, {"undefined-colour.bmp", bitmap}});
    EXPECT_EQ(undescribed.run.status, common::kExitFailure);
    EXPECT_NE(undescribed.run.err.find("old.dat uses colour 30, which neither it nor the start-up model"),
              std::string::npos)
        << undescribed.run.err;
    EXPECT_FALSE(fs::exists("undescribed/tmp.sol"));
}

// A drawing's bitmap never replaces a file of other bytes under its name
// (here the bitmap of the user's model "bar.drl"): the driver names the
// file and fails before anything is written. Without such a file the bitmap
// is written; a file of exactly its bytes is kept as it is.
TEST_F(DriverRunsTest, ADrawingsBitmapNeverReplacesAnotherFile)
{
    const std::string drawing = ReadBytes(SUITE_SOURCE_DIR "/dralo/calc/tests/bar-section.dxf");
    const std::string users = ExampleBytes("frame.bmp");

    const common::testing::FolderRun other = Run("other", {{"bar.dxf", drawing}, {"bar.bmp", users}});
    EXPECT_EQ(other.run.status, common::kExitFailure);
    EXPECT_NE(other.run.err.find("bar.bmp already exists and is not the bitmap of bar.dxf; it is kept, and "
                                 "nothing is calculated or written"),
              std::string::npos)
        << other.run.err;
    EXPECT_TRUE(ReadBytes("other/bar.bmp") == users) << "the file keeps its bytes";
    for (const char* written : {"tmp.sol", "bar_DAT.txt", "bar.bri"})
        EXPECT_FALSE(fs::exists(std::string("other/") + written)) << written;

    const common::testing::FolderRun missing = Run("missing", {{"bar.dxf", drawing}});
    EXPECT_EQ(missing.run.status, 0) << missing.run.err;
    const std::string bitmap = ReadBytes("missing/bar.bmp");
    EXPECT_EQ(bitmap.rfind("BM", 0), 0u) << "the bitmap is written";
    EXPECT_TRUE(fs::exists("missing/bar_DAT.txt"));

    const common::testing::FolderRun same = Run("same", {{"bar.dxf", drawing}, {"bar.bmp", bitmap}});
    EXPECT_EQ(same.run.status, 0) << same.run.err;
    EXPECT_EQ(same.run.err, "");
    EXPECT_TRUE(ReadBytes("same/bar.bmp") == bitmap);
    EXPECT_TRUE(fs::exists("same/bar_DAT.txt"));
}

} // namespace
