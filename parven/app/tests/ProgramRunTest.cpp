// The real program as a user runs it, on a virtual X server of the test's
// own with a window manager: it opens the model named on its command line,
// takes another drag mode from its Settings menu and quits through
// File > Exit with exit status 0, the setting kept in "Parven.prm"; the next
// start, with nothing changed, writes no parameter file and ends with status
// 0 when its window is closed. Keys reach it through the X server's test
// extension, as if typed.
#include "AppFixture.h"
#include "common/testing/ProgramProcess.h"

#include <X11/keysym.h>
#include <filesystem>

namespace parven::test {
namespace {

namespace fs = std::filesystem;
using common::testing::kStepLimit;
using common::testing::WaitFor;

using ProgramRunTest = common::testing::ProgramRunFixture<AppFixture>;

TEST_F(ProgramRunTest, ADragModeChosenBeforeExitIsThereAtTheNextStart)
{
    PrepareProgramFolder();
    InstallProgram(PARVEN_EXE);
    const std::string wall = CopyExampleTo("wall.pvn", m_work + "/wall.pvn");
    const std::string prm = m_programFolder + "/Parven.prm";
    StartProgram({QString::fromStdString(wall)});
    const Window main = MainWindow("PARVEN - wall.pvn");
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(WaitFor([&] { return m_display.IsMaximised(main); }, kStepLimit));
    // Settings > Drag Mode..., "Drag &Object", OK.
    ASSERT_TRUE(OpenMenu(main, XK_s));
    ASSERT_TRUE(ChooseItem(main, XK_d));
    const Window dialog = m_display.WaitForWindow("Drag Mode", true);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(m_display.Focus(dialog));
    ASSERT_TRUE(m_display.KeyChangingPicture(main, dialog, XK_o, true));
    ASSERT_TRUE(AnswerWithReturn("Drag Mode", main));
    // File > Exit.
    ASSERT_TRUE(OpenMenu(main, XK_f));
    ASSERT_TRUE(ChooseItem(main, XK_x));
    EXPECT_EQ(ExitStatus(), 0);
    const std::string written = ReadBytes(prm);
    EXPECT_NE(written.find("drag=0"), std::string::npos) << written;

    // Nothing changed: no parameter file is written.
    fs::remove(prm);
    StartProgram({});
    const Window again = MainWindow("PARVEN");
    ASSERT_NE(again, 0u);
    m_display.Close(again);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_FALSE(fs::exists(prm));
}

} // namespace
} // namespace parven::test
