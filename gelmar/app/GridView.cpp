// The Grid table and its commands.
#include "gelmar/app/GridView.h"

#include "common/blockui/GridSelection.h"
#include "common/kernels/BlockRows.h"
#include "common/kernels/TableAxes.h"
#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/BlockView.h"
#include "gelmar/app/ClipViews.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/CommandDialogs.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/GridEdit.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

#include <span>

namespace gelmar {

namespace {

// The control id this view passes to InitialUpdateTable for its grid control.
constexpr UINT kGridTableId = 10000;

// Covers n + 1 flags, one more than the interval count; an axis of 4 intervals gives 5 entries.
// The span points into the model's own array, so writing through it changes the model's selection
// marks.
std::span<std::uint8_t> Flags(int axis)
{
    GridAxis& a = TheEngine().model.axes[static_cast<std::size_t>(axis)];
    return {a.flags.data(), static_cast<std::size_t>(a.n) + 1};
}

int Count(int axis)
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].n;
}

// Unlike RefillIfOpen, this also invalidates the Colours view so it repaints at once.
void RefillColours()
{
    if (CColorView* colours = FindOpenView<CColorView>()) {
        colours->FillTable();
        colours->Invalidate(FALSE);
    }
}

} // namespace

CGridFrame::CGridFrame() : CTableFrame(IDS_GRID) {}

// Only the third axis, and only while the model uses R/C/L naming, is listed from the top of the
// table.
bool CGridView::Mirrored(int axis) const
{
    return TheEngine().model.rcl != 0 && axis == 2;
}

// Returns -1 for the header row and for any row past the axis's count, including the extra row n +
// 1 shown for shorter axes; callers use -1 to reject a cell.
int CGridView::IntervalOfRow(int row, int axis) const
{
    const int n = Count(axis);
    if (row < 1 || row > n)
        return -1;
    return kernels::IntervalOfRow(row, n, Mirrored(axis));
}

// No range check is made here, so callers must pass an interval inside 0..n-1.
int CGridView::RowOfInterval(int interval, int axis) const
{
    return kernels::RowOfInterval(interval, Count(axis), Mirrored(axis));
}

int CGridView::LargestCount() const
{
    return std::max({Count(0), Count(1), Count(2)});
}

void CGridView::OnInitialUpdate()
{
    InitialUpdateTable(4, 1, 1, kGridTableId, 1, 1);
}

void CGridView::FillTable()
{
    FillAxisTable("No.      ");
}

// The selection marks are cleared in the model before the table draws again, so a refill never
// shows a stale selection.
void CGridView::Refill()
{
    ClearSelection();
    FillTable();
}

// Rows outside the body are ignored. Column 0 is the number column, and columns 1..3 show axes
// 0..2. The largest interval count m is passed along so each cell knows whether its row lies past
// its own axis's end.
void CGridView::FillAxisColumn(int row, int col)
{
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount())
        return;
    const common::AxisTableLook look = AxisLook();
    const int m = LargestCount();
    if (col == 0) {
        common::FillGridNumberCell(*m_pGrid, row, m, look);
        return;
    }
    const int axis = col - 1;
    const common::AxisColumn column = ModelAxisColumn(axis);
    common::FillGridAxisCell(*m_pGrid, row, col, m, column, look);
}

// Takes an axis, not a column: axis 0 refills column 1.
void CGridView::RefillColumn(int axis)
{
    if (!m_pGrid)
        return;
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        FillAxisColumn(r, axis + 1);
    m_pGrid->Invalidate();
}

// Coordinates are recomputed from the widths first. Then only the table's last row, the one past
// the largest interval count, is refilled in this column.
void CGridView::UpdateAxisColumn(int col)
{
    ComputeGridCoordinates(TheEngine().model);
    if (m_pGrid)
        FillAxisColumn(m_pGrid->GetRowCount() - 1, col);
}

// The column is clamped to 1..3, and the row is capped at the axis's count. Row 9 on an axis of 5
// intervals focuses row 5.
void CGridView::GoToCell(int row, int col)
{
    col = std::clamp(col, 1, 3);
    FocusBodyCell(std::min(row, Count(col - 1)), col);
}

