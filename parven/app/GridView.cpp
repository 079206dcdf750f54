// The Grid table (see GridView.h).
#include "parven/app/GridView.h"

#include "common/core/TableText.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/CoordView.h"
#include "parven/app/FileDialogs.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/ModelDialogs.h"
#include "parven/app/TableDialogs.h"
#include "parven/app/ParvenDoc.h"
#include "parven/model/editing/GridCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/store/CoordinateText.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/GridSplitLayouts.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

constexpr UINT kGridTableId = 10002;

// The mesh count n of one axis in the engine's model.
int Count(int axis)
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].n;
}

// The largest mesh count of the three axes. It sizes the rows and the number column.
int LargestCount()
{
    return kernels::LargestMeshCount(TheEngine().model.axes);
}

} // namespace

CGridFrame::CGridFrame() : CParvenTableFrame(IDS_GRID, true) {}

// A new Grid table starts without a selection.
CGridView::CGridView() : CAxisWidthTable(2)
{
    // Every mesh's selection flag is cleared in the model itself, not only in this view.
    DeselectAllMeshes(Model());
}

void CGridView::OnInitialUpdate()
{
    InitialUpdateTable(4, 1, 1, kGridTableId, 1, 1);
}

void CGridView::FillTable()
{
    if (!m_pGrid)
        return;
    // There is one header row, one row per mesh of the longest axis, and one row past the meshes.
    // For example, n of 5, 3 and 2 give 7 rows. OnGridEndEdit formats that last row again after a
    // width change.
    const int rows = LargestCount() + 2;
    m_pGrid->SetRowCount(rows);
    common::AxisTableLook look = AxisLook(TableFont(), false);
    // Header and cells both use 2 decimals.
    look.decimals = 2;
    SetHeaderCell(0, "No.      ", RGB(0, 0, 0), DT_LEFT, TableFont());
    common::SetAxisHeaders(*m_pGrid, 1, FormatGridUnitLabel(Model().settings), look);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 4; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CGridView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col > 3)
        return;
    common::AxisTableLook look = AxisLook(TableFont(), false);
    look.decimals = 2;
    // State bits outside kReplacedStateBits and the focus bit are read before the fill functions
    // write the cell. They are OR'ed back afterwards so they survive the refill.
    const UINT kept = m_pGrid->GetItemState(row, col) & ~kReplacedStateBits & ~common::GVIS_FOCUSED;
    if (col == 0) {
        common::FillGridNumberCell(*m_pGrid, row, LargestCount(), look);
    } else {
        const GridAxis& a = Model().axes[static_cast<std::size_t>(col - 1)];
        common::AxisColumn axis;
        axis.axis = col - 1;
        axis.n = a.n;
        // The column points into the model's width and coordinate arrays. It is used only within
        // this call, before any edit can resize them.
        axis.widths = a.widths.data();
        axis.coords = a.coords.data();
        common::FillGridAxisCell(*m_pGrid, row, col, LargestCount(), axis, look);
        // Meshes whose flag is set (the selected ones) are tinted. Only rows within the axis's
        // count are tested.
        if (row <= a.n && a.flags[static_cast<std::size_t>(row - 1)])
            m_pGrid->SetItemBkColour(row, col, kSelectionTint);
    }
    m_pGrid->SetItemState(row, col, m_pGrid->GetItemState(row, col) | kept);
}

void CGridView::GoToCell(int row, int col)
{
    if (!m_pGrid)
        return;
    col = std::clamp(col, 1, 3);
    // The column is clamped to 1 to 3 and the row to the meshes of that axis. std::max keeps the
    // range valid for an axis without meshes. Example: column 2 with 3 Y meshes turns row 9 into
    // row 3.
    FocusCell(std::clamp(row, 1, std::max(1, Count(col - 1))), col);
}

bool CGridView::FocusOnMesh() const
{
    // True only when the focus is in an axis column and on one of that axis's meshes, not on the
    // row past them.
    return m_nFocusCol >= 1 && m_nFocusCol <= 3 && m_nFocusRow >= 1 && m_nFocusRow <= Count(FocusAxis());
}

GridFocus CGridView::Focus() const
{
    // Row r is mesh r - 1. A focus row below 1 is read as mesh 0.
    return GridFocus{FocusAxis(), static_cast<std::size_t>(std::max(m_nFocusRow, 1) - 1)};
}

void CGridView::ResetClipRange()
{
    parven::ResetClipRange(Model());
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
}

