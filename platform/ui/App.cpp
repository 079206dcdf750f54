// The application object, the message loop and the clipboard.
#include "platform/ui/App.h"

#include "platform/core/Folders.h"
#include "platform/core/StopSignals.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PrintDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMimeData>

namespace platform::detail {
// The function slot that the constructor fills with a call to the current application's
// PreTranslateMessage and that the destructor empties.
std::function<BOOL(MSG*)>& PreTranslateHookRef();
}

namespace {
// The single application pointer; the most recently constructed CWinApp sets it, and it is null
// before any is built or after that one is destroyed.
CWinApp* s_app = nullptr;
}

CWinApp* AfxGetApp()
{
    return s_app;
}

CWnd* AfxGetMainWnd()
{
    return s_app ? s_app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const char* lpszAppName)
{
    s_app = this;
    if (lpszAppName)
        m_pszAppName = lpszAppName;
    // The lambda looks up s_app on each call instead of capturing this, so it always reaches the
    // current application and gives FALSE when there is none.
    platform::detail::PreTranslateHookRef() = [](MSG* m) {
        return s_app ? s_app->PreTranslateMessage(m) : FALSE;
    };
}

CWinApp::~CWinApp()
{
    // Only the registered object clears the pointer and the hook, so destroying some other CWinApp
    // does not unregister the live one.
    if (s_app == this) {
        s_app = nullptr;
        platform::detail::PreTranslateHookRef() = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // This saves the recent-file list, which does nothing unless LoadStdProfileSettings has run
    // and a settings path exists.
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    // Without a main window, the event loop is skipped and cleanup runs at once.
    if (!m_pMainWnd)
        return ExitInstance();
    // m_running lets QuitMessageLoop ask for an exit only while this loop is running.
    m_running = true;
    QApplication::exec();
    m_running = false;
    return ExitInstance();
}

void CWinApp::QuitMessageLoop()
{
    if (m_running)
        QCoreApplication::exit(0);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // Starting at the message's own window, each ancestor is asked in turn, and the first one that
    // takes the message ends the walk; a null message or window gives FALSE.
    for (CWnd* w = pMsg ? pMsg->hwnd : nullptr; w; w = w->GetParent())
        if (w->PreTranslateMessage(pMsg))
            return TRUE;
    return FALSE;
}

BOOL CWinApp::SaveAllModified()
{
    return TRUE;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Built once and shared by every instance; commands it does not know fall through to the
    // recent-file range below.
    static const CommandMap map = {
        OnCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
        OnCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
        OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
        OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
    };
    if (map.Dispatch(this, nID, nCode, pCmdUI))
        return TRUE;
    // The id maps to a list index. For example, with two entries, ID_FILE_MRU_FILE1+2 gives index
    // 2, which is not below 2, so the item is disabled.
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST) {
        int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
        bool present = m_pRecentFileList && index < static_cast<int>(m_pRecentFileList->Entries().size());
        if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI) {
            pCmdUI->Enable(present);
            return TRUE;
        }
        // Answering the query with TRUE tells the router that this object handles the id.
        if (nCode == CN_QUERY)
            return TRUE;
        if (nCode == CN_COMMAND)
            return OnOpenRecentFile(nID);
    }
    return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The application takes ownership of the template; a null template is ignored.
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    if (m_templates.empty())
        return nullptr;
    // Only the first template opens files by path.
    return m_templates.front()->OpenDocumentFile(lpszFileName, TRUE);
}

void CWinApp::CloseAllDocuments(BOOL)
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments();
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnFileOpen()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, nullptr, m_pMainWnd);
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName().c_str());
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    const auto& e = m_pRecentFileList->Entries();
    // The bounds are checked again because this handler can be called directly with any id.
    if (index < 0 || index >= static_cast<int>(e.size()))
        return FALSE;
    // The path is copied so it does not refer into a list that can change.
    std::string path = e[size_t(index)];
    if (!OpenDocumentFile(path.c_str()))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CWinApp::OnAppExit()
{
    // Exit goes through the main window's close message instead of ending the loop directly.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE, PD_ALLPAGES, m_pMainWnd);
    dlg.DoModal();
}

