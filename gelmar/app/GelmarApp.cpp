// The application object. Start-up shows the splash window, reads the program
// folder's files, loads the default model, registers the nineteen document
// templates and builds the main frame (which needs the material database);
// then the command line opens a file or a new document. Every command that
// brings in another model first closes the active one, asking about unsaved
// changes.
#include "gelmar/app/GelmarApp.h"

#include "common/core/ReportFiles.h"
#include "common/ui/AppStartup.h"
#include "common/ui/EscLatch.h"
#include "common/ui/SplashWnd.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/CommandDialogs.h"
#include "gelmar/app/FileDialogs.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/FuncGraphView.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/calc/DeterminedTemperatures.h"
#include "gelmar/model/calc/TransientRun.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gelmar {

namespace {

constexpr common::LanguageItem kLanguages[] = {
    {ID_LANG_ENGLISH, 0, nullptr},
    {ID_LANG_DUTCH, 1, "GelmarNDL.str"},
    {ID_LANG_FRENCH, 2, "GelmarFRA.str"},
    {ID_LANG_GERMAN, 3, "GelmarDEU.str"},
};

} // namespace

// The application's engine talks to the user through the application's host.
CGelmarApp::CGelmarApp() : CWinApp("GELMAR"), m_engine(m_host) {}

CGelmarApp::~CGelmarApp()
{
    CloseSplash();
    if (m_engine.parametersChanged && !g_app.programFolder.empty())
        WriteParameterFile(m_engine.parameters, g_app.programFolder);
    RemoveTempFiles(m_engine.knownWorkFolder);
}

BOOL CGelmarApp::InitInstance()
{
    if (g_app.programFolder.empty())
        g_app.programFolder = platform::ProgramFolder();
    const std::string& folder = g_app.programFolder;
    RegisterGelmarResources();
    platform::Strings().LoadEnglishFile(JoinPath(folder, kStringFileName));
    ShowSplash();

    SetRegistryKey("GELMAR");
    ReadParameterFile(m_engine.parameters, m_engine.output, folder);
    try {
        LoadColourScale(folder, false, m_engine.colourScale);
    } catch (const EngineError& e) {
        ShowError(m_engine.host, e);
    }
    InitDefaultLogFont();
    LoadMaterialColours(m_engine.model, folder);

    // The default model is in memory before the first document, with no file
    // open.
    common::ReadInProgramFolder(folder, "Gelmar.glm", [this](const std::string& path) {
        try {
            ReadDataFile(m_engine.model, m_engine.run, m_engine.parameters, path, ReadMode::Open,
                         m_engine.host);
        } catch (const EngineError& e) {
            ShowError(m_engine.host, e);
        }
    });
    m_engine.model.dataFilePath.clear();
    KeepStartupColours(m_engine);

    common::LoadLanguageFile(kLanguages, m_engine.parameters.lang, folder);

    LoadStdProfileSettings(4);

    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CGraphFrame, CGraphView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CGridFrame, CGridView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CCoordFrame, CCoordView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CMinGridFrame, CMinGridView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CBlockFrame, CBlockView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CColorFrame, CColorView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CClipFrame, CClipView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CClipColorFrame, CClipColorView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CNodeFrame, CNodeView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CBorderFrame, CBorderView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CMaterFrame, CMaterView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CVentFrame, CVentView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CFuncFrame, CFuncView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CFuncGraphFrame, CFuncGraphView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, COutNodeFrame, COutNodeView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, COutBlockFrame, COutBlockView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CControlFrame, CControlView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CReportFrame, CReportView>(IDR_MAINFRAME));
    AddDocTemplate(CMultiDocTemplate::Create<CGelmarDoc, CSunObstFrame, CSunObstView>(IDR_MAINFRAME));

    return common::StartMainFrame(*this, new CMainFrame(m_engine.parameters), IDR_MAINFRAME,
                                  {"Gelmar.Document", "GELMAR Data File", "glm"});
}

int CGelmarApp::ExitInstance()
{
    CloseSplash();
    return CWinApp::ExitInstance();
}

