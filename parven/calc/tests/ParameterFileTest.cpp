// parven-calc reads the program folder's "Parven.prm" as the program does,
// without a word: bad and unsafe lines keep their built-in values and the
// run goes on as with any other file.
#include "common/testing/ProgramRun.h"
#include "common/testing/TestFiles.h"

namespace {

using ParameterFileTest = common::testing::OwnFolderTest;

TEST_F(ParameterFileTest, BadAndUnsafeLinesAreNotSaid)
{
    common::testing::ExpectParameterFileReadWithoutAWord(
        PARVEN_CALC_EXE, {"MatColor.rgb", "RainbowColor.rgb", "Parven.pvn"}, "Parven.prm",
        "cycl=abc\nqmax=abc\ncycl=-3\niter=0\nlwob=1001\ndecq=10\nimgh=0\nimgf=0\nqin1=1e-9\nlinr=2\n"
        "mxod=400\nvwfc=0.5\nrays=2e9\n",
        {"wall.pvn"});
}

} // namespace
