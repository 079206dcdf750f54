// novelk-calc --save writes the model as Save does: beside it the model's
// own results (this run's, or those saved beside FILE) and never another
// model's; one that only reads and saves leaves the result files of an
// earlier run where they are; it refuses to save onto a file the user made
// read-only, and saves in place into a folder the user may not write, where
// it keeps no results and removes none it cannot, nor those of a damaged
// solution file, and fails; it saves beside a report
// it keeps, and names the file as not saved where it ends before its save.
#include "common/testing/DriverRefusals.h"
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
    const std::string foreignFlx = "M novelk flx 0123456789abcdef other.nvk\r\n";
    // Calculated and saved beside another model's results, which no file
    // of the name held: they are kept as they are and named, and the run
    // fails.
    const common::testing::FolderRun beside = common::testing::RunInNewFolder(
        "calc", NOVELK_CALC_EXE, {"--save", "saved.nvk", "wall.nvk"},
        {{"wall.nvk", wall}, {"saved.sol", foreign}, {"saved.flx", foreignFlx}});
    EXPECT_EQ(beside.run.status, 1) << beside.run.err;
    EXPECT_NE(beside.run.err.find("saved.sol is not a result file of this model: it was kept as it is.\n"
                                  "saved.flx is not a result file of this model: it was kept as it is.\n"
                                  "The model's results are not kept beside it"),
              std::string::npos)
        << beside.run.err;
    EXPECT_EQ(ReadBytes("calc/saved.sol"), foreign);
    EXPECT_EQ(ReadBytes("calc/saved.flx"), foreignFlx);
    // Without them, its own.
    fs::remove("calc/saved.sol");
    fs::remove("calc/saved.flx");
    const common::testing::FolderRun calc =
        common::testing::RunInNewFolder("calc", NOVELK_CALC_EXE, {"--save", "saved.nvk", "wall.nvk"}, {});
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
        fs::copy_file("calc/saved.sol", "calc/wall.sol", fs::copy_options::overwrite_existing);
        const common::testing::FolderRun save =
            common::testing::RunInNewFolder("calc", NOVELK_CALC_EXE, {"--no-calc", "--save", "copy.nvk", "wall.nvk"}, {});
        ASSERT_EQ(save.run.status, 0) << save.run.err;
        EXPECT_EQ(fs::exists("calc/copy.sol"), c.along);
        if (c.along)
            EXPECT_EQ(ReadBytes("calc/copy.sol"), ReadBytes("calc/wall.sol"));
    }
}

// The user's own files at the names of the saved model's results (n5.sol
// and n5.flx beside the wall; c.sol, c.flx and c.vwf beside the cavity,
// calculated or only saved) are kept and named, and the run fails.
TEST_F(DriverSavesTest, TheUsersFilesAtTheResultsNamesAreKept)
{
    common::testing::ExpectTheUsersFilesAtTheResultsNamesAreKept(
        NOVELK_CALC_EXE, {{"wall.nvk", ExampleFile("wall.nvk")}}, {"--save", "n5.nvk", "wall.nvk"}, "n5.nvk",
        {"n5.sol", "n5.flx"});
    fs::remove_all("plain");
    fs::remove_all("kept");
    common::testing::ExpectTheUsersFilesAtTheResultsNamesAreKept(
        NOVELK_CALC_EXE, {{"cavity3d.nvk", ExampleFile("cavity3d.nvk")}}, {"--save", "c.nvk", "cavity3d.nvk"},
        "c.nvk", {"c.sol", "c.flx", "c.vwf"});
}

// The user's notes at the results report's name ("wall_RES.txt") are kept,
// and the model saved all the same.
TEST_F(DriverSavesTest, TheModelIsSavedBesideAReportItKeeps)
{
    common::testing::ExpectASaveBesideAKeptReport(NOVELK_CALC_EXE, {{"wall.nvk", ExampleFile("wall.nvk")}},
                                                  "wall.nvk", "wall_RES.txt", "n2.nvk");
}

TEST_F(DriverSavesTest, ARunEndingBeforeItsSaveNamesTheFileNotSaved)
{
    std::string undefined = ExampleFile("wall.nvk");
    undefined.replace(undefined.find("blok=2 2 "), 9, "blok=2 77 ");
    common::testing::ExpectEachRunEndingBeforeItsSaveNamesOut(
        NOVELK_CALC_EXE, "novelk-calc", ".nvk",
        {{"an empty file", {{"empty.nvk", ""}}, "empty.nvk", "empty.nvk" + common::testing::kGivesNoBlocks},
         {"a colour nothing defines",
          {{"u.nvk", undefined}},
          "u.nvk",
          "u.nvk uses colour 77, which neither it nor the start-up model \"Novelk.nvk\" defines; it is not "
          "calculated"}});
}

