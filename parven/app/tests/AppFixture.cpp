// The scratch program of the window tests (see AppFixture.h).
#include "AppFixture.h"

#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace parven::test {

std::string ScratchFolder()
{
    // Below the folder the tests started in; each test has its own.
    static const fs::path base = fs::path(platform::WorkingFolder()) / "scratch";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (base / (std::string(test->test_suite_name()) + "." + test->name())).string();
}

std::string CopyExampleTo(const std::string& example, const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

bool RunParvenCalc(const std::string& folder, const std::string& arguments)
{
    fs::create_directories(folder);
    const std::string command =
        "cd '" + folder + "' && '" + PARVEN_CALC_EXE + "' " + arguments + " > /dev/null 2> calc.err";
    const bool ok = std::system(command.c_str()) == 0;
    fs::remove(fs::path(folder) / "calc.err");
    return ok;
}

void AppFixture::SetUp()
{
    const fs::path scratch = ScratchFolder();
    fs::remove_all(scratch);
    m_work = (scratch / "work").string();
    fs::create_directories(m_work);
    fs::create_directories(scratch / "config");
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

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& without)
{
    const fs::path bin = m_programFolder;
    const fs::path examples = SUITE_EXAMPLES_DIR;
    fs::create_directories(bin);
    const auto copy = [&](const fs::path& from, const std::string& name) {
        if (std::find(without.begin(), without.end(), name) == without.end())
            fs::copy_file(from / name, bin / name, fs::copy_options::overwrite_existing);
    };
    for (const char* name : {"Parven.prm", "Parven.pvn", "MatColor.rgb", "RainbowColor.rgb", "Patterns.pat"})
        copy(examples, name);
    copy(fs::path(SUITE_SOURCE_DIR) / "resources/parven", "Parven.str");
    if (!fs::exists(bin.parent_path() / "Materials"))
        fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
}

BOOL AppFixture::Start(const std::vector<std::string>& arguments)
{
    m_app = std::make_unique<CParvenApp>();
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

CParvenDoc* AppFixture::Doc() const
{
    return m_app ? m_app->ActiveParvenDoc() : nullptr;
}

std::vector<std::string> AppFixture::Messages() const
{
    std::vector<std::string> texts;
    for (const auto& shown : platform::TestHook::Get().Messages())
        texts.push_back(shown.text);
    return texts;
}

namespace {

// The item of the menu or of one of its submenus, as when the menu opens.
QAction* FindItem(QMenu* menu, UINT id)
{
    emit menu->aboutToShow();
    for (QAction* item : menu->actions()) {
        if (item->data().toUInt() == id)
            return item;
        if (QMenu* sub = item->menu())
            if (QAction* found = FindItem(sub, id))
                return found;
    }
    return nullptr;
}

} // namespace

bool AppFixture::MenuItemEnabled(UINT id) const
{
    for (QAction* top : Main()->GetWidget()->findChild<QMenuBar*>()->actions())
        if (QMenu* menu = top->menu())
            if (QAction* item = FindItem(menu, id))
                return item->isEnabled();
    ADD_FAILURE() << "no menu item " << id;
    return false;
}

} // namespace parven::test
