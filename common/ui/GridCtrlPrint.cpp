// CGridCtrl: copying the focus cell's text to the clipboard, pasting into it
// under the same rules as typing, and printing the whole table over as many
// pages as its rows need, with header, repeated fixed rows and footer.
#include "common/core/NumberPrefix.h"
#include "common/ui/GridCtrl.h"
#include "common/ui/GridInPlaceEdit.h"
#include "platform/ui/App.h"
#include "platform/ui/MessageBox.h"

#include <ctime>
#include <locale.h>

namespace common {

// Returns FALSE, leaving text untouched, when no cell is at the focus position or the cell's state
// carries GVIS_NO_CLIPBOARD. Otherwise it fills text with the cell's text and returns TRUE.
BOOL CGridCtrl::CopyTextFromGrid(std::string& text)
{
    CGridCell* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
    if (!cell || (cell->state & GVIS_NO_CLIPBOARD))
        return FALSE;
    text = GetItemText(m_idCurrentCell.row, m_idCurrentCell.col);
    // An empty cell gives a single space, so a TRUE result always comes with non-empty text.
    if (text.empty())
        text.assign(1, ' ');
    return TRUE;
}

void CGridCtrl::OnEditCopy()
{
    // Copying acts only while the grid itself holds the keyboard focus. With an in-place editor or
    // any other window focused, nothing is copied.
    if (GetFocus() != this)
        return;
    std::string text;
    if (CopyTextFromGrid(text))
        platform::SetClipboardText(text);
}

void CGridCtrl::OnEditPaste()
{
    if (GetFocus() != this || !m_bEditEnabled)
        return;
    // With no valid focus cell, the paste goes to the cell GetTopLeftNonFixedCell returns. That
    // cell is checked again, because a grid with no non-fixed cells has none.
    CCellID target = m_idCurrentCell;
    if (!IsValidCell(target))
        target = GetTopLeftNonFixedCell();
    if (IsValidCell(target) && platform::ClipboardHasText())
        PasteTextToGrid(target.row, target.col, platform::GetClipboardText());
}

BOOL CGridCtrl::PasteTextToGrid(int nRow, int nCol, const std::string& clipboard)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!cell || (cell->state & GVIS_NO_CLIPBOARD))
        return FALSE;
    // The text is cut at its first NUL. When there is none, find returns npos and substr(0, npos)
    // keeps the whole string. A result that is empty, as from a leading NUL, refuses the paste.
    const std::string text = clipboard.substr(0, clipboard.find('\0'));
    if (text.empty())
        return FALSE;
    // A numeric cell takes only what could have been typed into its editor,
    // and no value of zero; a decimal comma in a cell that holds a number is
    // said.
    const int kind = EditorKindOfState(cell->state);
    // The text is replayed one character at a time through the typing filter. For kind 0, "-1e5"
    // passes, but "--1" fails at the second minus, because by then the text is "-", the caret is 1
    // and nothing is selected.
    if ((cell->state & GVIS_NUMERIC_MASK) && !NumEditAcceptsText(kind, text))
        return FALSE;
    // A refusal message, such as the one for a decimal comma, is shown once and the cell keeps its
    // old value.
    if (const std::string refusal = NumEditRefusal(cell->state, text); !refusal.empty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A numeric text whose value comes out as zero, such as "0" or "0.00", is dropped without any
    // message.
    if ((cell->state & GVIS_NUMERIC_MASK) && AtofText(text) == 0.0)
        return FALSE;
    // Pasted text meets the check typed text meets in the editor: a refused
    // entry is said and the cell keeps its value.
    if (m_entryCheck) {
        // The hook gets the row, the column and the text, and returns an empty string to accept.
        const std::string message = m_entryCheck(nRow, nCol, text);
        if (!message.empty()) {
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    // The parent gets the same begin/end notifications as for an edit typed in the editor.
    SendMessageToParentEx(nRow, nCol, GVN_BEGINEDIT, 0);
    // The cell is looked up again after the notification, since the parent's handling may change
    // the grid. A cell that has gone ends the paste with FALSE.
    cell = GetCell(nRow, nCol);
    if (!cell)
        return FALSE;
    cell->text = text;
    m_bModified = TRUE;
    SendMessageToParent(nRow, nCol, GVN_ENDEDIT);
    // The cell is looked up once more after GVN_ENDEDIT, then loses its selected state.
    if ((cell = GetCell(nRow, nCol)) != nullptr)
        cell->state &= ~GVIS_SELECTED;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

void CGridCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC || !pInfo)
        return;
    // The printer font lives from here until OnEndPrinting. OnPrint returns at once when it is
    // missing.
    m_PrinterFont = std::make_unique<CFont>();
    m_PrinterFont->CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                              "Times New Roman");
    CFont* old = pDC->SelectObject(m_PrinterFont.get());
    // The extent of these 52 letters, divided by 52, gives an average character width. For
    // example, an extent of 520 gives 10. It is held at least 1, so the margins built from it
    // never collapse.
    const CSize extent = pDC->GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ");
    m_CharSize = std::max(1, static_cast<int>(extent.cx / 52));
    m_CharHeight = std::max(1, static_cast<int>(extent.cy));
    m_PageWidth = pDC->GetDeviceCaps(HORZRES);
    m_PageHeight = pDC->GetDeviceCaps(VERTRES);
    // The logical page is the grid's virtual width plus 10 character widths. OnPrint later puts 6
    // of them on the left and leaves 4 on the right.
    m_LogicalPageWidth = static_cast<int>(10LL * m_CharSize + GetVirtualWidth());
    // The logical height keeps the device page's proportions. For example, a logical width of 1000
    // on a 4800 x 6600 page gives 1375. With no device width, the height is 0.
    m_LogicalPageHeight =
        m_PageWidth > 0
            ? static_cast<int>(static_cast<long long>(m_LogicalPageWidth) * m_PageHeight / m_PageWidth)
            : 0;
    // The room left for body rows is the logical height less eight character lines and the fixed
    // rows, which are repeated on every page. The eight lines cover the 3-line header, its 1-line
    // gap, the 3-line footer and one spare line.
    m_nPageHeight = m_LogicalPageHeight - 8 * m_CharHeight - GetFixedRowHeight();
    // Pages: a row that does not fit starts the next page.
    UINT pages = 1;
    // A row that overflows the page starts the next page. The exception is a row that would be
    // alone on its page (used equals its own height), so an oversized row still prints on a page
    // of its own. With m_nPageHeight 100 and rows of 40, 40 and 40, the third row starts page 2.
    long long used = 0;
    for (int r = m_nFixedRows; r < m_nRows; ++r) {
        used += m_arRowHeights[r];
        if (used > m_nPageHeight && used != m_arRowHeights[r]) {
            ++pages;
            used = m_arRowHeights[r];
        }
    }
    pInfo->SetMaxPage(pages);
    pInfo->m_nCurPage = 1;
    pDC->SelectObject(old);
}

