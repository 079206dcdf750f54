// dralo-calc opens a bare bitmap as a new model. Beside the data file of its
// name (wall.bmp and wall.drl, whose bitmap it is, as the examples lie) both
// report to "wall_RES.txt" and its kin, the bitmap's run under the bitmap's
// name in its heading; each run replaces only the reports of the file it
// read: the other model's are kept and named, in either order.
#include "common/testing/ModelsOfOneName.h"

namespace {

using common::testing::ExampleFile;
using ModelsOfOneNameTest = common::testing::OwnFolderTest;

TEST_F(ModelsOfOneNameTest, ABitmapAndTheDataFileOfItsNameKeepEachOthersReports)
{
    const auto last = common::testing::ExpectEachRunKeepsTheOtherModelsReport(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        {"wall.drl", "DRALO data file: wall.drl"}, {"wall.bmp", "DRALO data file: wall.bmp"}, "wall_RES.txt");
    // The data file's run writes all its reports again.
    EXPECT_EQ(last.front().status, common::kExitSuccess) << last.front().err;
}

} // namespace
