// novelk-calc in a folder where each name it writes (the saved model, the
// report and its record, and the result files) is taken by a link to a file
// outside, a link to nothing, or a link or a plain file at the name ".part"
// beside it: each file is written as a file of its own, but a link at the
// report's or the record's name, which no report wrote, is kept and named;
// nothing outside changes, and a plain file of another name is kept. A save
// name as long as the file system takes (255 characters) is written.
#include "common/testing/PlantedLinks.h"

#include <string>

namespace {

using common::testing::ExampleFile;
using PlantedLinksTest = common::testing::OwnFolderTest;

const common::testing::FileList& Model()
{
    static const common::testing::FileList files = {{"cavity3d.nvk", ExampleFile("cavity3d.nvk")}};
    return files;
}

TEST_F(PlantedLinksTest, EveryFileWrittenReplacesALinkAtItsName)
{
    common::testing::ExpectWritesReplaceLinks(
        NOVELK_CALC_EXE, {"--save", "out.nvk", "cavity3d.nvk"}, Model(),
        {"out.nvk", "tmp.sol", "tmp.flx", "tmp.vwf"});
}

TEST_F(PlantedLinksTest, ALinkAtTheReportsNameIsKeptAndNamed)
{
    common::testing::ExpectLinksAtReportsKept(NOVELK_CALC_EXE, {"cavity3d.nvk"}, Model(),
                                              {"cavity3d_RES.txt", ".cavity3d.nvk.novelk-report"});
}

TEST_F(PlantedLinksTest, ASaveNameAsLongAsTheFileSystemTakesIsWritten)
{
    common::testing::ExpectLongSaveNameWritten(NOVELK_CALC_EXE, Model(), "cavity3d.nvk", ".nvk");
}

} // namespace