// Replays the page walk of OnBeginPrinting and returns the first body row of the given page, or
// m_nRows when there is no such page. The two loops must stay identical, or printed pages will
// skip or repeat rows.
int CGridCtrl::PrintRowsStart(int page) const
{
    int p = 1;
    long long used = 0;
    for (int r = m_nFixedRows; r < m_nRows; ++r) {
        used += m_arRowHeights[r];
        if (used > m_nPageHeight && used != m_arRowHeights[r]) {
            ++p;
            used = m_arRowHeights[r];
        }
        if (p == page)
            return r;
    }
    return m_nRows;
}

void CGridCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo, const std::string& note)
{
    if (!pDC || !pInfo || !m_PrinterFont)
        return;
    CFont* oldFont = pDC->SelectObject(m_PrinterFont.get());
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_LogicalPageWidth, m_LogicalPageHeight);
    pDC->SetViewportExt(m_PageWidth, m_PageHeight);
    // A negative window origin of 6 character widths is the left margin.
    pDC->SetWindowOrg(-6 * m_CharSize, 0);

    // The header band is 3 character lines tall and as wide as the printable table area.
    CRect header(0, 0, m_LogicalPageWidth - 10 * m_CharSize, 3 * m_CharHeight);
    pInfo->m_rectDraw = header;
    PrintHeader(pDC, pInfo);
    // The origin moves down 4 character lines, past the header and its gap, so the fixed rows draw
    // from y = 0. It then moves down past the fixed rows, so the body rows also start at y = 0.
    pDC->OffsetWindowOrg(0, -4 * m_CharHeight);
    pInfo->m_rectDraw.bottom = GetFixedRowHeight();
    PrintFixedCells(pDC, pInfo);
    pDC->OffsetWindowOrg(0, -GetFixedRowHeight());

    const int first = PrintRowsStart(static_cast<int>(pInfo->m_nCurPage));
    CPen pen(PS_SOLID, 1, m_crGridColour);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int right = static_cast<int>(GetVirtualWidth());
    int y = 0;
    int r = first;
    // This loop stops where the page walk starts a new page. The first row is always drawn, even
    // when it is taller than the page.
    for (; r < m_nRows; ++r) {
        const int h = m_arRowHeights[r];
        if (y + h > m_nPageHeight && r != first)
            break;
        int x = 0;
        for (int c = 0; c < m_nCols; ++c) {
            const int w = m_arColWidths[c];
            CRect rect(x, y, x + w - 1, y + h - 1);
            if (r < m_nFixedRows || c < m_nFixedCols)
                DrawFixedCell(pDC, r, c, rect, TRUE);
            else
                DrawCell(pDC, r, c, rect, TRUE);
            x += w;
        }
        // Values 1 and 3 draw horizontal lines: a top line above the page's first row, then a
        // bottom line under every row. Values 2 and 3 draw a left edge and a line at the last
        // pixel of each column.
        if (m_nGridLines == 1 || m_nGridLines == 3) {
            if (r == first) {
                pDC->MoveTo(0, y);
                pDC->LineTo(right, y);
            }
            pDC->MoveTo(0, y + h - 1);
            pDC->LineTo(right, y + h - 1);
        }
        if (m_nGridLines == 2 || m_nGridLines == 3) {
            pDC->MoveTo(0, y);
            pDC->LineTo(0, y + h);
            int lx = 0;
            for (int c = 0; c < m_nCols; ++c) {
                lx += m_arColWidths[c];
                pDC->MoveTo(lx - 1, y);
                pDC->LineTo(lx - 1, y + h);
            }
        }
        y += h;
    }
    pDC->SelectObject(oldPen);

    // This is how far the origin was moved down. Subtracting it turns the page-bottom coordinates
    // back into the shifted ones, so the note band ends exactly where the 3-line footer band
    // begins.
    const int top = 4 * m_CharHeight + GetFixedRowHeight();
    if (!note.empty()) {
        CFont noteFont;
        // The note uses the font of cell (0,1). When that cell has no font of its own, it uses the
        // grid's m_Logfont.
        const LOGFONT* lf = GetItemFont(0, 1);
        noteFont.CreateFontIndirect(lf ? lf : &m_Logfont);
        CFont* old = pDC->SelectObject(&noteFont);
        CRect band(0, y + m_CharHeight, header.right, m_LogicalPageHeight - top - 3 * m_CharHeight);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(note, &band, DT_WORDBREAK | DT_EXPANDTABS);
        pDC->SelectObject(old);
    }
    // The footer band ends at the bottom of the logical page.
    pDC->SetWindowOrg(-6 * m_CharSize, 0);
    // After the origin is reset, the footer rect is given in page coordinates: the last 3
    // character lines of the logical page.
    pInfo->m_rectDraw = CRect(0, m_LogicalPageHeight - 3 * m_CharHeight, header.right, m_LogicalPageHeight);
    PrintFooter(pDC, pInfo);
    pDC->SelectObject(oldFont);
}

