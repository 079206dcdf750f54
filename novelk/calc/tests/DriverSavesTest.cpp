// novelk-calc --save writes the model as Save does: beside it the model's
// own results (this run's, or those saved beside FILE) and never another
// model's; one that only reads and saves leaves the result files of an
// earlier run where they are.
#include "common/testing/DriverSaves.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using common::testing::ExampleFile;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(NOVELK_CALC_EXE,
                                                         {{"wall.nvk", ExampleFile("wall.nvk")}}, "wall.nvk",
                                                         "saved.nvk", {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

// The first line of a file.
std::string FirstLine(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    return bytes.substr(0, bytes.find('\r'));
}

TEST_F(DriverSavesTest, TheSavedModelHasItsOwnResultsBesideItAndNoOtherModels)
{
    const std::string wall = ExampleFile("wall.nvk");
    std::string warmer = wall;
    warmer.replace(warmer.find("temp=20"), 7, "temp=30");
    const std::string foreign = "M novelk sol 0123456789abcdef other.nvk\r\nD 6 0 0\r\n";
    // Calculated and saved over a model that had another model's results.
    const common::testing::FolderRun calc = common::testing::RunInNewFolder(
        "calc", NOVELK_CALC_EXE, {"--save", "saved.nvk", "wall.nvk"},
        {{"wall.nvk", wall}, {"saved.sol", foreign}, {"saved.flx", "M novelk flx 0123456789abcdef other.nvk\r\n"}});
    ASSERT_EQ(calc.run.status, 0) << calc.run.err;
    EXPECT_EQ(ReadBytes("calc/saved.sol"), ReadBytes("calc/tmp.sol"));
    EXPECT_EQ(FirstLine("calc/saved.sol").substr(0, 13), "M novelk sol ");
    EXPECT_FALSE(fs::exists("calc/saved.flx")); // the wall radiates nowhere
    // Only read and saved: the results saved beside FILE go along when they
    // are its model's, and never when FILE now holds another model.
    struct Case {
        const char* what;
        std::string model;
        bool along;
    };
    for (const Case& c : {Case{"the same model", wall, true}, Case{"the interior at 30 °C", warmer, false}}) {
        SCOPED_TRACE(c.what);
        fs::remove("calc/copy.sol");
        WriteBytes("calc/wall.nvk", c.model);
        WriteBytes("calc/copy.sol", foreign);
        fs::copy_file("calc/saved.sol", "calc/wall.sol", fs::copy_options::overwrite_existing);
        const common::testing::FolderRun save =
            common::testing::RunInNewFolder("calc", NOVELK_CALC_EXE, {"--no-calc", "--save", "copy.nvk", "wall.nvk"}, {});
        ASSERT_EQ(save.run.status, 0) << save.run.err;
        EXPECT_EQ(fs::exists("calc/copy.sol"), c.along);
        if (c.along)
            EXPECT_EQ(ReadBytes("calc/copy.sol"), ReadBytes("calc/wall.sol"));
    }
}

} // namespace
