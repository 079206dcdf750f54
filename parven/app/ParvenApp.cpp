// The application object. Start-up shows the splash window, reads the
// program folder's files, loads the start-up model, registers the document
// templates and builds the main frame (which needs the material database);
// then the command line opens a file or a new model. Every command that
// brings in another model first asks about unsaved changes; an open closes
// the active model only once the new file has been read.
#include "parven/app/ParvenApp.h"

#include "common/core/TempFiles.h"
#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/FileDialogs.h"
#include "parven/app/GridView.h"
#include "parven/app/MainFrame.h"
#include "parven/app/MaterView.h"
#include "parven/app/ParvenDoc.h"
#include "parven/app/core/DocumentRules.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/files/ImportData.h"
#include "parven/model/files/ParameterFile.h"
#include "parven/model/store/Errors.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/ParvenIds.h"

#include <cstdio>

namespace parven {

namespace {

constexpr common::LanguageItem kLanguages[] = {
    {ID_LANG_ENGLISH, 0, nullptr},
    {ID_LANG_DUTCH, 1, "ParvenNDL.str"},
    {ID_LANG_FRENCH, 2, "ParvenFRA.str"},
    {ID_LANG_GERMAN, 3, "ParvenDEU.str"},
};

} // namespace

// The application's engine talks to the user through the application's host.
CParvenApp::CParvenApp() : CWinApp("PARVEN"), m_engine(m_host) {}

CParvenApp::~CParvenApp()
{
    m_splash.Close();
    ClearUndoHistory(m_engine.history);
    NewModel(m_engine);
    if (m_engine.parametersChanged && !programFolder.empty())
        WriteParameterFile(m_engine.parameters, programFolder);
    RemoveTempResultFiles();
}

void CParvenApp::HoldModelFolder(const std::string& folder)
{
    // Held under its name in full, so that what is removed under that name
    // goes from this folder only.
    m_modelFolder = std::make_unique<common::WorkFolder>(folder.empty() ? platform::WorkingFolder() : folder);
}

const common::WorkFolder& CParvenApp::ModelFolder() const
{
    static const common::WorkFolder none;
    return m_modelFolder ? *m_modelFolder : none;
}

bool CParvenApp::EnterModelFolder() const
{
    return m_modelFolder && m_modelFolder->Enter();
}

std::optional<std::string> CParvenApp::ModelFolderNow() const
{
    return m_modelFolder ? m_modelFolder->NameNow() : std::nullopt;
}

void CParvenApp::RemoveTempResultFiles() const
{
    RemoveTempFiles(ModelFolder());
}

BOOL CParvenApp::InitInstance()
{
    if (programFolder.empty())
        programFolder = platform::ProgramFolder();
    RegisterParvenResources();
    platform::Strings().LoadEnglishFile(programFolder + "/" + kStringFileName);
    m_splash.Show(IDB_SPLASH, kSplashTime);

    SetRegistryKey("PARVEN");
    StartEngine(m_engine, programFolder);
    ReadStartupModel();
    const std::string unreadable = common::LoadLanguageFile(kLanguages, m_engine.parameters.lang, programFolder);
    if (!unreadable.empty())
        m_host.Tell(FileOpenText(unreadable));
    LoadStdProfileSettings(4);

    // The 3D view's template first: File New opens a model with it.
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CGraphFrame, CGraphView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CGridFrame, CGridView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CCoordFrame, CCoordView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CColorFrame, CColorView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CBlockFrame, CBlockView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CBpntFrame, CBpntView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CBorderFrame, CBorderView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CMaterFrame, CMaterView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CClipFrame, CClipView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CClipColorFrame, CClipColorView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CAreaFrame, CAreaView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CParvenDoc, CUFrame, CUView>(IDR_MAINFRAME));

    return common::StartMainFrame(*this, NewMainFrame(programFolder, m_engine.parameters.lang), IDR_MAINFRAME,
                                  {"Parven.Document", "PARVEN Document", "pvn"});
}

