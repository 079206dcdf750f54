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
#include <chrono>

namespace gelmar::test {
namespace {

using namespace std::chrono_literals;

using common::testing::WaitFor;

class ProgramRunTest : public common::testing::ProgramRunFixture<AppFixture> {
  protected:
    // The message box that the program opens (the only window with exactly
    // the program's name as its caption), answered with Return.
    void AnswerMessageBox()
    {
        const Window box = m_display.WaitForWindow("GELMAR", true, 60s);
        ASSERT_NE(box, 0u) << "no message box";
        m_display.Focus(box);
        m_display.Key(XK_Return);
        EXPECT_TRUE(WaitFor([&] { return m_display.Find("GELMAR", true) == 0; }, 20s));
    }
};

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
    EXPECT_TRUE(m_display.IsMaximised(main));
    const std::vector<int> geometry = m_display.Geometry(main);
    ASSERT_EQ(geometry.size(), 4u);
    EXPECT_EQ(geometry[2], 1024);
    EXPECT_GT(geometry[3], 700);
    m_display.Focus(main);
    // Options > Language > Nederlands, and OK to its message.
    m_display.Key(XK_o, true);
    m_display.Key(XK_Right);
    m_display.Key(XK_n);
    AnswerMessageBox();
    // File > Exit.
    m_display.Focus(main);
    m_display.Key(XK_f, true);
    m_display.Key(XK_x);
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
    AnswerMessageBox();
    EXPECT_EQ(ExitStatus(), 0);
}

} // namespace
} // namespace gelmar::test
