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

// The report definition file the bitmap's run wrote names the input-data
// report as an earlier build's definition of the data file did; the record
// beside it tells them apart: the data file's run keeps it and names it.
TEST_F(ModelsOfOneNameTest, TheBitmapsReportDefinitionIsNoEarlierDefinitionOfTheDataFile)
{
    using common::testing::ReadBytes;
    common::testing::WriteBytes("wall.drl", ExampleFile("wall.drl"));
    common::testing::WriteBytes("wall.bmp", ExampleFile("wall.bmp"));
    const common::testing::ProgramRun bitmap = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.bmp"});
    ASSERT_EQ(bitmap.status, common::kExitSuccess) << bitmap.err;
    const std::string definition = ReadBytes("wall.bri");
    ASSERT_NE(definition.find("TDAT wall_DAT.txt"), std::string::npos) << definition;

    const common::testing::ProgramRun data = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.drl"});
    EXPECT_EQ(data.status, common::kExitFailure) << data.err;
    EXPECT_EQ(ReadBytes("wall.bri"), definition);
    EXPECT_NE(data.err.find("wall.bri, a file of another model"), std::string::npos) << data.err;
}

} // namespace
