// The application object. Start-up shows the splash window, reads the
// program folder's files, loads the start-up model, registers the document
// templates and builds the main frame (which needs the material database);
// then the command line opens a file. Every command that brings in another
// model first closes the active one, asking about unsaved changes.
#include "novelk/app/NovelkApp.h"

#include "common/core/TempFiles.h"
#include "common/ui/AppStartup.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/FileDialogs.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GrepView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MainFrame.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/SettingsDialogs.h"
#include "novelk/app/UView.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/files/ColourFiles.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/ParameterFile.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/novelk/NovelkIds.h"

#include <cstdio>

namespace novelk {

namespace {

// Each language's command, the number kept in parameters.lang, and its string file. English has no
// file here: its strings are loaded in InitInstance before any language file.
constexpr common::LanguageItem kLanguages[] = {
    {ID_LANG_ENGLISH, 0, nullptr},
    {ID_LANG_DUTCH, 1, "NovelkNDL.str"},
    {ID_LANG_FRENCH, 2, "NovelkFRA.str"},
    {ID_LANG_GERMAN, 3, "NovelkDEU.str"},
};

} // namespace

// The application's engine talks to the user through the application's host.
CNovelkApp::CNovelkApp() : CWinApp("NOVELK"), m_engine(m_host) {}

CNovelkApp::~CNovelkApp()
{
    // Clean-up runs in order: the splash closes, the history is cleared, the work arrays and the
    // model are freed, and the parameter file is written only if a setting changed and a program
    // folder is known. The temporary result files of the known work folder are removed last.
    CloseSplash();
    m_engine.history.Clear();
    FreeWorkArrays(m_engine.run, WorkGroup::CellsAndNodes, m_engine.host);
    FreeModel(m_engine.model);
    if (settingsChanged && !programFolder.empty())
        WriteParameterFile(m_engine.parameters, programFolder);
    RemoveTempResultFiles(m_engine.knownWorkFolder);
}

BOOL CNovelkApp::InitInstance()
{
    // A folder set before InitInstance is kept. Every later step reads its files from this folder.
    if (programFolder.empty())
        programFolder = platform::ProgramFolder();
    RegisterNovelkResources();
    platform::Strings().LoadEnglishFile(programFolder + "/" + kStringFileName);
    ShowSplash();

    SetRegistryKey("NOVELK");
    ReadParameterFile(m_engine.parameters, m_engine.output, programFolder);
    // A colour scale that fails to load is told to the user; start-up goes on.
    try {
        LoadColourScale(programFolder, false, m_colourScale);
    } catch (const EngineError& e) {
        m_host.Tell(e.Message());
    }
    ReadStartupModel();
    // Loaded after the parameter file and the start-up model, so it uses parameters.lang as they
    // leave it.
    common::LoadLanguageFile(kLanguages, m_engine.parameters.lang, programFolder);
    LoadStdProfileSettings(4);

    // Every template shares CNovelkDoc and IDR_MAINFRAME. OnNew opens the first one, so the
    // graph-view template must stay first.
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CGraphFrame, CGraphView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CGridFrame, CGridView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CMinGridFrame, CMinGridView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CBlockFrame, CBlockView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CColorFrame, CColorView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CAreaFrame, CAreaView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CNodeFrame, CNodeView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CBorderFrame, CBorderView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CMaterFrame, CMaterView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CUFrame, CUView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CGrepFrame, CGrepView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CClipColorFrame, CClipColorView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CClipFrame, CClipView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CNovelkDoc, CCoordFrame, CCoordView>(IDR_MAINFRAME));

    // Builds the main frame last, in the chosen language, and registers the "nvk" document type.
    return common::StartMainFrame(*this, NewMainFrame(programFolder, m_engine.parameters.lang), IDR_MAINFRAME,
                                  {"Novelk.Document", "NOVELK Document", "nvk"});
}