// The start-up model "Parven.pvn" of the program folder, untitled. It is
// read in the program folder, so that reading it removes no temporary files
// from the folder the program was started in; a missing one leaves the
// empty model, a faulty one says why.
void CParvenApp::ReadStartupModel()
{
    Engine& e = m_engine;
    common::ReadInProgramFolder(programFolder, "Parven.pvn", [this, &e](const std::string& path) {
        if (!common::FileExists(path))
            return;
        try {
            ReadDataFile(e.model, e.mesh, e.run, e.parameters, e.startColours, path, ReadMode::Open, e.host);
        } catch (const EngineError& error) {
            m_host.Tell(error.Message());
        }
    });
    e.model.dataFilePath.clear();
}

int CParvenApp::ExitInstance()
{
    m_splash.Close();
    return CWinApp::ExitInstance();
}

CParvenDoc* CParvenApp::ActiveParvenDoc() const
{
    return dynamic_cast<CParvenDoc*>(GetActiveDocument());
}

bool CParvenApp::ConfirmDiscardOrSave(CParvenDoc& doc)
{
    // A new model asks only once it has been edited; an imported one asks.
    if (m_inBatch || !doc.IsModified() ||
        (m_engine.model.dataFilePath.empty() && !m_engine.history.CanUndo() && !doc.IsImported()))
        return true;
    return common::AskToSaveChanges(IDS_SAVE_CHANGES, doc.GetTitle(), [&doc] { return doc.Save(); });
}

bool CParvenApp::CloseActiveDocument()
{
    CParvenDoc* doc = ActiveParvenDoc();
    if (!doc)
        return true;
    if (!ConfirmDiscardOrSave(*doc))
        return false;
    doc->DiscardModel(true);
    return true;
}

// The framework's exit: the question about unsaved changes, then the model
// closes with its windows.
BOOL CParvenApp::SaveAllModified()
{
    if (CParvenDoc* doc = ActiveParvenDoc()) {
        if (!ConfirmDiscardOrSave(*doc))
            return FALSE;
        doc->DiscardModel(false);
    }
    return CWinApp::SaveAllModified();
}

std::string CParvenApp::InitialName(const char* pattern) const
{
    return common::InitialFileName(m_engine.model.dataFilePath, pattern);
}

