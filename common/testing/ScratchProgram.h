// A program's window tests run its application object in a scratch folder
// of the test's own: a working folder, a program folder, the settings, the
// desktop's data, the home and the caches below it, and scripted answers for
// every message box and file dialog. The fixture here is shared by the
// programs; each program names its application object and main window and
// fills its program folder. Header-only; used by the tests, never by a program.
#pragma once
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/core/Types.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace common::testing {

// The scratch folder of the running test, below the folder the tests were
// started in (each test makes its own working folder current).
inline std::string ScratchFolder()
{
    static const std::filesystem::path base = std::filesystem::path(platform::WorkingFolder()) / "scratch";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (base / (std::string(test->test_suite_name()) + "." + test->name())).string();
}

// Runs the command-line program with the arguments in the folder, its
// output dropped; true on exit status 0.
inline bool RunInFolder(const std::string& exe, const std::string& folder, const std::string& arguments)
{
    std::filesystem::create_directories(folder);
    const std::string command = "cd '" + folder + "' && '" + exe + "' " + arguments + " > /dev/null 2> driver.err";
    const bool ok = std::system(command.c_str()) == 0;
    std::filesystem::remove(std::filesystem::path(folder) / "driver.err");
    return ok;
}

// The item of the menu or of one of its submenus, as when the menu opens.
inline QAction* FindMenuItem(QMenu* menu, unsigned id)
{
    emit menu->aboutToShow();
    for (QAction* item : menu->actions()) {
        if (item->data().toUInt() == id)
            return item;
        if (QMenu* sub = item->menu())
            if (QAction* found = FindMenuItem(sub, id))
                return found;
    }
    return nullptr;
}

// App is the program's application object, Frame its main window.
template <class App, class Frame>
class ScratchProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path scratch = ScratchFolder();
        // The desktop's cache tool that an earlier start set off may still be
        // writing in the data folder: try again until the folder is gone.
        std::error_code ec;
        for (int tries = 0; fs::remove_all(scratch, ec), ec && tries < 50; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (ec)
            throw fs::filesystem_error("cannot empty the scratch folder", scratch, ec);
        m_work = (scratch / "work").string();
        fs::create_directories(m_work);
        fs::create_directories(scratch / "config");
        platform::SetWorkingFolder(m_work);
        // The user's folders of the test's own, which every program the test
        // starts inherits: the settings, the desktop's file types, the home
        // and the caches (Mesa's shaders, the window manager's log).
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
        setenv("HOME", (scratch / "user").c_str(), 1);
        setenv("XDG_CACHE_HOME", (scratch / "user/.cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (scratch / "user/.local/state").c_str(), 1);
        m_programFolder = (scratch / "bin").string();
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    void TearDown() override
    {
        if (m_app && m_app->m_pMainWnd && m_app->m_pMainWnd->GetSafeHwnd()) {
            m_app->CloseAllDocuments(FALSE);
            m_app->m_pMainWnd->DestroyWindow();
        }
        QCoreApplication::processEvents();
        m_app.reset();
        QCoreApplication::processEvents();
        platform::TestHook::Get().Reset();
        platform::Strings().ClearOverride();
    }
    // Runs the start-up of a new application object with the given command
    // line.
    BOOL Start(const std::vector<std::string>& arguments = {})
    {
        m_app = std::make_unique<App>();
        GiveProgramFolder(*m_app);
        m_app->m_arguments = arguments;
        const BOOL ok = m_app->InitInstance();
        QCoreApplication::processEvents();
        return ok;
    }
    // Fills the program folder with the named files of the examples folder
    // and the string file, but those named in leaveOut, and puts the
    // material database of the examples folder beside it unless it is there.
    void FillProgramFolder(const std::filesystem::path& examples, const std::vector<std::string>& names,
                           const std::filesystem::path& stringFile, const std::vector<std::string>& leaveOut)
    {
        namespace fs = std::filesystem;
        const fs::path bin = m_programFolder;
        fs::create_directories(bin);
        const auto copy = [&](const fs::path& from) {
            const std::string name = from.filename().string();
            if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end())
                fs::copy_file(from, bin / name, fs::copy_options::overwrite_existing);
        };
        for (const std::string& name : names)
            copy(examples / name);
        copy(stringFile);
        if (!fs::exists(bin.parent_path() / "Materials"))
            fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
    }
    // File > Exit: the main window goes, and the program's end gives the
    // exit status 0.
    void QuitThroughFileExit()
    {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_APP_EXIT));
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        EXPECT_EQ(m_app->ExitInstance(), 0);
    }
    // Runs `save` with the next `dialogs` file dialogs cancelled, each of
    // which it must show: a Save that asks where, through Save As.
    void ExpectSaveAsksWhere(const std::function<void()>& save, std::size_t dialogs = 1)
    {
        platform::TestHook& hook = platform::TestHook::Get();
        const std::size_t shown = hook.FileDialogs().size();
        for (std::size_t i = 0; i < dialogs; ++i)
            hook.PushFileDialogAnswer({});
        save();
        EXPECT_EQ(hook.FileDialogs().size(), shown + dialogs) << "Save asks where";
    }
    // Tells the new application object where its program folder is.
    virtual void GiveProgramFolder(App& app) = 0;

    Frame* Main() const { return m_app ? dynamic_cast<Frame*>(m_app->m_pMainWnd) : nullptr; }
    // The texts of the message boxes shown so far but the OpenGL set-up's
    // message where the platform has none (Qt's offscreen platform): the 3D
    // view and the preview say so as they are made.
    std::vector<std::string> Messages() const { return MessageTexts(true); }
    // The texts of the message boxes shown so far, that message left out
    // when asked.
    std::vector<std::string> MessageTexts(bool withoutOpenGlMessage) const
    {
        std::vector<std::string> texts;
        for (const auto& shown : platform::TestHook::Get().Messages())
            if (!withoutOpenGlMessage || shown.text != "Could not select a compatible pixel format!")
                texts.push_back(shown.text);
        return texts;
    }

    // Whether the item of the main window's menus is enabled, as when its
    // menu opens.
    bool MenuItemEnabled(unsigned id) const
    {
        for (QAction* top : Main()->GetWidget()->template findChild<QMenuBar*>()->actions())
            if (QMenu* menu = top->menu())
                if (QAction* item = FindMenuItem(menu, id))
                    return item->isEnabled();
        ADD_FAILURE() << "no menu item " << id;
        return false;
    }

    std::string m_programFolder;
    std::string m_work; // the working folder
    std::unique_ptr<App> m_app;
};

} // namespace common::testing