// The display colours and the start-up model, whose colours and settings
// every later model starts from. They are read in the program folder, so that
// reading them removes no temporary files from the folder the program was
// started in; a missing start-up model is no fault, a faulty one is said and
// leaves the display colours alone as the start colours.
void CNovelkApp::ReadStartupModel()
{
    common::ReadInProgramFolder(programFolder, "Novelk.nvk", [this](const std::string& path) {
        try {
            // A missing file is passed as an empty path. A read error is told here and goes no
            // further.
            novelk::ReadStartupModel(m_engine.model, m_engine.run, m_engine.parameters, programFolder,
                                     common::FileExists(path) ? path : std::string(), m_engine.host);
        } catch (const EngineError& e) {
            m_host.Tell(e.Message());
        }
    });
    // Cleared so the start-up model has no file of its own; a later Save finds an empty path and
    // goes through Save As.
    m_engine.model.dataFilePath.clear();
}

int CNovelkApp::ExitInstance()
{
    CloseSplash();
    return CWinApp::ExitInstance();
}

void CNovelkApp::ShowSplash()
{
    m_splash.Show(IDB_SPLASH, kSplashTime);
}

common::CSplashWnd* CNovelkApp::GetSplash() const
{
    return m_splash.Get();
}

void CNovelkApp::CloseSplash()
{
    m_splash.Close();
}

CNovelkDoc* CNovelkApp::ActiveNovelkDoc() const
{
    // Null when there is no active document or it is not a CNovelkDoc.
    return dynamic_cast<CNovelkDoc*>(GetActiveDocument());
}

bool CNovelkApp::ConfirmDiscardOrSave(CNovelkDoc& doc)
{
    // A new model asks only once it has been edited; an imported one asks.
    if (!doc.IsModified() ||
        (m_engine.model.dataFilePath.empty() && !m_engine.history.CanUndo() && !doc.IsImported()))
        return true;
    return common::AskToSaveChanges(IDS_SAVE_CHANGES, doc.GetTitle(), [&doc] { return doc.Save(); });
}

bool CNovelkApp::CloseActiveDocument()
{
    CNovelkDoc* doc = ActiveNovelkDoc();
    // No active document counts as closed.
    if (!doc)
        return true;
    if (!ConfirmDiscardOrSave(*doc))
        return false;
    // Runs only after the question, and clears the model's data-file path.
    doc->CloseModel();
    return true;
}

BOOL CNovelkApp::SaveAllModified()
{
    // A cancelled question returns FALSE, which stops the exit. Otherwise the document is closed
    // before the base class looks for other modified documents.
    if (CNovelkDoc* doc = ActiveNovelkDoc()) {
        if (!ConfirmDiscardOrSave(*doc))
            return FALSE;
        doc->OnFileClose();
    }
    return CWinApp::SaveAllModified();
}

std::string CNovelkApp::InitialName(const char* pattern) const
{
    return common::InitialFileName(m_engine.model.dataFilePath, pattern);
}

void CNovelkApp::OnNew()
{
    if (!CloseActiveDocument())
        return;
    // With no template registered, New does nothing after the close.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

void CNovelkApp::OnOpen()
{
    if (!CloseActiveDocument())
        return;
    const std::string filter = platform::LoadString(IDS_NOVELK_FILTER);
    const std::string initial = InitialName("*.nvk");
    CPreviewFileDlg dlg("nvk", initial.c_str(), OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        filter.c_str(), m_pMainWnd);
    // Opens only on OK; the file must exist.
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName().c_str());
}

BOOL CNovelkApp::OnRecentFile(UINT nID)
{
    // TRUE marks the command handled, so a kept document opens no recent file.
    if (!CloseActiveDocument())
        return TRUE;
    return CWinApp::OnOpenRecentFile(nID);
}

// The open model closes first, with its question, as before Open; the file
// dialog starts in its folder. A file that cannot be imported shows the
// reader's message and leaves no model open.
void CNovelkApp::OnImportData()
{
    // Taken before the close, because closing clears the data-file path.
    const std::string folderOf = m_engine.model.dataFilePath;
    if (!CloseActiveDocument())
        return;
    const std::string path = common::ChooseFileToOpen(m_pMainWnd, IDS_IMPORT_FILTER, "drl", folderOf);
    // A cancelled file dialog leaves no model open.
    if (!path.empty())
        OpenDocumentFile(path.c_str());
}

