// The shared behaviour of the programs' table windows (see ModelTableView.h).
#include "common/ui/ModelTableView.h"

#include "common/ui/MainFrame.h"
#include "platform/core/StringTable.h"

#include <algorithm>

namespace common {

void CModelTableView::OnUpdate(CView*, LPARAM, void*)
{
    // Repaints without erasing the background; the table's cells are not refilled here, since
    // refilling is the job of Refill and FillTable.
    Invalidate(FALSE);
}

void CModelTableView::InitialUpdateTable(int cols, int fixedRows, int fixedCols, UINT id, int focusRow,
                                         int focusCol)
{
    ArrangeMainFrameViews();
    // The qualified call runs the inherited OnInitialUpdate directly, so a derived table's
    // override is not dispatched to again.
    CModelTableView::OnInitialUpdate();
    // A grid that already exists means a later initial update, and the table is left as it is
    // rather than made and filled again.
    if (m_pGrid)
        return;
    CreateGrid(cols, fixedRows, fixedCols, id);
    FillTable();
    m_pGrid->AutoSize();
    // The focus is set only when the row exists: focusRow 1 in a grid of one row gets no focus.
    if (m_pGrid->GetRowCount() > focusRow)
        SetGridFocus(focusRow, focusCol);
}

void CModelTableView::FocusBodyCell(int row, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    // Row 0 and column 0 stay outside the body. With 10 rows and 4 columns, (0, 7) becomes (1, 3).
    // With one column, max keeps clamp's high bound at 1, no lower than its low bound.
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1),
                 std::clamp(col, 1, std::max(1, m_pGrid->GetColumnCount() - 1)));
}

void CTableFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    SetWindowText(platform::LoadString(m_titleId));
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(bAddToTitle);
}

void CTableFrame::OnClose()
{
    CMDIChildWnd::OnClose();
    // Runs after the base close, so the remaining windows are retiled.
    ArrangeMainFrameViews();
}

} // namespace common
