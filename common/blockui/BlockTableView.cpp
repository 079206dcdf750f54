// The shared behaviour of the block programs' table windows (see
// BlockTableView.h).
#include "common/blockui/BlockTableView.h"

#include "common/ui/MainFrame.h"
#include "platform/core/StringTable.h"

namespace common {

void CBlockTableView::OnUpdate(CView*, LPARAM, void*)
{
    Invalidate(FALSE);
}

void CBlockTableView::InitialUpdateTable(int cols, int fixedRows, int fixedCols, UINT id, int focusRow,
                                         int focusCol)
{
    ArrangeMainFrameViews();
    CBlockTableView::OnInitialUpdate();
    if (m_pGrid)
        return;
    CreateGrid(cols, fixedRows, fixedCols, id);
    FillTable();
    m_pGrid->AutoSize();
    if (m_pGrid->GetRowCount() > focusRow)
        SetGridFocus(focusRow, focusCol);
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
    ArrangeMainFrameViews();
}

} // namespace common
