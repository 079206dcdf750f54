// Parven's document: its files, the after-edit hook, the title, the model's
// dialogs, the 3D view's modes and undo (the fill steps and the calculation
// are in ParvenDocCalc.cpp).
#include "parven/app/ParvenDoc.h"

#include "common/core/TempFiles.h"
#include "common/ui/ReportFileQuestion.h"
#include "common/ui/TextValueDialogs.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/CalcParamDlg.h"
#include "parven/app/ModelDialogs.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenTableView.h"
#include "parven/app/core/ContextHelp.h"
#include "parven/graphics/GraphView.h"
#include "parven/graphics/TextOutputDlg.h"
#include "parven/graphics/output/GraphicOutputDlg.h"
#include "parven/model/editing/SplitColour.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/files/ImportData.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/CoordinateText.h"
#include "parven/model/store/Errors.h"
#include "parven/model/values/UValues.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/ParvenIds.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace parven {

namespace {

// The empty model of File New: one mesh of 100 on each axis, the clip box
// over it, and one block (the Blocks table's first row).
void InitNewModel(Engine& e)
{
    NewModel(e);
    ShapeModel& m = e.model;
    for (int axis = 0; axis < 3; ++axis) {
        m.axes[axis].n = 1;
        m.axes[axis].widths[0] = 100.0f;
        m.clipLo[axis] = 0;
        m.clipHi[axis] = 1;
    }
    ComputeGridCoordinates(m);
    m.blocks.count = 1;
    InitBlock(m, 0);
}

} // namespace

CGraphView* CParvenDoc::GraphView() const
{
    return TheWindows().graphView;
}

BOOL CParvenDoc::OnNewDocument()
{
    Engine& e = TheEngine();
    InitNewModel(e);
    m_imported = false;
    SetModified(true, true, false);
    OpenFirstTables(false);
    SaveBaseRecord();
    return TRUE;
}

// A file of the sibling programs is imported. A file that cannot be read
// leaves no document (and the model as it was).
BOOL CParvenDoc::OnOpenDocument(const char* lpszPathName)
{
    Engine& e = TheEngine();
    const std::string path = lpszPathName ? lpszPathName : "";
    if (path.empty()) {
        OnNewDocument();
        return TRUE;
    }
    const bool imported = IsSiblingFormat(path);
    CWaitCursor wait;
    // The application has read the file already (and kept the model open
    // until the read succeeded); otherwise it is read here.
    CParvenApp& app = common::TheAppObject<CParvenApp>();
    if (!app.TakeReadModel(path)) {
        try {
            OpenModelFile(e.model, e.mesh, e.run, e.parameters, e.startColours, path, app.programFolder, e.host);
        } catch (const EngineError& error) {
            e.host.Tell(error.Message());
            return FALSE;
        }
        // Read in the folder the framework entered for it, which calculates
        // afresh: its temporary results go, through the folder held.
        app.HoldModelFolder("");
        app.RemoveTempResultFiles();
    }
    // An imported model has no file of Parven's own yet: Save asks where
    // (its path is the file it came from).
    SetModified(imported, false, false);
    m_imported = imported;
    m_folder.Remember(imported ? std::string() : path);
    UpdateMainTitle();
    m_flags.blocksChanged = m_flags.gridChanged = true;
    SetFillStage(0);
    OpenFirstTables(true);
    ClearUndoHistory(e.history);
    SaveBaseRecord();
    return TRUE;
}

BOOL CParvenDoc::OnSaveDocument(const char* lpszPathName)
{
    return WriteModel(lpszPathName ? lpszPathName : "") ? TRUE : FALSE;
}

