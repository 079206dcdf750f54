// CGridCtrl: the focus cell, keys, mouse, in-place editing and the
// notifications to the parent. Every notification is sent synchronously,
// so a view can refuse or prepare an edit before it starts.
#include "common/ui/GridCtrl.h"
#include "common/ui/GridInPlaceEdit.h"

#include <algorithm>

namespace common {

// Shorthand for notifications that carry no extra data: the parent finds 0 in the lParam field of
// the GridNotify.
LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage)
{
    return SendMessageToParentEx(nRow, nCol, nMessage, 0);
}

// The GridNotify lives on the stack and goes out through SendMessage, so the parent must use it
// during the call, and the parent's answer comes back as the return value. When the grid or its
// owner has no window, nothing is sent and 0 is returned, so a 0 result can also mean that no one
// was asked.
LRESULT CGridCtrl::SendMessageToParentEx(int nRow, int nCol, int nMessage, std::uint32_t extra)
{
    // Notifications go to the owner window, which need not be the window that holds the grid.
    CWnd* target = GetOwner();
    if (!m_hWnd || !target || !target->GetSafeHwnd())
        return 0;
    GridNotify nm;
    nm.hdr.hwndFrom = this;
    nm.hdr.idFrom = GetDlgCtrlID();
    nm.hdr.code = nMessage;
    nm.iRow = nRow;
    nm.iColumn = nCol;
    nm.lParam = extra;
    // The control ID travels twice: in wParam and in hdr.idFrom.
    return target->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&nm));
}

// Moves the focus and returns the previous focus cell. The new cell is stored before any
// notification, so a GVN_FOCUSCHANGING handler that reads the grid already sees the new cell.
// Passing (-1,-1) clears the focus: the old cell loses its flag and is redrawn, and no
// GVN_FOCUSCHANGED follows because that target is not valid.
CCellID CGridCtrl::SetFocusCell(CCellID cell)
{
    const CCellID old = m_idCurrentCell;
    // The same cell again gives no notification and no redraw, even if its focus flag is missing.
    if (cell == old)
        return old;
    m_idCurrentCell = cell;
    if (IsValidCell(old)) {
        SendMessageToParent(old.row, old.col, GVN_FOCUSCHANGING);
        if (CGridCell* c = GetCell(old.row, old.col))
            c->state &= ~GVIS_FOCUSED;
        RedrawCell(old.row, old.col);
        // Fixed-row cells of the column the focus leaves are redrawn. When the column does not
        // change, they are skipped.
        if (old.col != cell.col)
            for (int r = 0; r < m_nFixedRows; ++r)
                RedrawCell(r, old.col);
        if (old.row != cell.row)
            for (int c = 0; c < m_nFixedCols; ++c)
                RedrawCell(old.row, c);
    }
    if (IsValidCell(cell)) {
        GetCell(cell.row, cell.col)->state |= GVIS_FOCUSED;
        RedrawCell(cell.row, cell.col);
        if (old.col != cell.col)
            for (int r = 0; r < m_nFixedRows; ++r)
                RedrawCell(r, cell.col);
        if (old.row != cell.row)
            for (int c = 0; c < m_nFixedCols; ++c)
                RedrawCell(cell.row, c);
        // GVN_FOCUSCHANGED comes last, after the flag is set and the cells are redrawn.
        SendMessageToParent(cell.row, cell.col, GVN_FOCUSCHANGED);
    }
    return old;
}

// Flips the toggle flag of the focus cell and moves its image index by one. For example, image 3
// while off becomes 4 when on, and 3 again when off. Missing, read-only and non-toggle cells give
// FALSE, and callers then start an edit instead. The flip is reported as GVN_ENDEDIT, but
// m_bModified is not set.
BOOL CGridCtrl::ToggleFocusCell()
{
    CGridCell* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
    if (!cell || (cell->state & GVIS_READONLY) || !(cell->state & GVIS_TOGGLE))
        return FALSE;
    if (cell->state & GVIS_TOGGLE_ON) {
        cell->state &= ~GVIS_TOGGLE_ON;
        --cell->image;
    } else {
        cell->state |= GVIS_TOGGLE_ON;
        ++cell->image;
    }
    RedrawCell(m_idCurrentCell.row, m_idCurrentCell.col);
    SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_ENDEDIT);
    return TRUE;
}

