// The application object. Start-up shows the splash window, sets the
// settings key, reads the program folder's default data file and parameter
// file, loads the language, registers the document template and builds the
// main frame (which needs the material database); then the command line
// opens a file. Every command that brings in another model first closes the
// active one, asking about unsaved changes.
#include "dralo/app/DraloApp.h"

#include "dralo/app/EditDialogs.h"

#include "common/ui/DlgFileBatch.h"
#include "dralo/app/BitmapPreviewFileDlg.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/EditDialogs.h"
#include "dralo/app/MainFrame.h"
#include "dralo/model/files/ParameterFile.h"
#include "dralo/model/reports/TextReports.h"
#include "dralo/model/store/TempFiles.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DrawingMemory.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace dralo {

namespace {

constexpr common::LanguageItem kLanguages[] = {
    {ID_LANG_ENGLISH, 0, nullptr},
    {ID_LANG_DUTCH, 1, "DraloNDL.str"},
    {ID_LANG_FRENCH, 2, "DraloFRA.str"},
    {ID_LANG_GERMAN, 3, "DraloDEU.str"},
};

} // namespace

// The application's engine talks to the user through the application's host.
CDraloApp::CDraloApp() : CWinApp("DRALO"), m_engine(m_host) {}

CDraloApp::~CDraloApp()
{
    platform::KeepMemory({});
    m_splash.Close();
    m_engine.history.Clear();
    FreeBitmapModel(m_engine.model);
    if (m_engine.parametersChanged && !programFolder.empty())
        WriteParameterFile(m_engine.parameters, programFolder);
}

BOOL CDraloApp::InitInstance()
{
    if (programFolder.empty())
        programFolder = platform::ProgramFolder();
    // What the windows need to draw is kept from the engine's work: a model
    // read, imported or calculated takes no more than leaves it, so that a
    // model too large for the memory left is refused with "Not enough
    // memory" and the windows go on drawing.
    platform::KeepMemory(platform::WindowDrawingMemory());
    RegisterDraloResources();
    platform::Strings().LoadEnglishFile(programFolder + "/" + kDraloStringFile);
    m_splash.Show(IDB_SPLASH, kSplashTime);

    SetRegistryKey("DRALO");
    // The default data file and the parameter file; missing ones keep the
    // built-in values.
    StartEngine(m_engine, programFolder);
    common::LoadLanguageFile(kLanguages, m_engine.parameters.lang, programFolder);
    LoadStdProfileSettings(4);

    AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CBitmapFrame, CBitmapView>(IDR_DRALO_DOC));
    AddTableTemplates(*this);

    auto* frame = new CMainFrame(programFolder, m_engine.parameters.lang);
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE; // the frame has destroyed itself
    m_pMainWnd = frame;
    frame->SetWindowText("DRALO");

    EnableShellOpen();
    m_shellFileType = {"DRALO.Document", "DRALO Document", "drl"};
    RegisterShellFileTypes(TRUE);

    m_nCmdShow = SW_SHOWMAXIMIZED;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();

    // Without a file on the command line no model is opened: a model is
    // always a file. A file named there that cannot be opened has said why;
    // the program stays open without a model, as after a File Open that
    // failed.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    return ProcessShellCommand(cmdInfo) || cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen;
}

int CDraloApp::ExitInstance()
{
    platform::KeepMemory({});
    m_splash.Close();
    return CWinApp::ExitInstance();
}

CDraloDoc* CDraloApp::ActiveDraloDoc() const
{
    return dynamic_cast<CDraloDoc*>(GetActiveDocument());
}

bool CDraloApp::ConfirmDiscardOrSave(CDraloDoc& doc)
{
    if (inBatch || !doc.IsModified())
        return true;
    char text[600];
    const std::string name = std::filesystem::path(m_engine.model.dataFilePath).stem().string() + ".drl";
    std::snprintf(text, sizeof text, platform::LoadString(IDS_SAVE_CHANGES).c_str(), name.c_str());
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return doc.Save();
    default:
        return true;
    }
}

bool CDraloApp::CloseActiveModel()
{
    CDraloDoc* doc = ActiveDraloDoc();
    if (!doc)
        return true;
    if (!ConfirmDiscardOrSave(*doc))
        return false;
    RemoveTempFiles(m_engine.knownWorkFolder);
    CloseModelWindow();
    return true;
}

void CDraloApp::CloseModelWindow()
{
    m_engine.history.Clear();
    FreeBitmapModel(m_engine.model);
    if (CDraloDoc* doc = ActiveDraloDoc())
        doc->OnCloseDocument();
    m_engine.model.dataFilePath.clear();
    if (m_pMainWnd)
        m_pMainWnd->SetWindowText("DRALO");
}

BOOL CDraloApp::SaveAllModified()
{
    if (CDraloDoc* doc = ActiveDraloDoc()) {
        if (!ConfirmDiscardOrSave(*doc))
            return FALSE;
        CloseModelWindow();
    }
    return CWinApp::SaveAllModified();
}

// The chosen file's folder becomes the working folder, as the file dialogs
// make it.
void CDraloApp::OpenWithDialog(const char* extension, UINT filterId, const std::string& folderOf)
{
    if (!CloseActiveModel())
        return;
    const std::string filter = platform::LoadString(filterId);
    const std::string folder = platform::FolderOf(folderOf);
    const std::string pattern = std::string("*.") + extension;
    const std::string initial = folder.empty() ? pattern : folder + "/" + pattern;
    const DWORD flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // Data files and bitmaps show their bitmap beside the list.
    const bool preview = std::string(extension) == "drl" || std::string(extension) == "bmp";
    std::unique_ptr<CFileDialog> dlg =
        preview ? std::make_unique<CBitmapPreviewFileDlg>(extension, initial.c_str(), flags, filter.c_str(), m_pMainWnd)
                : std::make_unique<CFileDialog>(TRUE, extension, initial.c_str(), flags, filter.c_str(), m_pMainWnd);
    if (dlg->DoModal() == IDOK)
        OpenDocumentFile(platform::EnterFolderOf(dlg->GetPathName()).c_str());
}

