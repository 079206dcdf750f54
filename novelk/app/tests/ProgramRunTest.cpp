// The real program as a user runs it, on a virtual X server of the test's
// own with a window manager: it opens the model named on its command line,
// takes another drag mode from its Settings menu and quits through
// File > Exit with exit status 0, the setting kept in "Novelk.prm"; the next
// start, with nothing changed, writes no parameter file and ends with
// status 0 when its window is closed. Keys reach it through the X server's
// test extension, as if typed.
#include "AppFixture.h"
#include "common/testing/ProgramProcess.h"

#include <X11/keysym.h>
#include <filesystem>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;
using common::testing::kStepLimit;
using common::testing::WaitFor;

using ProgramRunTest = common::testing::ProgramRunFixture<AppFixture>;

TEST_F(ProgramRunTest, ADragModeChosenBeforeExitIsThereAtTheNextStart)
{
    PrepareProgramFolder();
    InstallProgram(NOVELK_EXE);
    const std::string wall = CopyExample("wall.nvk", "wall.nvk");
    const std::string prm = m_programFolder + "/Novelk.prm";
    StartProgram({QString::fromStdString(wall)});
    const Window main = MainWindow("NOVELK - wall.nvk");
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(WaitFor([&] { return m_display.IsMaximised(main); }, kStepLimit));
    // Settings > Drag Mode..., "Drag &Viewpoint", OK.
    ASSERT_TRUE(OpenMenu(main, XK_s));
    ASSERT_TRUE(ChooseItem(main, XK_d));
    const Window dialog = m_display.WaitForWindow("Drag Mode", true);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(m_display.Focus(dialog));
    ASSERT_TRUE(m_display.KeyChangingPicture(main, dialog, XK_v, true));
    ASSERT_TRUE(AnswerWithReturn("Drag Mode", main));
    // File > Exit.
    ASSERT_TRUE(OpenMenu(main, XK_f));
    ASSERT_TRUE(ChooseItem(main, XK_x));
    EXPECT_EQ(ExitStatus(), 0);
    const std::string written = ReadBytes(prm);
    EXPECT_NE(written.find("drag=1"), std::string::npos) << written;

    // Nothing changed: the file stays as the last exit wrote it.
    fs::remove(prm);
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "Novelk.prm", prm);
    const auto before = fs::last_write_time(prm);
    StartProgram({});
    const Window again = MainWindow("NOVELK");
    ASSERT_NE(again, 0u);
    m_display.Close(again);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_EQ(fs::last_write_time(prm), before);
}

} // namespace
} // namespace novelk::test
