// parven-calc that only reads and saves leaves the result files of an earlier
// run where they are, and refuses to save onto a file the user made read-only,
// and saves in place into a folder the user may not write; it names the
// file as not saved where it ends before its save.
#include "common/testing/DriverRefusals.h"
#include "common/testing/DriverSaves.h"

#include <filesystem>
#include <string>

namespace {

using common::testing::ExampleFile;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(PARVEN_CALC_EXE,
                                                         {{"wall.pvn", ExampleFile("wall.pvn")}}, "wall.pvn",
                                                         "saved.pvn", {"tmp.sol", "tmp.flx"});
}

// Save As writes a name ending in ".nvk" in Novelk's format: Novelk's
// driver reads what Parven's saved there.
TEST_F(DriverSavesTest, ANvkTargetGetsACopyInNovelksFormat)
{
    const common::testing::FolderRun saved = common::testing::RunInNewFolder(
        "copy", PARVEN_CALC_EXE, {"--no-calc", "--save", "copy.NVK", "wall.pvn"},
        {{"wall.pvn", ExampleFile("wall.pvn")}});
    ASSERT_EQ(saved.run.status, 0) << saved.run.err;
    const common::testing::FolderRun read =
        common::testing::RunInNewFolder("copy", NOVELK_CALC_EXE, {"--no-calc", "copy.NVK"}, {});
    EXPECT_EQ(read.run.status, 0) << read.run.err;
}

// A ".nvk" copy saved beside the user's own files at the names of the block
// program's results (p6.sol, p6.flx): they are kept and named, and the run
// fails.
TEST_F(DriverSavesTest, TheUsersFilesAtTheResultsNamesOfANvkCopyAreKept)
{
    common::testing::ExpectTheUsersFilesAtTheResultsNamesAreKept(
        PARVEN_CALC_EXE, {{"wall.pvn", ExampleFile("wall.pvn")}},
        {"--no-calc", "--save", "p6.nvk", "wall.pvn"}, "p6.nvk", {"p6.sol", "p6.flx"});
}

TEST_F(DriverSavesTest, ARunEndingBeforeItsSaveNamesTheFileNotSaved)
{
    common::testing::ExpectEachRunEndingBeforeItsSaveNamesOut(
        PARVEN_CALC_EXE, "parven-calc", ".pvn",
        {{"an empty file", {{"empty.pvn", ""}}, "empty.pvn", "empty.pvn" + common::testing::kGivesNoBlocks},
         {"a missing file", {}, "missing.pvn", "Cannot open file missing.pvn"}});
}

// A file the user made read-only is not saved over, as the user could not
// write it (run as a user without privileges: root may write any file).
TEST_F(DriverSavesTest, ASaveOntoAReadOnlyFileIsRefused)
{
    common::testing::ExpectASaveOntoAReadOnlyFileIsRefused(
        PARVEN_CALC_EXE, {{"wall.pvn", ExampleFile("wall.pvn")}}, "wall.pvn", "saved.pvn");
}

// In a folder the user may not write, a file of the user's there is saved
// in place (run as a user without privileges: root may write any folder).
TEST_F(DriverSavesTest, ASaveIntoAFolderThatTakesNoNewFileWritesTheFileInPlace)
{
    common::testing::ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(
        PARVEN_CALC_EXE, {{"wall.pvn", ExampleFile("wall.pvn")}}, "wall.pvn", {"saved.pvn"});
}

} // namespace