void CDraloApp::OnNewBitmap()
{
    OpenWithDialog("bmp", IDS_BITMAP_FILTER, m_engine.model.dataFilePath);
}

void CDraloApp::OnOpen()
{
    OpenWithDialog("drl", IDS_DRALO_FILTER, m_engine.model.dataFilePath);
}

void CDraloApp::OnImportData()
{
    OpenWithDialog("dat", IDS_OLD_DATA_FILTER, m_engine.model.dataFilePath);
}

void CDraloApp::OnOpenDxf()
{
    OpenWithDialog("dxf", IDS_DXF_FILTER, m_engine.model.dataFilePath);
}

BOOL CDraloApp::OnRecentFile(UINT nID)
{
    if (!CloseActiveModel())
        return TRUE;
    return CWinApp::OnOpenRecentFile(nID);
}

void CDraloApp::OnBatchCalculation()
{
    Batch("drl", IDS_DRALO_FILTER);
}

void CDraloApp::OnDxfBatchCalculation()
{
    Batch("dxf", IDS_DXF_FILTER);
}

void CDraloApp::Batch(const char* extension, UINT filterId)
{
    if (!CloseActiveModel())
        return;
    const std::string filter = platform::LoadString(filterId);
    const std::string pattern = std::string("*.") + extension;
    common::CDlgFileBatch dlg({IDS_BATCH_TITLE, IDS_BATCH_START}, TRUE, extension, pattern.c_str(),
                              OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                              filter.c_str(), m_pMainWnd);
    if (dlg.DoModal() != IDOK)
        return;
    const std::vector<BatchEntry> entries = RunBatch(dlg.GetPathNames());
    std::vector<std::string> texts;
    for (UINT id : {IDS_BATCH_UNREADABLE, IDS_BATCH_NOT_CALCULATED, IDS_BATCH_STOPPED, IDS_BATCH_KEPT})
        texts.push_back(platform::LoadString(id));
    const std::string list = BatchFailureList(platform::LoadString(IDS_BATCH_FAILED), entries, texts);
    if (!list.empty())
        AfxMessageBox(list, MB_OK | MB_ICONINFORMATION);
}

void CDraloApp::OnLanguage(UINT nID)
{
    common::ChooseLanguage(kLanguages, nID, m_engine.parameters.lang, m_engine.parametersChanged);
}

void CDraloApp::OnUpdateLanguage(CCmdUI* ui)
{
    common::UpdateLanguageItem(kLanguages, ui, m_engine.parameters.lang);
}

// The program's settings: OK keeps them for the next start ("Dralo.prm").
void CDraloApp::OnHardMaterial()
{
    CHardMaterialDlg dlg;
    dlg.m_lambda = m_engine.parameters.lahm;
    if (dlg.DoModal() != IDOK)
        return;
    m_engine.parameters.lahm = dlg.m_lambda;
    m_engine.parametersChanged = true;
}

void CDraloApp::OnEn10077Settings()
{
    CEn10077Dlg dlg;
    dlg.Load(m_engine.parameters);
    if (dlg.DoModal() != IDOK)
        return;
    dlg.Store(m_engine.parameters);
    m_engine.parametersChanged = true;
}

void CDraloApp::OnAbout()
{
    CDialog dlg(IDD_ABOUT, m_pMainWnd);
    dlg.DoModal();
}

BOOL CDraloApp::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_NEW_BITMAP, &CDraloApp::OnNewBitmap),
        OnCommand(ID_FILE_OPEN, &CDraloApp::OnOpen),
        OnCommand(ID_IMPORT_DATA, &CDraloApp::OnImportData),
        OnCommand(ID_OPEN_DXF, &CDraloApp::OnOpenDxf),
        OnCommand(ID_BATCH_CALCULATION, &CDraloApp::OnBatchCalculation),
        OnCommand(ID_DXF_BATCH_CALCULATION, &CDraloApp::OnDxfBatchCalculation),
        OnCommand(ID_APP_ABOUT, &CDraloApp::OnAbout),
        OnCommand(ID_HARD_MATERIAL, &CDraloApp::OnHardMaterial),
        OnCommand(ID_EN10077_SETTINGS, &CDraloApp::OnEn10077Settings),
        OnCommandRange(ID_LANG_ENGLISH, ID_LANG_GERMAN, &CDraloApp::OnLanguage),
        OnUpdateRange(ID_LANG_ENGLISH, ID_LANG_GERMAN, &CDraloApp::OnUpdateLanguage),
    };
    if (nCode == CN_COMMAND && nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return OnRecentFile(nID);
    return map.Dispatch(this, nID, nCode, pCmdUI) || CWinApp::OnCmdMsg(nID, nCode, pCmdUI);
}

Engine& TheEngine()
{
    return common::TheAppObject<CDraloApp>().GetEngine();
}

AppEngineHost& TheAppHost()
{
    return common::TheAppObject<CDraloApp>().GetHost();
}

OpenWindows& TheWindows()
{
    return common::TheAppObject<CDraloApp>().GetWindows();
}

} // namespace dralo
