// dralo-calc under a file size limit: a result file whose write the limit
// cuts short fails the run with the file's name and the system's reason,
// and nothing of it is left at its name.
#include "common/testing/FileSizeLimitRun.h"

namespace {

using FileSizeLimitTest = common::testing::OwnFolderTest;

TEST_F(FileSizeLimitTest, AResultFileCutShortFailsTheRunWithItsReason)
{
    common::testing::ExpectCutShortFilesFail(
        DRALO_CALC_EXE, "Failed to write file\n",
        {
            {"the mesh file", {"examples/wall.drl", "examples/wall.bmp"}, 0, "tmp.tri"},
            // The mesh (some 10 kB), solution and flux files fit; the heat
            // flows, a little longer than the mesh, do not.
            {"the heat-flow file", {"examples/wall.drl", "examples/wall.bmp"}, 10240, "tmp.flw"},
        });
}

} // namespace
