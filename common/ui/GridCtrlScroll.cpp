// CGridCtrl: scroll bars and scrolling, and bringing a cell into view.
#include "common/ui/GridCtrl.h"
#include "platform/ui/Frame.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace common {

// Sends one line-scroll message per column or row the target lies beyond the visible non-fixed
// range. A fixed row or column skips its own axis. For example, with visible columns 3 to 6 and a
// target column 9, three line-right steps are sent. A final step follows when the cell still
// sticks out past the client edge.
void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return;
    // A cell brought into view for another window (a table that shows its
    // colour or line here) leaves the keyboard with that window: only a
    // scroll bar the user works takes it.
    const bool wasBringing = m_bringingIntoView;
    // OnHScroll and OnVScroll read this flag so that they do not take the focus. The old value is
    // put back, so nested calls leave the outer call's setting in place.
    m_bringingIntoView = true;
    CCellID minCell, maxCell;
    GetVisibleNonFixedCellRange(minCell, maxCell);
    if (nCol >= m_nFixedCols) {
        for (int c = maxCell.col; c < nCol; ++c)
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        for (int c = minCell.col; c > nCol; --c)
            SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    }
    if (nRow >= m_nFixedRows) {
        for (int r = maxCell.row; r < nRow; ++r)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        for (int r = minCell.row; r > nRow; --r)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    }
    CRect rect, client;
    GetClientRect(&client);
    // A cell only partly visible at the right or bottom edge gets one more step.
    if (GetCellRect(nRow, nCol, &rect)) {
        if (rect.right > client.right)
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        if (rect.bottom > client.bottom)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
    m_bringingIntoView = wasBringing;
}

int CGridCtrl::GetScrollPos32(int nBar, BOOL bGetTrackPos) const
{
    SCROLLINFO si;
    si.fMask = bGetTrackPos ? SIF_TRACKPOS : SIF_POS;
    // Returns 0 without a window or when the query fails. SIF_TRACKPOS gives the thumb's position
    // while it is being dragged.
    if (!m_hWnd || !GetScrollInfo(nBar, &si, si.fMask))
        return 0;
    return bGetTrackPos ? si.nTrackPos : si.nPos;
}

BOOL CGridCtrl::SetScrollPos32(int nBar, int nPos, BOOL bRedraw)
{
    if (!m_hWnd)
        return FALSE;
    // Returns TRUE whenever a window exists, whatever the set does.
    SetScrollPos(nBar, nPos, bRedraw);
    return TRUE;
}

void CGridCtrl::ResetScrollBars()
{
    if (!m_bAllowDraw || !m_hWnd)
        return;
    CRect rect;
    GetClientRect(&rect);
    const int fixedH = GetFixedRowHeight(), fixedW = GetFixedColumnWidth();
    // With drawing off, no window, or a client area no larger than the fixed area, the old maxima
    // stay.
    if (rect.Height() <= fixedH || rect.Width() <= fixedW)
        return;
    const int hPage = rect.Width() - fixedW;
    // The vertical page is the client height less the fixed rows and 5 more pixels.
    const int vPage = rect.Height() - fixedH - 5;
    const long long nonFixedH = GetVirtualHeight() - fixedH;
    const long long nonFixedW = GetVirtualWidth() - fixedW;
    // Vertically the last row must come fully into view; horizontally the
    // last column may end at the right edge.
    m_nVScrollMax = nonFixedH > vPage
                        ? static_cast<int>(std::max(0, GetRowHeight(GetTopLeftNonFixedCell().row)) +
                                           (nonFixedH - vPage) - 1)
                        : 0;
    m_nHScrollMax = nonFixedW > hPage ? static_cast<int>(nonFixedW - hPage) : 0;
    for (int bar : {SB_HORZ, SB_VERT}) {
        const int limit = bar == SB_HORZ ? m_nHScrollMax : m_nVScrollMax;
        const int page = std::max(1, bar == SB_HORZ ? hPage : vPage);
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = 0;
        // With nMax = limit + page - 1 and nPage = page, the highest position the bar allows is
        // exactly limit. A zero limit sets an empty range and page.
        si.nMax = limit > 0 ? limit + page - 1 : 0;
        si.nPage = limit > 0 ? static_cast<UINT>(page) : 0;
        SetScrollInfo(bar, &si, TRUE);
    }
}

