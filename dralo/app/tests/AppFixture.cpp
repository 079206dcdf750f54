// The scratch program of the window tests.
#include "AppFixture.h"

#include "dralo/graphics/TextOutputDlg.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <QCoreApplication>
#include <filesystem>

namespace fs = std::filesystem;

namespace dralo::test {

std::string CopyExample(const std::string& example, const std::string& folder, const std::string& name)
{
    // The folder is made if missing and the copy overwrites, so a test can run again in the same
    // folder.
    fs::create_directories(folder);
    const std::string path = folder + "/" + name;
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

std::string CopyModel(const std::string& name, const std::string& folder, const std::string& as)
{
    // The .drl takes the new name while its bitmap keeps the example's name beside it.
    const std::string drl = CopyExample(name + ".drl", folder, as + ".drl");
    CopyExample(name + ".bmp", folder, name + ".bmp");
    return drl;
}

bool RunDriver(const std::string& folder, const std::string& arguments)
{
    return common::testing::RunInFolder(DRALO_CALC_EXE, folder, arguments);
}

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& leaveOut)
{
    // leaveOut is passed on with the program files and the string table's path.
    FillProgramFolder(SUITE_EXAMPLES_DIR, {"Dralo.prm", "Dralo.drl", "Dralo.bmp", "MatColor.rgb", "Patterns.pat"},
                      fs::path(SUITE_SOURCE_DIR) / "resources/dralo/Dralo.str", leaveOut);
}

void AppFixture::GiveProgramFolder(CDraloApp& app)
{
    app.programFolder = m_programFolder;
}

CDraloDoc* AppFixture::Doc() const
{
    // Null once the program has exited (ExitProgram resets m_app).
    return m_app ? m_app->ActiveDraloDoc() : nullptr;
}

std::string AppFixture::MainTitle() const
{
    return Main()->GetWindowText();
}

bool AppFixture::CommandEnabled(UINT id) const
{
    // Runs the main window's update handlers for the command and reads the enabled state they
    // leave.
    CCmdUI ui(id);
    ui.DoUpdate(Main(), TRUE);
    return ui.m_bEnabled;
}

void AppFixture::Command(UINT id) const
{
    // Routes the command as a menu choice would.
    Main()->OnCmdMsg(id, CN_COMMAND, nullptr);
}

void AppFixture::StartWithWall()
{
    PrepareProgramFolder();
    // An ASSERT here returns from this function, so the test goes on only if the program started
    // with the wall model.
    ASSERT_TRUE(Start({CopyModel("wall", m_work, "wall")}));
    ASSERT_NE(Doc(), nullptr);
}

void AppFixture::Script(std::function<void(CDialog&)> script)
{
    // The script runs in the next dialog the program opens.
    platform::TestHook::Get().PushDialogScript(std::move(script));
}

void AppFixture::ExitProgram()
{
    // The next message box is answered No.
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(m_app->CloseActiveModel());
    // Exit first, then destroy the main window and process pending events before the application
    // object is freed.
    m_app->ExitInstance();
    m_app->m_pMainWnd->DestroyWindow();
    QCoreApplication::processEvents();
    m_app.reset();
}

std::string AppFixture::ResultsPage() const
{
    std::string page;
    // page is filled only if a dialog opens during Command; otherwise it stays empty.
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        // The reference cast throws std::bad_cast if another dialog opens.
        auto& text = dynamic_cast<CTextOutputDlg&>(d);
        text.ExecuteCommand(ID_TEXT_RESULTS);
        page = text.RichEdit().GetPlainText();
    });
    Command(ID_TEXT_OUTPUT);
    return page;
}

void WallCopyFixture::SetUp()
{
    AppFixture::SetUp();
    PrepareProgramFolder();
    // The program starts without a file; the wall copy is made afterwards for the test to open.
    ASSERT_TRUE(Start());
    m_wall = CopyModel("wall", m_work, "wall");
}

void AppFixture::CheckField(CDialog& d, const FieldCase& c, std::vector<std::string>& unexpected)
{
    // Cleared first, so the count below covers only this field.
    platform::TestHook::Get().ClearMessages();
    d.SetDlgItemText(c.control, c.text);
    // The kill-focus message runs the field's own check before UpdateData(TRUE) takes the whole
    // dialog.
    d.OnCmdMsg(c.control, EN_KILLFOCUS, nullptr);
    const bool taken = d.UpdateData(TRUE) != 0;
    const std::size_t messages = platform::TestHook::Get().Messages().size();
    // An accepted value must show no message and a refused one exactly one.
    if (taken != c.taken || messages != (c.taken ? 0u : 1u))
        unexpected.push_back(std::string(c.text) + " in " + std::to_string(c.control));
    // Cancel closes the dialog without keeping the values.
    d.ClickButton(IDCANCEL);
}

std::vector<std::string> AppFixture::CheckFields(const std::vector<FieldCase>& cases) const
{
    std::vector<std::string> unexpected;
    for (const FieldCase& c : cases) {
        // A disabled command is recorded and skipped, so no script is pushed for a dialog that
        // would not open.
        if (!CommandEnabled(c.command)) {
            unexpected.push_back("command " + std::to_string(c.command) + " disabled");
            continue;
        }
        // Pushed right before its command, so each case gets its own dialog.
        Script([&](CDialog& d) { CheckField(d, c, unexpected); });
        Command(c.command);
    }
    return unexpected;
}

} // namespace dralo::test
