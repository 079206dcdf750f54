// gelmar-calc in a folder where each name it writes (the saved model, the
// view factors, the step files, the report and its record) is taken by a
// link to a file outside, a link to nothing, or a link or a plain file at
// the name ".part" beside it: each file is written as a file of its own, but
// a link at the report's or the record's name, which no report wrote, is
// kept and named; nothing outside changes, and a plain file of another name
// is kept. A save name of 255 characters is written.
#include "common/testing/PlantedLinks.h"

#include <string>

namespace {

using common::testing::ReadBytes;
using PlantedLinksTest = common::testing::OwnFolderTest;

const common::testing::FileList& Model()
{
    // With a report of the time.
    static const common::testing::FileList files = {
        {"cavity.glm", ReadBytes(std::string(SUITE_SOURCE_DIR) + "/gelmar/calc/tests/cavity.glm") +
                           "nrpt=1\r\nrept=0 0 1 0 8 0\r\n"}};
    return files;
}

TEST_F(PlantedLinksTest, EveryFileWrittenReplacesALinkAtItsName)
{
    common::testing::ExpectWritesReplaceLinks(GELMAR_CALC_EXE, {"--save", "out.glm", "cavity.glm"}, Model(),
                                              {"out.glm", "tmp.vwf", "tmp0000.sol", "tmp0000.flx"});
}

TEST_F(PlantedLinksTest, ALinkAtTheReportsNameIsKeptAndNamed)
{
    common::testing::ExpectLinksAtReportsKept(GELMAR_CALC_EXE, {"cavity.glm"}, Model(),
                                              {"cavity.txt", ".cavity.glm.gelmar-report"});
}

TEST_F(PlantedLinksTest, ASaveNameAsLongAsTheFileSystemTakesIsWritten)
{
    common::testing::ExpectLongSaveNameWritten(GELMAR_CALC_EXE, Model(), "cavity.glm", ".glm");
}

} // namespace