// Marks the client area for repainting except the fixed columns (for SB_HORZ) or the fixed rows
// (for SB_VERT). The background is not erased.
void CGridCtrl::InvalidateNonFixed(int nBar)
{
    CRect rect;
    GetClientRect(&rect);
    if (nBar == SB_HORZ)
        rect.left = GetFixedColumnWidth();
    else
        rect.top = GetFixedRowHeight();
    InvalidateRect(&rect, FALSE);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    // A scroll the user makes takes the focus into the grid. One that EnsureVisible sends leaves
    // the focus where it is.
    if (!m_bringingIntoView && GetFocus() != this)
        SetFocus();
    const int pos = GetScrollPos32(SB_HORZ);
    const CCellID tl = GetTopLeftNonFixedCell();
    CRect rect;
    GetClientRect(&rect);
    // A page step is the client width without the fixed columns.
    const int pageStep = rect.Width() - GetFixedColumnWidth();
    switch (nSBCode) {
    case SB_LINERIGHT:
        if (pos < m_nHScrollMax) {
            // One line is the width of the current top-left column. Stepping left uses the width
            // of the column before it, and never goes left of the first non-fixed column. Every
            // position stays within 0 to m_nHScrollMax.
            SetScrollPos32(SB_HORZ, std::min(m_nHScrollMax, pos + GetColumnWidth(tl.col)));
            InvalidateNonFixed(SB_HORZ);
        }
        break;
    case SB_LINELEFT:
        if (pos > 0 && tl.col > m_nFixedCols) {
            SetScrollPos32(SB_HORZ, std::max(0, pos - GetColumnWidth(tl.col - 1)));
            InvalidateNonFixed(SB_HORZ);
        }
        break;
    case SB_PAGERIGHT:
        if (pos < m_nHScrollMax) {
            SetScrollPos32(SB_HORZ, std::min(m_nHScrollMax, pos + pageStep));
            InvalidateNonFixed(SB_HORZ);
        }
        break;
    case SB_PAGELEFT:
        if (pos > 0) {
            SetScrollPos32(SB_HORZ, std::max(0, pos - pageStep));
            InvalidateNonFixed(SB_HORZ);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(SB_HORZ, GetScrollPos32(SB_HORZ, TRUE));
        InvalidateNonFixed(SB_HORZ);
        break;
    case SB_LEFT:
        if (pos > 0) {
            SetScrollPos32(SB_HORZ, 0);
            // A jump to either end repaints the whole client area.
            Invalidate();
        }
        break;
    case SB_RIGHT:
        if (pos < m_nHScrollMax) {
            SetScrollPos32(SB_HORZ, m_nHScrollMax);
            Invalidate();
        }
        break;
    default:
        break;
    }
    // After any scroll code, the parent is told the new top-left cell.
    const CCellID now = GetTopLeftNonFixedCell();
    SendMessageToParent(now.row, now.col, GVN_HSCROLL);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (!m_bringingIntoView && GetFocus() != this)
        SetFocus();
    const int pos = GetScrollPos32(SB_VERT);
    const CCellID tl = GetTopLeftNonFixedCell();
    CRect rect;
    GetClientRect(&rect);
    // The vertical steps match the horizontal ones, using row heights and the client height
    // without the fixed rows. No scroll notification goes to the parent here.
    const int pageStep = rect.Height() - GetFixedRowHeight();
    switch (nSBCode) {
    case SB_LINEDOWN:
        if (pos < m_nVScrollMax) {
            SetScrollPos32(SB_VERT, std::min(m_nVScrollMax, pos + GetRowHeight(tl.row)));
            InvalidateNonFixed(SB_VERT);
        }
        break;
    case SB_LINEUP:
        if (pos > 0 && tl.row > m_nFixedRows) {
            SetScrollPos32(SB_VERT, std::max(0, pos - GetRowHeight(tl.row - 1)));
            InvalidateNonFixed(SB_VERT);
        }
        break;
    case SB_PAGEDOWN:
        if (pos < m_nVScrollMax) {
            SetScrollPos32(SB_VERT, std::min(m_nVScrollMax, pos + pageStep));
            InvalidateNonFixed(SB_VERT);
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            SetScrollPos32(SB_VERT, std::max(0, pos - pageStep));
            InvalidateNonFixed(SB_VERT);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(SB_VERT, GetScrollPos32(SB_VERT, TRUE));
        InvalidateNonFixed(SB_VERT);
        break;
    case SB_TOP:
        if (pos > 0) {
            SetScrollPos32(SB_VERT, 0);
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (pos < m_nVScrollMax) {
            SetScrollPos32(SB_VERT, m_nVScrollMax);
            Invalidate();
        }
        break;
    default:
        break;
    }
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // The grid takes the focus when it is sized, unless the focus is in
    // another window: tiling the windows never moves it there.
    if (GetFocus() != this && IsWindowVisible() && FocusIsInOwnFrame())
        SetFocus();
    // Scroll bars are recomputed after the base handler, so they use the new client size.
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
}

bool CGridCtrl::FocusIsInOwnFrame() const
{
    const QWidget* focus = QApplication::focusWidget();
    const CFrameWnd* frame = GetParentFrame();
    const QWidget* outer = frame ? frame->GetOuterWidget() : nullptr;
    // True when no widget has the focus, when there is no frame or outer widget, or when the
    // focused widget lies inside this grid's frame.
    return !focus || !outer || outer->isAncestorOf(focus);
}

} // namespace common
