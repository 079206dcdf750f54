// The real program as a window test runs it: a process of its own on the
// test's virtual X server, and the fixture of such a test, which gives it a
// server with a window manager and the program copied into the program
// folder, so that what the program writes there stays in the test's scratch
// folder. Header-only; used by the tests, never by a program.
#pragma once
#include "common/testing/TestDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace common::testing {

class ProgramProcess {
  public:
    ProgramProcess() = default;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess() { Stop(); }

    // Starts the program on the display in the work folder, its error output
    // forwarded to the test's; false when it did not start.
    bool Run(const std::string& exe, const QStringList& arguments, const TestDisplay& display,
             const std::string& workFolder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(display.Name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(QString::fromStdString(workFolder));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QString::fromStdString(exe), arguments);
        return m_process.waitForStarted(10000);
    }
    // Waits for the program to end on its own: its exit status; -1 when it
    // did not end (it is then stopped), -2 when it crashed.
    int ExitStatus()
    {
        if (!m_process.waitForFinished(60000)) {
            Stop();
            return -1;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }
    // Stops the program if it still runs.
    void Stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

  private:
    QProcess m_process;
};

// Fixture is the program's window-test fixture: it gives the program folder
// (m_programFolder) and the working folder (m_work) of the test.
template <class Fixture>
class ProgramRunFixture : public Fixture {
  protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (!m_display.Start(true))
            GTEST_SKIP() << "no Xvfb with the test extension and openbox";
    }
    void TearDown() override
    {
        m_program.Stop();
        Fixture::TearDown();
    }
    // Copies the program into the program folder, where the runs start it.
    void InstallProgram(const std::string& exe)
    {
        const std::filesystem::path from = exe;
        m_installed = (std::filesystem::path(this->m_programFolder) / from.filename()).string();
        std::filesystem::copy_file(from, m_installed, std::filesystem::copy_options::overwrite_existing);
    }
    void StartProgram(const QStringList& arguments)
    {
        ASSERT_TRUE(m_program.Run(m_installed, arguments, m_display, this->m_work));
    }
    int ExitStatus() { return m_program.ExitStatus(); }
    // The main window once the splash window has gone by itself; 0 when
    // there is none. The main window is looked up afterwards, and waited for,
    // as a first OpenGL view makes Qt create its X window anew, which a busy
    // machine can take longer than the pause to do.
    Window MainWindow(const std::string& title, bool exact = false)
    {
        using namespace std::chrono_literals;
        if (m_display.WaitForWindow(title, exact) == 0)
            return 0;
        std::this_thread::sleep_for(4s);
        return m_display.WaitForWindow(title, exact);
    }

    TestDisplay m_display;
    ProgramProcess m_program;

  private:
    std::string m_installed;
};

} // namespace common::testing