void CGelmarApp::ShowSplash()
{
    m_splash.Show(IDB_SPLASH, kSplashTime);
}

common::CSplashWnd* CGelmarApp::GetSplash() const
{
    return m_splash.Get();
}

void CGelmarApp::CloseSplash()
{
    m_splash.Close();
}

CGelmarDoc* CGelmarApp::ActiveGelmarDoc() const
{
    return dynamic_cast<CGelmarDoc*>(GetActiveDocument());
}

int CGelmarApp::CloseActiveDocument()
{
    CGelmarDoc* doc = ActiveGelmarDoc();
    if (!doc)
        return 1;
    if (!doc->SaveOrDropEdits())
        return 0;
    return doc->CloseModel();
}

bool CGelmarApp::AskAboutActiveDocument()
{
    CGelmarDoc* doc = ActiveGelmarDoc();
    return !doc || doc->SaveOrDropEdits();
}

BOOL CGelmarApp::SaveAllModified()
{
    if (CGelmarDoc* doc = ActiveGelmarDoc()) {
        if (!doc->SaveOrDropEdits())
            return FALSE;
        doc->OnFileClose();
    }
    return CWinApp::SaveAllModified();
}

void CGelmarApp::OnNew()
{
    if (!CloseActiveDocument())
        return;
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

// Open, Recent File and Import Data ask about unsaved edits first; the
// earlier model stays open until the file chosen was read whole.
void CGelmarApp::OnOpen()
{
    if (!AskAboutActiveDocument())
        return;
    const std::string filter = platform::LoadString(IDS_GELMAR_FILTER);
    const std::string initial = common::InitialFileName(m_engine.model.dataFilePath, "*.glm");
    CPreviewFileDlg dlg(TRUE, "glm", initial.c_str(), OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        filter.c_str(), m_pMainWnd);
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName().c_str());
}

BOOL CGelmarApp::OnRecentFile(UINT nID)
{
    if (!AskAboutActiveDocument())
        return TRUE;
    return CWinApp::OnOpenRecentFile(nID);
}

void CGelmarApp::OnImportData()
{
    if (!AskAboutActiveDocument())
        return;
    const std::string path =
        common::ChooseFileToOpen(m_pMainWnd, IDS_IMPORT_FILTER, "hmk", m_engine.model.dataFilePath);
    if (!path.empty())
        OpenDocumentFile(path.c_str());
}

std::string CGelmarApp::BatchCalculateFile(Engine& engine, const std::string& path)
{
    ResetEngineState(engine);
    // Each file's results go beside it, as when it is opened.
    const std::string file = platform::EnterFolderOf(path);
    common::ExchangeWorkFolder(engine.knownWorkFolder, engine.run.workFolder,
                               common::WorkFolder(std::filesystem::path(file).parent_path().string()));
    try {
        ReadDataFile(engine.model, engine.run, engine.parameters, file, ReadMode::Open, engine.host);
    } catch (const EngineError& e) {
        return "Not read: " + e.Message();
    }
    RemoveTempFiles(engine.knownWorkFolder);
    // A model the window offers no Calc System for is not calculated.
    if (const std::string why = CalcSystemRefusal(engine.model); !why.empty()) {
        FreeModel(engine);
        return "Not calculated: " + why;
    }
    WorkOutcome outcome;
    // A view-factor file beside the model is used when it was computed for
    // the model's cavity faces as they are now, in Gelmar's layout (or does
    // not say what for).
    if (HasRadiatingColours(engine.model)) {
        // A run that would be refused computes no view factors first.
        outcome = RunGuarded([&engine] { CheckDeterminedTemperatures(engine.model, engine.host); });
        if (outcome.Normal() &&
            !kernels::CalculationTakesViewFactorFile(FitOfViewFactorFile(engine.model, engine.run)))
            outcome = RunViewFactorDialog(engine.model, engine.run, engine.host);
    }
    auto* host = dynamic_cast<AppEngineHost*>(&engine.host);
    if (host)
        host->batchRefusal.clear();
    // Esc in the view-factor window ends the file's run, as it ends Calc
    // System: the run would find no view factors to read.
    if (outcome.Normal())
        outcome = RunCalculationDialog(engine.model, engine.run, engine.host);
    std::string end;
    if (outcome.HasError())
        end = "Calculation failed: " + outcome.error->Message();
    else if (host && !host->batchRefusal.empty())
        end = "Not calculated: " + host->batchRefusal;
    else if (outcome.Escaped())
        end = "Stopped by Esc";
    else
        end = UnmetCriteriaMessage(engine.model, engine.run);
    // Its report's file of another model was left as it was.
    if (!engine.run.keptReportFile.empty())
        end += (end.empty() ? "" : "\n") + common::NotWrittenText(engine.run.keptReportFile);
    FreeModel(engine);
    return end;
}

