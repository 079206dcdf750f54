// novelk-calc under a file size limit: a result file whose write the limit
// cuts short fails the run with the file's name and the system's reason,
// and nothing of it is left at its name.
#include "common/testing/FileSizeLimitRun.h"

namespace {

using FileSizeLimitTest = common::testing::OwnFolderTest;

TEST_F(FileSizeLimitTest, AResultFileCutShortFailsTheRunWithItsReason)
{
    common::testing::ExpectCutShortFilesFail(
        NOVELK_CALC_EXE, "Failed to write file\n",
        {
            {"the solution file", {"examples/wall.nvk"}, 0, "tmp.sol"},
            {"the view factor file", {"examples/cavity3d.nvk"}, 1024, "tmp.vwf"},
        });
}

} // namespace