// Every axis spans its whole range 0..n, except the focused axis, which narrows to the one
// interval [i, i+1]. A focus outside the body gives n+1..n+2, past the grid. span.axis is 1-based.
void CGridView::GetSelectedSpan(GridSpan& span) const
{
    const int axis = Axis();
    for (int a = 0; a < 3; ++a) {
        span.lo[a] = 0;
        span.hi[a] = Count(a);
    }
    const int n = Count(axis);
    const int i = m_nFocusRow >= 1 && m_nFocusRow <= n ? IntervalOfRow(m_nFocusRow, axis) : n + 1;
    span.lo[axis] = i;
    span.hi[axis] = i + 1;
    span.axis = axis + 1;
}

// The bounds are stored as 16-bit values in the model's clip range of the focused axis. The Clip
// table refills so it matches.
void CGridView::SetClipRange(int low, int high)
{
    const int axis = Axis();
    TheEngine().model.clipLo[axis] = static_cast<std::uint16_t>(low);
    TheEngine().model.clipHi[axis] = static_cast<std::uint16_t>(high);
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
}

void CGridView::RecordEdit()
{
    RecordTableEdit(kUndoGrid, m_nFocusRow, m_nFocusCol);
}

// Refills every table whose rows depend on the grid, then rebuilds the 3D view and repaints all
// views; the edits below call this after the coordinates and extent are current.
void CGridView::RefreshLinkedTables()
{
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    RefillIfOpen<CNodeView>();
    RefillIfOpen<COutNodeView>();
    RefillIfOpen<COutBlockView>();
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    UpdateModelView();
    UpdateAllViews();
}

void CGridView::ClearSelection()
{
    for (int a = 0; a < 3; ++a)
        kernels::SelectIntervals(Flags(a), Count(a), false);
}

// The function graph closes and the 3D view links to the grid, with a rebuild, before the base
// focus handling runs.
void CGridView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    LinkGraphView(kLinkGrid, true);
    CGelmarTableView::OnSetFocus(pOldWnd);
}

void CGridView::OnGridFocusChanged(int row, int col)
{
    CGelmarTableView::OnGridFocusChanged(row, col);
    RepaintLinkedGraph(kLinkGrid);
}

// No text outside the three axis columns or outside an axis's intervals. Inside, the width is
// written exactly, so editing a cell starts from the stored value.
std::optional<std::string> CGridView::WidthEditText(int row, int col) const
{
    const int axis = col - 1;
    if (col < 1 || col > 3 || IntervalOfRow(row, axis) < 0)
        return std::nullopt;
    return ExactFloatText(
        TheEngine().model.axes[static_cast<std::size_t>(axis)].widths[static_cast<std::size_t>(
            IntervalOfRow(row, axis))]);
}

// Every rejected entry refills the cell, so the typed text is replaced by the model's value.
// Results are dropped before the width changes. Coordinates, extent and linked tables follow. The
// undo record is taken last, so it holds the edited model. Surface rules run with 0, and the
// Colours table refills only when they report a change.
void CGridView::OnGridEndEdit(int row, int col, bool modified)
{
    const int axis = col - 1;
    const int i = col >= 1 && col <= 3 ? IntervalOfRow(row, axis) : -1;
    if (!modified || i < 0) {
        FillAxisColumn(row, col);
        return;
    }
    const std::optional<float> w = ReadCellFloat(m_pGrid->GetItemText(row, col));
    if (!w) {
        FillAxisColumn(row, col);
        return;
    }
    // The negated comparison also rejects a NaN entry.
    if (!(*w > 0)) {
        // A width of 0 would join two lines into one.
        FillAxisColumn(row, col);
        AfxMessageBox(IDS_WIDTH_NOT_POSITIVE, MB_OK);
        return;
    }
    float& width = TheEngine().model.axes[static_cast<std::size_t>(axis)].widths[static_cast<std::size_t>(i)];
    if (width == *w) {
        FillAxisColumn(row, col);
        return;
    }
    InvalidateResults();
    width = *w;
    FillAxisColumn(row, col);
    UpdateAxisColumn(col);
    ComputeModelExtent(TheEngine().model);
    RefreshLinkedTables();
    RecordEdit();
    if (ApplySurfaceRules(TheEngine().model, TheEngine().run, 0))
        RefillColours();
}