// No message stops the batch; once it has ended, one message lists the files
// that were not read, whose calculation failed or was stopped by Esc, or that
// missed their stopping criteria, so that no failure passes unseen.
void CGelmarApp::OnBatchCalculation()
{
    if (!CloseActiveDocument())
        return;
    const std::string filter = platform::LoadString(IDS_GELMAR_FILTER);
    CDlgFileBatch dlg(TRUE, "glm", "*.glm",
                      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                      filter.c_str(), m_pMainWnd);
    if (dlg.DoModal() != IDOK)
        return;
    std::string failures;
    int failed = 0;
    const std::vector<std::string> paths = dlg.GetPathNames();
    {
        CWaitCursor wait;
        // The batch leaves the data-file path as it found it, so that no later
        // Save writes to the last file of the batch.
        const std::string previous = m_engine.model.dataFilePath;
        g_app.batch = true;
        for (const std::string& path : paths)
            if (const std::string end = BatchCalculateFile(m_engine, path); !end.empty()) {
                failures += "\n\n" + path + "\n" + end;
                ++failed;
            }
        g_app.batch = false;
        m_engine.model.dataFilePath = previous;
    }
    if (failed > 0)
        common::ShowHostMessage("Batch Calculation: " + std::to_string(failed) + " of " +
                                    std::to_string(paths.size()) +
                                    " files were not calculated as asked:" + failures,
                                MessageStyle::Ok);
}

void CGelmarApp::OnLanguage(UINT nID)
{
    common::ChooseLanguage(kLanguages, nID, m_engine.parameters.lang, m_engine.parametersChanged);
}

void CGelmarApp::OnUpdateLanguage(CCmdUI* ui)
{
    common::UpdateLanguageItem(kLanguages, ui, m_engine.parameters.lang);
}

void CGelmarApp::OnDragMode()
{
    common::ChooseDragMode(IDD_DRAG_MODE, m_engine.parameters.drag, m_engine.parametersChanged);
}

BOOL CGelmarApp::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_FILE_NEW, &CGelmarApp::OnNew),
        OnCommand(ID_FILE_OPEN, &CGelmarApp::OnOpen),
        OnCommand(ID_IMPORT_DATA, &CGelmarApp::OnImportData),
        OnCommand(ID_BATCH_CALCULATION, &CGelmarApp::OnBatchCalculation),
        OnCommand(ID_DRAG_MODE, &CGelmarApp::OnDragMode),
        OnCommandRange(ID_LANG_ENGLISH, ID_LANG_ENGLISH, &CGelmarApp::OnLanguage),
        OnCommandRange(ID_LANG_DUTCH, ID_LANG_GERMAN, &CGelmarApp::OnLanguage),
        OnUpdate(ID_LANG_ENGLISH, &CGelmarApp::OnUpdateLanguage),
        OnUpdateRange(ID_LANG_DUTCH, ID_LANG_GERMAN, &CGelmarApp::OnUpdateLanguage),
    };
    if (nCode == CN_COMMAND && nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return OnRecentFile(nID);
    return map.Dispatch(this, nID, nCode, pCmdUI) || CWinApp::OnCmdMsg(nID, nCode, pCmdUI);
}

AppEngineHost& TheAppHost()
{
    return common::TheAppObject<CGelmarApp>().GetHost();
}

} // namespace gelmar