// A path with the block program's extension gets a copy of the model in that
// format. The model keeps its own file, its modified flag and its undo
// history: the copy holds only what that format has (no mesh sizes,
// resolution or grid origin), so a model not yet saved as Parven's own stays
// one that Save and closing ask about.
bool CParvenDoc::WriteModel(const std::string& path)
{
    Engine& e = TheEngine();
    const bool copy = IsNovelkFormat(path);
    CWaitCursor wait;
    try {
        if (copy) {
            // Written; what the user is to know of the results beside it is said.
            if (const common::CompanionOutcome saved =
                    ExportNovelkFile(e.model, e.startColours, path, common::AskReplaceOtherResultFile);
                !saved.note.empty())
                e.host.Tell(saved.note);
        } else if (const SavedDataFile saved = SaveDataFile(e.model, e.startColours, path); !saved.note.empty()) {
            // Saved; a hidden name it left on the way is named.
            e.host.Tell(saved.note);
        }
    } catch (const EngineError& error) {
        e.host.Tell(error.Message());
        return false;
    }
    if (!copy)
        m_imported = false;
    return true;
}

// A save changes the file, not the model: the results and the fill stay,
// and so do the flags of what the last edits changed.
bool CParvenDoc::Save()
{
    Engine& e = TheEngine();
    const std::string path = e.model.dataFilePath;
    if (path.empty() || common::LowerCaseExtension(path) != ".pvn")
        return SaveAs();
    // Into the folder the model came from; where another folder has its
    // name now, Save says so and goes through Save As.
    const auto write = [&] {
        if (!WriteModel(path))
            return false;
        AfterSave();
        return true;
    };
    return m_folder.Save(path, write, [this, &e](const std::string& why) {
        e.host.Tell(why);
        return SaveAs();
    });
}

// The model is the file's: unmodified, with a history that starts again from
// its clean base record.
void CParvenDoc::AfterSave()
{
    m_flags.modified = false;
    UpdateMainTitle();
    ClearUndoHistory(TheEngine().history);
    SaveBaseRecord();
}

// A name with the block program's extension writes a copy in that format;
// a ".pvn" name is written as chosen (the file the dialog asked about) and
// becomes the model's. Any other name is refused, and the dialog is offered
// again with the name's stem.
bool CParvenDoc::SaveAs()
{
    Engine& e = TheEngine();
    const std::string filter = platform::LoadString(IDS_SAVE_AS_FILTER);
    const std::string current = e.model.dataFilePath;
    std::string initial = std::filesystem::path(current).stem().string();
    if (std::string folder = platform::FolderOf(current); !folder.empty()) {
        // Offered where the model lies now, never in a folder that has taken
        // its folder's name since.
        if (const std::optional<std::string> now = common::TheAppObject<CParvenApp>().ModelFolderNow())
            folder = *now;
        initial = folder + "/" + initial;
    }
    for (;;) {
        CFileDialog dlg(FALSE, "pvn", initial.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST |
                        OFN_EXPLORER, filter.c_str(), AfxGetMainWnd());
        if (dlg.DoModal() != IDOK)
            return false;
        const std::string path = dlg.GetPathName();
        if (const std::string why = SaveAsNameRefusal(path); !why.empty()) {
            e.host.Tell(why);
            const std::string folder = platform::FolderOf(path);
            initial = (folder.empty() ? std::string() : folder + "/") + dlg.GetFileTitle();
            continue;
        }
        // The copy goes into the folder looked up now, which stays no
        // folder of the model's.
        if (IsNovelkFormat(path))
            return common::SavedFolder::SaveCopy(path, [&] { return WriteModel(path); });
        if (!m_folder.SaveAs(path, [&] { return WriteModel(path); }))
            return false;
        // The results go beside the model's new file from now on.
        common::TheAppObject<CParvenApp>().HoldModelFolder(platform::FolderOf(path));
        e.model.dataFilePath = path;
        SetPathName(path);
        AfterSave();
        return true;
    }
}

void CParvenDoc::EnterModelFolder() const
{
    // The run works in the current folder only while it is the model's:
    // without a file, or where its folder could not be entered, in none.
    Engine& e = TheEngine();
    const bool entered =
        !e.model.dataFilePath.empty() && common::TheAppObject<CParvenApp>().EnterModelFolder();
    e.run.workFolder = entered ? common::RunFolder::Current() : common::RunFolder();
}

void CParvenDoc::DiscardModel(bool removeTempFiles)
{
    Engine& e = TheEngine();
    EnterModelFolder();
    if (removeTempFiles)
        common::TheAppObject<CParvenApp>().RemoveTempResultFiles();
    NewModel(e);
    OnCloseDocument();
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText("PARVEN");
}