// The selection is cleared because inserting shifts interval indices. If the insert is refused,
// the table refills and nothing else runs. On success, insert-after moves the focus one row down
// onto the new interval.
void CGridView::InsertInterval(bool after)
{
    const int axis = Axis();
    const int i = FocusInterval();
    if (i < 0)
        return;
    InvalidateResults();
    ClearSelection();
    // Listed from the top, before and after change places.
    const bool indexAfter = Mirrored(axis) ? !after : after;
    if (!InsertGridInterval(TheEngine().model, TheEngine().host, axis, static_cast<std::size_t>(i), indexAfter)) {
        FillTable();
        return;
    }
    FillTable();
    SetGridFocus(after ? m_nFocusRow + 1 : m_nFocusRow, m_nFocusCol);
    UpdateAxisColumn(m_nFocusCol);
    ComputeModelExtent(TheEngine().model);
    RefreshLinkedTables();
    RecordEdit();
}

void CGridView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CGridView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

// Toggles the focused interval's selection and repaints only that cell.
void CGridView::OnSwitchSelect()
{
    const int i = FocusInterval();
    if (i < 0)
        return;
    common::SwitchSelectMesh(TheEngine().model.axes, Axis(), i);
    FillAxisColumn(m_nFocusRow, m_nFocusCol);
    m_pGrid->Invalidate();
}

// The run's direction follows the table, so on a mirrored axis "down" is passed with the mirroring
// flag to map it onto indices.
void CGridView::OnSwitchSelectDown()
{
    const int i = FocusInterval();
    if (i < 0)
        return;
    common::SwitchSelectRun(TheEngine().model.axes, Axis(), i, true, Mirrored(Axis()));
    RefillColumn(Axis());
}

void CGridView::OnSwitchSelectUp()
{
    const int i = FocusInterval();
    if (i < 0)
        return;
    common::SwitchSelectRun(TheEngine().model.axes, Axis(), i, false, Mirrored(Axis()));
    RefillColumn(Axis());
}

void CGridView::OnSelectAll()
{
    common::SelectAxisMeshes(TheEngine().model.axes, Axis());
    RefillColumn(Axis());
}

// Selects on all three axes and refills each of their columns.
void CGridView::OnSelectAll3()
{
    common::SelectAllMeshes(TheEngine().model.axes);
    for (int a = 0; a < 3; ++a)
        RefillColumn(a);
}

void CGridView::OnDeselectAll()
{
    for (int a = 0; a < 3; ++a) {
        kernels::SelectIntervals(Flags(a), Count(a), false);
        RefillColumn(a);
    }
}

// With nothing selected, the focused interval and its neighbour below are marked first. On a
// mirrored axis that neighbour is i - 1, so focus on interval 3 merges 2 and 3. The focus
// afterwards goes to the first run of the lowest axis that had one. A run whose ends coincide is
// not merged.
void CGridView::OnMerge()
{
    if (common::CountSelectedMeshes(TheEngine().model.axes) == 0) {
        // The focused interval and the next one down the table.
        const int axis = Axis(), i = FocusInterval();
        const int next = Mirrored(axis) ? i - 1 : i + 1;
        if (i < 0 || next < 0 || next >= Count(axis))
            return;
        Flags(axis)[static_cast<std::size_t>(i)] |= kernels::kIntervalSelected;
        Flags(axis)[static_cast<std::size_t>(next)] |= kernels::kIntervalSelected;
    }
    InvalidateResults();
    int focusAxis = -1, focusInterval = 0;
    for (int a = 0; a < 3; ++a) {
        const auto runs = kernels::SelectedRuns(Flags(a), Count(a));
        if (!runs.empty() && focusAxis < 0) {
            focusAxis = a;
            focusInterval = runs.front().first;
        }
        // From the last run back, so that the earlier ones keep their indices.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            if (run->second > run->first)
                MergeGridLines(TheEngine().model, a, static_cast<std::size_t>(run->first),
                               static_cast<std::size_t>(run->second));
    }
    ComputeGridCoordinates(TheEngine().model);
    ComputeModelExtent(TheEngine().model);
    ClearSelection();
    FillTable();
    if (focusAxis >= 0)
        SetGridFocus(RowOfInterval(focusInterval, focusAxis), focusAxis + 1);
    RefreshLinkedTables();
    RecordEdit();
}

