// dralo-calc in a folder where each name it writes (the saved model and
// bitmap, the reports and their record, and the result files) is taken by a
// link to a file outside, a link to nothing, or a link or a plain file at
// the name ".part" beside it: each file is written as a file of its own, but
// a link at a report's name, which no report wrote, is kept and named;
// nothing outside changes, and a plain file of another name is kept.
#include "common/testing/PlantedLinks.h"

#include <string>

namespace {

using common::testing::ExampleFile;
using PlantedLinksTest = common::testing::OwnFolderTest;

const common::testing::FileList& Model()
{
    static const common::testing::FileList files = {{"frame.drl", ExampleFile("frame.drl")},
                                                    {"frame.bmp", ExampleFile("frame.bmp")}};
    return files;
}

TEST_F(PlantedLinksTest, EveryFileWrittenReplacesALinkAtItsName)
{
    common::testing::ExpectWritesReplaceLinks(DRALO_CALC_EXE, {"--save", "out.drl", "frame.drl"}, Model(),
                                              {"out.drl", "out.bmp", "tmp.sol", "tmp.flw", "tmp.flx", "tmp.tri"});
}

TEST_F(PlantedLinksTest, ALinkAtAReportsNameIsKeptAndNamed)
{
    common::testing::ExpectLinksAtReportsKept(DRALO_CALC_EXE, {"frame.drl"}, Model(),
                                              {"frame.bri", "frame_BOC.txt", "frame_DAT.txt", "frame_EQM.txt",
                                               "frame_MAT.txt", "frame_RES.txt", "frame_TFC.txt", "frame_UFR.txt",
                                               ".frame.drl.dralo-report"});
}

} // namespace
