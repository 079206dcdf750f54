// The real program as a window test runs it: a process of its own on the
// test's virtual X server, and the fixture of such a test, which gives it a
// server with a window manager and the program copied into the program
// folder, so that what the program writes there stays in the test's scratch
// folder, as do its home, settings, data and caches (the window fixture's
// user folders, which it inherits). Each step of the fixture waits for what
// it does, never for a fixed time. Header-only; used by the tests, never by
// a program.
#pragma once
#include "common/testing/TestDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <X11/keysym.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace common::testing {

class ProgramProcess {
  public:
    ProgramProcess() = default;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess() { Stop(); }

    // Starts the program on the display in the work folder, its error output
    // forwarded to the test's; false when it did not start. A limit other
    // than 0 limits its address space (as `ulimit -v` does) from its start.
    bool Run(const std::string& exe, const QStringList& arguments, const TestDisplay& display,
             const std::string& workFolder, std::uint64_t addressLimit = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(display.Name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(QString::fromStdString(workFolder));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Between fork and exec: setrlimit only; a limit it cannot set ends
        // the child, so that no run goes without it.
        m_process.setChildProcessModifier([addressLimit] {
            const rlimit limit{addressLimit, addressLimit};
            if (addressLimit != 0 && setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(127);
        });
        m_process.start(QString::fromStdString(exe), arguments);
        return m_process.waitForStarted(static_cast<int>(kStepLimit.count()));
    }
    // The address space the running program has (VmSize), 0 when it is not
    // running.
    std::uint64_t AddressSpace() const
    {
        std::ifstream status("/proc/" + std::to_string(m_process.processId()) + "/status");
        std::string key;
        std::uint64_t kb = 0;
        while (m_process.processId() > 0 && status >> key) {
            if (key == "VmSize:" && status >> kb)
                return kb * 1024;
            status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        return 0;
    }
    // Waits for the program to end on its own: its exit status; -1 when it
    // did not end (it is then stopped), -2 when it crashed.
    int ExitStatus()
    {
        if (!m_process.waitForFinished(static_cast<int>(kStepLimit.count()))) {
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
    void StartProgram(const QStringList& arguments, std::uint64_t addressLimit = 0)
    {
        ASSERT_TRUE(m_program.Run(m_installed, arguments, m_display, this->m_work, addressLimit));
    }
    int ExitStatus() { return m_program.ExitStatus(); }
    // The main window once the program has shown it and handled all it was
    // sent (the splash window gone by itself first): a window with the
    // title that stays the one with that title across a round trip through
    // the program's event loop (the first OpenGL view could make Qt create
    // its X window anew). 0 when there is none within the time.
    Window MainWindow(const std::string& title, bool exact = false)
    {
        const auto end = std::chrono::steady_clock::now() + 2 * kStepLimit;
        while (std::chrono::steady_clock::now() < end) {
            const Window w = m_display.WaitForWindow(title, exact);
            if (w != 0 && m_display.Handled(w) && m_display.Find(title, exact) == w)
                return w;
        }
        return 0;
    }
    // Opens the menu of the main window that Alt and `menu` open, then the
    // submenus that the keys `submenus` open in turn: true once each is open.
    bool OpenMenu(Window main, KeySym menu, std::initializer_list<KeySym> submenus = {})
    {
        if (!m_display.Focus(main) ||
            !m_display.KeyUntil(main, menu, true, [&] { return m_display.OpenMenus() == 1; }))
            return false;
        int open = 1;
        for (KeySym key : submenus) {
            ++open;
            if (!m_display.KeyUntil(main, key, false, [&] { return m_display.OpenMenus() == open; }))
                return false;
        }
        return true;
    }
    // Chooses the item of the open menu that the key names: pressed until
    // the menus have closed.
    bool ChooseItem(Window main, KeySym key)
    {
        return m_display.KeyUntil(main, key, false, [&] { return m_display.OpenMenus() == 0; });
    }
    // The message box or dialog with exactly the title, answered with
    // Return: true once it has gone. `program` is a window of the program
    // that stays open meanwhile, if any, to tell when it has handled the key.
    bool AnswerWithReturn(const std::string& title, Window program = 0)
    {
        const Window box = m_display.WaitForWindow(title, true);
        if (box == 0 || !m_display.Focus(box))
            return false;
        return m_display.KeyUntil(program ? program : box, XK_Return, false,
                                  [&] { return m_display.Find(title, true) == 0; });
    }

    TestDisplay m_display;
    ProgramProcess m_program;

  private:
    std::string m_installed;
};

} // namespace common::testing
