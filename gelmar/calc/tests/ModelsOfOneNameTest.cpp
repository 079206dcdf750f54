// gelmar-calc reads a NOVELK file as a data file of its own. Beside the
// Gelmar model of its name (wall.nvk and wall.glm, as the examples lie) both
// report to "wall.txt", but each run replaces only the report of the file it
// read: the other model's is kept and named, in either order.
#include "common/testing/ModelsOfOneName.h"

namespace {

using common::testing::ExampleFile;
using ModelsOfOneNameTest = common::testing::OwnFolderTest;

TEST_F(ModelsOfOneNameTest, ANovelkFileAndTheGelmarModelOfItsNameKeepEachOthersReport)
{
    // Each with a report of the time.
    const std::string report = "nrpt=1\r\nrept=0 0 1 0 8 0\r\n";
    const auto last = common::testing::ExpectEachRunKeepsTheOtherModelsReport(
        GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm") + report}, {"wall.nvk", ExampleFile("wall.nvk") + report}},
        {"wall.glm", "GELMAR data file: wall.glm"}, {"wall.nvk", "GELMAR data file: wall.nvk"}, "wall.txt");
    for (const common::testing::ProgramRun& run : last)
        EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
}

} // namespace
