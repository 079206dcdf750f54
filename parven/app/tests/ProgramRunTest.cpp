// The real program as a user runs it, on a virtual X server of the test's
// own with a window manager: it opens the model named on its command line,
// takes another drag mode from its Settings menu and quits through
// File > Exit with exit status 0, the setting kept in "Parven.prm"; the next
// start, with nothing changed, writes no parameter file and ends with status
// 0 when its window is closed. Keys reach it through the X server's test
// extension, as if typed.
#include "AppFixture.h"
#include "common/testing/TestDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <X11/keysym.h>
#include <chrono>
#include <filesystem>
#include <thread>

namespace parven::test {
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
        // A copy in the program folder: what it writes there stays in the
        // test's scratch folder.
        fs::copy_file(PARVEN_EXE, fs::path(m_programFolder) / "parven", fs::copy_options::overwrite_existing);
    }
    void Run(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(m_display.Name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_program.setProcessEnvironment(env);
        m_program.setWorkingDirectory(QString::fromStdString(m_work));
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QString::fromStdString(m_programFolder + "/parven"), arguments);
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }
    // The exit status once the program ended by itself; -1 when it had to be
    // stopped, -2 when it crashed.
    int ExitStatus()
    {
        if (!m_program.waitForFinished(60000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
            return -1;
        }
        return m_program.exitStatus() == QProcess::NormalExit ? m_program.exitCode() : -2;
    }
    // The main window once the splash window has gone by itself.
    Window MainWindow(const std::string& title)
    {
        if (m_display.WaitForWindow(title) == 0)
            return 0;
        std::this_thread::sleep_for(4s);
        return m_display.WaitForWindow(title);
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
    const std::string wall = CopyExampleTo("wall.pvn", m_work + "/wall.pvn");
    const std::string prm = m_programFolder + "/Parven.prm";
    Run({QString::fromStdString(wall)});
    const Window main = MainWindow("PARVEN - wall.pvn");
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(m_display.IsMaximised(main));
    m_display.Focus(main);
    // Settings > Drag Mode..., "Drag &Object", OK.
    m_display.Key(XK_s, true);
    m_display.Key(XK_d);
    const Window dialog = m_display.WaitForWindow("Drag Mode", true, 20s);
    ASSERT_NE(dialog, 0u);
    m_display.Focus(dialog);
    m_display.Key(XK_o, true);
    m_display.Key(XK_Return);
    EXPECT_TRUE(WaitFor([&] { return m_display.Find("Drag Mode", true) == 0; }, 20s));
    // File > Exit.
    m_display.Focus(main);
    m_display.Key(XK_f, true);
    m_display.Key(XK_x);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_NE(ReadBytes(prm).find("drag=0"), std::string::npos);

    // Nothing changed: no parameter file is written.
    fs::remove(prm);
    Run({});
    const Window again = MainWindow("PARVEN");
    ASSERT_NE(again, 0u);
    m_display.Close(again);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_FALSE(fs::exists(prm));
}

} // namespace
} // namespace parven::test
