// The shared parts of the application objects (see AppStartup.h).
#include "common/ui/AppStartup.h"

#include "common/ui/DlgDragMode.h"
#include "common/ui/SplashWnd.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <cstdio>
#include <filesystem>

namespace common {

// A splash whose Create fails is deleted here and the holder keeps whatever it held before;
// otherwise the holder keeps the raw pointer together with the splash's shared alive flag, which
// is how Get later learns that the window has deleted itself.
void SplashHolder::Show(UINT bitmapId, int timeMs)
{
    auto* splash = new CSplashWnd(bitmapId, timeMs);
    if (!splash->Create()) {
        delete splash;
        return;
    }
    m_splash = splash;
    m_alive = splash->Alive();
}

CSplashWnd* SplashHolder::Get() const
{
    // Before any Show, m_alive is empty, so this yields null; afterwards the pointer is handed out
    // only while the shared flag still reads true.
    return m_alive && *m_alive ? m_splash : nullptr;
}

void SplashHolder::Close()
{
    if (CSplashWnd* splash = Get()) {
        // A synthetic WM_KEYDOWN goes through PreTranslateMessage, the path a real key takes, so
        // the splash ends itself its own way instead of being deleted here.
        MSG key{};
        key.message = WM_KEYDOWN;
        splash->PreTranslateMessage(&key);
    }
}

const LanguageItem* FindLanguage(std::span<const LanguageItem> items, UINT id)
{
    // Linear search: with duplicate ids the first item wins.
    for (const LanguageItem& l : items)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The messages are in their own language whatever texts are loaded.
const char* LanguageRestartMessage(int lang)
{
    // Only 1, 2 and 3 have their own text; any other number, 0 included, gets English.
    switch (lang) {
    case 1:
        return "Herstart het programma om de taalinstelling te activeren.";
    case 2:
        return "Redémarrer le logiciel pour activer la mise au point de la langue.";
    case 3:
        return "Das Programm wieder starten zur Aktivierung der Sprache-Einstellung.";
    default:
        return "To activate the language setting, restart the program.";
    }
}

std::string LoadLanguageFile(std::span<const LanguageItem> items, int lang, const std::string& folder)
{
    // Items without a file (English) are skipped; the path is returned only when the file exists
    // yet LoadOverrideFile failed, while a missing file falls through to any later item of the
    // same language.
    for (const LanguageItem& l : items)
        if (l.lang == lang && l.file) {
            const std::string path = folder + "/" + l.file;
            if (!platform::Strings().LoadOverrideFile(path) && std::filesystem::exists(path))
                return path;
        }
    return {};
}

bool ChooseLanguage(std::span<const LanguageItem> items, UINT id, std::int32_t& lang, bool& changed)
{
    const LanguageItem* l = FindLanguage(items, id);
    if (!l)
        return false;
    // lang and changed are set before the message box, which is shown in the newly chosen
    // language.
    lang = l->lang;
    changed = true;
    AfxMessageBox(LanguageRestartMessage(l->lang), MB_OK | MB_ICONINFORMATION);
    return true;
}

void UpdateLanguageItem(std::span<const LanguageItem> items, CCmdUI* ui, int lang)
{
    const LanguageItem* l = FindLanguage(items, ui->m_nID);
    // A command that is no language item counts as not current, so it is enabled and unchecked.
    const bool current = l && l->lang == lang;
    ui->Enable(!current);
    ui->SetCheck(current);
}

void ChooseDragMode(UINT dialogId, std::int32_t& drag, bool& changed)
{
    CDlgDragMode dlg(dialogId);
    // Cancel leaves drag and changed untouched; OK sets changed even when the same mode is chosen
    // again.
    dlg.m_mode = drag;
    if (dlg.DoModal() != IDOK)
        return;
    drag = dlg.m_mode;
    changed = true;
}

void ReadInProgramFolder(const std::string& programFolder, const std::string& name,
                         const std::function<void(const std::string& path)>& read)
{
    // The guard's destruction at the end of this scope restores the working folder that
    // EnterFolderOf changes.
    const platform::ReturnToCurrentFolder back;
    read(platform::EnterFolderOf(programFolder + "/" + name));
}

BOOL StartMainFrame(CWinApp& app, CFrameWnd* frame, UINT resourceId, const platform::ShellFileType& fileType)
{
    if (!frame->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE; // the frame has destroyed itself
    // m_pMainWnd is set only after LoadFrame succeeded, so a failed start leaves no dangling main
    // window.
    app.m_pMainWnd = frame;

    // The shell file type is registered before the command line is processed, so a file named
    // there opens as the program's own type.
    app.EnableShellOpen();
    app.m_shellFileType = fileType;
    app.RegisterShellFileTypes(TRUE);

    // The frame is always shown maximised, whatever show state the program was started with.
    app.m_nCmdShow = SW_SHOWMAXIMIZED;
    frame->ShowWindow(app.m_nCmdShow);
    frame->UpdateWindow();

    CCommandLineInfo cmdInfo;
    app.ParseCommandLine(cmdInfo);
    if (app.ProcessShellCommand(cmdInfo))
        return TRUE;
    // A failed command other than File Open ends the start-up with FALSE.
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen)
        return FALSE;
    // The file named on the command line has said why it could not be
    // opened; the program stays open with a new model, as after a File Open
    // that failed.
    app.OnFileNew();
    return TRUE;
}

bool AskToSaveChanges(UINT textId, const std::string& name, const std::function<bool()>& save)
{
    // The formatted question is cut to 599 characters by snprintf; the loaded text is expected to
    // hold one %s for the name.
    char text[600];
    std::snprintf(text, sizeof text, platform::LoadString(textId).c_str(), name.c_str());
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return save();
    // IDNO lands here: the answer is true and nothing is saved.
    default:
        return true;
    }
}

std::string InitialFileName(const std::string& dataFilePath, const char* pattern)
{
    const std::string folder = platform::FolderOf(dataFilePath);
    return folder.empty() ? pattern : folder + "/" + pattern;
}

std::string ChooseFileToOpen(CWnd* parent, UINT filterId, const char* extension,
                             const std::string& dataFilePath)
{
    const std::string filter = platform::LoadString(filterId);
    const std::string initial = InitialFileName(dataFilePath, (std::string("*.") + extension).c_str());
    CFileDialog dlg(TRUE, extension, initial.c_str(), OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    filter.c_str(), parent);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : std::string();
}

} // namespace common
