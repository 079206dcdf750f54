// gelmar-calc that only reads and saves leaves the result files of an earlier
// run where they are, and refuses to save onto a file the user made read-only,
// and saves in place into a folder the user may not write; it saves beside a
// report it keeps, and names the file as not saved where it ends before its
// save.
#include "common/testing/DriverRefusals.h"
#include "common/testing/DriverSaves.h"
#include "common/testing/SmallFileSystem.h"

#include "common/core/DriverStartup.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

using common::testing::ExampleFile;
using common::testing::ReadBytes;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(GELMAR_CALC_EXE,
                                                         {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm",
                                                         "saved.glm", {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

// A calculation that ends short of its criteria names the file in its
// message, as every message of a run does, and still saves the model.
TEST_F(DriverSavesTest, CriteriaNotMetAreSaidOfTheFileAndTheModelIsSaved)
{
    const common::testing::FolderRun r = common::testing::RunInNewFolder(
        "not-converged", GELMAR_CALC_EXE, {"--save", "saved.glm", "slow.glm"},
        {{"slow.glm", ReadBytes(std::string(SUITE_SOURCE_DIR) + "/gelmar/calc/tests/not-converged.glm")}});
    EXPECT_EQ(r.run.status, common::kExitNotConverged) << r.run.err;
    EXPECT_NE(r.run.err.find("slow.glm:\nStopping criteria not met"), std::string::npos) << r.run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file("not-converged/saved.glm"));
}

// The user's notes at the report's name ("wall.txt") are kept, and the
// model saved all the same.
TEST_F(DriverSavesTest, TheModelIsSavedBesideAReportItKeeps)
{
    common::testing::ExpectASaveBesideAKeptReport(
        GELMAR_CALC_EXE,
        {{"wall.glm", ExampleFile("wall.glm") + "nrpt=2\r\nrept=0 0 1 0 8 0\r\nrept=1 1 2 8 12 3\r\n"}},
        "wall.glm", "wall.txt", "w2.glm");
}

TEST_F(DriverSavesTest, ARunEndingBeforeItsSaveNamesTheFileNotSaved)
{
    std::string boundless = ExampleFile("wall.glm");
    for (std::size_t at; (at = boundless.find("type=1")) != std::string::npos;)
        boundless.replace(at, 6, "type=0");
    common::testing::ExpectEachRunEndingBeforeItsSaveNamesOut(
        GELMAR_CALC_EXE, "gelmar-calc", ".glm",
        {{"an empty file", {{"empty.glm", ""}}, "empty.glm", "empty.glm" + common::testing::kGivesNoBlocks},
         {"a colour nothing defines",
          {{"u.glm", ReadBytes(std::string(SUITE_SOURCE_DIR) + "/gelmar/calc/tests/undefined-colour.glm")}},
          "u.glm",
          "u.glm uses colour 7, which neither it nor the start-up model \"Gelmar.glm\" defines; it is not "
          "calculated"},
         {"no boundary colour", {{"solid.glm", boundless}}, "solid.glm", common::testing::kHasNoBoundaryColour}});
}

// A file the user made read-only is not saved over, as the user could not
// write it (run as a user without privileges: root may write any file).
TEST_F(DriverSavesTest, ASaveOntoAReadOnlyFileIsRefused)
{
    common::testing::ExpectASaveOntoAReadOnlyFileIsRefused(
        GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm", "saved.glm");
}

// Another user's file in a folder of shared use, which the user may write
// but only its owner replace there, is not saved over, and the driver says
// why (run as a user without privileges: root may replace any file).
TEST_F(DriverSavesTest, ASaveOntoAnotherUsersFileInASharedFolderIsRefusedForItsCause)
{
    common::testing::ExpectASaveOverAnotherUsersFileInASharedFolderIsRefused(
        GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm", "saved.glm",
        {{"saved.glm", "another user's model\r\n"}},
        "gelmar-calc: wall.glm: not saved to saved.glm: it belongs to another user, and its folder lets "
        "only a file's owner replace it; nothing is read or written\n");
}

// In a folder the user may not write, a file of the user's there is saved
// in place (run as a user without privileges: root may write any folder).
TEST_F(DriverSavesTest, ASaveIntoAFolderThatTakesNoNewFileWritesTheFileInPlace)
{
    common::testing::ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(
        GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm", {"saved.glm"});
}

// The example wall on a grid of `cells` widths across it: a model whose
// file grows by a line a cell.
std::string WallOfCells(int cells)
{
    std::string text = ExampleFile("wall.glm");
    const std::size_t from = text.find("nxwi=");
    const std::size_t to = text.find("nywi=");
    std::string widths = "nxwi=" + std::to_string(cells) + "\r\n";
    for (int i = 0; i < cells; ++i)
        widths += "xwid=0.0001\r\n";
    text.replace(from, to - from, widths);
    const std::size_t blocks = text.find("nblk=");
    text.replace(blocks, std::string::npos,
                 "nblk=3\r\nblok=0 2 0 1 0 1 0 1\r\nblok=1 1 1 " + std::to_string(cells - 1) +
                     " 0 1 0 1\r\nblok=2 3 " + std::to_string(cells - 1) + " " + std::to_string(cells) +
                     " 0 1 0 1\r\n");
    return text;
}

// Saved in place (into a folder that takes no new file, as a user without
// privileges) over a model of 9 kB by one of 40 kB on a disk with 8 kB
// free: refused as a full disk, the model there whole, and not named as
// written.
TEST_F(DriverSavesTest, ASaveInPlaceOntoAFullDiskIsRefusedWithTheModelWhole)
{
    namespace fs = std::filesystem;
    const fs::path folder = common::testing::UnprivilegedFolder("full-disk", {{"large.glm", WallOfCells(3000)}});
    // The smaller model as this driver writes it.
    const common::testing::FolderRun small = common::testing::RunInNewFolder(
        "small-model", GELMAR_CALC_EXE, {"--no-calc", "--save", "saved.glm", "model.glm"},
        {{"model.glm", WallOfCells(600)}});
    ASSERT_EQ(small.run.status, 0) << small.run.err;
    const std::string old = ReadBytes("small-model/saved.glm");
    ASSERT_GT(old.size(), 8000u);
    const auto run = common::testing::RunOnSmallFileSystem(
        common::testing::SmallFileSystemKind::Tmpfs, (folder / "disk").string(), 256, [&]() -> std::string {
            const fs::path locked = folder / "disk" / "locked";
            fs::create_directory(locked);
            common::testing::WriteBytes((locked / "saved.glm").string(), old);
            common::testing::GiveToUnprivileged((locked / "saved.glm").string());
            common::testing::GiveToUnprivileged(locked.string());
            ::chmod(locked.c_str(), 0555);
            common::testing::FillFileSystem((folder / "disk" / "fill").string(), 8192);
            const auto saved = common::testing::RunDriverUnprivileged(
                GELMAR_CALC_EXE, folder, {"--no-calc", "--save", "disk/locked/saved.glm", "large.glm"});
            if (!saved.skip.empty())
                return "skip: " + saved.skip;
            return std::to_string(saved.status) + "\n" + saved.err + saved.out +
                   (ReadBytes((locked / "saved.glm").string()) == old ? "the old model\n" : "another model\n");
        });
    if (!run.ran || run.text.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "1\nNot saved: disk/locked/saved.glm\nNo space left on device. Nothing was written.\n"
                        "the old model\n");
}

} // namespace