void CParvenDoc::OnFileClose()
{
    auto& app = common::TheAppObject<CParvenApp>();
    if (app.ConfirmDiscardOrSave(*this))
        DiscardModel(false);
}

void CParvenDoc::SetModified(bool modified, bool blocksChanged, bool gridChanged)
{
    Engine& e = TheEngine();
    if (modified)
        e.history.NoteModified();
    const EditEffects effects = ApplySetModified(m_flags, modified, blocksChanged, gridChanged);
    if (effects.freeResults)
        ClearRun(e.run);
    if (effects.resetFill) {
        e.mesh.fillStage = 0;
        FreeNodeTables(e.mesh.nodes);
        FreeFillGridTables(e.mesh.fill);
    }
    if (CGraphView* view = GraphView(); view && modified) {
        if (view->colourMode == ColourMode::Temperatures)
            view->colourMode = ColourMode::Materials;
        if (effects.rebuildView && e.model.settings.aufb && !e.model.settings.nofb)
            RunCalcFill(FillStep::FillBlocks);
        view->UpdateModel();
    }
    if (effects.titleChanged)
        UpdateMainTitle();
}

void CParvenDoc::MarkUnrecordedChange()
{
    TheEngine().history.ForgetClean();
    if (m_flags.modified)
        return;
    m_flags.modified = true;
    UpdateMainTitle();
}

FillState CParvenDoc::CurrentFillState() const
{
    const Engine& e = TheEngine();
    FillState s;
    s.hasTriangles = !e.mesh.surface.triangles.empty();
    s.gridFilled = e.mesh.fill.Present();
    s.gridFitted = e.mesh.nodes.Present();
    s.fillDisabled = e.model.settings.nofb != 0;
    return s;
}

std::string CParvenDoc::MainTitle()
{
    return ParvenMainTitle(TheEngine().model.dataFilePath, IsModified() != FALSE);
}

void CParvenDoc::UpdateMainTitle()
{
    const std::string& path = TheEngine().model.dataFilePath;
    if (path.empty())
        return;
    SetTitle(std::filesystem::path(path).stem().string() + ".pvn");
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText(MainTitle());
}

void CParvenDoc::OnImage()
{
    if (CWinApp* app = AfxGetApp())
        app->OpenView<CGraphView>(this);
}

void CParvenDoc::OnCalcParameters()
{
    if (EditCalcParameters(AfxGetMainWnd(), TheEngine()))
        SetModified(true, false, false);
}

void CParvenDoc::OnCoordinates()
{
    Engine& e = TheEngine();
    ModelSettings& s = e.model.settings;
    CCoordinatesDlg dlg(AfxGetMainWnd());
    dlg.m_mouseStep = s.step;
    dlg.m_unit = s.scal;
    dlg.m_axisLength = s.axis;
    dlg.m_unitLabel = FormatGridUnitLabel(s);
    if (dlg.DoModal() != IDOK)
        return;
    const bool unitChanged = s.scal != dlg.m_unit, axisChanged = s.axis != dlg.m_axisLength;
    s.step = dlg.m_mouseStep;
    s.scal = dlg.m_unit;
    s.axis = dlg.m_axisLength;
    // The areas and U values are in metres: a new unit makes them anew.
    if (unitChanged) {
        ComputeAreas(e.model);
        ComputeUValues(e.model, e.mesh);
    }
    SaveUndoRecord(e.history, e.model, kUndoCoordinates, 0, 0, e.host);
    SetModified(true, false, false);
    if (axisChanged)
        if (CGraphView* view = GraphView())
            view->Invalidate(FALSE);
    // The tables show lengths in the unit: every open one anew.
    if (unitChanged)
        RefillOpenTables();
}

void CParvenDoc::OnTitle()
{
    Engine& e = TheEngine();
    common::CDlgTitle dlg(IDD_TITLE, IDC_TITLE_TEXT);
    dlg.m_title = e.model.title;
    if (dlg.DoModal() != IDOK || dlg.m_title == e.model.title)
        return;
    e.model.title = dlg.m_title;
    SaveUndoRecord(e.history, e.model, kUndoTitle, 0, 0, e.host);
    SetModified(true, false, false);
}

