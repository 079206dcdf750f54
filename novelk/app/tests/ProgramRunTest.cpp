// The real program as a user runs it, on a virtual X server of the test's
// own with a window manager: it opens the model named on its command line,
// takes another drag mode from its Settings menu and quits through
// File > Exit with exit status 0, the setting kept in "Novelk.prm"; the next
// start, with nothing changed, writes no parameter file and ends with
// status 0 when its window is closed. Keys reach it through the X server's
// test extension, as if typed.
#include "AppFixture.h"
#include "common/testing/TestDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <X11/keysym.h>
#include <chrono>
#include <filesystem>
#include <thread>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using common::testing::TestDisplay;
using common::testing::WaitFor;

class ProgramRunTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!m_display.Start(true))
            GTEST_SKIP() << "no Xvfb with the test extension and openbox";
        PrepareProgramFolder();
        // The program copied into the program folder, so that what it writes
        // there stays in this test's scratch folder.
        fs::copy_file(NOVELK_EXE, fs::path(m_programFolder) / "novelk", fs::copy_options::overwrite_existing);
    }
    void StartProgram(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(m_display.Name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_program.setProcessEnvironment(env);
        m_program.setWorkingDirectory(QString::fromStdString(ScratchFolder() + "/work"));
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QString::fromStdString(m_programFolder + "/novelk"), arguments);
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }
    // Waits for the program to end on its own; its exit status, or -1 when
    // it did not end (it is then stopped).
    int ExitStatus()
    {
        if (!m_program.waitForFinished(60000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
            return -1;
        }
        return m_program.exitStatus() == QProcess::NormalExit ? m_program.exitCode() : -2;
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        AppFixture::TearDown();
    }

    TestDisplay m_display;
    QProcess m_program;
};

TEST_F(ProgramRunTest, ADragModeChosenBeforeExitIsThereAtTheNextStart)
{
    const std::string wall = CopyExample("wall.nvk", "wall.nvk");
    const std::string prm = m_programFolder + "/Novelk.prm";
    StartProgram({QString::fromStdString(wall)});
    ASSERT_NE(m_display.WaitForWindow("NOVELK - wall.nvk"), 0u);
    // The splash window closes by itself first.
    std::this_thread::sleep_for(4s);
    const Window main = m_display.WaitForWindow("NOVELK - wall.nvk");
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(m_display.IsMaximised(main));
    m_display.Focus(main);
    // Settings > Drag Mode..., "Drag &Viewpoint", OK.
    m_display.Key(XK_s, true);
    m_display.Key(XK_d);
    const Window dialog = m_display.WaitForWindow("Drag Mode", true, 20s);
    ASSERT_NE(dialog, 0u);
    m_display.Focus(dialog);
    m_display.Key(XK_v, true);
    m_display.Key(XK_Return);
    EXPECT_TRUE(WaitFor([&] { return m_display.Find("Drag Mode", true) == 0; }, 20s));
    // File > Exit.
    m_display.Focus(main);
    m_display.Key(XK_f, true);
    m_display.Key(XK_x);
    EXPECT_EQ(ExitStatus(), 0);
    const std::string written = ReadBytes(prm);
    EXPECT_NE(written.find("drag=1"), std::string::npos);

    // Nothing changed: the file stays as the last exit wrote it.
    fs::remove(prm);
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "Novelk.prm", prm);
    const auto before = fs::last_write_time(prm);
    StartProgram({});
    ASSERT_NE(m_display.WaitForWindow("NOVELK"), 0u);
    std::this_thread::sleep_for(4s);
    const Window again = m_display.WaitForWindow("NOVELK");
    ASSERT_NE(again, 0u);
    m_display.Close(again);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_EQ(fs::last_write_time(prm), before);
}

} // namespace
} // namespace novelk::test