UINT CGridCtrl::OnGetDlgCode()
{
    // Arrows and characters always come to the grid. Tab comes only when m_bHandleTabKey is set;
    // otherwise the dialog keeps Tab for itself.
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_bHandleTabKey)
        code |= DLGC_WANTTAB;
    return code;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    // Without a valid focus cell the key gets default handling.
    if (!IsValidCell(m_idCurrentCell)) {
        Default();
        return;
    }
    // The Ctrl and Shift states are read here and passed on, so HandleKey can also be driven with
    // chosen modifiers, as OnEndInPlaceEdit does.
    HandleKey(nChar, nFlags, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
}

// Works out the next focus cell from the key, then focuses it and scrolls it into view. An
// unhandled key without Ctrl goes to Default, but a Ctrl combination it does not know is dropped.
// Delete clears the cell and returns without moving.
void CGridCtrl::HandleKey(UINT nChar, UINT nFlags, bool ctrl, bool shift)
{
    if (!IsValidCell(m_idCurrentCell))
        return;
    CCellID next = m_idCurrentCell;
    const int lastRow = m_nRows - 1, lastCol = m_nCols - 1;
    // With Ctrl held, a key jumps to an edge of the non-fixed area and scrolls that way. For
    // example, Ctrl+Home goes to (m_nFixedRows, m_nFixedCols) and scrolls to the top left.
    if (ctrl) {
        switch (nChar) {
        case VK_HOME:
            next = CCellID(m_nFixedRows, m_nFixedCols);
            SendMessage(WM_VSCROLL, SB_TOP, 0);
            SendMessage(WM_HSCROLL, SB_LEFT, 0);
            break;
        case VK_END:
            next = CCellID(lastRow, lastCol);
            SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            SendMessage(WM_HSCROLL, SB_RIGHT, 0);
            break;
        case VK_LEFT:
            next.col = m_nFixedCols;
            SendMessage(WM_HSCROLL, SB_LEFT, 0);
            break;
        case VK_RIGHT:
            next.col = lastCol;
            SendMessage(WM_HSCROLL, SB_RIGHT, 0);
            break;
        case VK_UP:
            next.row = m_nFixedRows;
            SendMessage(WM_VSCROLL, SB_TOP, 0);
            break;
        case VK_DOWN:
            next.row = lastRow;
            SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            break;
        default:
            return;
        }
    } else {
        switch (nChar) {
        // Example with m_bTabAlongRows, 1 fixed row and column, and 5 columns (lastCol 4): Tab at
        // (2,4) goes to (3,1), and Shift+Tab at (3,1) goes back to (2,4). Tab on the last cell, or
        // Shift+Tab on the first, goes to Default, so the key is not used to move.
        case VK_TAB: {
            // Along the row (or the column), wrapping into the next one.
            int& along = m_bTabAlongRows ? next.col : next.row;
            int& across = m_bTabAlongRows ? next.row : next.col;
            const int first = m_bTabAlongRows ? m_nFixedCols : m_nFixedRows;
            const int last = m_bTabAlongRows ? lastCol : lastRow;
            const int firstAcross = m_bTabAlongRows ? m_nFixedRows : m_nFixedCols;
            const int lastAcross = m_bTabAlongRows ? lastRow : lastCol;
            if (!shift) {
                if (along < last) {
                    ++along;
                } else if (across < lastAcross) {
                    ++across;
                    along = first;
                } else {
                    Default();
                    return;
                }
            } else {
                if (along > first) {
                    --along;
                } else if (across > firstAcross) {
                    --across;
                    along = last;
                } else {
                    Default();
                    return;
                }
            }
            break;
        }
        // The grid scrolls a page, then the focus moves by as many rows as the top row moved. For
        // example, if the top row goes from 10 to 25, the focus goes from 12 to 27, clamped to the
        // non-fixed rows. If nothing scrolled, the focus jumps to the first or last non-fixed row.
        case VK_PRIOR:
        case VK_NEXT: {
            const CCellID before = GetTopLeftNonFixedCell();
            SendMessage(WM_VSCROLL, nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
            const CCellID after = GetTopLeftNonFixedCell();
            const int moved = after.row - before.row;
            if (moved == 0)
                next.row = nChar == VK_PRIOR ? m_nFixedRows : lastRow;
            else
                next.row = std::clamp(next.row + moved, m_nFixedRows, lastRow);
            break;
        }
        // Plain Home and End follow the tab direction. Along rows they change only the column;
        // otherwise they change only the row.
        case VK_END:
            if (m_bTabAlongRows) {
                SendMessage(WM_HSCROLL, SB_RIGHT, 0);
                next.col = lastCol;
            } else {
                SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
                next.row = lastRow;
            }
            break;
        case VK_HOME:
            if (m_bTabAlongRows) {
                SendMessage(WM_HSCROLL, SB_LEFT, 0);
                next.col = m_nFixedCols;
            } else {
                SendMessage(WM_VSCROLL, SB_TOP, 0);
                next.row = m_nFixedRows;
            }
            break;
        // Arrows stop at the edges and never enter fixed rows or columns. At an edge, next stays
        // equal to the current cell, and the check below ends the call.
        case VK_LEFT:
            if (next.col > m_nFixedCols)
                --next.col;
            break;
        case VK_RIGHT:
            if (next.col < lastCol)
                ++next.col;
            break;
        case VK_UP:
            if (next.row > m_nFixedRows)
                --next.row;
            break;
        case VK_DOWN:
            if (next.row < lastRow)
                ++next.row;
            break;
        case VK_DELETE: {
            CGridCell* cell = GetCell(next.row, next.col);
            if (cell && !(cell->state & GVIS_READONLY)) {
                cell->text.clear();
                RedrawCell(next.row, next.col);
                // m_bModified is set even when the cell was already empty. The edit is reported as
                // GVN_ENDEDIT.
                m_bModified = TRUE;
                SendMessageToParent(next.row, next.col, GVN_ENDEDIT);
            }
            return;
        }
        default:
            Default();
            return;
        }
    }
    // An invalid or unchanged target causes no focus change, no scroll and no repaint.
    if (!IsValidCell(next) || next == m_idCurrentCell)
        return;
    SetFocusCell(next);
    CRect rect, client;
    GetClientRect(&client);
    // The grid scrolls only when GetCellRect fails or the cell goes past the right or bottom of
    // the client area. A cell cut off at the left or top is left as it is here.
    if (!GetCellRect(next.row, next.col, &rect) || rect.right > client.right || rect.bottom > client.bottom)
        EnsureVisible(next.row, next.col);
    // HandleKey called from OnEndInPlaceEdit passes 0 here, so that path always repaints the whole
    // grid.
    if (!(nFlags & 0x4000))
        Invalidate();
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A press on the focused cell whose release went elsewhere (mode 10) does
    // not keep the cell from editing: a typed character ends it.
    if (m_MouseMode == 10)
        m_MouseMode = 0;
    // Typing starts an edit only when Ctrl is up, no mouse mode is active and m_bHandleTabKey is
    // set. Tab and Escape never start one.
    if (GetKeyState(VK_CONTROL) >= 0 && m_MouseMode == 0 && m_bHandleTabKey && nChar != VK_TAB &&
        nChar != VK_ESCAPE) {
        // A toggle cell flips instead of editing. Any other cell opens an editor, and the typed
        // character is passed on to it.
        if (!ToggleFocusCell())
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, nChar);
        return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CGridCtrl::OnEditCell(int nRow, int nCol, UINT nChar)
{
    // This scrolls even when editing is disabled or the cell is not valid.
    EnsureVisible(nRow, nCol);
    if (!m_bEditEnabled || !IsValid(nRow, nCol))
        return;
    CRect rect, client;
    if (!GetCellRect(nRow, nCol, &rect))
        return;
    GetClientRect(&client);
    // The edit starts only if the cell's top-left corner lies inside the client area.
    if (rect.left >= client.right || rect.top >= client.bottom)
        return;
    // GVN_BEGINEDIT goes out before the read-only check, with the character in lParam. The parent
    // can therefore make the cell read-only to refuse the edit, or change its text, format or list
    // first; the cell and its rect are read again after the call.
    SendMessageToParentEx(nRow, nCol, GVN_BEGINEDIT, nChar);
    CGridCell* cell = GetCell(nRow, nCol);
    if (!cell || (cell->state & GVIS_READONLY))
        return;
    if (!GetCellRect(nRow, nCol, &rect))
        return;
    // Copies are taken after the notification, so the editor starts with whatever the parent left
    // in the cell.
    const std::string text = cell->text;
    const UINT state = cell->state;
    const UINT format = cell->format;
    const std::vector<std::string> items = cell->listItems;
    // DT_RIGHT wins over DT_CENTER; any other format gives left alignment.
    const DWORD align = (format & DT_RIGHT) ? ES_RIGHT : (format & DT_CENTER) ? ES_CENTER : ES_LEFT;
    // GVIS_LIST chooses the list editor, filled with the cell's listItems. Every other cell gets a
    // text edit.
    if (state & GVIS_LIST)
        CreateInPlaceControl(rect, align, IDC_INPLACE_LIST, items, nRow, nCol, text, nChar, state);
    else
        CreateInPlaceEditControl(rect, align, IDC_INPLACE_EDIT, nRow, nCol, text, nChar, state);
}

void CGridCtrl::CreateInPlaceEditControl(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                         const std::string& text, UINT nChar, UINT state)
{
    // The grid keeps no pointer to the editor. OnNotify recognises its end by the IDC_INPLACE_EDIT
    // ID passed here.
    new CGridInPlaceEdit(this, rect, dwStyle, nID, nRow, nCol, text, nChar, state);
}

void CGridCtrl::CreateInPlaceControl(const CRect& rect, DWORD dwStyle, UINT nID,
                                     const std::vector<std::string>& items, int nRow, int nCol,
                                     const std::string& text, UINT nChar, UINT state)
{
    // The list editor gets the items and the current text. The cell state is reduced to an editor
    // kind by EditorKindOfState.
    new CGridInPlaceList(this, rect, dwStyle, nID, nRow, nCol, items, text, nChar, EditorKindOfState(state));
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, const std::string& text)
{
    // Writes whatever text the editor reported, also when the edit ended with Escape.
    SetItemText(nRow, nCol, text);
}

BOOL CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Only GVN_ENDEDIT from one of the two in-place IDs is handled here. Everything else,
    // including other notifications from those IDs, goes to the base class.
    if (hdr && hdr->code == GVN_ENDEDIT && (wParam == IDC_INPLACE_EDIT || wParam == IDC_INPLACE_LIST)) {
        OnEndInPlaceEdit(reinterpret_cast<GridDispInfo*>(lParam));
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// item.data holds the key that ended the edit. m_bModified is set only when that key is not Escape
// and the text differs from the cell. The comparison happens before OnEndEditCell overwrites the
// cell.
void CGridCtrl::OnEndInPlaceEdit(GridDispInfo* info)
{
    if (!m_hWnd)
        return;
    const CGridItem& item = info->item;
    const UINT key = item.data;
    if (key != VK_ESCAPE && item.text != GetItemText(item.row, item.col))
        m_bModified = TRUE;
    OnEndEditCell(item.row, item.col, item.text);
    SendMessageToParent(item.row, item.col, GVN_ENDEDIT);
    // With the standard Windows key codes, this range covers Page Up, Page Down, End, Home and the
    // four arrows. Tab and Enter fall outside it, so editing stops there.
    if (key >= VK_PRIOR && key <= VK_DOWN) {
        // The key is replayed with no modifiers, so Ctrl jumps never happen here.
        HandleKey(key, 0, false, false);
        // Editing goes on from cell to cell, but not into a cell that takes
        // no typing: its begin-edit is a click action (cycling a value,
        // opening a dialog) that a key passing by must not run.
        const UINT state = GetItemState(m_idCurrentCell.row, m_idCurrentCell.col);
        if (!(state & (GVIS_TOGGLE | GVIS_READONLY)))
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, key);
    }
}

// Inverts a strip at least 2 pixels wide. Inverting the same strip twice restores it, so callers
// erase the old line by drawing it again.
void CGridCtrl::DrawResizeLine(CPoint from, CPoint to)
{
    CClientDC dc(this);
    CRect r(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 2,
            std::max(from.y, to.y) + 2);
    dc.InvertRect(&r);
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // With no button held, a move only hit-tests the dividers to pick hover mode 8 (column) or 6
    // (row) and the cursor.
    if (!(nFlags & MK_LBUTTON)) {
        if (!client.PtInRect(point))
            return;
        const int fixedH = GetFixedRowHeight(), fixedW = GetFixedColumnWidth();
        m_MouseMode = 0;
        // Column dividers are found only in the fixed header rows, and not in their top 6 pixels.
        if (point.y < fixedH && point.y >= 6 && m_bAllowColumnResize) {
            CCellID cell = GetCellFromPt(point);
            CPoint origin;
            if (IsValidCell(cell) && GetCellOrigin(cell.row, cell.col, &origin)) {
                const int right = origin.x + GetColumnWidth(cell.col);
                // Example with m_nResizeCaptureRange 3, origin x 100 and width 80: x 100 to 102
                // picks the divider on the left (not for column 0), and x 177 to 180 picks the one
                // on the right.
                if ((cell.col > 0 && point.x - origin.x < m_nResizeCaptureRange) ||
                    right - point.x <= m_nResizeCaptureRange)
                    m_MouseMode = 8;
            }
        } else if (point.x < fixedW && m_bAllowRowResize) {
            CCellID cell = GetCellFromPt(point);
            CPoint origin;
            if (IsValidCell(cell) && GetCellOrigin(cell.row, cell.col, &origin)) {
                const int bottom = origin.y + GetRowHeight(cell.row);
                if ((cell.row > 0 && point.y - origin.y < m_nResizeCaptureRange) ||
                    bottom - point.y <= m_nResizeCaptureRange)
                    m_MouseMode = 6;
            }
        }
        ::SetCursor(m_MouseMode == 8 ? IDC_SIZEWE : m_MouseMode == 6 ? IDC_SIZENS : IDC_ARROW);
        // The title tip shows only when the pointer is over no divider.
        if (m_MouseMode == 0 && m_bTitleTips && m_TitleTip.GetSafeHwnd()) {
            CCellID cell = GetCellFromPt(point);
            CRect rect;
            if (IsValidCell(cell) && GetCellRect(cell.row, cell.col, &rect))
                m_TitleTip.Show(rect, GetItemText(cell.row, cell.col), 0);
        }
        m_LastMousePoint = point;
        return;
    }
    // During a drag (9 for a column, 7 for a row), the line at the last point is inverted away and
    // a new one is drawn at the pointer.
    if (m_MouseMode == 9) {
        DrawResizeLine(CPoint(m_LastMousePoint.x, 0), CPoint(m_LastMousePoint.x, client.bottom));
        DrawResizeLine(CPoint(point.x, 0), CPoint(point.x, client.bottom));
    } else if (m_MouseMode == 7) {
        DrawResizeLine(CPoint(0, m_LastMousePoint.y), CPoint(client.right, m_LastMousePoint.y));
        DrawResizeLine(CPoint(0, point.y), CPoint(client.right, point.y));
    }
    m_LastMousePoint = point;
}

BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Returning TRUE keeps the default handler from replacing the cursor chosen for the current
    // mouse mode.
    if (nHitTest == HTCLIENT) {
        ::SetCursor(m_MouseMode == 6 ? IDC_SIZENS : m_MouseMode == 8 ? IDC_SIZEWE : IDC_ARROW);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CGridCtrl::OnLButtonDown(UINT, CPoint point)
{
    m_LeftClickDownPoint = point;
    m_LeftClickDownCell = GetCellFromPt(point);
    if (!IsValidCell(m_LeftClickDownCell))
        return;
    SetFocus();
    // A press on the focus cell only captures the mouse in mode 10. The release or a double click
    // then decides what happens.
    if (m_LeftClickDownCell == m_idCurrentCell) {
        // The release comes here even when the press reached the grid through
        // the title tip, which then hides.
        m_MouseMode = 10;
        SetCapture();
        return;
    }
    const CCellID cell = m_LeftClickDownCell;
    if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols) {
        // Going through (-1,-1) makes focus leave and then arrive as two changes. The second call
        // then redraws the headers of both the new row and the new column.
        SetFocusCell(CCellID(-1, -1));
        SetFocusCell(cell);
    }
    // Capture makes the release come here even outside the window.
    SetCapture();
    CRect client;
    GetClientRect(&client);
    CPoint origin;
    GetCellOrigin(cell.row, cell.col, &origin);
    if (m_MouseMode == 8) {
        // Near the left edge the divider belongs to the column before.
        if (point.x - origin.x < m_nResizeCaptureRange && cell.col > 0) {
            m_LeftClickDownCell.col = cell.col - 1;
            GetCellOrigin(cell.row, cell.col - 1, &origin);
        }
        // The cursor is confined from the resized column's left edge to the client's right edge.
        // Hover mode 8 becomes drag mode 9.
        CRect clip(origin.x, client.top, client.right, client.bottom);
        ClientToScreen(&clip);
        ClipCursor(&clip);
        m_MouseMode = 9;
        DrawResizeLine(CPoint(point.x, 0), CPoint(point.x, client.bottom));
    } else if (m_MouseMode == 6) {
        if (point.y - origin.y < m_nResizeCaptureRange && cell.row > 0) {
            m_LeftClickDownCell.row = cell.row - 1;
            GetCellOrigin(cell.row - 1, cell.col, &origin);
        }
        CRect clip(client.left, origin.y, client.right, client.bottom);
        ClientToScreen(&clip);
        ClipCursor(&clip);
        m_MouseMode = 7;
        DrawResizeLine(CPoint(0, point.y), CPoint(client.right, point.y));
    } else if (!IsCellVisible(cell.row, cell.col)) {
        EnsureVisible(cell.row, cell.col);
    }
    m_LastMousePoint = point;
    Invalidate();
}

void CGridCtrl::OnLButtonUp(UINT, CPoint point)
{
    ClipCursor(nullptr);
    if (GetCapture() == this)
        ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    if (m_MouseMode == 9) {
        DrawResizeLine(CPoint(m_LastMousePoint.x, 0), CPoint(m_LastMousePoint.x, client.bottom));
        // A release at the exact press point leaves the size alone. Otherwise, for example, origin
        // x 100 with release at 160 gives width 60, and a size never goes below 0.
        if (!(point == m_LeftClickDownPoint)) {
            CPoint origin;
            if (GetCellOrigin(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &origin))
                SetColumnWidth(m_LeftClickDownCell.col, std::max(0, point.x - origin.x));
            ResetScrollBars();
            Invalidate();
        }
    } else if (m_MouseMode == 7) {
        DrawResizeLine(CPoint(0, m_LastMousePoint.y), CPoint(client.right, m_LastMousePoint.y));
        if (!(point == m_LeftClickDownPoint)) {
            CPoint origin;
            if (GetCellOrigin(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &origin))
                SetRowHeight(m_LeftClickDownCell.row, std::max(0, point.y - origin.y));
            ResetScrollBars();
            Invalidate();
        }
    }
    // Every mode ends here, including 10.
    m_MouseMode = 0;
    ::SetCursor(IDC_ARROW);
    if (IsValidCell(m_LeftClickDownCell)) {
        CWnd* target = GetOwner();
        if (target && target->GetSafeHwnd()) {
            // The WM_COMMAND is posted and the WM_LBUTTONUP is sent, so the owner handles the
            // button-up first. The point is in grid client coordinates.
            target->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(this));
            target->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        }
    }
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    // Double-clicking a divider auto-sizes the column before it when the pointer is near the
    // cell's left edge, the same choice made on press.
    if (m_MouseMode == 8) {
        CCellID cell = GetCellFromPt(point);
        CPoint origin;
        if (IsValidCell(cell) && GetCellOrigin(cell.row, cell.col, &origin) &&
            point.x - origin.x < m_nResizeCaptureRange && cell.col > 0)
            --cell.col;
        AutoSizeColumn(cell.col);
    } else if (m_MouseMode == 6) {
        CCellID cell = GetCellFromPt(point);
        CPoint origin;
        if (IsValidCell(cell) && GetCellOrigin(cell.row, cell.col, &origin) &&
            point.y - origin.y < m_nResizeCaptureRange && cell.row > 0)
            --cell.row;
        AutoSizeRow(cell.row);
    } else if (m_MouseMode == 0 || m_MouseMode == 10) {
        // The button-down of this double click may have set mode 10.
        const CCellID cell = m_LeftClickDownCell;
        m_MouseMode = 0;
        // Only non-fixed cells react. The parent gets GVN_DBLCLICK first, then the cell toggles or
        // opens an editor with 1 as the character.
        if (IsValidCell(cell) && cell.row >= m_nFixedRows && cell.col >= m_nFixedCols) {
            SendMessageToParent(cell.row, cell.col, GVN_DBLCLICK);
            if (!ToggleFocusCell())
                OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, 1);
        }
    }
}