void CGridView::RecordEdit()
{
    Engine& e = TheEngine();
    // The undo record is saved with the current focus row and column. The Block Points table is
    // refilled only when the model's grcd setting is on. The Clip Object and Grid Coordinates
    // tables are always refilled when open.
    SaveUndoRecord(e.history, e.model, kUndoGrid, m_nFocusRow, m_nFocusCol, e.host);
    if (e.model.settings.grcd)
        if (CBpntView* points = FindOpenView<CBpntView>())
            points->FillTable();
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    if (CCoordView* coords = FindOpenView<CCoordView>())
        coords->FillTable();
    CommitEdit(-1, false, true);
}

void CGridView::OnGridFocusChanged(int row, int col)
{
    CParvenTableView::OnGridFocusChanged(row, col);
    if (CGraphView* graph = Graph())
        graph->UpdateModel();
}

std::optional<std::string> CGridView::WidthEditText(int row, int col) const
{
    if (col < 1 || col > 3 || row < 1 || row > Count(col - 1))
        return std::nullopt;
    const GridAxis& a = Model().axes[static_cast<std::size_t>(col - 1)];
    // The edit starts from the exact stored width, not the 2-decimal text shown.
    return common::ExactFloatText(a.widths[static_cast<std::size_t>(row - 1)]);
}

void CGridView::OnGridEndEdit(int row, int col, bool modified)
{
    double w = 0;
    // The old text is drawn again for an edit that changed nothing, for a cell that is not a mesh,
    // and for text that is unreadable, not above 0 (NaN included) or too large for a float.
    if (!modified || col < 1 || col > 3 || row < 1 || row > Count(col - 1) ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), w) || !(w > 0) ||
        !std::isfinite(static_cast<float>(w))) {
        FormatCell(row, col);
        return;
    }
    // With Link to Block Points the points beyond the mesh move with its end.
    const EditResult result = SetMeshWidth(Model(), col - 1, static_cast<std::size_t>(row - 1), w, AskStlFile);
    // A message is shown even when the edit succeeded.
    if (!result.message.empty())
        TheEngine().host.Tell(result.message);
    FormatCell(row, col);
    if (!result)
        return;
    // The row past the meshes in this column is formatted again too.
    FormatCell(m_pGrid->GetRowCount() - 1, col);
    // With the link on, block points may have moved, so every open table is refilled.
    if (Model().session.linkToBlockPoints)
        RefillOpenTables();
    RecordEdit();
}

void CGridView::SwitchRun(int step)
{
    // SwitchSelectRun is applied at the focused mesh with the given step.
    if (!FocusOnMesh())
        return;
    SwitchSelectRun(Model(), Focus(), step);
    FillTable();
}

void CGridView::OnDeselectAll()
{
    DeselectAllMeshes(Model());
    FillTable();
}

void CGridView::OnSelectAll()
{
    // Only the axis of the focused column is selected.
    SelectAxis(Model(), FocusAxis());
    FillTable();
}

void CGridView::OnSelectAll3x()
{
    SelectAllAxes(Model());
    FillTable();
}

void CGridView::OnSwitchSelect()
{
    if (!FocusOnMesh())
        return;
    SwitchSelect(Model(), Focus());
    FillTable();
}

// A new mesh of the size asked for before or after the focused one; the
// focus stays on the mesh it was on.
void CGridView::InsertMeshAt(bool after)
{
    // Insert needs the focus on a mesh.
    if (!FocusOnMesh())
        return;
    ShapeModel& m = Model();
    CMeshDirectionDlg dlg(AfxGetMainWnd(), CMeshDirectionDlg::Kind::Insert, FormatGridUnitLabel(m.settings));
    if (dlg.DoModal() != IDOK)
        return;
    const GridFocus focus = Focus();
    const EditResult result =
        InsertMesh(m, focus.axis, focus.mesh, after, dlg.m_direction, dlg.m_size, AskStlFile);
    // With the focus on row 4, Insert After sends GoToCell to row 5 and Insert Before keeps row 4.
    AfterMeshEdit(result, m_nFocusRow + (after ? 1 : 0), m_nFocusCol);
}

void CGridView::OnDelete()
{
    if (!FocusOnMesh())
        return;
    // The delete dialog asks only for a direction, so it gets no unit label.
    CMeshDirectionDlg dlg(AfxGetMainWnd(), CMeshDirectionDlg::Kind::Delete, std::string());
    if (dlg.DoModal() != IDOK)
        return;
    const GridFocus focus = Focus();
    const EditResult result = DeleteMesh(Model(), focus.axis, focus.mesh, dlg.m_direction, AskStlFile);
    AfterMeshEdit(result, m_nFocusRow, m_nFocusCol);
}

