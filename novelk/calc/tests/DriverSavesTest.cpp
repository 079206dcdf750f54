// novelk-calc that only reads and saves leaves the result files of an earlier
// run where they are.
#include "common/testing/DriverSaves.h"

#include <filesystem>
#include <string>

namespace {

using common::testing::ExampleFile;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(NOVELK_CALC_EXE,
                                                         {{"wall.nvk", ExampleFile("wall.nvk")}}, "wall.nvk",
                                                         "saved.nvk", {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

} // namespace
