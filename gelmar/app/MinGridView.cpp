// The Minimum Grid table.
#include "gelmar/app/MinGridView.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>
#include <vector>

namespace gelmar {

namespace {

// Table id passed to InitialUpdateTable when the view is first shown.
constexpr UINT kMinGridTableId = 10005;

} // namespace

CMinGridFrame::CMinGridFrame() : CTableFrame(IDS_MIN_GRID) {}

// The three axis maps are built here as well as on each fill, so GetSelectedSpan and IntervalOfRow
// have data before the first FillTable.
CMinGridView::CMinGridView()
{
    // Row 0 holds the axis headers, so focus starts on the first body row of the first axis
    // column.
    m_nFocusRow = 1;
    m_nFocusCol = 0;
    BuildMinimumGrid();
}

// The maps follow the model at every fill: blocks edited, or an undo, while
// the table is open change which lines are used.
void CMinGridView::BuildMinimumGrid()
{
    // Builds one map per axis, indices 0 to 2, matching the table's three columns and the three
    // entries of model.axes.
    for (int a = 0; a < 3; ++a)
        m_grid[static_cast<std::size_t>(a)] = BuildMinimumGridAxis(TheEngine().model, a);
}

// Only axis index 2 can be mirrored, and only while model.rcl is non-zero.
bool CMinGridView::Mirrored(int axis) const
{
    return TheEngine().model.rcl != 0 && axis == 2;
}

// Rows outside 1..Count(axis) give -1, the "no interval" answer every caller checks for; for
// example, with Count 4, row 5 gives -1.
int CMinGridView::IntervalOfRow(int row, int axis) const
{
    const int n = Count(axis);
    return row >= 1 && row <= n ? kernels::IntervalOfRow(row, n, Mirrored(axis)) : -1;
}

void CMinGridView::OnInitialUpdate()
{
    InitialUpdateTable(3, 1, 0, kMinGridTableId, 1, 0);
}

void CMinGridView::FillTable()
{
    if (!m_pGrid)
        return;
    // Rebuilt first so that the row count and every cell come from the current model.
    BuildMinimumGrid();
    const common::AxisTableLook look = AxisLook();
    // One body row per interval of the longest axis, plus one more row; the header takes row 0.
    // For example, counts 3, 5 and 2 give m = 5, a row count of 7, and filled rows 1 to 6.
    const int m = std::max({Count(0), Count(1), Count(2)});
    m_pGrid->SetRowCount(m + 2);
    common::SetAxisHeaders(*m_pGrid, 0, FormatGridUnitLabel(TheEngine().model), look);
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 0; c < 3; ++c)
            FillAxisColumn(r, c);
    m_pGrid->Invalidate();
}

void CMinGridView::FillAxisColumn(int row, int col)
{
    // Rejects the header row, rows past the grid and any column that is not an axis, so callers
    // may pass an edited cell of any position.
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col > 2)
        return;
    const common::AxisTableLook look = AxisLook();
    const GridAxis& a = TheEngine().model.axes[static_cast<std::size_t>(col)];
    const MinimumGridAxis& grid = m_grid[static_cast<std::size_t>(col)];
    // Recovers the m that FillTable used, from the row count it set (m + 2), so this method
    // depends on FillTable having sized the grid.
    const int m = m_pGrid->GetRowCount() - 2;
    // Length is the last coordinate of the axis; an axis with no lines gives 0 rather than reading
    // coords[-1].
    const double length = a.n > 0 ? a.coords[a.n - 1] : 0.0;
    common::FillMinGridAxisCell(*m_pGrid, row, col, m, Count(col), grid.widths.data(), length, Mirrored(col), look);
}

void CMinGridView::GoToCell(int row, int col)
{
    if (!m_pGrid)
        return;
    col = std::clamp(col, 0, 2);
    // std::max keeps the upper bound at least 1, because std::clamp requires lo <= hi; an axis
    // with no intervals still lands on row 1.
    SetGridFocus(std::clamp(row, 1, std::max(1, Count(col))), col);
}

