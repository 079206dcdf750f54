// gelmar-calc reads the program folder's "Gelmar.prm" as the program does,
// without a word: bad and unsafe lines keep their built-in values and the
// run goes on as with any other file.
#include "common/testing/ProgramRun.h"
#include "common/testing/TestFiles.h"

namespace {

using ParameterFileTest = common::testing::OwnFolderTest;

TEST_F(ParameterFileTest, BadAndUnsafeLinesAreNotSaid)
{
    common::testing::ExpectParameterFileReadWithoutAWord(
        GELMAR_CALC_EXE, {"Gelmar.str", "MatColor.rgb", "Gelmar.glm"}, "Gelmar.prm",
        "rays=abc\nqmax=abc\ncycl=-3\niter=0\ngrun=0\nrays=2e6\nlwob=1001\ndect=10\nimgw=0\ntin1=0.0001\n"
        "linr=2\nccen=-1\nmxdt=-0.1\n",
        {"wall.glm"});
}

} // namespace