void CGridView::AfterMeshEdit(const EditResult& result, int row, int col)
{
    if (!result.message.empty())
        TheEngine().host.Tell(result.message);
    if (!result)
        return;
    FillTable();
    // The focus is set before RecordEdit, whose undo record stores m_nFocusRow and m_nFocusCol.
    GoToCell(row, col);
    if (Model().session.linkToBlockPoints)
        RefillOpenTables();
    // The clip range is reset because the mesh counts changed.
    ResetClipRange();
    if (CGraphView* graph = Graph())
        graph->ZoomTotal();
    RecordEdit();
}

// Every selected mesh (the focused one when none is) cut by the method
// chosen; nothing changes when an axis would pass its mesh count.
void CGridView::OnSplit()
{
    ShapeModel& m = Model();
    const MeshCommandSettings& s = m.session.mesh;
    // The dialog opens with the session's split settings. Nothing below writes the chosen values
    // back to the session.
    common::CDlgSplitMeshes dlg(SplitMeshesLayout(), FormatGridUnitLabel(m.settings), AfxGetMainWnd());
    dlg.m_count = s.subdivisions;
    dlg.m_method = s.splitMethod;
    dlg.m_ratio = s.splitRatio;
    dlg.m_width = s.splitWidth;
    if (dlg.DoModal() != IDOK)
        return;
    kernels::SplitSettings settings;
    settings.subdivisions = dlg.m_count;
    settings.method = dlg.m_method;
    settings.ratio = dlg.m_ratio;
    settings.meshWidth = dlg.m_width;
    CWaitCursor wait;
    // The focus is passed for the case where no mesh is selected.
    const EditResult result = SplitMeshes(m, Focus(), settings);
    if (!result.message.empty())
        TheEngine().host.Tell(result.message);
    if (!result)
        return;
    // The selection is cleared after a successful split.
    DeselectAllMeshes(m);
    FillTable();
    GoToCell(m_nFocusRow, m_nFocusCol);
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    RecordEdit();
}

// The axes ticked (those of more than one mesh at first) split by the limit,
// distance and ratio; Set As Default keeps the values as the session's and
// the program's and splits nothing.
void CGridView::OnAutoSplit()
{
    Engine& e = TheEngine();
    ShapeModel& m = e.model;
    common::CDlgAutoSplit dlg(AutoSplitLayout(), FormatGridUnitLabel(m.settings),
                              [&e](const common::CDlgAutoSplit& d) {
                                  MeshCommandSettings& s = e.model.session.mesh;
                                  s.tras = e.parameters.tras = d.m_size;
                                  s.diss = e.parameters.diss = d.m_distance;
                                  s.rats = e.parameters.rats = d.m_ratio;
                                  e.parametersChanged = true;
                              },
                              AfxGetMainWnd());
    // An axis starts ticked only when it has more than one mesh.
    dlg.m_x = m.axes[0].n > 1;
    dlg.m_y = m.axes[1].n > 1;
    dlg.m_z = m.axes[2].n > 1;
    dlg.m_size = m.session.mesh.tras;
    dlg.m_distance = m.session.mesh.diss;
    dlg.m_ratio = m.session.mesh.rats;
    if (dlg.DoModal() != IDOK)
        return;
    const bool axes[3] = {dlg.m_x != 0, dlg.m_y != 0, dlg.m_z != 0};
    CWaitCursor wait;
    const EditResult result = AutoSplit(m, axes, dlg.m_size, dlg.m_distance, dlg.m_ratio);
    // The Clip Object table is refilled even when the split fails. AfterRebuild then tests the
    // result.
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    AfterRebuild(result);
}

// The whole grid built again from the blocks: minimum grid, STL
// coordinates, small meshes merged, cut to the distance, merged and split.
void CGridView::OnAutoMesh()
{
    // The selection is cleared before the dialog opens, so it stays cleared even on Cancel.
    OnDeselectAll();
    Engine& e = TheEngine();
    ShapeModel& m = e.model;
    CAutoMeshDlg dlg(AfxGetMainWnd(), FormatGridUnitLabel(m.settings));
    dlg.m_distance = m.session.mesh.diss;
    dlg.m_ratio = m.session.mesh.rats;
    dlg.m_threshold = m.session.mesh.mergeThreshold;
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const EditResult result = AutoMeshGeneration(m, e.mesh, e.host, dlg.m_distance, dlg.m_ratio, dlg.m_threshold);
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    AfterRebuild(result);
}