void CMinGridView::GetSelectedSpan(GridSpan& span) const
{
    const int axis = std::clamp(m_nFocusCol, 0, 2);
    for (int a = 0; a < 3; ++a) {
        span.lo[a] = 0;
        span.hi[a] = TheEngine().model.axes[static_cast<std::size_t>(a)].n;
    }
    const MinimumGridAxis& grid = m_grid[static_cast<std::size_t>(axis)];
    const int k = IntervalOfRow(m_nFocusRow, axis);
    const int n = TheEngine().model.axes[static_cast<std::size_t>(axis)].n;
    // first and next are read only when the row maps to an interval; the kernel then sets them to
    // the lines of that interval.
    int first = n, next = n;
    if (k >= 0)
        kernels::MinimumGridCellLines(grid, static_cast<std::size_t>(n), static_cast<std::size_t>(k), first, next);
    // A row with no interval puts both bounds at n + 1, outside the 0..n range the other axes use.
    span.lo[axis] = k < 0 ? n + 1 : first;
    span.hi[axis] = k < 0 ? n + 1 : next;
    // GridSpan numbers its axes from 1.
    span.axis = axis + 1;
}

void CMinGridView::RecordEdit()
{
    RecordTableEdit(kUndoMinimumGrid, m_nFocusRow, m_nFocusCol);
    InvalidateResults();
    UpdateModelView();
}

void CMinGridView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    LinkGraphView(kLinkMinGrid, true);
    CGelmarTableView::OnSetFocus(pOldWnd);
}

void CMinGridView::OnGridFocusChanged(int row, int col)
{
    // The linked graph is repainted after the base handler has run.
    CGelmarTableView::OnGridFocusChanged(row, col);
    RepaintLinkedGraph(kLinkMinGrid);
}

void CMinGridView::OnGridBeginEdit(int row, int col, UINT)
{
    const int k = IntervalOfRow(row, col);
    if (k < 0)
        return;
    // The width is shown as exact float text for editing, so the user starts from the full value
    // rather than the rounded one in the cell; rows with no interval keep their text.
    const float w = static_cast<float>(m_grid[static_cast<std::size_t>(col)].widths[static_cast<std::size_t>(k)]);
    m_pGrid->SetItemText(row, col, ExactFloatText(w));
}

void CMinGridView::OnGridEndEdit(int row, int col, bool modified)
{
    // Unchanged edits and columns that are not axes only restore the cell's display text, which
    // OnGridBeginEdit may have replaced.
    if (!modified || col < 0 || col > 2) {
        FillAxisColumn(row, col);
        return;
    }
    const std::string text = m_pGrid->GetItemText(row, col);
    // The maps are rebuilt before the row is turned into an interval, so k matches the model as it
    // is now.
    BuildMinimumGrid();
    const int k = IntervalOfRow(row, col);
    const std::optional<float> w = ReadCellFloat(text);
    if (k < 0 || !w) {
        FillAxisColumn(row, col);
        return;
    }
    // Written as !(*w > 0), so negative and NaN entries are refused as well as zero.
    if (!(*w > 0)) {
        // A width of 0 would join the lines of the interval into one.
        FillAxisColumn(row, col);
        AfxMessageBox(IDS_WIDTH_NOT_POSITIVE, MB_OK);
        return;
    }
    // The widths are copied so a scale that changes nothing, such as re-entering the same width,
    // restores the cell without recording an undo step.
    const std::vector<float> before = TheEngine().model.axes[static_cast<std::size_t>(col)].widths;
    ScaleMinimumGridInterval(TheEngine().model, col, m_grid[static_cast<std::size_t>(col)],
                             static_cast<std::size_t>(k), *w);
    if (TheEngine().model.axes[static_cast<std::size_t>(col)].widths == before) {
        FillAxisColumn(row, col);
        return;
    }
    // After a real change, the extent is recomputed before the edit is recorded and the table is
    // refilled, and the 3D view rebuilds its display list.
    ComputeModelExtent(TheEngine().model);
    RecordEdit();
    FillTable();
    if (TheWindows().graphView) {
        TheWindows().graphView->BuildDisplayList();
        TheWindows().graphView->Invalidate(FALSE);
    }
    // The surface rules are re-applied, and an open colour table is refilled only when they report
    // a change.
    if (ApplySurfaceRules(TheEngine().model, TheEngine().run, 0))
        if (CColorView* colours = FindOpenView<CColorView>()) {
            colours->FillTable();
            colours->Invalidate(FALSE);
        }
}

void CMinGridView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CMinGridView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

BOOL CMinGridView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The static map is built once and shared by every instance; commands it does not handle fall
    // through to the base class.
    static const CommandMap map = {
        ::OnCommand(ID_EDIT_COPY, &CMinGridView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CMinGridView::OnEditPaste),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CGelmarTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace gelmar
