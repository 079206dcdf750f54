// parven-calc under a file size limit: a result file whose write the limit
// cuts short fails the run with the file's name and the system's reason, in
// Parven's words, and nothing of it is left at its name.
#include "common/testing/FileSizeLimitRun.h"

namespace {

using FileSizeLimitTest = common::testing::OwnFolderTest;

TEST_F(FileSizeLimitTest, AResultFileCutShortFailsTheRunWithItsReason)
{
    common::testing::ExpectCutShortFilesFail(
        PARVEN_CALC_EXE, "Cannot write file ",
        {
            {"the solution file", {"examples/wall.pvn"}, 0, "tmp.sol"},
            {"the heat-flux file", {"examples/cavity.pvn"}, 0, "tmp.flx"},
        });
}

} // namespace