// A right click focuses and reveals only a non-fixed cell. GVN_RCLICK is sent for any valid cell,
// fixed headers included.
void CGridCtrl::OnRButtonDown(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    if (!IsValidCell(cell))
        return;
    SetFocus();
    if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols) {
        SetFocusCell(cell);
        EnsureVisible(cell.row, cell.col);
        Invalidate();
    }
    SendMessageToParent(cell.row, cell.col, GVN_RCLICK);
}

void CGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (!IsValidCell(m_idCurrentCell))
        m_idCurrentCell = CCellID(m_nFixedRows, m_nFixedCols);
    if (IsValidCell(m_idCurrentCell)) {
        // The flag is set directly because SetFocusCell returns at once for the cell that is
        // already current. It therefore neither redraws nor notifies here.
        GetCell(m_idCurrentCell.row, m_idCurrentCell.col)->state |= GVIS_FOCUSED;
        SetFocusCell(m_idCurrentCell);
    } else {
        // For a grid without non-fixed cells, the current cell becomes (-1,-1).
        SetFocusCell(CCellID(-1, -1));
    }
    Invalidate();
}

void CGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // The focus flag is removed and the cell redrawn, with GVN_FOCUSCHANGING, but m_idCurrentCell
    // is restored. OnSetFocus can then bring the focus back to the same cell.
    if (m_bReleaseFocusOnKillFocus) {
        const CCellID keep = m_idCurrentCell;
        SetFocusCell(CCellID(-1, -1));
        m_idCurrentCell = keep;
    }
}

} // namespace common
