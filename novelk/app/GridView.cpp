// The Grid table (see GridView.h).
#include "novelk/app/GridView.h"

#include "common/blockui/DlgCreateMinGrid.h"
#include "common/blockui/DlgGridSplit.h"
#include "common/blockui/DlgGridUnit.h"
#include "common/blockui/GridSelection.h"
#include "common/kernels/TableAxes.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "resources/novelk/GridSplitLayouts.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "common/core/TableText.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/editing/TableCommands.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/StringTable.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

constexpr UINT kGridTableId = 10000;
// The 3D view's overlay of this table.
constexpr int kGridOverlay = 1;

// The number of meshes (intervals) on an axis. Each one takes a table row from 1 to n.
int Count(int axis)
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].n;
}

int LargestCount()
{
    return kernels::LargestMeshCount(TheEngine().model.axes);
}

} // namespace

CGridFrame::CGridFrame() : CTableFrame(IDS_GRID) {}

void CGridView::OnInitialUpdate()
{
    InitialUpdateTable(4, 1, 1, kGridTableId, 1, 1);
}

// Rows outside 1 to n give -1. Otherwise the row becomes a mesh index through IntervalOfRow, which
// is told the third axis is listed from the far end when rcl is set.
int CGridView::MeshOfRow(int row, int axis) const
{
    const int n = Count(axis);
    if (row < 1 || row > n)
        return -1;
    return kernels::IntervalOfRow(row, n, TheEngine().model.rcl != 0 && axis == 2);
}

void CGridView::FillTable()
{
    if (!m_pGrid)
        return;
    CWaitCursor wait;
    ModelStore& m = TheEngine().model;
    // The used grid lines are marked in the model before any cell is formatted from it.
    MarkUsedGridLines(m);
    // One header row, one row per mesh of the longest axis, and one final row. With axes of 10, 4
    // and 6 meshes that makes 12 rows: header 0, meshes 1 to 10, and row 11, which is reformatted
    // after every width change.
    const int rows = LargestCount() + 2;
    m_pGrid->SetRowCount(rows);
    SetHeaderCell(0, "No.      ", RGB(0, 0, 0), DT_LEFT, TableFont());
    common::SetAxisHeaders(*m_pGrid, 1, FormatGridUnitLabel(m.gridUnit), AxisLook());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 4; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CGridView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount())
        return;
    // Column 0 numbers the rows; columns 1 to 3 show the x, y and z axes, each up to the longest
    // axis's length.
    if (col == 0)
        common::FillGridNumberCell(*m_pGrid, row, LargestCount(), AxisLook());
    else if (col <= 3)
        common::FillGridAxisCell(*m_pGrid, row, col, LargestCount(), ModelAxisColumn(col - 1), AxisLook());
}

void CGridView::GoToCell(int row, int col)
{
    col = std::clamp(col, 1, 3);
    // The row is capped at the focused axis's mesh count, so a short axis never gets a focus below
    // its last mesh.
    FocusBodyCell(std::min(row, Count(col - 1)), col);
}

// Fills span with a half-open [from, to) range of meshes per axis. Every axis covers all its
// meshes except the focused one, which is narrowed to the focus mesh. With axes 10, 4, 6 and the
// focus on mesh 2 of y, span becomes {0,10, 2,3, 0,6}. Returns false when the focus row has no
// mesh.
bool CGridView::FocusSpan(std::uint16_t span[6], int& axis) const
{
    const ModelStore& m = TheEngine().model;
    axis = std::clamp(m_nFocusCol, 1, 3) - 1;
    const int mesh = MeshOfRow(m_nFocusRow, axis);
    if (mesh < 0)
        return false;
    for (int a = 0; a < 3; ++a) {
        span[2 * a] = 0;
        span[2 * a + 1] = m.axes[static_cast<std::size_t>(a)].n;
    }
    span[2 * axis] = static_cast<std::uint16_t>(mesh);
    span[2 * axis + 1] = static_cast<std::uint16_t>(mesh + 1);
    return true;
}