void CParvenDoc::OnFillOption()
{
    ModelSettings& s = TheEngine().model.settings;
    CFillOptionDlg dlg(AfxGetMainWnd());
    dlg.m_option = s.nofb ? 1 : s.aufb ? 2 : 0;
    if (dlg.DoModal() != IDOK)
        return;
    const std::int32_t nofb = dlg.m_option == 1 ? 1 : 0, aufb = dlg.m_option == 2 ? 1 : 0;
    // No undo record holds the choice (Undo of another edit leaves it): a
    // change leaves no record that gives the file's model.
    if (nofb != s.nofb || aufb != s.aufb)
        TheEngine().history.ForgetClean();
    s.nofb = nofb;
    s.aufb = aufb;
    SetModified(true, false, false);
    if (s.aufb)
        OnFillBlocks();
}

// The colour offered is the first free one from the current colour on; the
// one chosen becomes the current colour, which the new blocks take.
void CParvenDoc::OnConvertVoid()
{
    Engine& e = TheEngine();
    CConvertVoidDlg dlg(AfxGetMainWnd());
    const int free = FindFreeColour(e.model, e.host, e.model.currentColour);
    dlg.m_colour = free < 0 ? e.model.currentColour : free;
    if (dlg.DoModal() != IDOK)
        return;
    e.model.currentColour = static_cast<std::uint8_t>(dlg.m_colour);
    ConvertVoidToBlocks(e.model, e.mesh);
    SetModified(true, true, false);
    // The new blocks and the colour now in use show in their tables.
    RefillOpenTables();
    UpdateAllViews(nullptr);
}

void CParvenDoc::OnUpdateConvertVoid(CCmdUI* ui)
{
    ui->Enable(HasVoidCells(TheEngine().mesh.fill));
}

// The 3D view's temperature scale; the view shows the new bands at once.
void CParvenDoc::OnTemperatureRange()
{
    if (!EditModelTemperatureRange(AfxGetMainWnd()))
        return;
    if (CGraphView* view = GraphView())
        view->UpdateModel();
}

void CParvenDoc::OnUpdateTemperatureRange(CCmdUI* ui)
{
    const CGraphView* view = GraphView();
    ui->Enable(view && TheEngine().mesh.fillStage != 0 && view->colourMode == ColourMode::Temperatures);
}

// The two choices of the text output's results listing; a change is one
// of the model's settings (written with it) that no undo record holds, and
// the results stay.
void CParvenDoc::OnDerivedProperties()
{
    ModelSettings& s = TheEngine().model.settings;
    const Engine& e = TheEngine();
    CDerivedPropertiesDlg dlg(AfxGetMainWnd(), CountBoundaryEnvironments(e.model, ResultsOfMesh(e.run, e.mesh)));
    dlg.m_factor = s.rptf != 0;
    dlg.m_surplus = s.rptu != 0;
    if (dlg.DoModal() != IDOK)
        return;
    const std::int32_t factor = dlg.m_factor ? 1 : 0, surplus = dlg.m_surplus ? 1 : 0;
    if (factor == s.rptf && surplus == s.rptu)
        return;
    s.rptf = factor;
    s.rptu = surplus;
    MarkUnrecordedChange();
}

void CParvenDoc::OnUndo()
{
    Engine& e = TheEngine();
    if (Undo(e.history, e.model, e.mesh, e.run, e.host))
        AfterUndoStep();
}

void CParvenDoc::OnRedo()
{
    Engine& e = TheEngine();
    if (Redo(e.history, e.model, e.mesh, e.run, e.host))
        AfterUndoStep();
}

// A restore takes the mesh and the results away: the 3D view draws the
// restored model, in its materials where it showed temperatures.
void CParvenDoc::AfterUndoStep()
{
    if (CGraphView* view = GraphView()) {
        if (view->colourMode == ColourMode::Temperatures)
            view->colourMode = ColourMode::Materials;
        view->UpdateModel();
    }
    UpdateAllViews(nullptr);
}

