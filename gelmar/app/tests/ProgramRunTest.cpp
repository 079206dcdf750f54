// The real program as a user runs it, on a virtual X server of the test's
// own with a window manager: it opens the model named on its command line in
// a maximised window, takes a language from its Options menu, and quits
// through File > Exit with exit status 0; the
// next start shows the language file of that choice and quits when its
// window is closed, again with status 0; a start without a material
// database says so and ends with status 0. Keys reach it through the X
// server's test extension, as if typed.
#include "AppFixture.h"
#include "common/testing/ProgramProcess.h"

#include <X11/keysym.h>
#include <vector>

namespace gelmar::test {
namespace {

using common::testing::kStepLimit;
using common::testing::WaitFor;

using ProgramRunTest = common::testing::ProgramRunFixture<AppFixture>;

TEST_F(ProgramRunTest, ExitKeepsTheSettingsAndEveryWayOutEndsWithStatusZero)
{
    PrepareProgramFolder(true);
    InstallProgram(GELMAR_EXE);
    const std::string wall = CopyWall("wall.glm");
    // The language file of the choice to come renames the program.
    WriteFile(m_programFolder + "/GelmarNDL.str", "128 \"GELMAR NL\"\n");

    StartProgram({QString::fromStdString(wall)});
    const Window main = MainWindow("GELMAR - wall.glm");
    ASSERT_NE(main, 0u);
    // The window manager shows it maximised, over the whole screen but the
    // title bar (the 3D view that made Qt create its X window anew has not
    // undone that).
    EXPECT_TRUE(WaitFor([&] { return m_display.IsMaximised(main); }, kStepLimit));
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<int> geometry = m_display.Geometry(main);
            return geometry.size() == 4 && geometry[2] == 1024 && geometry[3] > 700;
        },
        kStepLimit));
    // Options > Language > Nederlands, and OK to its message.
    ASSERT_TRUE(OpenMenu(main, XK_o, {XK_Right}));
    ASSERT_TRUE(ChooseItem(main, XK_n));
    ASSERT_TRUE(AnswerWithReturn("GELMAR"));
    // File > Exit.
    ASSERT_TRUE(OpenMenu(main, XK_f));
    ASSERT_TRUE(ChooseItem(main, XK_x));
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_NE(ReadFile(m_programFolder + "/Gelmar.prm").find("lang=1"), std::string::npos);
    EXPECT_NE(ReadFile(ScratchFolder() + "/config/GELMAR/settings.ini").find(wall), std::string::npos);

    // The next start speaks the chosen language; closing its window ends it.
    StartProgram({});
    const Window again = MainWindow("GELMAR NL");
    ASSERT_NE(again, 0u);
    m_display.Close(again);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(ProgramRunTest, WithoutAMaterialDatabaseTheProgramSaysSoAndEndsWithStatusZero)
{
    PrepareProgramFolder(false);
    InstallProgram(GELMAR_EXE);
    StartProgram({});
    EXPECT_TRUE(AnswerWithReturn("GELMAR"));
    EXPECT_EQ(ExitStatus(), 0);
}

} // namespace
} // namespace gelmar::test