void CGridView::OnSetFocus(CWnd* pOldWnd)
{
    LinkGraphOverlay(kGridOverlay);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CGridView::OnGridFocusChanged(int row, int col)
{
    // The base class moves the focus first, so the retint sees the new focus row and column.
    CNovelkTableView::OnGridFocusChanged(row, col);
    // The faces inside the new span are tinted: the display list again.
    if (GraphOverlayKind() == kGridOverlay)
        RetintGraphOverlay();
}

void CGridView::OnGridBeginEdit(int row, int col, UINT)
{
    const int mesh = col >= 1 && col <= 3 ? MeshOfRow(row, col - 1) : -1;
    if (mesh < 0)
        return;
    // The editor starts from the full width, not the rounded one shown.
    const GridAxis& a = TheEngine().model.axes[static_cast<std::size_t>(col - 1)];
    m_pGrid->SetItemText(row, col, common::ExactFloatText(a.widths[static_cast<std::size_t>(mesh)]));
}

std::string CGridView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (col < 1 || col > 3 || MeshOfRow(row, col - 1) < 0)
        return {};
    // Width cells must hold a positive value; other cells pass unchecked.
    return common::CheckWidthEntry(text, IDS_WIDTH_NOT_POSITIVE);
}

void CGridView::OnGridEndEdit(int row, int col, bool modified)
{
    const int axis = col - 1;
    const int mesh = col >= 1 && col <= 3 ? MeshOfRow(row, axis) : -1;
    double w = 0;
    // When nothing changed, no mesh is focused, the text is not a number, or SetMeshWidth refuses
    // the value, the cell is redrawn from the stored width and nothing is committed.
    if (!modified || mesh < 0 || !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), w) ||
        !SetMeshWidth(TheEngine().model, axis, static_cast<std::size_t>(mesh), static_cast<float>(w))) {
        FormatCell(row, col);
        return;
    }
    FormatCell(row, col);
    // The final row depends on the widths of its column, so it is reformatted with the edited
    // cell.
    FormatCell(m_pGrid->GetRowCount() - 1, col);
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    // The edit is committed with its undo record first; the rules are applied to the committed
    // model after that.
    CommitTableEdit(kUndoGrid, row, col);
    ApplyRulesAfterEdit();
}

// Recomputes the areas and element U-values that depend on the grid, then refills every open table
// from them.
void RefreshGridDependents()
{
    ModelStore& m = TheEngine().model;
    ComputeAreas(m);
    ComputeElementUValues(m);
    RefillOpenTables();
}

void CGridView::InsertMeshAtFocus(bool after)
{
    if (!m_pGrid)
        return;
    const int col = std::clamp(m_nFocusCol, 1, 3);
    const int axis = col - 1;
    const int mesh = MeshOfRow(m_nFocusRow, axis);
    if (mesh < 0)
        return;
    // Listed from the far end, the mesh below a row lies before it.
    const bool mirrored = TheEngine().model.rcl != 0 && axis == 2;
    const CommandOutcome outcome =
        InsertMesh(TheEngine().model, axis, static_cast<std::size_t>(mesh), mirrored ? !after : after);
    if (outcome != CommandOutcome::Done) {
        const std::string message = CommandMessage(outcome);
        if (!message.empty())
            AfxMessageBox(message, MB_OK);
        return;
    }
    // Inserting after moves the focus one row down to the new mesh; inserting before leaves the
    // new mesh on the focus row.
    const int row = after ? m_nFocusRow + 1 : m_nFocusRow;
    RefreshGridDependents();
    SetGridFocus(row, col);
    CommitTableEdit(kUndoGrid, row, col);
    ApplyRulesAfterEdit();
}

// On failure, shows the outcome's message if there is one, refills the table and commits nothing.
// On success, recomputes dependents and refills, then focuses the row. It commits with the focus
// GoToCell actually set, which may be capped to a shorter axis.
void CGridView::FinishGridCommand(CommandOutcome outcome, int row, int col)
{
    if (outcome != CommandOutcome::Done) {
        const std::string message = CommandMessage(outcome);
        if (!message.empty())
            AfxMessageBox(message, MB_OK);
        FillTable();
        return;
    }
    RefreshGridDependents();
    FillTable();
    GoToCell(row, col);
    CommitTableEdit(kUndoGrid, m_nFocusRow, m_nFocusCol);
    ApplyRulesAfterEdit();
}

