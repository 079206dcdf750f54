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

AxisTableLook CBlockTableView::AxisLook(const LOGFONT* font, bool rcl) const
{
    AxisTableLook look;
    look.window = m_crWindow;
    look.buttonFace = m_crButtonFace;
    look.infoBk = m_crInfoBk;
    look.font = font;
    look.rcl = rcl;
    return look;
}

AxisColumn AxisColumnOf(const kernels::GridAxis& a, int axis, bool rcl)
{
    AxisColumn column;
    column.axis = axis;
    column.n = a.n;
    column.widths = a.widths.data();
    column.coords = a.coords.data();
    column.flags = a.flags.data();
    column.mirrored = rcl && axis == 2;
    return column;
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