void CNovelkApp::OnBatchCalculation()
{
    if (!CloseActiveDocument())
        return;
    const std::string filter = platform::LoadString(IDS_NOVELK_FILTER);
    CDlgFileBatch dlg("nvk", "*.nvk", OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                      filter.c_str(), m_pMainWnd);
    if (dlg.DoModal() != IDOK)
        return;
    const std::vector<BatchEntry> entries = RunBatch(dlg.GetPathNames());
    std::vector<std::string> texts;
    // The outcome texts are loaded in id order, from IDS_BATCH_DONE to IDS_BATCH_NOT_RUN, as one
    // consecutive run of ids.
    for (UINT id = IDS_BATCH_DONE; id <= IDS_BATCH_NOT_RUN; ++id)
        texts.push_back(platform::LoadString(id));
    // One message lists every batch file with its outcome.
    AfxMessageBox(BatchOutcomeList(platform::LoadString(IDS_BATCH_OUTCOMES), entries, texts),
                  MB_OK | MB_ICONINFORMATION);
}

void CNovelkApp::OnLanguage(UINT nID)
{
    // ChooseLanguage stores the new language number and marks the settings changed.
    common::ChooseLanguage(kLanguages, nID, m_engine.parameters.lang, settingsChanged);
}

void CNovelkApp::OnUpdateLanguage(CCmdUI* ui)
{
    common::UpdateLanguageItem(kLanguages, ui, m_engine.parameters.lang);
}

void CNovelkApp::OnDragMode()
{
    common::ChooseDragMode(IDD_DRAG_MODE, m_engine.parameters.drag, settingsChanged);
}

void CNovelkApp::OnFlankingElements()
{
    CDlgFlankingElements dlg;
    dlg.m_choice = m_engine.parameters.exte ? 0 : 1;
    if (dlg.DoModal() != IDOK)
        return;
    m_engine.parameters.exte = dlg.m_choice == 0 ? 1 : 0;
    // Any OK marks the settings changed, even with the same choice, so the parameter file is
    // written at exit.
    settingsChanged = true;
}

BOOL CNovelkApp::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_FILE_NEW, &CNovelkApp::OnNew),
        OnCommand(ID_FILE_OPEN, &CNovelkApp::OnOpen),
        OnCommand(ID_IMPORT_DATA, &CNovelkApp::OnImportData),
        OnCommand(ID_BATCH_CALCULATION, &CNovelkApp::OnBatchCalculation),
        OnCommand(ID_DRAG_MODE, &CNovelkApp::OnDragMode),
        OnCommand(ID_FLANKING_ELEMENTS, &CNovelkApp::OnFlankingElements),
        OnCommandRange(ID_LANG_ENGLISH, ID_LANG_ENGLISH, &CNovelkApp::OnLanguage),
        OnCommandRange(ID_LANG_DUTCH, ID_LANG_GERMAN, &CNovelkApp::OnLanguage),
        OnUpdate(ID_LANG_ENGLISH, &CNovelkApp::OnUpdateLanguage),
        OnUpdateRange(ID_LANG_DUTCH, ID_LANG_GERMAN, &CNovelkApp::OnUpdateLanguage),
    };
    // Recent-file commands are a whole id range sent to OnRecentFile before the map. The map is
    // built once, and commands it does not handle fall through to CWinApp.
    if (nCode == CN_COMMAND && nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return OnRecentFile(nID);
    return map.Dispatch(this, nID, nCode, pCmdUI) || CWinApp::OnCmdMsg(nID, nCode, pCmdUI);
}

Engine& TheEngine()
{
    // NodeView and NovelkDoc reach the engine, the host and the windows through these accessors on
    // the single application object.
    return common::TheAppObject<CNovelkApp>().GetEngine();
}

AppEngineHost& TheAppHost()
{
    return common::TheAppObject<CNovelkApp>().GetHost();
}

OpenWindows& TheWindows()
{
    return common::TheAppObject<CNovelkApp>().GetWindows();
}

} // namespace novelk