void CParvenApp::OnNew()
{
    if (!CloseActiveDocument())
        return;
    CWaitCursor wait;
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

// Whatever the name chosen, the model is opened as a ".pvn" file. The model
// open goes only once the chosen file has been read.
void CParvenApp::OnOpen()
{
    if (CParvenDoc* doc = ActiveParvenDoc(); doc && !ConfirmDiscardOrSave(*doc))
        return;
    const std::string filter = platform::LoadString(IDS_PARVEN_FILTER);
    const std::string initial = InitialName("*.pvn");
    CPreviewFileDlg dlg("pvn", initial.c_str(), OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        filter.c_str(), m_pMainWnd);
    if (dlg.DoModal() != IDOK) {
        RestoreModelFolder();
        return;
    }
    const std::string chosen = dlg.GetPathName();
    const std::string folder = platform::FolderOf(chosen);
    const std::string path = (folder.empty() ? std::string() : folder + "/") + dlg.GetFileTitle() + ".pvn";
    OpenDocumentFile(path.c_str());
}

BOOL CParvenApp::OnRecentFile(UINT nID)
{
    if (CParvenDoc* doc = ActiveParvenDoc(); doc && !ConfirmDiscardOrSave(*doc))
        return TRUE;
    CWaitCursor wait;
    return CWinApp::OnOpenRecentFile(nID);
}

CDocument* CParvenApp::OpenDocumentFile(const char* lpszFileName)
{
    const std::string name = lpszFileName ? lpszFileName : "";
    if (name.empty()) {
        if (CParvenDoc* doc = ActiveParvenDoc())
            doc->DiscardModel(true);
        return CWinApp::OpenDocumentFile(lpszFileName);
    }
    Engine& e = m_engine;
    const std::string path = platform::EnterFolderOf(name);
    auto read = std::make_unique<ReadModel>();
    read->path = path;
    read->folder = std::make_unique<common::WorkFolder>(platform::WorkingFolder());
    read->model.session = e.model.session;
    try {
        CWaitCursor wait;
        OpenModelFile(read->model, read->mesh, read->run, e.parameters, e.startColours, path, programFolder,
                      e.host);
    } catch (const EngineError& error) {
        m_host.Tell(error.Message());
        RestoreModelFolder();
        return nullptr;
    }
    // The model read calculates afresh: the temporary results of its folder
    // go, through the folder held.
    RemoveTempFiles(*read->folder);
    if (CParvenDoc* doc = ActiveParvenDoc())
        doc->DiscardModel(true);
    m_read = std::move(read);
    CDocument* doc = CWinApp::OpenDocumentFile(path.c_str());
    m_read.reset();
    return doc;
}

bool CParvenApp::TakeReadModel(const std::string& path)
{
    if (!m_read || m_read->path != path)
        return false;
    m_engine.model = std::move(m_read->model);
    m_engine.mesh = std::move(m_read->mesh);
    m_engine.run = std::move(m_read->run);
    m_modelFolder = std::move(m_read->folder);
    m_read.reset();
    // The folder read from is current again, whatever has its name now.
    EnterModelFolder();
    return true;
}

// The working folder goes back to the open model's after a dialog or a read
// elsewhere.
void CParvenApp::RestoreModelFolder()
{
    if (!m_engine.model.dataFilePath.empty())
        EnterModelFolder();
}

// The file is read before the open model goes, so a file that cannot be
// read leaves that model open.
void CParvenApp::OnImportData()
{
    if (CParvenDoc* doc = ActiveParvenDoc(); doc && !ConfirmDiscardOrSave(*doc))
        return;
    const std::string path =
        common::ChooseFileToOpen(m_pMainWnd, IDS_IMPORT_FILTER, "nvk", m_engine.model.dataFilePath);
    if (path.empty()) {
        RestoreModelFolder();
        return;
    }
    if (!OpenDocumentFile(path.c_str()))
        RestoreModelFolder();
}

void CParvenApp::OnBatchCalculation()
{
    if (!CloseActiveDocument())
        return;
    const std::string filter = platform::LoadString(IDS_PARVEN_FILTER);
    CDlgFileBatch dlg("pvn", "*.pvn", OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                      filter.c_str(), m_pMainWnd);
    if (dlg.DoModal() != IDOK)
        return;
    const std::vector<common::BatchEntry> entries = RunBatch(dlg.GetPathNames());
    std::vector<std::string> texts;
    for (UINT id = IDS_BATCH_UNREADABLE; id <= IDS_BATCH_STOPPED; ++id)
        texts.push_back(platform::LoadString(id));
    const std::string list = common::BatchFailureList(platform::LoadString(IDS_BATCH_FAILED), entries, texts);
    if (!list.empty())
        AfxMessageBox(list, MB_OK | MB_ICONINFORMATION);
}

void CParvenApp::OnLanguage(UINT nID)
{
    common::ChooseLanguage(kLanguages, nID, m_engine.parameters.lang, m_engine.parametersChanged);
}

void CParvenApp::OnUpdateLanguage(CCmdUI* ui)
{
    common::UpdateLanguageItem(kLanguages, ui, m_engine.parameters.lang);
}

void CParvenApp::OnDragMode()
{
    common::ChooseDragMode(IDD_DRAG_MODE, m_engine.parameters.drag, m_engine.parametersChanged);
}

BOOL CParvenApp::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_FILE_NEW, &CParvenApp::OnNew),
        OnCommand(ID_FILE_OPEN, &CParvenApp::OnOpen),
        OnCommand(ID_IMPORT_DATA, &CParvenApp::OnImportData),
        OnCommand(ID_BATCH_CALCULATION, &CParvenApp::OnBatchCalculation),
        OnCommand(ID_DRAG_MODE, &CParvenApp::OnDragMode),
        OnCommandRange(ID_LANG_ENGLISH, ID_LANG_GERMAN, &CParvenApp::OnLanguage),
        OnUpdateRange(ID_LANG_ENGLISH, ID_LANG_GERMAN, &CParvenApp::OnUpdateLanguage),
    };
    if (nCode == CN_COMMAND && nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return OnRecentFile(nID);
    return map.Dispatch(this, nID, nCode, pCmdUI) || CWinApp::OnCmdMsg(nID, nCode, pCmdUI);
}

Engine& TheEngine()
{
    return common::TheAppObject<CParvenApp>().GetEngine();
}

AppEngineHost& TheAppHost()
{
    return common::TheAppObject<CParvenApp>().GetHost();
}

OpenWindows& TheWindows()
{
    return common::TheAppObject<CParvenApp>().GetWindows();
}

} // namespace parven
