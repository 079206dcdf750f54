// The scratch program of the window tests.
#include "AppFixture.h"

#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace novelk::test {

std::string ScratchFolder()
{
    // The folder the tests were started in; each test then works in its own.
    static const fs::path base = fs::path(platform::WorkingFolder()) / "scratch";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (base / (std::string(info->test_suite_name()) + "." + info->name())).string();
}

std::string CopyExample(const std::string& example, const std::string& name)
{
    const std::string path = ScratchFolder() + "/work/" + name;
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

bool RunDriver(const std::string& folder, const std::string& arguments)
{
    fs::create_directories(folder);
    const std::string command =
        "cd '" + folder + "' && '" + NOVELK_CALC_EXE + "' " + arguments + " > /dev/null 2> driver.err";
    const bool ok = std::system(command.c_str()) == 0;
    fs::remove(fs::path(folder) / "driver.err");
    return ok;
}

void AppFixture::SetUp()
{
    const fs::path scratch = ScratchFolder();
    // The desktop's cache tool that an earlier start set off may still be
    // writing in the data folder: try again until the folder is gone.
    std::error_code ec;
    for (int tries = 0; fs::remove_all(scratch, ec), ec && tries < 50; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (ec)
        throw fs::filesystem_error("cannot empty the scratch folder", scratch, ec);
    fs::create_directories(scratch / "work");
    fs::create_directories(scratch / "config");
    m_work = (scratch / "work").string();
    platform::SetWorkingFolder(m_work);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    m_programFolder = (scratch / "bin").string();
    platform::TestHook::Get().Reset();
    platform::TestHook::Get().Enable();
}

void AppFixture::TearDown()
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

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& leaveOut)
{
    const fs::path bin = m_programFolder;
    const fs::path examples = SUITE_EXAMPLES_DIR;
    fs::create_directories(bin);
    const auto wanted = [&](const std::string& name) {
        return std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end();
    };
    for (const char* name : {"Novelk.prm", "Novelk.nvk", "MatColor.rgb", "RainbowColor.rgb", "Patterns.pat"})
        if (wanted(name))
            fs::copy_file(examples / name, bin / name, fs::copy_options::overwrite_existing);
    if (wanted("Novelk.str"))
        fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "resources/novelk/Novelk.str", bin / "Novelk.str",
                      fs::copy_options::overwrite_existing);
    if (!fs::exists(bin.parent_path() / "Materials"))
        fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
}

BOOL AppFixture::Start(const std::vector<std::string>& arguments)
{
    m_app = std::make_unique<CNovelkApp>();
    m_app->programFolder = m_programFolder;
    m_app->m_arguments = arguments;
    const BOOL ok = m_app->InitInstance();
    QCoreApplication::processEvents();
    return ok;
}

CMainFrame* AppFixture::Main() const
{
    return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr;
}

CNovelkDoc* AppFixture::Doc() const
{
    return m_app ? m_app->ActiveNovelkDoc() : nullptr;
}

std::vector<std::string> AppFixture::Messages() const
{
    std::vector<std::string> texts;
    for (const auto& m : platform::TestHook::Get().Messages())
        if (m.text != "Could not select a compatible pixel format!")
            texts.push_back(m.text);
    return texts;
}

bool AppFixture::MenuItemEnabled(UINT id) const
{
    for (QAction* top : Main()->GetWidget()->findChild<QMenuBar*>()->actions())
        if (QMenu* menu = top->menu()) {
            emit menu->aboutToShow();
            for (QAction* a : menu->actions())
                if (a->data().toUInt() == id)
                    return a->isEnabled();
        }
    ADD_FAILURE() << "no menu item " << id;
    return false;
}

} // namespace novelk::test