void CGridView::OnSplit()
{
    if (!m_pGrid)
        return;
    const int col = std::clamp(m_nFocusCol, 1, 3);
    const int mesh = MeshOfRow(m_nFocusRow, col - 1);
    ModelStore& m = TheEngine().model;
    kernels::SplitSettings& settings = TheWindows().split;
    common::CDlgSplitMeshes dlg(SplitMeshesLayout(), FormatGridUnitLabel(m.gridUnit), AfxGetMainWnd());
    // The dialog starts from the last settings, with at least 2 subdivisions.
    dlg.m_count = std::max(settings.subdivisions, 2);
    dlg.m_method = settings.method;
    dlg.m_ratio = settings.ratio;
    dlg.m_width = settings.meshWidth;
    if (dlg.DoModal() != IDOK)
        return;
    settings.subdivisions = dlg.m_count;
    settings.method = dlg.m_method;
    settings.ratio = dlg.m_ratio;
    settings.meshWidth = dlg.m_width;
    CWaitCursor wait;
    const CommandOutcome outcome =
        SplitMeshes(m, settings, col - 1, mesh < 0 ? std::size_t(-1) : static_cast<std::size_t>(mesh));
    FinishGridCommand(outcome, m_nFocusRow, col);
}

void CGridView::OnMerge()
{
    if (!m_pGrid)
        return;
    ModelStore& m = TheEngine().model;
    const int col = std::clamp(m_nFocusCol, 1, 3);
    const int axis = col - 1;
    bool anySelected = false;
    for (const GridAxis& a : m.axes)
        anySelected = anySelected || kernels::CountSelectedIntervals(std::span(a.flags.data(), a.n), a.n) > 0;
    if (!anySelected) {
        // The focus mesh and the next one down the table.
        const int mesh = MeshOfRow(m_nFocusRow, axis), next = MeshOfRow(m_nFocusRow + 1, axis);
        // The last mesh of an axis has no next one, so nothing is merged there.
        if (mesh < 0 || next < 0)
            return;
        GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
        a.flags[static_cast<std::size_t>(mesh)] |= kernels::kIntervalSelected;
        a.flags[static_cast<std::size_t>(next)] |= kernels::kIntervalSelected;
    }
    CWaitCursor wait;
    FinishGridCommand(MergeSelectedMeshes(m), m_nFocusRow, col);
}

void CGridView::OnAutoSplit()
{
    if (!m_pGrid)
        return;
    Engine& e = TheEngine();
    ModelStore& m = e.model;
    // The dialog's callback copies its size, distance and ratio into the program parameters and
    // marks the settings to be saved. The model's own split values are only set on OK.
    common::CDlgAutoSplit dlg(
        AutoSplitLayout(), FormatGridUnitLabel(m.gridUnit),
        [&e](const common::CDlgAutoSplit& d) {
            e.parameters.tras = d.m_size;
            e.parameters.diss = d.m_distance;
            e.parameters.rats = d.m_ratio;
            if (auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp()))
                app->settingsChanged = true;
        },
        AfxGetMainWnd());
    // Only axes with more than one mesh start ticked.
    dlg.m_x = m.axes[0].n > 1;
    dlg.m_y = m.axes[1].n > 1;
    dlg.m_z = m.axes[2].n > 1;
    dlg.m_size = m.output.splitSize;
    dlg.m_distance = m.output.splitDistance;
    dlg.m_ratio = m.output.splitRatio;
    // Cancel, or OK with no axis ticked, changes nothing.
    if (dlg.DoModal() != IDOK || !(dlg.m_x || dlg.m_y || dlg.m_z))
        return;
    m.output.splitSize = dlg.m_size;
    m.output.splitDistance = dlg.m_distance;
    m.output.splitRatio = dlg.m_ratio;
    CWaitCursor wait;
    CommandOutcome outcome = CommandOutcome::Unchanged;
    try {
        // The planes without a conductive cell stay whole.
        RasteriseBlocks(m, e.run, e.host);
        // AutoSplitAxes reads the cells that RasteriseBlocks has just filled in e.run, so the two
        // must run in this order.
        outcome = AutoSplitAxes(m, e.run.cells, {dlg.m_x != 0, dlg.m_y != 0, dlg.m_z != 0},
                                kernels::AutoSplitSettings{dlg.m_size, dlg.m_distance, dlg.m_ratio});
    } catch (const EngineError& error) {
        // An EngineError from either step is shown, and the command ends without refilling or
        // committing.
        AfxMessageBox(error.what(), MB_OK);
        return;
    }
    // After an automatic split the focus returns to the first mesh of x.
    FinishGridCommand(outcome, 1, 1);
}

