// dralo-calc that only reads and saves leaves the result files of an earlier
// run where they are, and refuses to save onto a file the user made read-only,
// and saves in place into a folder the user may not write.
#include "common/testing/DriverSaves.h"

#include <filesystem>
#include <string>

namespace {

using common::testing::ExampleFile;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        "wall.drl", "saved.drl", {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"});
}

// A file the user made read-only is not saved over, as the user could not
// write it (run as a user without privileges: root may write any file).
TEST_F(DriverSavesTest, ASaveOntoAReadOnlyFileIsRefused)
{
    common::testing::ExpectASaveOntoAReadOnlyFileIsRefused(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        "wall.drl", "saved.drl");
}

// In a folder the user may not write, a files of the user's there is saved
// in place (run as a user without privileges: root may write any folder).
TEST_F(DriverSavesTest, ASaveIntoAFolderThatTakesNoNewFileWritesTheFileInPlace)
{
    common::testing::ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}}, "wall.drl", {"saved.drl", "saved.bmp"});
}

} // namespace
