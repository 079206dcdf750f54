// The table window: its grid, size, focus and notifications.
#include "common/ui/TableView.h"

#include "platform/ui/SysColor.h"

namespace common {

// The system colours are read once, when the view is constructed, and kept in members.
CTableView::CTableView()
    : m_crWindow(GetSysColor(COLOR_WINDOW)), m_crButtonFace(GetSysColor(COLOR_BTNFACE)),
      m_crInfoBk(GetSysColor(COLOR_INFOBK)), m_crWindowText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crGrayText(GetSysColor(COLOR_GRAYTEXT))
{
}

CTableView::~CTableView() = default;

// The grid is created once: later calls return the existing grid and ignore their arguments. It is
// created at the view's client size, and every entry check is passed on to CheckGridEntry through
// m_entryCheck.
CGridCtrl* CTableView::CreateGrid(int cols, int fixedRows, int fixedCols, UINT id)
{
    if (m_pGrid)
        return m_pGrid.get();
    m_pGrid = std::make_unique<CGridCtrl>();
    m_pGrid->m_bReleaseFocusOnKillFocus = FALSE;
    m_pGrid->SetColumnCount(cols);
    m_pGrid->SetFixedRowCount(fixedRows);
    m_pGrid->SetFixedColumnCount(fixedCols);
    CRect client;
    GetClientRect(&client);
    m_pGrid->Create(client, this, id, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL);
    m_pGrid->m_entryCheck = [this](int row, int col, const std::string& text) {
        return CheckGridEntry(row, col, text);
    };
    return m_pGrid.get();
}

// The cell is remembered so that OnSize can scroll it back into view. The call does nothing before
// CreateGrid.
void CTableView::SetGridFocus(int row, int col)
{
    if (!m_pGrid)
        return;
    m_nFocusRow = row;
    m_nFocusCol = col;
    m_pGrid->SetFocusCell(CCellID(row, col));
    m_pGrid->EnsureVisible(row, col);
    m_pGrid->Invalidate();
}

void CTableView::OnDraw(CDC*)
{
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->Invalidate();
}

// The background is left unerased: the grid is sized to cover the client area.
BOOL CTableView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

// The grid follows the view's size, and the remembered focus cell is scrolled back into view after
// each resize, so it stays visible.
void CTableView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    m_pGrid->MoveWindow(0, 0, cx, cy, TRUE);
    m_pGrid->EnsureVisible(m_nFocusRow, m_nFocusCol);
}

void CTableView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->SetFocus();
}

void CTableView::OnGridFocusChanged(int row, int col)
{
    m_nFocusRow = row;
    m_nFocusCol = col;
    if (m_pGrid)
        m_pGrid->EnsureVisible(row, col);
}

// Only notifications whose sender is this view's grid are handled here; the rest go to CView.
// Every grid notification, known or not, is reported handled with a zero result.
BOOL CTableView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const GridNotify*>(lParam);
    if (!m_pGrid || !nm || nm->hdr.hwndFrom != m_pGrid.get())
        return CView::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    switch (nm->hdr.code) {
    case GVN_BEGINEDIT:
        OnGridBeginEdit(nm->iRow, nm->iColumn, nm->lParam);
        return TRUE;
    case GVN_ENDEDIT: {
        // The flag belongs to this edit alone.
        const bool modified = m_pGrid->m_bModified != FALSE;
        m_pGrid->m_bModified = FALSE;
        // The edit is the cell's the notification names, wherever the focus
        // went while its editor was open (a click after a refused entry moves
        // it): what the table stores, records for undo and shows in the
        // linked windows is that cell's. Then the table's cell is the grid's
        // focus cell again.
        m_nFocusRow = nm->iRow;
        m_nFocusCol = nm->iColumn;
        OnGridEndEdit(nm->iRow, nm->iColumn, modified);
        ShowWhole(nm->iRow, nm->iColumn);
        const CCellID focus = m_pGrid->GetFocusCell();
        // An invalid focus cell leaves the edited cell remembered. Otherwise, an edit of (3,2)
        // that ended with a click on (5,2) gives the handlers (3,2) but leaves (5,2) remembered.
        if (m_pGrid->IsValid(focus.row, focus.col)) {
            m_nFocusRow = focus.row;
            m_nFocusCol = focus.col;
        }
        return TRUE;
    }
    case GVN_FOCUSCHANGED:
        OnGridFocusChanged(nm->iRow, nm->iColumn);
        return TRUE;
    default:
        return TRUE;
    }
}

// The column is widened only when the cell's text is wider than it; a narrower text never shrinks
// it.
void CTableView::ShowWhole(int row, int col)
{
    if (!m_pGrid || !m_pGrid->IsValid(row, col))
        return;
    const CSize text = m_pGrid->GetTextExtent(m_pGrid->GetItemText(row, col), FALSE);
    if (text.cx > m_pGrid->GetColumnWidth(col)) {
        m_pGrid->AutoSizeColumn(col);
        m_pGrid->Invalidate();
    }
}

// Row 0 is taken as the header row. The font is set only when one is given, and the grid must
// already exist.
void CTableView::SetHeaderCell(int col, const std::string& text, COLORREF textColour, UINT format,
                               const LOGFONT* font)
{
    CGridItem item;
    item.row = 0;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_FGCLR | GVIF_FORMAT | (font ? UINT(GVIF_FONT) : 0u);
    item.text = text;
    item.fgColour = textColour;
    item.format = format;
    if (font)
        item.font = *font;
    m_pGrid->SetItem(&item);
}

// The text colour is the grid's default, or the system grey-text colour when greyed. Only the
// focus bit is kept from the cell's current state; the caller's state replaces the rest.
void CTableView::SetBodyCell(int row, int col, const std::string& text, UINT state, UINT format,
                             COLORREF background, bool greyed)
{
    CGridItem item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_STATE | GVIF_FORMAT | GVIF_BKCLR | GVIF_FGCLR;
    item.text = text;
    // The focus mark stays where the grid put it.
    item.state = state | (m_pGrid->GetItemState(row, col) & GVIS_FOCUSED);
    item.format = format;
    item.bkColour = background;
    item.fgColour = greyed ? m_crGrayText : CLR_GRID_DEFAULT;
    m_pGrid->SetItem(&item);
}

// Rows inside the fixed header or past the last row are ignored, and columns past the grid's
// column count are skipped. Unmarking restores each cell through FormatCell rather than from a
// stored colour. The grid is repainted at once by UpdateWindow.
void CTableView::MarkRow(int row, int firstCol, int lastCol, bool mark)
{
    if (!m_pGrid || row < m_pGrid->GetFixedRowCount() || row >= m_pGrid->GetRowCount())
        return;
    for (int c = firstCol; c <= lastCol && c < m_pGrid->GetColumnCount(); ++c) {
        if (mark)
            m_pGrid->SetItemBkColour(row, c, kMarkedRowColour);
        else
            FormatCell(row, c);
    }
    m_pGrid->Invalidate();
    m_pGrid->UpdateWindow();
}

} // namespace common
