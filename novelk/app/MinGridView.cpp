// The Minimum Grid table (see MinGridView.h).
#include "novelk/app/MinGridView.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/GridLines.h"
#include "platform/core/StringTable.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <numeric>

namespace novelk {

namespace {

// The grid control id handed to InitialUpdateTable.
constexpr UINT kMinGridTableId = 10005;
// The 3D view's overlay of this table.
constexpr int kMinGridOverlay = 4;

bool Mirrored(int axis)
{
    // Only the third axis, and only in R/C/L numbering, is passed as mirrored to the row-to-mesh
    // and cell helpers.
    return TheEngine().model.rcl != 0 && axis == 2;
}

} // namespace

CMinGridFrame::CMinGridFrame() : CTableFrame(IDS_MINIMUM_GRID) {}

void CMinGridView::OnInitialUpdate()
{
    // Three columns, one per axis, with no row-number column, so column c is axis c.
    InitialUpdateTable(3, 1, 0, kMinGridTableId, 1, 0);
}

int CMinGridView::LargestCount() const
{
    // The longest axis sets how many mesh rows the table has.
    std::size_t most = 0;
    for (const kernels::MinimumGridAxis& a : m_axes)
        most = std::max(most, a.widths.size());
    return static_cast<int>(most);
}

int CMinGridView::MeshOfRow(int row, int axis) const
{
    const int n = static_cast<int>(m_axes[static_cast<std::size_t>(axis)].widths.size());
    // Row 0 is the header, and rows past this axis's own mesh count are blank cells; both give -1.
    if (row < 1 || row > n)
        return -1;
    return kernels::IntervalOfRow(row, n, Mirrored(axis));
}

void CMinGridView::FillTable()
{
    if (!m_pGrid)
        return;
    const ModelStore& m = TheEngine().model;
    // Recomputed from the model on every fill, so the table follows grid edits. Every other method
    // reads this cached m_axes.
    for (int a = 0; a < 3; ++a)
        m_axes[static_cast<std::size_t>(a)] = BuildMinimumGridAxis(m, a);
    // The header row, the longest axis's meshes and one more row: axes of 4, 7 and 2 meshes give 9
    // rows.
    const int rows = LargestCount() + 2;
    m_pGrid->SetRowCount(rows);
    common::SetAxisHeaders(*m_pGrid, 0, FormatGridUnitLabel(m.gridUnit), AxisLook());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CMinGridView::FormatCell(int row, int col)
{
    // Rows are checked against the grid's row count, not the axis's count. Rows past an axis's
    // meshes still reach the cell helper, which gets that axis's count and total length.
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col > 2)
        return;
    const std::vector<double>& widths = m_axes[static_cast<std::size_t>(col)].widths;
    // The axis's total width, summed afresh for each cell.
    const double length = std::accumulate(widths.begin(), widths.end(), 0.0);
    common::FillMinGridAxisCell(*m_pGrid, row, col, LargestCount(), static_cast<int>(widths.size()),
                                widths.data(), length, Mirrored(col), AxisLook());
}

void CMinGridView::GoToCell(int row, int col)
{
    // A table with only its header row takes no focus. Otherwise the focus is clamped to the rows
    // present and the three columns.
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 0, 2));
}

bool CMinGridView::FocusSpan(std::uint16_t span[6], int& axis) const
{
    const ModelStore& m = TheEngine().model;
    // A focus column outside 0..2 picks the nearest axis.
    axis = std::clamp(m_nFocusCol, 0, 2);
    const int k = MeshOfRow(m_nFocusRow, axis);
    if (k < 0)
        return false;
    for (int a = 0; a < 3; ++a) {
        span[2 * a] = 0;
        span[2 * a + 1] = m.axes[static_cast<std::size_t>(a)].n;
    }
    int first = 0, next = 0;
    // Turns minimum-grid mesh k into the first and next line indices of the model's grid on that
    // axis.
    kernels::MinimumGridCellLines(m_axes[static_cast<std::size_t>(axis)], m.axes[static_cast<std::size_t>(axis)].n,
                                  static_cast<std::size_t>(k), first, next);
    span[2 * axis] = static_cast<std::uint16_t>(first);
    span[2 * axis + 1] = static_cast<std::uint16_t>(next);
    return true;
}

void CMinGridView::OnSetFocus(CWnd* pOldWnd)
{
    // Unlike the index-box tables, focusing here does not leave the minimum grid.
    LinkGraphOverlay(kMinGridOverlay);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CMinGridView::OnGridFocusChanged(int row, int col)
{
    CNovelkTableView::OnGridFocusChanged(row, col);
    // Relinking redraws the outline for the new focus row, but only when the 3D view already shows
    // this overlay.
    if (GraphOverlayKind() == kMinGridOverlay)
        LinkGraphOverlay(kMinGridOverlay);
}

std::string CMinGridView::CheckGridEntry(int row, int col, const std::string& text)
{
    // Cells off a mesh get no check message.
    if (col < 0 || col > 2 || MeshOfRow(row, col) < 0)
        return {};
    return common::CheckWidthEntry(text, IDS_WIDTH_NOT_POSITIVE);
}

void CMinGridView::OnGridEndEdit(int row, int col, bool modified)
{
    const int k = col >= 0 && col <= 2 ? MeshOfRow(row, col) : -1;
    double w = 0;
    // The cell is restored when the edit is unmodified, off a mesh, not a whole number, or refused
    // by ScaleMinimumMesh. Short-circuiting means ScaleMinimumMesh runs only after the other
    // checks pass.
    if (!modified || k < 0 || !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), w) ||
        !ScaleMinimumMesh(TheEngine().model, col, m_axes[static_cast<std::size_t>(col)], static_cast<std::size_t>(k),
                          w)) {
        FormatCell(row, col);
        return;
    }
    // The refill recomputes the minimum grid from the scaled model before the undo record and the
    // rules.
    FillTable();
    CommitTableEdit(kUndoMinimumGrid, row, col);
    ApplyRulesAfterEdit();
}

BOOL CMinGridView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Built once and shared by every instance. Commands other than Copy fall through to the base
    // table.
    static const CommandMap map = {
        ::OnCommand(ID_EDIT_COPY, &CMinGridView::OnEditCopy),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CNovelkTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace novelk
