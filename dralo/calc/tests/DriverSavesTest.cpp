// dralo-calc that only reads and saves leaves the result files of an earlier
// run where they are, and refuses to save onto a file the user made read-only,
// and saves in place into a folder the user may not write; it never saves
// over a bitmap that is not the model's own; it saves beside a report it
// keeps, and names the file as not saved where it ends before its save.
#include "common/core/DriverStartup.h"
#include "common/testing/DriverSaves.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using common::testing::ExampleFile;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        "wall.drl", "saved.drl", {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"});
}

// The user's notes at the results report's name ("wall_RES.txt") are kept,
// and the model saved all the same.
TEST_F(DriverSavesTest, TheModelIsSavedBesideAReportItKeeps)
{
    common::testing::ExpectASaveBesideAKeptReport(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}}, "wall.drl",
        "wall_RES.txt", "d2.drl");
}

TEST_F(DriverSavesTest, ARunEndingBeforeItsSaveNamesTheFileNotSaved)
{
    using common::testing::ReadBytes;
    const std::string tests = std::string(SUITE_SOURCE_DIR) + "/dralo/calc/tests/";
    common::testing::ExpectEachRunEndingBeforeItsSaveNamesOut(
        DRALO_CALC_EXE, "dralo-calc", ".drl",
        {{"a missing bitmap", {{"lost.drl", "bmpf=lost\r\n"}}, "lost.drl", "lost.bmp"},
         {"a colour nothing defines",
          {{"u.drl", ReadBytes(tests + "undefined-colour.drl")},
           {"undefined-colour.bmp", ReadBytes(tests + "undefined-colour.bmp")}},
          "u.drl",
          "u.drl uses colour 30, which neither it nor the start-up model \"Dralo.drl\" defines; it is not "
          "calculated"}});
}

// A file the user made read-only is not saved over, as the user could not
// write it (run as a user without privileges: root may write any file).
TEST_F(DriverSavesTest, ASaveOntoAReadOnlyFileIsRefused)
{
    common::testing::ExpectASaveOntoAReadOnlyFileIsRefused(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        "wall.drl", "saved.drl");
}

// The data file and its bitmap are saved as one, where the bitmap's name
// holds another user's file (of the model's own pixels) in a folder of
// shared use, which the user may write but only its owner replace there:
// nothing is saved, no hidden file stays, and the driver names that file
// and why (run as a user without privileges: root may replace any file).
TEST_F(DriverSavesTest, ASaveBesideAnotherUsersBitmapInASharedFolderIsRefusedForItsCause)
{
    common::testing::ExpectASaveOverAnotherUsersFileInASharedFolderIsRefused(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        "wall.drl", "saved.drl", {{"saved.bmp", ExampleFile("wall.bmp")}},
        "dralo-calc: wall.drl: not saved to saved.drl: its bitmap saved.bmp: it belongs to another user, "
        "and its folder lets only a file's owner replace it; nothing is read or written\n");
}

// In a folder the user may not write, a files of the user's there is saved
// in place (run as a user without privileges: root may write any folder):
// the data file there and the bitmap it names, both.
TEST_F(DriverSavesTest, ASaveIntoAFolderThatTakesNoNewFileWritesTheFileInPlace)
{
    common::testing::ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(
        DRALO_CALC_EXE,
        {{"wall.drl", ExampleFile("wall.drl")},
         {"wall.bmp", ExampleFile("wall.bmp")},
         {"locked/saved.drl", "bmpf=saved\r\n"}},
        "wall.drl", {"saved.drl", "saved.bmp"});
}

// A bitmap beside OUT of other pixels that neither FILE nor OUT names is no
// file of the model's: the driver names it and writes nothing, results
// included, in one line that names the file as not saved; so too for a
// drawing beside another model's bitmap of its name.
TEST_F(DriverSavesTest, ABitmapBesideTheFileSavedThatIsNotTheModelsOwnIsKept)
{
    using common::testing::ReadBytes;
    const common::testing::FileList files = {
        {"wall.drl", ExampleFile("wall.drl")},
        {"wall.bmp", ExampleFile("wall.bmp")},
        {"other.bmp", ExampleFile("frame.bmp")},
        {"bar.dxf", ReadBytes(SUITE_SOURCE_DIR "/dralo/calc/tests/bar-section.dxf")},
        {"bar.bmp", ExampleFile("frame.bmp")},
        {"section.drl", "bmpf=bar\r\n"},
    };
    struct Case {
        std::vector<std::string> args;
        const char* kept;
    } cases[] = {
        {{"--no-calc", "--save", "other.drl", "wall.drl"}, "other.bmp"},
        {{"--save", "other.drl", "wall.drl"}, "other.bmp"},
        {{"--save", "bar.drl", "bar.dxf"}, "bar.bmp"},
    };
    for (const Case& c : cases) {
        const std::string folder = "kept-" + std::to_string(&c - cases);
        SCOPED_TRACE(folder);
        const common::testing::FolderRun r = common::testing::RunInNewFolder(folder, DRALO_CALC_EXE, c.args, files);
        EXPECT_EQ(r.run.status, common::kExitFailure) << r.run.err;
        EXPECT_NE(r.run.err.find(std::string(c.kept) + " already exists, and it is neither the bitmap of"),
                  std::string::npos)
            << r.run.err;
        // That line names the file as not saved: no other does.
        EXPECT_EQ(r.run.err.find("the run ended at the"), std::string::npos) << r.run.err;
        std::vector<std::string> given;
        for (const auto& [name, bytes] : files) {
            EXPECT_EQ(ReadBytes(folder + "/" + name), bytes) << name;
            given.push_back(name);
        }
        std::sort(given.begin(), given.end());
        EXPECT_EQ(common::testing::FileNames(folder), given);
    }
}

} // namespace