// Saved from examples/cavity3d.nvk opened beside its results with a
// damaged out.sol (its R line another count of unknowns): the program does
// not take the file as the model's results, so none of the three is copied
// beside the new file, the run says so, naming the file, and fails.
TEST_F(DriverSavesTest, ResultsOfADamagedSolutionFileAreNotKept)
{
    const common::testing::FolderRun first = common::testing::RunInNewFolder(
        "damaged", NOVELK_CALC_EXE, {"--save", "out.nvk", "c.nvk"}, {{"c.nvk", ExampleFile("cavity3d.nvk")}});
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    std::string sol = ReadBytes("damaged/out.sol");
    const std::size_t r = sol.find("\r\nR ") + 4;
    const std::size_t end = sol.find(' ', r);
    sol.replace(r, end - r, std::to_string(std::stol(sol.substr(r, end - r)) - 1));
    WriteBytes("damaged/out.sol", sol);
    const common::testing::FolderRun save = common::testing::RunInNewFolder(
        "damaged", NOVELK_CALC_EXE, {"--no-calc", "--save", "n2.nvk", "out.nvk"}, {});
    EXPECT_EQ(save.run.status, 1) << save.run.err;
    EXPECT_NE(save.run.err.find("Saved: n2.nvk\nThe result file out.sol is damaged: the model's results are not "
                                "kept beside it."),
              std::string::npos)
        << save.run.err;
    EXPECT_TRUE(fs::exists("damaged/n2.nvk"));
    for (const char* name : {"damaged/n2.sol", "damaged/n2.flx", "damaged/n2.vwf"})
        EXPECT_FALSE(fs::exists(name)) << name;
    EXPECT_EQ(ReadBytes("damaged/out.sol"), sol);
}

// A file the user made read-only is not saved over, as the user could not
// write it (run as a user without privileges: root may write any file).
TEST_F(DriverSavesTest, ASaveOntoAReadOnlyFileIsRefused)
{
    common::testing::ExpectASaveOntoAReadOnlyFileIsRefused(
        NOVELK_CALC_EXE, {{"wall.nvk", ExampleFile("wall.nvk")}}, "wall.nvk", "saved.nvk");
}

// In a folder the user may not write, a file of the user's there is saved
// in place (run as a user without privileges: root may write any folder).
TEST_F(DriverSavesTest, ASaveIntoAFolderThatTakesNoNewFileWritesTheFileInPlace)
{
    common::testing::ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(
        NOVELK_CALC_EXE, {{"wall.nvk", ExampleFile("wall.nvk")}}, "wall.nvk", {"saved.nvk"});
}

// Calculated and saved into a folder that takes no new file (run as a user
// without privileges: root may write any folder), onto a model of the
// user's there: the model is written in place and its results are not kept
// beside it, which the run says, as it succeeds; a file there at the
// results' name that no record shows to be this program's results (an
// earlier build's, or the user's own) is kept as it is and named, and the
// run fails, the model written all the same.
TEST_F(DriverSavesTest, ACalculatedSaveIntoAFolderThatTakesNoNewFileKeepsNoResultsThere)
{
    const std::string wall = ExampleFile("wall.nvk");
    const std::string earlier = "D 3 0 4\r\nR 4 1 0 0 0\r\nN 20\r\nN 15\r\nN 5\r\nN 0\r\n";
    struct Case {
        const char* what;
        common::testing::FileList former;
        int status;
        const char* said;
        bool written;
    };
    for (const Case& c : {Case{"no results there", {}, 0, "its results are not kept beside it", true},
                          Case{"an earlier build's results there",
                               {{"locked/saved.sol", earlier}},
                               1,
                               "locked/saved.sol is not a result file of this model: it was kept as it is.",
                               true}}) {
        SCOPED_TRACE(c.what);
        common::testing::FileList files = {{"wall.nvk", wall}, {"locked/saved.nvk", "old bytes\r\n"}};
        files.insert(files.end(), c.former.begin(), c.former.end());
        fs::remove_all("no-new-file");
        const fs::path folder = common::testing::UnprivilegedFolder("no-new-file", files);
        fs::create_directory(folder / "free");
        common::testing::GiveToUnprivileged((folder / "free").string());
        // The same run into a folder that takes new files keeps the results.
        const auto free =
            common::testing::RunDriverUnprivileged(NOVELK_CALC_EXE, folder, {"--save", "free/saved.nvk", "wall.nvk"});
        if (!free.skip.empty())
            GTEST_SKIP() << free.skip;
        ASSERT_EQ(free.status, 0) << free.err;
        ASSERT_TRUE(fs::exists(folder / "free" / "saved.sol"));
        ::chmod((folder / "locked").c_str(), 0555);
        const auto run =
            common::testing::RunDriverUnprivileged(NOVELK_CALC_EXE, folder, {"--save", "locked/saved.nvk", "wall.nvk"});
        ::chmod((folder / "locked").c_str(), 0755);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Failed to open"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes((folder / "locked" / "saved.nvk").string()),
                  c.written ? ReadBytes((folder / "free" / "saved.nvk").string()) : "old bytes\r\n");
        EXPECT_EQ(run.out.find("Written: locked/saved.nvk") != std::string::npos, c.written) << run.out;
        std::vector<std::string> left = {"saved.nvk"};
        for (const auto& [name, bytes] : c.former) {
            left.push_back(fs::path(name).filename().string());
            EXPECT_EQ(ReadBytes((folder / name).string()), bytes);
        }
        EXPECT_EQ(common::testing::FileNames(folder / "locked"), left);
    }
}

} // namespace
