// gelmar-calc under a file size limit: a result file whose write the limit
// cuts short fails the run with the file's name and the system's reason,
// and nothing of it is left at its name.
#include "common/testing/FileSizeLimitRun.h"

namespace {

using FileSizeLimitTest = common::testing::OwnFolderTest;

TEST_F(FileSizeLimitTest, AResultFileCutShortFailsTheRunWithItsReason)
{
    common::testing::ExpectCutShortFilesFail(
        GELMAR_CALC_EXE, "Failed to write file\n",
        {
            {"a step's solution file", {"examples/wall.glm"}, 0, "tmp0000.sol"},
            {"the view factor file", {"gelmar/calc/tests/cavity.glm"}, 1024, "tmp.vwf"},
        });
}

} // namespace