CDocument* CWinApp::GetActiveDocument() const
{
    // Only an MDI main frame has an active child; any other main window gives null.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? child->GetActiveDocument() : nullptr;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    // The settings file is named after the key, or after the program name when the key is empty,
    // and it is read at once.
    m_settingsPath = platform::SettingsFilePath(m_registryKey.empty() ? m_pszAppName : m_registryKey);
    m_settings.Load(m_settingsPath);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (m_settingsPath.empty())
        SetRegistryKey(m_pszAppName.c_str());
    m_recent = std::make_unique<platform::RecentFileList>(static_cast<int>(nMaxMRU));
    m_recent->ReadFrom(m_settings);
    // m_recent owns the list, while m_pRecentFileList is the public pointer that the other methods
    // test for null.
    m_pRecentFileList = m_recent.get();
}

void CWinApp::SaveStdProfileSettings()
{
    if (!m_pRecentFileList || m_settingsPath.empty())
        return;
    m_pRecentFileList->WriteTo(m_settings);
    m_settings.Save(m_settingsPath);
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* fallback)
{
    return m_settings.GetString(section, entry, fallback ? fallback : "");
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const std::string& value)
{
    m_settings.SetString(section, entry, value);
    // The value always stays in memory, but without a settings path nothing is written and FALSE
    // is returned.
    return m_settingsPath.empty() ? FALSE : m_settings.Save(m_settingsPath);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int fallback)
{
    // A negative stored value wraps to a large unsigned number.
    return static_cast<UINT>(m_settings.GetInt(section, entry, fallback));
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return WriteProfileString(section, entry, std::to_string(value));
}

void CWinApp::BeginWaitCursor()
{
    // A counter nests the calls: only the first Begin sets the override cursor and only the
    // matching last End restores it. Without a Qt application, only the count changes.
    if (m_waitCount++ == 0 && qApp)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::EndWaitCursor()
{
    // An End with no Begin before it is ignored, so the count never goes below zero.
    if (m_waitCount <= 0)
        return;
    if (--m_waitCount == 0 && qApp)
        QGuiApplication::restoreOverrideCursor();
}

void CWinApp::RestoreWaitCursor()
{
    // The cursor is set again only while calls are pending and no override cursor is showing.
    if (m_waitCount > 0 && qApp && !QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // The last argument that does not start with a dash wins. For example, "a.glm -x b.glm" opens
    // b.glm, and no file arguments leave FileNew.
    info = CCommandLineInfo{};
    for (const std::string& a : m_arguments) {
        if (!a.empty() && a[0] != '-') {
            info.m_nShellCommand = CCommandLineInfo::FileOpen;
            info.m_strFileName = a;
        }
    }
}

void CWinApp::RegisterShellFileTypes(BOOL)
{
    const QImage icon = QApplication::windowIcon().pixmap(48, 48).toImage();
    platform::RegisterShellFileType(m_shellFileType,
                                    {m_pszAppName, QCoreApplication::applicationFilePath().toStdString()}, icon);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        // Success means a document was actually opened.
        return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
    default:
        return TRUE;
    }
}

int AfxWinMain(int argc, char** argv)
{
    // A window closed by the session's end, a lost display or a closed
    // terminal leaves no half-written file behind.
    platform::CatchStopSignals();
    platform::Application qapp(argc, argv);
    CWinApp* app = AfxGetApp();
    // Without an application object constructed before this point, the program exits with status
    // 1.
    if (!app)
        return 1;
    // argv[0] is the program itself, so it is skipped.
    for (int i = 1; i < argc; ++i)
        app->m_arguments.emplace_back(argv[i]);
    int status = 0;
    if (app->InitInstance()) {
        status = app->Run();
    } else {
        // When InitInstance fails, any main window it made is destroyed and cleanup runs without a
        // message loop.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        status = app->ExitInstance();
    }
    // Windows whose deletion is still pending (the main frame after the
    // loop ended) go while the windowing system is still there.
    QCoreApplication::processEvents();
    // deleteLater requests are delivered explicitly here, since the processEvents call alone may
    // leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

CWaitCursor::CWaitCursor()
{
    // With no application object, the wait cursor does nothing, and the destructor skips its End
    // as well, so the count stays balanced.
    if (CWinApp* app = AfxGetApp())
        app->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->EndWaitCursor();
}

void CWaitCursor::Restore()
{
    if (CWinApp* app = AfxGetApp())
        app->RestoreWaitCursor();
}

namespace platform {

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string GetClipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

bool ClipboardHasText()
{
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    // The clipboard can return no MIME data, so that case is checked before asking for text.
    return m && m->hasText();
}

} // namespace platform