// Draws the fixed rows across every column, starting at y = 0 of the current origin. Vertical
// lines go at each cell's right edge and horizontal lines under each row, under the same
// m_nGridLines values as the body.
void CGridCtrl::PrintFixedCells(CDC* pDC, CPrintInfo*)
{
    const int right = static_cast<int>(GetVirtualWidth());
    CPen pen(PS_SOLID, 1, m_crGridColour);
    CPen* oldPen = pDC->SelectObject(&pen);
    int y = 0;
    for (int r = 0; r < m_nFixedRows; ++r) {
        const int h = m_arRowHeights[r];
        int x = 0;
        for (int c = 0; c < m_nCols; ++c) {
            const int w = m_arColWidths[c];
            DrawFixedCell(pDC, r, c, CRect(x, y, x + w - 1, y + h - 1), TRUE);
            if (m_nGridLines == 2 || m_nGridLines == 3) {
                pDC->MoveTo(x + w - 1, y);
                pDC->LineTo(x + w - 1, y + h);
            }
            x += w;
        }
        if (m_nGridLines == 1 || m_nGridLines == 3) {
            pDC->MoveTo(0, y + h - 1);
            pDC->LineTo(right, y + h - 1);
        }
        y += h;
    }
    pDC->SelectObject(oldPen);
}

