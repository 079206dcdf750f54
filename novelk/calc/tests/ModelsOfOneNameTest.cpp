// novelk-calc reads a section through Import Data. Beside the Novelk model
// of its name (wall.drl with its bitmap and wall.nvk, as the examples lie)
// both report to "wall_RES.txt", the section's run under the section's name
// in its heading; each run replaces only the report of the file it read:
// the other model's is kept and named, in either order.
#include "common/testing/ModelsOfOneName.h"

namespace {

using common::testing::ExampleFile;
using ModelsOfOneNameTest = common::testing::OwnFolderTest;

TEST_F(ModelsOfOneNameTest, ASectionAndTheNovelkModelOfItsNameKeepEachOthersReport)
{
    const auto last = common::testing::ExpectEachRunKeepsTheOtherModelsReport(
        NOVELK_CALC_EXE,
        {{"wall.nvk", ExampleFile("wall.nvk")}, {"wall.drl", ExampleFile("wall.drl")},
         {"wall.bmp", ExampleFile("wall.bmp")}},
        {"wall.nvk", "NOVELK data file: wall.nvk"}, {"wall.drl", "NOVELK data file: wall.drl"}, "wall_RES.txt");
    for (const common::testing::ProgramRun& run : last)
        EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
}

} // namespace
