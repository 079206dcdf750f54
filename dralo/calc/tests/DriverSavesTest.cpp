// dralo-calc that only reads and saves leaves the result files of an earlier
// run where they are.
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

} // namespace