void CParvenDoc::OnUpdateUndo(CCmdUI* ui)
{
    ui->Enable(TheEngine().history.CanUndo());
}

void CParvenDoc::OnUpdateRedo(CCmdUI* ui)
{
    ui->Enable(TheEngine().history.CanRedo());
}

// The context help of the active table's focused cell; the pane is empty
// while no table is active.
void CParvenDoc::OnUpdateStatusPane(CCmdUI* ui)
{
    const UINT id = ContextHelpString(ActiveHelpCell());
    std::string text = id ? platform::LoadString(id) : std::string();
    if (id == kCoordinateUnitHelp) {
        char unit[128];
        std::snprintf(unit, sizeof unit, text.c_str(), TheEngine().model.settings.scal);
        text = unit;
    }
    ui->SetText(text);
}

void CParvenDoc::OnTextOutput()
{
    CTextOutputDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
    // Its Save As dialog may have shown another folder.
    EnterModelFolder();
}

BOOL CParvenDoc::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_FILE_CLOSE, &CParvenDoc::OnFileClose),
        OnCommand(ID_FILE_SAVE, &CParvenDoc::OnFileSave),
        OnCommand(ID_FILE_SAVE_AS, &CParvenDoc::OnFileSaveAs),
        OnCommand(ID_IMAGE, &CParvenDoc::OnImage),
        OnCommand(ID_FILL_BLOCKS, &CParvenDoc::OnFillBlocks),
        OnUpdate(ID_FILL_BLOCKS, &CParvenDoc::OnUpdateFillBlocks),
        OnCommand(ID_FILL_GRID, &CParvenDoc::OnFillGrid),
        OnUpdate(ID_FILL_GRID, &CParvenDoc::OnUpdateFillGrid),
        OnCommand(ID_FIT_GRID, &CParvenDoc::OnFitGrid),
        OnUpdate(ID_FIT_GRID, &CParvenDoc::OnUpdateFitGrid),
        OnCommandRange(ID_FILL_OFF, ID_FILL_OFF, &CParvenDoc::OnFillStage),
        OnUpdate(ID_FILL_OFF, &CParvenDoc::OnUpdateFillStage),
        OnCommandRange(ID_SHOW_BLOCKS, ID_SHOW_BLOCKS, &CParvenDoc::OnFillStage),
        OnUpdate(ID_SHOW_BLOCKS, &CParvenDoc::OnUpdateFillStage),
        OnCommandRange(ID_SHOW_GRID, ID_SHOW_FIT, &CParvenDoc::OnFillStage),
        OnUpdateRange(ID_SHOW_GRID, ID_SHOW_FIT, &CParvenDoc::OnUpdateFillStage),
        OnCommandRange(ID_SHOW_MATERIALS, ID_SHOW_TEMPERATURES, &CParvenDoc::OnColourMode),
        OnUpdateRange(ID_SHOW_MATERIALS, ID_SHOW_TEMPERATURES, &CParvenDoc::OnUpdateColourMode),
        OnCommand(ID_CALC_SYSTEM, &CParvenDoc::OnCalcSystem),
        OnCommand(ID_CALC_VIEW_FACTORS, &CParvenDoc::OnCalcViewFactors),
        OnUpdate(ID_CALC_VIEW_FACTORS, &CParvenDoc::OnUpdateCalcViewFactors),
        OnCommand(ID_CALC_PARAMETERS, &CParvenDoc::OnCalcParameters),
        OnCommand(ID_COORDINATES, &CParvenDoc::OnCoordinates),
        OnCommand(ID_TITLE, &CParvenDoc::OnTitle),
        OnCommand(ID_FILL_OPTION, &CParvenDoc::OnFillOption),
        OnCommand(ID_CONVERT_VOID, &CParvenDoc::OnConvertVoid),
        OnUpdate(ID_CONVERT_VOID, &CParvenDoc::OnUpdateConvertVoid),
        OnCommand(ID_TEMPERATURE_RANGE, &CParvenDoc::OnTemperatureRange),
        OnUpdate(ID_TEMPERATURE_RANGE, &CParvenDoc::OnUpdateTemperatureRange),
        OnCommand(ID_DERIVED_PROPERTIES, &CParvenDoc::OnDerivedProperties),
        OnCommand(ID_EDIT_UNDO, &CParvenDoc::OnUndo),
        OnUpdate(ID_EDIT_UNDO, &CParvenDoc::OnUpdateUndo),
        OnCommand(ID_EDIT_REDO, &CParvenDoc::OnRedo),
        OnUpdate(ID_EDIT_REDO, &CParvenDoc::OnUpdateRedo),
        OnUpdate(ID_STATUS_HELP, &CParvenDoc::OnUpdateStatusPane),
        OnCommand(ID_TEXT_OUTPUT, &CParvenDoc::OnTextOutput),
        OnCommandRange(ID_ROTATE, ID_ROTATE, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_ROTATE, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_ZOOM_WINDOW, ID_ZOOM_WINDOW, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_ZOOM_WINDOW, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_PAN, ID_PAN, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_PAN, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_ZOOM_IN, ID_ZOOM_IN, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_ZOOM_IN, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_DRAG_POINT, ID_DRAG_POINT, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_DRAG_POINT, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_SET_BLACK_POINT, ID_SET_BLACK_POINT, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_SET_BLACK_POINT, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_PICK_COORDINATES, ID_PICK_COORDINATES, &CParvenDoc::OnMouseMode),
        OnUpdate(ID_PICK_COORDINATES, &CParvenDoc::OnUpdateMouseMode),
        OnCommandRange(ID_ZOOM_OUT, ID_ZOOM_OUT, &CParvenDoc::OnViewZoom),
        OnUpdate(ID_ZOOM_OUT, &CParvenDoc::OnUpdateViewZoom),
        OnCommandRange(ID_ZOOM_TOTAL, ID_ZOOM_TOTAL, &CParvenDoc::OnViewZoom),
        OnUpdate(ID_ZOOM_TOTAL, &CParvenDoc::OnUpdateViewZoom),
        OnCommandRange(ID_PREVIOUS_VIEW, ID_PREVIOUS_VIEW, &CParvenDoc::OnViewZoom),
        OnUpdate(ID_PREVIOUS_VIEW, &CParvenDoc::OnUpdateViewZoom),
        OnCommand(ID_ZOOM_NUMBERS, &CParvenDoc::OnZoomNumbers),
        OnUpdate(ID_ZOOM_NUMBERS, &CParvenDoc::OnUpdateZoomNumbers),
        OnCommand(ID_LINK_EQUAL_POINTS, &CParvenDoc::OnLinkEqualPoints),
        OnUpdate(ID_LINK_EQUAL_POINTS, &CParvenDoc::OnUpdateLinkEqualPoints),
        OnCommand(ID_HIDE_OUTLINE, &CParvenDoc::OnHideOutline),
        OnUpdate(ID_HIDE_OUTLINE, &CParvenDoc::OnUpdateHideOutline),
        OnCommand(ID_GRAPHIC_OUTPUT, &CParvenDoc::OnGraphicOutput),
        OnUpdate(ID_GRAPHIC_OUTPUT, &CParvenDoc::OnUpdateGraphicOutput),
        OnCommandRange(ID_COLOURS, ID_COLOURS, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_BLOCKS, ID_BLOCKS, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_GRID, ID_GRID, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_GRID_COORDINATES, ID_GRID_COORDINATES, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_CLIP_OBJECT, ID_CLIP_OBJECT, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_CLIP_COLOURS, ID_CLIP_COLOURS, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_BORDER_BCS, ID_BORDER_BCS, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_BLOCK_POINTS, ID_BLOCK_POINTS, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_MATERIAL_BCS, ID_MATERIAL_BCS, &CParvenDoc::OnOpenTable),
        OnCommandRange(ID_AREAS, ID_U_VALUES, &CParvenDoc::OnOpenTable),
    };
    if (ForwardToTable(nID, nCode, pCmdUI))
        return TRUE;
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDocument::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace parven