// With nothing selected on any axis, the focused interval is marked. The dialog starts from the
// last split settings, and those are kept on OK. Intervals are visited from the last index down,
// axis 2 first, so replacing one never moves an interval not yet visited. An interval that gives
// one piece is left as it was. The first refusal stops all further splitting, and earlier splits
// stay. The focus ends on the last interval visited.
void CGridView::OnSplit()
{
    if (const int i = FocusInterval(); i >= 0) {
        int total = 0;
        for (int a = 0; a < 3; ++a)
            total += kernels::CountSelectedIntervals(Flags(a), Count(a));
        if (total == 0)
            Flags(Axis())[static_cast<std::size_t>(i)] |= kernels::kIntervalSelected;
    }
    CDlgSplitMeshes dlg(TheEngine().model);
    dlg.m_count = TheWindows().split.subdivisions;
    dlg.m_method = TheWindows().split.method;
    dlg.m_ratio = TheWindows().split.ratio;
    dlg.m_width = TheWindows().split.meshWidth;
    if (dlg.DoModal() != IDOK) {
        FillTable();
        return;
    }
    TheWindows().split.subdivisions = dlg.m_count;
    TheWindows().split.method = dlg.m_method;
    TheWindows().split.ratio = dlg.m_ratio;
    TheWindows().split.meshWidth = dlg.m_width;
    CWaitCursor wait;
    InvalidateResults();
    int lastAxis = Axis(), lastInterval = std::max(FocusInterval(), 0);
    bool refused = false;
    for (int a = 2; a >= 0 && !refused; --a)
        for (int i = Count(a) - 1; i >= 0; --i) {
            if (!kernels::IsIntervalSelected(Flags(a), i))
                continue;
            const float w =
                TheEngine().model.axes[static_cast<std::size_t>(a)].widths[static_cast<std::size_t>(i)];
            lastAxis = a;
            lastInterval = i;
            const std::vector<float> pieces = SplitWidths(w, TheWindows().split, Mirrored(a));
            if (pieces.size() == 1)
                continue;
            if (!ReplaceGridCell(TheEngine().model, TheEngine().host, a, static_cast<std::size_t>(i), pieces)) {
                refused = true;
                break;
            }
        }
    ClearSelection();
    ComputeGridCoordinates(TheEngine().model);
    ComputeModelExtent(TheEngine().model);
    FillTable();
    SetGridFocus(RowOfInterval(lastInterval, lastAxis), lastAxis + 1);
    RefreshLinkedTables();
    RecordEdit();
}