void CGridView::OnGridUnit()
{
    if (!m_pGrid)
        return;
    Engine& e = TheEngine();
    // The callback stores the unit in the program parameters and marks the settings to be saved.
    common::CDlgGridUnit dlg(
        GridUnitLayout(),
        [&e](float unit) {
            e.parameters.grun = unit;
            if (auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp()))
                app->settingsChanged = true;
        },
        AfxGetMainWnd());
    dlg.m_unit = e.model.gridUnit;
    // Cancel, or the same unit again, changes nothing and asks nothing.
    if (dlg.DoModal() != IDOK || dlg.m_unit == e.model.gridUnit)
        return;
    // Yes converts the widths to the new unit; No keeps their numbers as they are.
    const bool transform = AfxMessageBox(IDS_TRANSFORM_WIDTHS, MB_YESNO) == IDYES;
    const CommandOutcome outcome = ChangeGridUnit(e.model, dlg.m_unit, transform);
    if (outcome != CommandOutcome::Done) {
        const std::string message = CommandMessage(outcome);
        if (!message.empty())
            AfxMessageBox(message, MB_OK);
        return;
    }
    RefreshGridDependents();
    FillTable();
    CommitTableEdit(kUndoGrid, m_nFocusRow, m_nFocusCol);
    // Kept widths change the model's size in metres, and so the rules.
    if (!transform)
        ApplyRulesAfterEdit();
}

void CGridView::OnCreateMinimumGrid()
{
    if (!m_pGrid)
        return;
    ModelStore& m = TheEngine().model;
    common::CDlgCreateMinGrid dlg(IDD_CREATE_MIN_GRID, m.rcl != 0, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK || !(dlg.m_x || dlg.m_y || dlg.m_z))
        return;
    // The model's data-file text before the command. Comparing it with the text afterwards decides
    // whether anything changed, which picks Done or Unchanged.
    const std::string before = FormatDataFile(m);
    CWaitCursor wait;
    DeselectAllMeshes(m);
    const bool ticked[3] = {dlg.m_x != 0, dlg.m_y != 0, dlg.m_z != 0};
    try {
        // The lines of the items are among the present ones: no axis grows.
        for (int axis = 0; axis < 3; ++axis)
            if (ticked[axis]) {
                StoreAxisCoordinates(m, axis);
                CreateMinimumGrid(m, axis);
            }
    } catch (const EngineError& error) {
        AfxMessageBox(error.what(), MB_OK);
        // On an error the table is refilled from the model as it stands, and nothing is committed.
        FillTable();
        return;
    }
    // Coordinates and extent are recomputed before the comparison, so any change to them counts.
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    FinishGridCommand(FormatDataFile(m) == before ? CommandOutcome::Unchanged : CommandOutcome::Done, 1,
                      std::clamp(m_nFocusCol, 1, 3));
}

void CGridView::OnDeselectAll()
{
    DeselectAllMeshes(TheEngine().model);
    FillTable();
}

int CGridView::FocusMesh() const
{
    return MeshOfRow(m_nFocusRow, std::clamp(m_nFocusCol, 1, 3) - 1);
}