namespace {
// Returns a new font with the given font's LOGFONT but bold weight. The caller owns it and must
// keep it alive for as long as it stays selected into a DC.
std::unique_ptr<CFont> BoldCopy(const CFont* font)
{
    LOGFONT lf;
    font->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    auto bold = std::make_unique<CFont>();
    bold->CreateFontIndirect(&lf);
    return bold;
}
} // namespace

void CGridCtrl::PrintHeader(CDC* pDC, CPrintInfo* pInfo)
{
    auto bold = BoldCopy(m_PrinterFont.get());
    CFont* old = pDC->SelectObject(bold.get());
    pDC->SetBkMode(TRANSPARENT);
    CRect rect = pInfo->m_rectDraw;
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM;
    CWinApp* app = AfxGetApp();
    // Without an application object, the right-hand text is empty.
    pDC->DrawText(app ? app->m_pszAppName : std::string(), &rect, flags | DT_RIGHT);
    rect = pInfo->m_rectDraw;
    pDC->DrawText("Building physics software", &rect, flags | DT_LEFT);
    std::string caption;
    // The centred caption is the text of the nearest ancestor window whose text is not empty.
    for (CWnd* w = GetParent(); w && caption.empty(); w = w->GetParent())
        caption = w->GetWindowText();
    rect = pInfo->m_rectDraw;
    pDC->DrawText(caption, &rect, flags | DT_CENTER);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    // A black rule runs along the bottom edge of the header band.
    pDC->MoveTo(pInfo->m_rectDraw.left, pInfo->m_rectDraw.bottom);
    pDC->LineTo(pInfo->m_rectDraw.right, pInfo->m_rectDraw.bottom);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(old);
}

void CGridCtrl::PrintFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rect = pInfo->m_rectDraw;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(oldPen);
    auto bold = BoldCopy(m_PrinterFont.get());
    CFont* old = pDC->SelectObject(bold.get());
    pDC->SetBkMode(TRANSPARENT);
    // The text is moved half a line down so it sits clear of the rule drawn along the band's top.
    rect.OffsetRect(0, m_CharHeight / 2);
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    char page[64];
    // For example, "Page 2 of 5", from the current page and the count set in OnBeginPrinting.
    std::snprintf(page, sizeof page, "Page %u of %u", pInfo->m_nCurPage, pInfo->GetMaxPage());
    CRect r = rect;
    pDC->DrawText(page, &r, flags | DT_LEFT);
    char when[128];
    const std::time_t now = std::time(nullptr);
    // The C locale's date and time, as every printed number is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    strftime_l(when, sizeof when, "%c", std::localtime(&now), c);
    r = rect;
    pDC->DrawText(when, &r, flags | DT_RIGHT);
    pDC->SelectObject(old);
}

void CGridCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    // Once the font is released, OnPrint does nothing until OnBeginPrinting runs again.
    m_PrinterFont.reset();
}

} // namespace common