// Axes with more than one interval start ticked. The three settings are saved to the display state
// before the run. An axis whose split fails stops the later axes, and earlier axes keep their
// splits.
void CGridView::OnAutoSplit()
{
    CDlgAutoSplit dlg(TheEngine());
    dlg.m_x = Count(0) > 1;
    dlg.m_y = Count(1) > 1;
    dlg.m_z = Count(2) > 1;
    dlg.m_size = TheEngine().view.display.splitSize;
    dlg.m_distance = TheEngine().view.display.splitDistance;
    dlg.m_ratio = TheEngine().view.display.splitRatio;
    if (dlg.DoModal() != IDOK || !(dlg.m_x || dlg.m_y || dlg.m_z))
        return;
    TheEngine().view.display.splitSize = dlg.m_size;
    TheEngine().view.display.splitDistance = dlg.m_distance;
    TheEngine().view.display.splitRatio = dlg.m_ratio;
    CWaitCursor wait;
    InvalidateResults();
    const bool ticked[3] = {dlg.m_x != 0, dlg.m_y != 0, dlg.m_z != 0};
    for (int a = 0; a < 3; ++a)
        if (ticked[a] && !AutoSplitAxis(TheEngine().model, TheEngine().host, a,
                                        AutoSplitSettings{TheEngine().view.display.splitSize,
                                                          TheEngine().view.display.splitDistance,
                                                          TheEngine().view.display.splitRatio}))
            break;
    ClearSelection();
    ComputeGridCoordinates(TheEngine().model);
    ComputeModelExtent(TheEngine().model);
    FillTable();
    SetGridFocus(1, 1);
    RefreshLinkedTables();
    RecordEdit();
}

// For each ticked axis, the item coordinates are stored before that axis is rebuilt from them.
// Coordinates and extent are then recomputed once for the whole model.
void CGridView::OnCreateMinimumGrid()
{
    CDlgCreateMinGrid dlg(TheEngine().model);
    if (dlg.DoModal() != IDOK || !(dlg.m_x || dlg.m_y || dlg.m_z))
        return;
    InvalidateResults();
    ClearSelection();
    const bool ticked[3] = {dlg.m_x != 0, dlg.m_y != 0, dlg.m_z != 0};
    for (int a = 0; a < 3; ++a)
        if (ticked[a]) {
            StoreItemCoordinates(TheEngine().model, a);
            RebuildGridFromCoordinates(TheEngine().model, TheEngine().host, a);
        }
    ComputeGridCoordinates(TheEngine().model);
    ComputeModelExtent(TheEngine().model);
    FillTable();
    SetGridFocus(1, m_nFocusCol);
    RefreshLinkedTables();
    RecordEdit();
}

// Nothing happens on cancel or on an unchanged unit. Results are dropped before the user is asked
// whether to transform widths. Surface rules are only reapplied when the widths keep their numbers
// under the new unit.
void CGridView::OnGridUnit()
{
    CDlgGridUnit dlg(TheEngine());
    dlg.m_unit = TheEngine().model.gridUnit;
    if (dlg.DoModal() != IDOK || dlg.m_unit == TheEngine().model.gridUnit)
        return;
    if (!(dlg.m_unit > 0)) {
        ChangeGridUnit(TheEngine().model, TheEngine().host, dlg.m_unit, false); // refused with its message
        return;
    }
    InvalidateResults();
    const bool transform = AfxMessageBox(IDS_TRANSFORM_WIDTHS, MB_YESNO) == IDYES;
    if (!ChangeGridUnit(TheEngine().model, TheEngine().host, dlg.m_unit, transform))
        return; // refused with its message, nothing changed
    if (!transform && ApplySurfaceRules(TheEngine().model, TheEngine().run, 0))
        RefillColours();
    FillTable();
    RefreshLinkedTables();
    RecordEdit();
}

void CGridView::OnUpdateFocusInterval(CCmdUI* ui)
{
    ui->Enable(FocusInterval() >= 0);
}

void CGridView::OnUpdateSelectAll(CCmdUI* ui)
{
    common::UpdateSelectAxisCommand(ui, TheEngine().model.axes, Axis());
}

void CGridView::OnUpdateSelectAll3(CCmdUI* ui)
{
    common::UpdateSelectAllAxesCommand(ui, TheEngine().model.axes);
}

void CGridView::OnUpdateDeselectAll(CCmdUI* ui)
{
    common::UpdateDeselectAllCommand(ui, TheEngine().model.axes);
}

