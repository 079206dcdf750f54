// The real program as a user runs it, on a virtual X server of the test's
// own with a window manager: it opens the model named on its command line,
// takes Nederlands from its Settings menu and quits through File > Exit with
// exit status 0, the language kept in "Dralo.prm"; the next start, with
// nothing changed, leaves the file as it was and ends with status 0 when its
// window is closed. Keys reach it through the X server's test extension.
#include "AppFixture.h"
#include "common/testing/ProgramProcess.h"

#include <X11/keysym.h>
#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;
using common::testing::kStepLimit;
using common::testing::WaitFor;

using ProgramRunTest = common::testing::ProgramRunFixture<AppFixture>;

TEST_F(ProgramRunTest, ALanguageChosenBeforeExitIsThereAtTheNextStart)
{
    PrepareProgramFolder();
    InstallProgram(DRALO_EXE);
    const std::string wall = CopyModel("wall", m_work, "wall");
    const std::string prm = m_programFolder + "/Dralo.prm";
    StartProgram({QString::fromStdString(wall)});
    const Window main = MainWindow("DRALO - wall.drl");
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(WaitFor([&] { return m_display.IsMaximised(main); }, kStepLimit));
    // Settings > Language > Nederlands, then the message in Dutch.
    ASSERT_TRUE(OpenMenu(main, XK_s, {XK_l}));
    ASSERT_TRUE(ChooseItem(main, XK_n));
    ASSERT_TRUE(AnswerWithReturn("DRALO"));
    // File > Exit.
    ASSERT_TRUE(OpenMenu(main, XK_f));
    ASSERT_TRUE(ChooseItem(main, XK_e));
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_NE(ReadBytes(prm).find("lang=1"), std::string::npos);

    const auto before = fs::last_write_time(prm);
    StartProgram({});
    const Window again = MainWindow("DRALO", true);
    ASSERT_NE(again, 0u);
    m_display.Close(again);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_EQ(fs::last_write_time(prm), before);
}

} // namespace
} // namespace dralo::test