// Every run of two or more selected neighbours of an axis becomes one mesh;
// with nothing selected, the focused mesh and the next.
void CGridView::OnMerge()
{
    GridFocus focus = Focus();
    // MergeMeshes moves focus to the merged mesh. On false, nothing is redrawn or recorded.
    if (!MergeMeshes(Model(), focus))
        return;
    FillTable();
    // Mesh m of axis a is at row m + 1, column a + 1.
    GoToCell(static_cast<int>(focus.mesh) + 1, focus.axis + 1);
    ResetClipRange();
    if (CGraphView* graph = Graph())
        graph->ZoomTotal();
    RecordEdit();
}

// The axes ticked are built again from the blocks; the link switch is kept
// whatever is ticked.
void CGridView::OnMinimumGrid()
{
    ShapeModel& m = Model();
    CMinimumGridDlg dlg(AfxGetMainWnd());
    dlg.m_link = m.session.linkToBlockPoints ? 1 : 0;
    if (dlg.DoModal() != IDOK)
        return;
    const bool axes[3] = {dlg.m_axes[0] != 0, dlg.m_axes[1] != 0, dlg.m_axes[2] != 0};
    // The link switch is passed on whatever axes are ticked.
    AfterRebuild(MinimumGrid(m, axes, dlg.m_link != 0));
}

