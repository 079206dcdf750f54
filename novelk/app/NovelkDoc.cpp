// The document: open, save, close, the caption and the modified flag, the
// 3D view's display kind, undo and the calculation commands.
#include "novelk/app/NovelkDoc.h"

#include "common/blockui/DlgBlockCommands.h"
#include "common/core/EngineError.h"
#include "common/core/ErrorCode.h"
#include "common/core/ReportFiles.h"
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "common/kernels/BlockRows.h"
#include "common/ui/ReportFileQuestion.h"
#include "common/ui/TextValueDialogs.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/CalcParamDlg.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GrepView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/ModelDialogs.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/UView.h"
#include "novelk/app/core/DocumentRules.h"
#include "novelk/graphics/GraphicOutputDlg.h"
#include "novelk/graphics/TextOutputDlg.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/areas/InitAreas.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/editing/ArrangeBlocks.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/Revolve.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/SavedResults.h"
#include "novelk/model/files/SectionImport.h"
#include "novelk/model/reports/ReportItemList.h"
#include "novelk/model/reports/TextReports.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <filesystem>

namespace novelk {

namespace {

void SetModelPath(const std::string& path)
{
    TheEngine().model.dataFilePath = path;
}

// A model's results are read and written in its own folder, whatever folder
// a file dialog (an export's too) made current since it was opened or saved:
// the folder of the file at path as it is now. Returns the folder it
// replaces, still held while the caller keeps it.
common::WorkFolder UseModelFolder(const std::string& path)
{
    Engine& e = TheEngine();
    const std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    return common::ExchangeWorkFolder(e.knownWorkFolder, e.run.workFolder,
                                      common::WorkFolder(absolute.parent_path().string()));
}

// A command works with the model's files where the model's folder lies now,
// whatever folder has taken its name since it was opened or saved.
common::InModelFolderNow ModelFolderNow()
{
    return common::ModelFolderNowOf(TheEngine());
}

// A command that writes beside the model (a calculation, a report) is
// refused, and says why, where no name leads to the model's folder any more.
bool Refused(const common::InModelFolderNow& folder)
{
    return folder.Refuses([](const std::string& why) { TheEngine().host.Tell(why); });
}

} // namespace

// Every edit takes the results away, also when the model was modified before.
void CNovelkDoc::SetModified(BOOL modified, bool keepResults)
{
    if (modified && !keepResults)
        TheEngine().run.resultsLoaded = false;
    if (modified)
        TheEngine().history.NoteModified();
    if (bool(modified) == bool(IsModified()))
        return;
    SetModifiedFlag(modified);
    UpdateMainTitle();
}

void CNovelkDoc::MarkUnrecordedChange()
{
    TheEngine().history.ForgetClean();
    SetModified(TRUE, true);
}

std::string CNovelkDoc::TitlePath() const
{
    const std::string& path = TheEngine().model.dataFilePath;
    return path.empty() ? m_importedPath : path;
}

std::string CNovelkDoc::MainTitle()
{
    return NovelkMainTitle(TitlePath(), IsModified() != FALSE);
}

void CNovelkDoc::UpdateMainTitle()
{
    const std::string path = TitlePath();
    if (path.empty())
        return;
    SetTitle(std::filesystem::path(path).stem().string() + ".nvk");
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText(MainTitle());
}

int CNovelkDoc::CloseModel()
{
    Engine& e = TheEngine();
    RemoveTempResultFiles(e.knownWorkFolder);
    e.history.Clear();
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    FreeModel(e.model);
    SetModelPath("");
    OnCloseDocument();
    return 1;
}

void CNovelkDoc::OnFileClose()
{
    Engine& e = TheEngine();
    e.history.Clear();
    OnCloseDocument();
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    FreeModel(e.model);
    SetModelPath("");
}

void CNovelkDoc::OnCloseCommand()
{
    auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    if (app && !app->ConfirmDiscardOrSave(*this))
        return;
    OnFileClose();
}

void CNovelkDoc::InitEmptyModel()
{
    Engine& e = TheEngine();
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    ResetModel(e.model, e.parameters);
    ModelStore& m = e.model;
    if (!GrowGridLineArrays(m, 1) || !GrowBlockArray(m, 1))
        return;
    for (int a = 0; a < 3; ++a) {
        kernels::GridAxis& axis = m.axes[std::size_t(a)];
        axis.n = 1;
        axis.widths[0] = 1.0f;
        std::fill(axis.flags.begin(), axis.flags.end(), std::uint8_t(0));
        m.clipLo[a] = 0;
        m.clipHi[a] = 1;
    }
    ComputeGridCoordinates(m);
    m.blocks.count = 1;
    InitBlock(m, 0, 0);
    m.colours[m.blocks[0].colour].inUse = 1;
    ComputeModelExtent(m);
    SetModified(TRUE);
}

template <class TView> void CNovelkDoc::Open()
{
    if (CWinApp* app = AfxGetApp())
        app->OpenView<TView>(this);
}

template <class TView> void CNovelkDoc::Close()
{
    if (TView* view = FindOpenView<TView>())
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->SendMessage(WM_CLOSE);
}

void CNovelkDoc::OnGrid()
{
    Close<CMinGridView>();
    Close<CCoordView>();
    Open<CGridView>();
}

void CNovelkDoc::OnMinimumGrid()
{
    Close<CGridView>();
    Close<CCoordView>();
    Open<CMinGridView>();
}

void CNovelkDoc::OnCoordinates()
{
    Open<CCoordView>();
}

void CNovelkDoc::OnClipObject()
{
    Open<CClipView>();
}

void CNovelkDoc::OnBlocks()
{
    Open<CBlockView>();
}

void CNovelkDoc::OnColours()
{
    Open<CColorView>();
}

void CNovelkDoc::OnNodeBcs()
{
    Open<CNodeView>();
}

void CNovelkDoc::OnBorderBcs()
{
    Open<CBorderView>();
}

void CNovelkDoc::OnMaterialBcs()
{
    Open<CMaterView>();
}

void CNovelkDoc::OnAreas()
{
    Open<CAreaView>();
}

void CNovelkDoc::OnUValues()
{
    Open<CUView>();
}

void CNovelkDoc::OnReportDefinition()
{
    Open<CGrepView>();
}

void CNovelkDoc::OnClipColours()
{
    Open<CClipColorView>();
}

void CNovelkDoc::OpenFirstWindows()
{
    Open<CGraphView>();
    Open<CGridView>();
    Open<CBlockView>();
    Open<CColorView>();
}

void CNovelkDoc::SetColourListMode(int mode)
{
    Open<CColorView>();
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->SetListMode(static_cast<CColorView::ListMode>(mode));
}

void CNovelkDoc::OnUpdateColourListMode(CCmdUI* ui)
{
    const CColorView* colours = FindOpenView<CColorView>();
    const int mode = ui->m_nID == ID_COLOURS_LIST_PRESENT   ? CColorView::kListPresent
                     : ui->m_nID == ID_COLOURS_LIST_DEFINED ? CColorView::kListDefined
                                                            : CColorView::kListAll;
    ui->Enable(colours != nullptr);
    ui->SetCheck(colours && colours->GetListMode() == mode);
}

BOOL CNovelkDoc::OnNewDocument()
{
    InitEmptyModel();
    OpenFirstWindows();
    m_importedPath.clear();
    SaveBaseRecord();
    return TRUE;
}

BOOL CNovelkDoc::OnOpenDocument(const char* lpszPathName)
{
    Engine& e = TheEngine();
    const std::string path = lpszPathName ? lpszPathName : "";
    if (path.empty()) {
        InitEmptyModel();
    } else {
        CNovelkApp& app = common::TheAppObject<CNovelkApp>();
        const bool import = IsImportExtension(path);
        if (!import)
            FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
        try {
            OpenModelFile(e.model, e.run, e.parameters, path, app.programFolder, e.host);
        } catch (const EngineError& error) {
            e.host.Tell(error.Message());
            if (!import) {
                // The read changed nothing; what stays is the start-up model,
                // without a file a later Save could write over.
                ResetModel(e.model, e.parameters);
                SetModelPath("");
            }
            // A failed import leaves the open model as it was.
            return FALSE;
        }
        if (import) {
            RemoveTempResultFiles(e.knownWorkFolder);
            FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
            FreeWorkArrays(e.run, WorkGroup::Solver, e.host);
            // The model has no file of Novelk's own yet: Save asks where. Its
            // results go to the folder of the file it came from, and the titles
            // name it after that file.
            SetModelPath("");
            UseModelFolder(path);
            m_importedPath = path;
            SetModified(TRUE);
            UpdateMainTitle();
        } else {
            // No result of the earlier model survives, and the model opened
            // calculates afresh: the temporary results of both folders go,
            // each through the folder held.
            RemoveTempResultFiles(UseModelFolder(path));
            RemoveTempResultFiles(e.knownWorkFolder);
            m_folder.Remember(path);
            SetModified(FALSE);
            LoadSavedResults(e.model, e.run, e.host);
            // The first boundary-condition table that has entries.
            if (e.model.nodeBcs.count > 0)
                Open<CNodeView>();
            else if (e.model.borderBcs.count > 0)
                Open<CBorderView>();
            else if (e.model.materialBcs.count > 0)
                Open<CMaterView>();
        }
    }
    OpenFirstWindows();
    if (!IsImportExtension(path))
        m_importedPath.clear();
    // An imported model is modified, saved nowhere yet: undo never makes it
    // clean.
    SaveBaseRecord();
    return TRUE;
}

BOOL CNovelkDoc::OnSaveDocument(const char* lpszPathName)
{
    return WriteModel(lpszPathName ? lpszPathName : "", TheEngine().model.dataFilePath) ? TRUE : FALSE;
}

bool CNovelkDoc::WriteModel(const std::string& path, const std::string& readFrom)
{
    Engine& e = TheEngine();
    // The results of the model go beside it, so that it opens calculated,
    // and never with those of a model saved there before; a Save that
    // cannot change them writes nothing.
    SavedModel saved;
    try {
        if (path.empty())
            throw EngineError::FileOpen(path);
        saved = SaveModelWithResults(e.model, e.run, readFrom, path, common::AskReplaceOtherResultFile);
    } catch (const EngineError& error) {
        e.host.Tell(error.Message());
        return false;
    }
    // The model is written: what became of its results is said, and the
    // Save stands.
    if (!saved.note.empty())
        e.host.Tell(saved.note);
    const bool results = e.run.resultsLoaded;
    SetModified(TRUE);
    SetModified(FALSE);
    e.run.resultsLoaded = results;
    e.history.Clear();
    SaveUndoRecord(e.history, e.model, kUndoBaseline, 0, 0, e.host);
    e.history.MarkClean();
    m_importedPath.clear();
    return true;
}

// Save writes Novelk text only to a ".nvk" file: a model read from a file
// of another name (a Gelmar file) goes through Save As under its ".nvk"
// name, so that the file it was read from is never written over unasked.
bool CNovelkDoc::Save()
{
    const std::string path = TheEngine().model.dataFilePath;
    if (path.empty() || common::LowerCaseExtension(path) != ".nvk")
        return SaveAs();
    // Into the folder the model came from; where another folder has its
    // name now, Save says so and goes through Save As.
    return m_folder.Save(path, [&] { return WriteModel(path, path); }, [this](const std::string& why) {
        TheEngine().host.Tell(why);
        return SaveAs();
    });
}

bool CNovelkDoc::SaveAs()
{
    const std::string filter = platform::LoadString(IDS_NOVELK_FILTER);
    // An imported model, or one read from a file of another name, is
    // offered the name its title shows.
    Engine& e = TheEngine();
    std::string initial = e.model.dataFilePath;
    if (initial.empty() && IsImported())
        initial = m_importedPath;
    // Offered where the model lies now, never in a folder that has taken
    // its folder's name since.
    initial = common::ModelPathNow(e.knownWorkFolder, initial);
    if (!initial.empty() && common::LowerCaseExtension(initial) != ".nvk")
        initial = std::filesystem::path(initial).replace_extension(".nvk").string();
    CFileDialog dlg(FALSE, "nvk", initial.c_str(),
                    OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter.c_str());
    if (dlg.DoModal() != IDOK)
        return false;
    CWaitCursor wait;
    const std::string chosen = dlg.GetPathName();
    const std::string previous = e.model.dataFilePath;
    // The model's results go along from where it lies now.
    const std::string readFrom = common::ModelPathNow(e.knownWorkFolder, previous);
    SetModelPath(chosen);
    bool saved = false;
    {
        const common::InModelFolderNow folder(e.knownWorkFolder, e.run.workFolder);
        saved = m_folder.SaveAs(chosen, [&] { return WriteModel(chosen, readFrom); });
    }
    if (!saved) {
        SetModelPath(previous);
        return false;
    }
    UseModelFolder(chosen);
    SetPathName(chosen);
    return true;
}

void CNovelkDoc::AfterUndoStep()
{
    if (CGraphView* graph = TheWindows().graphView) {
        // Undo took the results away: the view shows the materials rather
        // than temperatures it no longer has.
        if (!TheEngine().run.resultsLoaded &&
            (graph->Kind() == ViewKind::Temperatures || graph->Kind() == ViewKind::SingleTemperature))
            graph->SetKind(ViewKind::Materials);
        graph->UpdateModel();
    }
}

void CNovelkDoc::OnUndo()
{
    Engine& e = TheEngine();
    if (Undo(e.history, e.model, e.run, e.host))
        AfterUndoStep();
}

void CNovelkDoc::OnRedo()
{
    Engine& e = TheEngine();
    if (Redo(e.history, e.model, e.run, e.host))
        AfterUndoStep();
}

void CNovelkDoc::OnUpdateUndo(CCmdUI* ui)
{
    ui->Enable(TheEngine().history.CanUndo());
}

void CNovelkDoc::OnUpdateRedo(CCmdUI* ui)
{
    ui->Enable(TheEngine().history.CanRedo());
}

// The results go beside the model: a model without a file is named (Save
// As) first, and a cancelled Save As runs nothing.
void CNovelkDoc::OnCalcSystem()
{
    Engine& e = TheEngine();
    if (e.model.dataFilePath.empty() && !SaveAs())
        return;
    const common::InModelFolderNow folder = ModelFolderNow();
    if (Refused(folder))
        return;
    RunCalcSystem(e.model, e.run, e.history, e.host);
    TakeCalculationBase();
}

void CNovelkDoc::OnCalcViewFactors()
{
    Engine& e = TheEngine();
    const common::InModelFolderNow folder = ModelFolderNow();
    if (Refused(folder))
        return;
    RunCalcViewFactors(e.model, e.run, e.history, e.host);
    TakeCalculationBase();
}

// A calculation starts the history anew from a base record: undoing back to
// it leaves an unmodified model unmodified, and keeps the mark of a model
// edited before the calculation, whose edits no file holds yet.
void CNovelkDoc::TakeCalculationBase()
{
    TheEngine().history.SettleBase(IsModified() != FALSE);
}

void CNovelkDoc::SaveBaseRecord()
{
    Engine& e = TheEngine();
    SaveUndoRecord(e.history, e.model, kUndoBaseline, 0, 0, e.host);
    TakeCalculationBase();
}

// A changed title is stored with an undo record.
void CNovelkDoc::OnTitle()
{
    Engine& e = TheEngine();
    common::CDlgTitle dlg(IDD_TITLE);
    dlg.m_title = e.model.title;
    if (dlg.DoModal() != IDOK || dlg.m_title == e.model.title)
        return;
    e.model.title = dlg.m_title;
    SaveUndoRecord(e.history, e.model, kUndoTitle, 0, 0, e.host);
    SetModified(TRUE);
    ShowMaterialsForFreedResults();
}

void CNovelkDoc::OnCalcParameters()
{
    auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    if (!app)
        return;
    if (EditCalcParameters(AfxGetMainWnd(), TheEngine(), app->settingsChanged)) {
        SetModified(TRUE);
        ShowMaterialsForFreedResults();
    }
}

void CNovelkDoc::OnInitAreasAndUValues()
{
    Engine& e = TheEngine();
    InitAreasAndUValues(e.model, e.run, e.host, e.parameters.exte != 0);
    RefreshDerivedTables();
    ShowMaterialsForFreedResults();
    if (TheWindows().graphView)
        TheWindows().graphView->UpdateModel();
    // The record before the mark, as after every edit.
    SaveUndoRecord(e.history, e.model, kUndoBaseline, 0, 0, e.host);
    SetModified(TRUE);
}

void CNovelkDoc::OnUpdateInitAreasAndUValues(CCmdUI* ui)
{
    ui->Enable(HasTwoSimpleBcTemperatures(TheEngine().model));
}

namespace {

// The message of what closed the graphic output window (or ended its
// figures) follows it: its failure or a bitmap that could not be made.
void ShowGraphicOutputFailure(std::string failure)
{
    if (failure.empty() && common::ErrorCode() == static_cast<int>(ErrorCode::Bitmap))
        failure = EngineError::Bitmap().Message();
    common::ResetErrorCode();
    if (!failure.empty())
        AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// The figures of the graphic report definition, then the text reports and
// the report item list beside the data file; without a data file the text
// reports say so and nothing is written. Without results the figures that
// need them are left out and the text reports of the results are not
// written. A message then names every file written, the report item list
// with the reports it lists, and every file kept as it was (MadeReportText).
void CNovelkDoc::OnMakeReport()
{
    Engine& e = TheEngine();
    const common::InModelFolderNow folder = ModelFolderNow();
    if (Refused(folder))
        return;
    CWaitCursor wait;
    // A file of another model at a report's name is replaced only when the
    // user says so.
    common::ReportFiles files(e.model.dataFilePath, kReportProgram, e.host);
    MadeReport made;
    if (!e.model.dataFilePath.empty()) {
        std::string failure;
        {
            CGraphicOutputDlg figures(AfxGetMainWnd());
            if (figures.Failure().empty())
                made.written = figures.MakeGraphicReport(files);
            failure = figures.Failure();
        }
        ShowGraphicOutputFailure(failure);
    }
    ReportContext report{e.model, e.run, platform::Strings(), {e.output.dect, e.output.decq, e.output.decv}, &files};
    if (!MakeTextReports(report, e.host, &made))
        return;
    const std::string list = ReportFilePath(e.model.dataFilePath, ".nvr");
    const std::size_t kept = files.Kept().size();
    if (WriteReportDefinition(e.model, e.run, e.output.imgt, files))
        made.written.push_back(list);
    else if (files.Kept().size() == kept)
        e.host.Tell(EngineError::WriteFailure(list, files.Failure()).Message());
    made.kept = files.Kept();
    e.host.MessageBox(MadeReportText(made), MessageStyle::Ok);
}

void CNovelkDoc::OnGraphicOutput()
{
    std::string failure;
    {
        const common::InModelFolderNow folder = ModelFolderNow();
        CGraphicOutputDlg dlg(AfxGetMainWnd());
        dlg.DoModal();
        failure = dlg.Failure();
    }
    ShowGraphicOutputFailure(failure);
}

void CNovelkDoc::OnTextOutput()
{
    const common::InModelFolderNow folder = ModelFolderNow();
    CTextOutputDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}

void CNovelkDoc::OnDerivedProperties()
{
    if (EditDerivedProperties(AfxGetMainWnd(), TheEngine().model, TheEngine().run.resultsLoaded))
        MarkUnrecordedChange();
}

void CNovelkDoc::OnTemperatureRange()
{
    auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    if (app && EditTemperatureRange(AfxGetMainWnd(), TheEngine(), app->settingsChanged) && TheWindows().graphView)
        TheWindows().graphView->UpdateModel();
}

// Only the temperatures have a range.
void CNovelkDoc::OnUpdateTemperatureRange(CCmdUI* ui)
{
    const CGraphView* view = TheWindows().graphView;
    ui->Enable(view && (view->Kind() == ViewKind::Temperatures || view->Kind() == ViewKind::SingleTemperature));
}

void CNovelkDoc::OnUpdateCalcSystem(CCmdUI* ui)
{
    ui->Enable(CalcSystemRefusal(TheEngine().model).empty());
}

void CNovelkDoc::OnUpdateCalcViewFactors(CCmdUI* ui)
{
    ui->Enable(HasRadiatingColours(TheEngine().model));
}

// The help of the active table; the text stays while the 3D view is active.
void CNovelkDoc::OnUpdateStatusPane(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    CView* view = child ? child->GetActiveView() : nullptr;
    if (dynamic_cast<CGraphView*>(view))
        return;
    const auto* table = dynamic_cast<const CNovelkTableView*>(view);
    ui->SetText(table ? table->StatusHelp() : std::string());
}

void CNovelkDoc::OnArrangeBlocks()
{
    if (CBlockView* table = FindOpenView<CBlockView>())
        table->ArrangeBlockList();
}

void CNovelkDoc::OnUpdateArrangeBlocks(CCmdUI* ui)
{
    ui->Enable(FindOpenView<CBlockView>() != nullptr);
}

BOOL CNovelkDoc::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_FILE_CLOSE, &CNovelkDoc::OnCloseCommand),
        OnCommand(ID_FILE_SAVE, &CNovelkDoc::OnFileSave),
        OnCommand(ID_FILE_SAVE_AS, &CNovelkDoc::OnFileSaveAs),
        OnCommand(ID_IMAGE, &CNovelkDoc::OnImage),
        OnCommand(ID_GRID, &CNovelkDoc::OnGrid),
        OnCommand(ID_MIN_GRID, &CNovelkDoc::OnMinimumGrid),
        OnCommand(ID_BLOCKS, &CNovelkDoc::OnBlocks),
        OnCommand(ID_COLOURS, &CNovelkDoc::OnColours),
        OnCommand(ID_AREAS, &CNovelkDoc::OnAreas),
        OnCommand(ID_NODE_BCS, &CNovelkDoc::OnNodeBcs),
        OnCommand(ID_BORDER_BCS, &CNovelkDoc::OnBorderBcs),
        OnCommand(ID_MATERIAL_BCS, &CNovelkDoc::OnMaterialBcs),
        OnCommand(ID_U_VALUES, &CNovelkDoc::OnUValues),
        OnCommand(ID_REPORT_DEFINITION, &CNovelkDoc::OnReportDefinition),
        OnCommand(ID_CLIP_COLOURS, &CNovelkDoc::OnClipColours),
        OnCommand(ID_CLIP_OBJECT, &CNovelkDoc::OnClipObject),
        OnCommand(ID_COORDINATES, &CNovelkDoc::OnCoordinates),
        OnCommand(ID_COLOURS_LIST_ALL, &CNovelkDoc::OnColoursListAll),
        OnUpdate(ID_COLOURS_LIST_ALL, &CNovelkDoc::OnUpdateColourListMode),
        OnCommand(ID_COLOURS_LIST_PRESENT, &CNovelkDoc::OnColoursListPresent),
        OnUpdate(ID_COLOURS_LIST_PRESENT, &CNovelkDoc::OnUpdateColourListMode),
        OnCommand(ID_COLOURS_LIST_DEFINED, &CNovelkDoc::OnColoursListDefined),
        OnUpdate(ID_COLOURS_LIST_DEFINED, &CNovelkDoc::OnUpdateColourListMode),
        OnCommandRange(ID_SHOW_MATERIALS, ID_SHOW_MATERIALS, &CNovelkDoc::OnShowKind),
        OnUpdate(ID_SHOW_MATERIALS, &CNovelkDoc::OnUpdateViewKind),
        OnCommandRange(ID_SHOW_TRANSPARENT, ID_SHOW_TRANSPARENT, &CNovelkDoc::OnShowKind),
        OnUpdate(ID_SHOW_TRANSPARENT, &CNovelkDoc::OnUpdateViewKind),
        OnCommandRange(ID_SHOW_BCS, ID_SHOW_BCS, &CNovelkDoc::OnShowKind),
        OnUpdate(ID_SHOW_BCS, &CNovelkDoc::OnUpdateViewKind),
        OnCommandRange(ID_SHOW_TEMPERATURES, ID_SHOW_TEMPERATURES, &CNovelkDoc::OnShowKind),
        OnUpdate(ID_SHOW_TEMPERATURES, &CNovelkDoc::OnUpdateViewKind),
        OnCommandRange(ID_SHOW_SINGLE_TEMPERATURE, ID_SHOW_SINGLE_TEMPERATURE, &CNovelkDoc::OnShowKind),
        OnUpdate(ID_SHOW_SINGLE_TEMPERATURE, &CNovelkDoc::OnUpdateViewKind),
        OnCommandRange(ID_ROTATE, ID_ROTATE, &CNovelkDoc::OnMouseMode),
        OnUpdate(ID_ROTATE, &CNovelkDoc::OnUpdateMouseMode),
        OnCommandRange(ID_PAN, ID_PAN, &CNovelkDoc::OnMouseMode),
        OnUpdate(ID_PAN, &CNovelkDoc::OnUpdateMouseMode),
        OnCommandRange(ID_ZOOM_WINDOW, ID_ZOOM_WINDOW, &CNovelkDoc::OnMouseMode),
        OnUpdate(ID_ZOOM_WINDOW, &CNovelkDoc::OnUpdateMouseMode),
        OnCommandRange(ID_ZOOM_IN, ID_ZOOM_IN, &CNovelkDoc::OnMouseMode),
        OnCommandRange(ID_DRAW_VOXEL_FRONT, ID_DRAW_VOXEL_BACK, &CNovelkDoc::OnMouseMode),
        OnUpdate(ID_DRAW_VOXEL_FRONT, &CNovelkDoc::OnUpdateMouseMode),
        OnUpdate(ID_DRAW_VOXEL_BACK, &CNovelkDoc::OnUpdateMouseMode),
        OnUpdate(ID_ZOOM_IN, &CNovelkDoc::OnUpdateMouseMode),
        OnCommand(ID_ZOOM_OUT, &CNovelkDoc::OnZoomOut),
        OnUpdate(ID_ZOOM_OUT, &CNovelkDoc::OnUpdateZoomOutTotal),
        OnCommand(ID_ZOOM_TOTAL, &CNovelkDoc::OnZoomTotal),
        OnUpdate(ID_ZOOM_TOTAL, &CNovelkDoc::OnUpdateZoomOutTotal),
        OnCommand(ID_PREVIOUS_VIEW, &CNovelkDoc::OnPreviousView),
        OnUpdate(ID_PREVIOUS_VIEW, &CNovelkDoc::OnUpdatePreviousView),
        OnCommand(ID_ZOOM_NUMBERS, &CNovelkDoc::OnZoomNumbers),
        OnUpdate(ID_ZOOM_NUMBERS, &CNovelkDoc::OnUpdateZoomNumbers),
        OnCommand(ID_HIDE_OUTLINE, &CNovelkDoc::OnHideOutline),
        OnUpdate(ID_HIDE_OUTLINE, &CNovelkDoc::OnUpdateHideOutline),
        OnCommand(ID_EDIT_UNDO, &CNovelkDoc::OnUndo),
        OnUpdate(ID_EDIT_UNDO, &CNovelkDoc::OnUpdateUndo),
        OnCommand(ID_EDIT_REDO, &CNovelkDoc::OnRedo),
        OnUpdate(ID_EDIT_REDO, &CNovelkDoc::OnUpdateRedo),
        OnCommand(ID_CALC_SYSTEM, &CNovelkDoc::OnCalcSystem),
        OnUpdate(ID_CALC_SYSTEM, &CNovelkDoc::OnUpdateCalcSystem),
        OnCommand(ID_CALC_VIEW_FACTORS, &CNovelkDoc::OnCalcViewFactors),
        OnUpdate(ID_CALC_VIEW_FACTORS, &CNovelkDoc::OnUpdateCalcViewFactors),
        OnUpdate(ID_STATUS_PANE, &CNovelkDoc::OnUpdateStatusPane),
        OnCommand(ID_TITLE, &CNovelkDoc::OnTitle),
        OnCommand(ID_CALC_PARAMETERS, &CNovelkDoc::OnCalcParameters),
        OnCommand(ID_DERIVED_PROPERTIES, &CNovelkDoc::OnDerivedProperties),
        OnCommand(ID_INIT_AREAS_U, &CNovelkDoc::OnInitAreasAndUValues),
        OnUpdate(ID_INIT_AREAS_U, &CNovelkDoc::OnUpdateInitAreasAndUValues),
        OnCommand(ID_MAKE_REPORT, &CNovelkDoc::OnMakeReport),
        OnCommand(ID_GRAPHIC_OUTPUT, &CNovelkDoc::OnGraphicOutput),
        OnCommand(ID_TEXT_OUTPUT, &CNovelkDoc::OnTextOutput),
        OnCommand(ID_TEMPERATURE_RANGE, &CNovelkDoc::OnTemperatureRange),
        OnUpdate(ID_TEMPERATURE_RANGE, &CNovelkDoc::OnUpdateTemperatureRange),
        OnCommand(ID_ARRANGE_BLOCKS, &CNovelkDoc::OnArrangeBlocks),
        OnUpdate(ID_ARRANGE_BLOCKS, &CNovelkDoc::OnUpdateArrangeBlocks),
        OnCommand(ID_REDUCE_TO_CLIP, &CNovelkDoc::OnReduceToClip),
        OnUpdate(ID_REDUCE_TO_CLIP, &CNovelkDoc::OnUpdateReduceToClip),
        OnCommand(ID_SHOW_RCL, &CNovelkDoc::OnShowRcl),
        OnUpdate(ID_SHOW_RCL, &CNovelkDoc::OnUpdateShowRcl),
        OnCommand(ID_CLIP_OFF, &CNovelkDoc::OnClipOff),
        OnUpdate(ID_CLIP_OFF, &CNovelkDoc::OnUpdateClipOff),
        OnCommand(ID_REVOLVE, &CNovelkDoc::OnRevolve),
        OnUpdate(ID_REVOLVE, &CNovelkDoc::OnUpdateRevolve),
        OnCommand(ID_CONVERT_VOID, &CNovelkDoc::OnConvertVoid),
        OnUpdate(ID_CONVERT_VOID, &CNovelkDoc::OnUpdateConvertVoid),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || ForwardToTable(nID, nCode, pCmdUI) ||
           CDocument::OnCmdMsg(nID, nCode, pCmdUI);
}

// Commands of the Grid, Blocks and Coordinates tables: the document passes
// them to the table when it is open and disables them otherwise.
BOOL CNovelkDoc::ForwardToTable(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return m_tableRoute.Route(nID, nCode, pCmdUI, [](UINT id) -> std::optional<CView*> {
        switch (id) {
        case ID_SET_ORIGIN:
            return FindOpenView<CCoordView>();
        case ID_BLOCKS_COPY:
        case ID_BLOCKS_MOVE_SELECTION:
        case ID_TRANSFORM_COORDINATES:
        case ID_INSERT_FILE:
        case ID_BLOCKS_LIST_ALL:
        case ID_BLOCKS_LIST_SAME:
            return FindOpenView<CBlockView>();
        case ID_GRID_UNIT:
        case ID_MIN_GRID_CREATE:
        case ID_GRID_SELECT_ALL:
        case ID_GRID_SPLIT:
        case ID_GRID_MERGE:
        case ID_AUTO_SPLIT:
            return FindOpenView<CGridView>();
        default:
            return std::nullopt;
        }
    });
}

} // namespace novelk