void CGridView::RefillMeshColumns()
{
    if (!m_pGrid)
        return;
    // Selection changes leave the row count alone, so only the mesh columns are redrawn.
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        for (int c = 1; c <= 3; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CGridView::OnSwitchSelect()
{
    common::SwitchSelectMesh(TheEngine().model.axes, std::clamp(m_nFocusCol, 1, 3) - 1, FocusMesh());
    RefillMeshColumns();
}

void CGridView::SwitchSelectRun(bool down)
{
    const int axis = std::clamp(m_nFocusCol, 1, 3) - 1;
    // The run's direction is reversed on the mirrored z axis, to match the table's order.
    common::SwitchSelectRun(TheEngine().model.axes, axis, FocusMesh(), down,
                            TheEngine().model.rcl != 0 && axis == 2);
    RefillMeshColumns();
}

void CGridView::OnSelectAll()
{
    common::SelectAxisMeshes(TheEngine().model.axes, std::clamp(m_nFocusCol, 1, 3) - 1);
    RefillMeshColumns();
}

void CGridView::OnSelectAll3()
{
    common::SelectAllMeshes(TheEngine().model.axes);
    RefillMeshColumns();
}

void CGridView::OnUpdateSelectAll(CCmdUI* ui)
{
    common::UpdateSelectAxisCommand(ui, TheEngine().model.axes, std::clamp(m_nFocusCol, 1, 3) - 1);
}

void CGridView::OnUpdateSelectAll3(CCmdUI* ui)
{
    common::UpdateSelectAllAxesCommand(ui, TheEngine().model.axes);
}

void CGridView::OnUpdateDeselectAll(CCmdUI* ui)
{
    common::UpdateDeselectAllCommand(ui, TheEngine().model.axes);
}

void CGridView::OnUpdateSplit(CCmdUI* ui)
{
    // Split needs either a selection on any axis or a mesh at the focus.
    ui->Enable(common::CountSelectedMeshes(TheEngine().model.axes) > 0 || FocusMesh() >= 0);
}

void CGridView::OnUpdateMerge(CCmdUI* ui)
{
    const ModelStore& m = TheEngine().model;
    bool anySelected = false;
    // Any selected run longer than one mesh enables Merge at once.
    for (const GridAxis& a : m.axes)
        for (const auto& run : kernels::SelectedRuns(std::span(a.flags.data(), a.n), a.n)) {
            anySelected = true;
            if (run.second > run.first) {
                ui->Enable(TRUE);
                return;
            }
        }
    const int axis = std::clamp(m_nFocusCol, 1, 3) - 1;
    // With selections that are all single meshes, Merge stays off. With no selection, it needs a
    // focus mesh and a mesh below it: on an axis of 5 meshes, rows 1 to 4 qualify and row 5 does
    // not.
    ui->Enable(!anySelected && MeshOfRow(m_nFocusRow, axis) >= 0 && MeshOfRow(m_nFocusRow + 1, axis) >= 0);
}

void CGridView::OnUpdateInsert(CCmdUI* ui)
{
    ui->Enable(MeshOfRow(m_nFocusRow, std::clamp(m_nFocusCol, 1, 3) - 1) >= 0);
}

BOOL CGridView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Switch-select and its up and down variants share the Insert update, so they are enabled only
    // when the focus row holds a mesh.
    static const CommandMap map = {
        ::OnCommand(ID_INSERT_BEFORE, &CGridView::OnInsertBefore),
        ::OnUpdate(ID_INSERT_BEFORE, &CGridView::OnUpdateInsert),
        ::OnCommand(ID_INSERT_AFTER, &CGridView::OnInsertAfter),
        ::OnUpdate(ID_INSERT_AFTER, &CGridView::OnUpdateInsert),
        ::OnCommand(ID_GRID_SPLIT, &CGridView::OnSplit),
        ::OnUpdate(ID_GRID_SPLIT, &CGridView::OnUpdateSplit),
        ::OnCommand(ID_GRID_MERGE, &CGridView::OnMerge),
        ::OnUpdate(ID_GRID_MERGE, &CGridView::OnUpdateMerge),
        ::OnCommand(ID_DESELECT_ALL, &CGridView::OnDeselectAll),
        ::OnUpdate(ID_DESELECT_ALL, &CGridView::OnUpdateDeselectAll),
        ::OnCommand(ID_SWITCH_SELECT, &CGridView::OnSwitchSelect),
        ::OnUpdate(ID_SWITCH_SELECT, &CGridView::OnUpdateInsert),
        ::OnCommand(ID_SWITCH_SELECT_DOWN, &CGridView::OnSwitchSelectDown),
        ::OnUpdate(ID_SWITCH_SELECT_DOWN, &CGridView::OnUpdateInsert),
        ::OnCommand(ID_SWITCH_SELECT_UP, &CGridView::OnSwitchSelectUp),
        ::OnUpdate(ID_SWITCH_SELECT_UP, &CGridView::OnUpdateInsert),
        ::OnCommand(ID_EDIT_SELECT_ALL, &CGridView::OnSelectAll),
        ::OnUpdate(ID_EDIT_SELECT_ALL, &CGridView::OnUpdateSelectAll),
        ::OnCommand(ID_GRID_SELECT_ALL, &CGridView::OnSelectAll3),
        ::OnUpdate(ID_GRID_SELECT_ALL, &CGridView::OnUpdateSelectAll3),
        ::OnCommand(ID_AUTO_SPLIT, &CGridView::OnAutoSplit),
        ::OnCommand(ID_MIN_GRID_CREATE, &CGridView::OnCreateMinimumGrid),
        ::OnCommand(ID_GRID_UNIT, &CGridView::OnGridUnit),
        ::OnCommand(ID_EDIT_COPY, &CGridView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CGridView::OnEditPaste),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CNovelkTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace novelk