void CGridView::OnAutoMerge()
{
    // The selection is cleared before the question, so it stays cleared on No.
    OnDeselectAll();
    if (AfxMessageBox(IDS_AUTO_MERGE, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    Engine& e = TheEngine();
    const EditResult result = AutoMerge(e.model, e.mesh, e.host);
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    AfterRebuild(result);
}

void CGridView::AfterRebuild(const EditResult& result)
{
    if (!result.message.empty())
        TheEngine().host.Tell(result.message);
    if (!result)
        return;
    FillTable();
    // After a rebuild the focus goes back to the first mesh of X.
    GoToCell(1, 1);
    RecordEdit();
}

// Whether grid edits move the block points with the grid lines they lie on.
void CGridView::OnLinkToBlockPoints()
{
    bool& link = Model().session.linkToBlockPoints;
    // The switch is only flipped. No table is refilled and no undo record is made.
    link = !link;
}

void CGridView::OnUpdateLinkToBlockPoints(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(Model().session.linkToBlockPoints ? 1 : 0);
}

void CGridView::OnInsertStlCoordinates()
{
    OnDeselectAll();
    ShapeModel& m = Model();
    CGridValueDlg dlg(AfxGetMainWnd(), CGridValueDlg::Kind::StlCoordinates, FormatGridUnitLabel(m.settings));
    dlg.m_value = m.session.mesh.minStlArea;
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    AfterRebuild(InsertStlCoordinatesCommand(m, dlg.m_value));
}

void CGridView::OnMergeSmallMeshes()
{
    OnDeselectAll();
    ShapeModel& m = Model();
    CGridValueDlg dlg(AfxGetMainWnd(), CGridValueDlg::Kind::MergeSmallMeshes, FormatGridUnitLabel(m.settings));
    dlg.m_value = m.session.mesh.mergeThreshold;
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    AfterRebuild(MergeSmallMeshesCommand(m, dlg.m_value));
}

void CGridView::OnUpdateOnMesh(CCmdUI* ui)
{
    ui->Enable(FocusOnMesh());
}

void CGridView::OnUpdateSelectAll(CCmdUI* ui)
{
    // An axis with no meshes also counts as all selected (0 equals 0), so the item is checked and
    // disabled.
    const bool all = CountSelectedMeshes(Model(), FocusAxis()) == Count(FocusAxis());
    ui->Enable(!all);
    ui->SetCheck(all ? 1 : 0);
}

void CGridView::OnUpdateSelectAll3x(CCmdUI* ui)
{
    bool all = true;
    // The item is checked only when every mesh of all three axes is selected.
    for (int axis = 0; axis < 3; ++axis)
        all = all && CountSelectedMeshes(Model(), axis) == Count(axis);
    ui->Enable(!all);
    ui->SetCheck(all ? 1 : 0);
}

void CGridView::OnUpdateSwitchSelect(CCmdUI* ui)
{
    ui->Enable(FocusOnMesh());
    // The item is checked when the focused mesh is selected.
    ui->SetCheck(FocusOnMesh() && IsMeshSelected(Model(), FocusAxis(), Focus().mesh));
}

void CGridView::OnUpdateMerge(CCmdUI* ui)
{
    // The column test comes first, so the number column never reaches CanMergeMeshes.
    ui->Enable(m_nFocusCol >= 1 && CanMergeMeshes(Model(), Focus()));
}

// Delete works on the focused mesh alone: not while meshes are selected,
// and an axis keeps at least one mesh.
void CGridView::OnUpdateDelete(CCmdUI* ui)
{
    bool selected = false;
    for (int axis = 0; axis < 3; ++axis)
        selected = selected || CountSelectedMeshes(Model(), axis) > 0;
    // Delete needs no mesh selected on any axis, the focus on a mesh, and an axis that keeps at
    // least one mesh after the delete.
    ui->Enable(!selected && FocusOnMesh() && Count(FocusAxis()) > 1);
}

void CGridView::OnUpdateSplit(CCmdUI* ui)
{
    bool selected = false;
    for (int axis = 0; axis < 3; ++axis)
        selected = selected || CountSelectedMeshes(Model(), axis) > 0;
    // Split works on a selection or, failing that, on the focused mesh.
    ui->Enable(selected || FocusOnMesh());
}

BOOL CGridView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once and shared by every Grid view. Insert Before/After and both Switch
    // Select Up/Down share OnUpdateOnMesh.
    static const CommandMap map = {
        ::OnCommand(ID_SWITCH_SELECT_DOWN, &CGridView::OnSwitchDown),
        ::OnUpdate(ID_SWITCH_SELECT_DOWN, &CGridView::OnUpdateOnMesh),
        ::OnCommand(ID_SWITCH_SELECT_UP, &CGridView::OnSwitchUp),
        ::OnUpdate(ID_SWITCH_SELECT_UP, &CGridView::OnUpdateOnMesh),
        ::OnCommand(ID_DESELECT_ALL, &CGridView::OnDeselectAll),
        ::OnCommand(ID_EDIT_SELECT_ALL, &CGridView::OnSelectAll),
        ::OnUpdate(ID_EDIT_SELECT_ALL, &CGridView::OnUpdateSelectAll),
        ::OnCommand(ID_SWITCH_SELECT, &CGridView::OnSwitchSelect),
        ::OnUpdate(ID_SWITCH_SELECT, &CGridView::OnUpdateSwitchSelect),
        ::OnCommand(ID_GRID_SELECT_ALL, &CGridView::OnSelectAll3x),
        ::OnUpdate(ID_GRID_SELECT_ALL, &CGridView::OnUpdateSelectAll3x),
        ::OnCommand(ID_GRID_MERGE, &CGridView::OnMerge),
        ::OnUpdate(ID_GRID_MERGE, &CGridView::OnUpdateMerge),
        ::OnCommand(ID_AUTO_MERGE, &CGridView::OnAutoMerge),
        ::OnCommand(ID_MINIMUM_GRID, &CGridView::OnMinimumGrid),
        ::OnCommand(ID_LINK_TO_BLOCK_POINTS, &CGridView::OnLinkToBlockPoints),
        ::OnUpdate(ID_LINK_TO_BLOCK_POINTS, &CGridView::OnUpdateLinkToBlockPoints),
        ::OnCommand(ID_INSERT_STL_COORDINATES, &CGridView::OnInsertStlCoordinates),
        ::OnCommand(ID_MERGE_SMALL_MESHES, &CGridView::OnMergeSmallMeshes),
        ::OnCommand(ID_INSERT_BEFORE, &CGridView::OnInsertBefore),
        ::OnUpdate(ID_INSERT_BEFORE, &CGridView::OnUpdateOnMesh),
        ::OnCommand(ID_INSERT_AFTER, &CGridView::OnInsertAfter),
        ::OnUpdate(ID_INSERT_AFTER, &CGridView::OnUpdateOnMesh),
        ::OnCommand(ID_DELETE, &CGridView::OnDelete),
        ::OnUpdate(ID_DELETE, &CGridView::OnUpdateDelete),
        ::OnCommand(ID_GRID_SPLIT, &CGridView::OnSplit),
        ::OnUpdate(ID_GRID_SPLIT, &CGridView::OnUpdateSplit),
        ::OnCommand(ID_AUTO_SPLIT, &CGridView::OnAutoSplit),
        ::OnCommand(ID_AUTO_MESH, &CGridView::OnAutoMesh),
    };
    // Commands the map does not handle go on to the base table view.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CParvenTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace parven