// Enabled by any selected run longer than one interval. If there is a selection but every run is a
// single interval, the command is disabled. With no selection, it needs the focused interval and
// its neighbour below: on an unmirrored axis of 4 intervals, focus on interval 3 disables it.
void CGridView::OnUpdateMerge(CCmdUI* ui)
{
    int total = 0;
    for (int a = 0; a < 3; ++a) {
        for (const auto& run : kernels::SelectedRuns(Flags(a), Count(a)))
            if (run.second > run.first) {
                ui->Enable(TRUE);
                return;
            }
        total += kernels::CountSelectedIntervals(Flags(a), Count(a));
    }
    if (total > 0) {
        ui->Enable(FALSE);
        return;
    }
    // The focused interval and the next one down the table.
    const int i = FocusInterval();
    ui->Enable(i >= 0 && (Mirrored(Axis()) ? i > 0 : i + 1 < Count(Axis())));
}

void CGridView::OnUpdateSplit(CCmdUI* ui)
{
    ui->Enable(common::CountSelectedMeshes(TheEngine().model.axes) > 0 || FocusInterval() >= 0);
}

// The map is built once, on first use. A command it does not handle goes to the base table view.
BOOL CGridView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_INSERT_BEFORE, &CGridView::OnInsertBefore),
        ::OnUpdate(ID_INSERT_BEFORE, &CGridView::OnUpdateFocusInterval),
        ::OnCommand(ID_INSERT_AFTER, &CGridView::OnInsertAfter),
        ::OnUpdate(ID_INSERT_AFTER, &CGridView::OnUpdateFocusInterval),
        ::OnCommand(ID_EDIT_COPY, &CGridView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CGridView::OnEditPaste),
        ::OnCommand(ID_SWITCH_SELECT, &CGridView::OnSwitchSelect),
        ::OnUpdate(ID_SWITCH_SELECT, &CGridView::OnUpdateFocusInterval),
        ::OnCommand(ID_SWITCH_SELECT_DOWN, &CGridView::OnSwitchSelectDown),
        ::OnUpdate(ID_SWITCH_SELECT_DOWN, &CGridView::OnUpdateFocusInterval),
        ::OnCommand(ID_SWITCH_SELECT_UP, &CGridView::OnSwitchSelectUp),
        ::OnUpdate(ID_SWITCH_SELECT_UP, &CGridView::OnUpdateFocusInterval),
        ::OnCommand(ID_EDIT_SELECT_ALL, &CGridView::OnSelectAll),
        ::OnUpdate(ID_EDIT_SELECT_ALL, &CGridView::OnUpdateSelectAll),
        ::OnCommand(ID_GRID_SELECT_ALL, &CGridView::OnSelectAll3),
        ::OnUpdate(ID_GRID_SELECT_ALL, &CGridView::OnUpdateSelectAll3),
        ::OnCommand(ID_DESELECT_ALL, &CGridView::OnDeselectAll),
        ::OnUpdate(ID_DESELECT_ALL, &CGridView::OnUpdateDeselectAll),
        ::OnCommand(ID_MIN_GRID_CREATE, &CGridView::OnCreateMinimumGrid),
        ::OnCommand(ID_GRID_UNIT, &CGridView::OnGridUnit),
        ::OnCommand(ID_GRID_MERGE, &CGridView::OnMerge),
        ::OnUpdate(ID_GRID_MERGE, &CGridView::OnUpdateMerge),
        ::OnCommand(ID_GRID_SPLIT, &CGridView::OnSplit),
        ::OnUpdate(ID_GRID_SPLIT, &CGridView::OnUpdateSplit),
        ::OnCommand(ID_GRID_AUTO_SPLIT, &CGridView::OnAutoSplit),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CGelmarTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

// The focused interval's width in metres.
std::string CGridView::StatusInfo() const
{
    // The width is scaled by the grid unit, so a width of 2.5 with a unit of 0.1 is reported as
    // 0.25. A focus outside the axis's intervals shows nothing.
    const int axis = Axis(), interval = FocusInterval();
    const kernels::GridAxis& a = TheEngine().model.axes[static_cast<std::size_t>(axis)];
    if (interval < 0 || interval >= a.n)
        return {};
    return "Mesh width " + kernels::LengthText(double(a.widths[static_cast<std::size_t>(interval)]) *
                                            TheEngine().model.gridUnit);
}
} // namespace gelmar
