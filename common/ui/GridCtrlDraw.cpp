// CGridCtrl: mapping rows and columns to pixels, painting the fixed and the
// visible non-fixed cells, and sizing rows and columns to their contents
// (scrolling: GridCtrlScroll.cpp). Positions are found through cached row and
// column offsets, so a paint costs the same however long the table is.
#include "common/ui/GridCtrl.h"
#include "platform/ui/SysColor.h"

#include <algorithm>
#include <cstring>

namespace common {

namespace {

// A cell rectangle's right and bottom are inclusive while the clip box's are exclusive, hence the
// strict comparison on one side only: a cell whose right is 9 still meets a clip box whose left is
// 9.
bool Intersects(const CRect& a, const CRect& clip)
{
    // Cell rectangles include their right and bottom pixel.
    return a.left < clip.right && a.right >= clip.left && a.top < clip.bottom && a.bottom >= clip.top;
}

// Compares only size, weight, italic, underline, strike-out, escapement and face name; two fonts
// that differ only in other fields, such as the character set, count as the same, and the cell is
// then drawn with the grid's font.
bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfEscapement == b.lfEscapement && std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

// First index i in [first, last) of the offsets whose value exceeds v.
int FirstBeyond(const std::vector<long long>& off, int first, int last, long long v)
{
    // upper_bound needs the offsets non-decreasing; the result is an absolute index into the
    // vector, and equals last when no offset in the range exceeds v.
    auto it = std::upper_bound(off.begin() + first, off.begin() + last, v);
    return static_cast<int>(it - off.begin());
}

} // namespace

// Offsets hold the top of each row (column) from the grid's top (left), with an entry past the
// last one for the total, so rows[m_nFixedRows] is where the scrollable part starts. Example: one
// fixed row of 20 and rows of 30 give offsets 0, 20, 50, 80, 110; a scroll position of 35 seeks
// past 55, finds 80 at index 3, and row 2 (50 to 80) is the top-left row.
CCellID CGridCtrl::GetTopLeftNonFixedCell() const
{
    const auto& rows = RowOffsets();
    const auto& cols = ColOffsets();
    // The first row whose bottom edge passes the scroll position.
    int r =
        FirstBeyond(rows, m_nFixedRows + 1, m_nRows + 1, rows[m_nFixedRows] + GetScrollPos32(SB_VERT)) - 1;
    int c =
        FirstBeyond(cols, m_nFixedCols + 1, m_nCols + 1, cols[m_nFixedCols] + GetScrollPos32(SB_HORZ)) - 1;
    // Keeps the result on a non-fixed row, and on the last row when the scroll position lies past
    // the end.
    r = std::max(m_nFixedRows, std::min(r, m_nRows - 1));
    c = std::max(m_nFixedCols, std::min(c, m_nCols - 1));
    return {r, c};
}

// The range is measured from the top of minCell.row, not from the scroll position, matching
// GetCellOrigin, which places that row flush under the fixed band.
void CGridCtrl::GetVisibleNonFixedCellRange(CCellID& minCell, CCellID& maxCell) const
{
    CRect rect;
    GetClientRect(&rect);
    minCell = GetTopLeftNonFixedCell();
    const auto& rows = RowOffsets();
    const auto& cols = ColOffsets();
    // The range ends with the first row (column) that reaches the client edge.
    long long bottomTarget = rows[minCell.row] + (rect.bottom - GetFixedRowHeight());
    // lower_bound finds the first row whose top reaches the target; the row before it is the last
    // one at least partly shown. Example: top-left row at 50, client bottom 100, fixed height 20
    // give a target of 130; with offsets ending 110, 140 the search stops at 140 (index 5), so row
    // 4 ends the range.
    int r = static_cast<int>(std::lower_bound(rows.begin() + minCell.row + 1, rows.end(), bottomTarget) -
                             rows.begin()) -
            1;
    long long rightTarget = cols[minCell.col] + (rect.right - GetFixedColumnWidth());
    int c = static_cast<int>(std::lower_bound(cols.begin() + minCell.col + 1, cols.end(), rightTarget) -
                             cols.begin()) -
            1;
    // A search that runs off the end yields m_nRows (m_nCols), which the min brings back to the
    // last row (column).
    maxCell = CCellID(std::min(r, m_nRows - 1), std::min(c, m_nCols - 1));
}

// Fixed rows and columns sit at their own offsets; a non-fixed cell is placed after the fixed band
// by its distance from the top-left visible cell, which itself starts right at the band's edge.
// Cells outside the visible range have no origin and give FALSE.
BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, CPoint* p) const
{
    if (!IsValid(nRow, nCol) || !p)
        return FALSE;
    CCellID minCell, maxCell;
    // The visible range is computed only when the row or the column is scrollable.
    if (nRow >= m_nFixedRows || nCol >= m_nFixedCols)
        GetVisibleNonFixedCellRange(minCell, maxCell);
    const auto& rows = RowOffsets();
    const auto& cols = ColOffsets();
    long long x, y;
    if (nCol < m_nFixedCols) {
        x = cols[nCol];
    } else {
        if (nCol < minCell.col || nCol > maxCell.col)
            return FALSE;
        // Example: column offsets 0, 40, 100, 160, one fixed column and column 2 leftmost visible:
        // column 3 starts at 40 + 160 - 100 = 100.
        x = cols[m_nFixedCols] + cols[nCol] - cols[minCell.col];
    }
    if (nRow < m_nFixedRows) {
        y = rows[nRow];
    } else {
        if (nRow < minCell.row || nRow > maxCell.row)
            return FALSE;
        y = rows[m_nFixedRows] + rows[nRow] - rows[minCell.row];
    }
    p->x = static_cast<int>(x);
    p->y = static_cast<int>(y);
    return TRUE;
}

// The rectangle includes its right and bottom pixel: origin (40, 20), width 60 and height 30 give
// (40, 20)-(99, 49). It fails wherever GetCellOrigin does, so only shown cells have a rectangle.
BOOL CGridCtrl::GetCellRect(int nRow, int nCol, CRect* r) const
{
    CPoint p;
    if (!r || !GetCellOrigin(nRow, nCol, &p))
        return FALSE;
    *r = CRect(p.x, p.y, p.x + m_arColWidths[nCol] - 1, p.y + m_arRowHeights[nRow] - 1);
    return TRUE;
}

// Each coordinate is resolved on its own, giving -1 when negative, when inside the fixed band with
// bAllowFixedCellCheck FALSE, or past the last row or column; a point in the fixed band searches
// the fixed offsets directly, any other becomes a grid offset measured from the top-left visible
// cell.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const
{
    CCellID tl = GetTopLeftNonFixedCell();
    const auto& rows = RowOffsets();
    const auto& cols = ColOffsets();
    CCellID cell;
    const int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
    if (point.x < 0 || (!bAllowFixedCellCheck && point.x < fixedW))
        cell.col = -1;
    else if (point.x < fixedW)
        cell.col = FirstBeyond(cols, 1, m_nFixedCols + 1, point.x) - 1;
    else {
        // Example: fixed width 40 and top-left column starting at offset 100: x = 70 seeks past
        // 130 and lands in the column spanning it. Past the end the search returns m_nCols + 1, so
        // c is m_nCols and becomes -1.
        int c = FirstBeyond(cols, tl.col + 1, m_nCols + 1, cols[tl.col] + point.x - fixedW) - 1;
        cell.col = c >= m_nCols ? -1 : c;
    }
    if (point.y < 0 || (!bAllowFixedCellCheck && point.y < fixedH))
        cell.row = -1;
    else if (point.y < fixedH)
        cell.row = FirstBeyond(rows, 1, m_nFixedRows + 1, point.y) - 1;
    else {
        int r = FirstBeyond(rows, tl.row + 1, m_nRows + 1, rows[tl.row] + point.y - fixedH) - 1;
        cell.row = r >= m_nRows ? -1 : r;
    }
    return cell;
}

// Only the cell's top-left corner is tested, so a cell cut off at the right or bottom edge still
// counts as visible.
BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const
{
    CPoint p;
    if (!GetCellOrigin(nRow, nCol, &p))
        return FALSE;
    CRect rect;
    GetClientRect(&rect);
    return rect.PtInRect(p);
}

// Returns TRUE without erasing; every paint fills its clip box itself in FillBackground, so an
// erase would only be painted over.
BOOL CGridCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The paint DC is made before the m_bAllowDraw test, so the update region is validated even when
// nothing is drawn.
void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bAllowDraw)
        return;
    const CRect rc = dc.m_ps.rcPaint;
    // An empty paint rectangle is drawn without a buffer, which would have no size.
    if (!m_bDoubleBuffer || rc.IsRectEmpty()) {
        OnDraw(&dc);
        return;
    }
    // The bitmap covers only the paint rectangle; moving the window origin to its corner lets
    // OnDraw use client coordinates unchanged before the result is copied back in one BitBlt.
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* old = mem.SelectObject(&bmp);
    mem.SetWindowOrg(rc.left, rc.top);
    OnDraw(&mem);
    dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, rc.left, rc.top, SRCCOPY);
    mem.SelectObject(old);
}

// Paints the whole clip box in the outside colour, then the fixed bands and the cell area in their
// own colours, each ending at the last shown cell or the client edge, whichever comes first; the
// area beyond keeps the outside colour.
void CGridCtrl::FillBackground(CDC* pDC, const CRect& clip)
{
    CRect client;
    GetClientRect(&client);
    const int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
    CCellID minCell, maxCell;
    GetVisibleNonFixedCellRange(minCell, maxCell);
    const auto& rows = RowOffsets();
    const auto& cols = ColOffsets();
    // Right and bottom ends of the cells actually shown.
    int right = fixedW, bottom = fixedH;
    // fixedW plus the width of the shown columns, cols[maxCell.col + 1] - cols[minCell.col].
    if (m_nCols > m_nFixedCols)
        right = static_cast<int>(
            std::min<long long>(client.right, fixedW + cols[maxCell.col + 1] - cols[minCell.col]));
    if (m_nRows > m_nFixedRows)
        bottom = static_cast<int>(
            std::min<long long>(client.bottom, fixedH + rows[maxCell.row + 1] - rows[minCell.row]));
    CRect r = clip;
    pDC->FillSolidRect(&r, m_crOutsideColour);
    // The top band includes the corner above the fixed columns. When m_crBkColour is the default
    // marker, the cell area keeps the outside colour here.
    CRect fixedTop(0, 0, right, fixedH), fixedLeft(0, 0, fixedW, bottom),
        cells(fixedW, fixedH, right, bottom);
    if (!fixedTop.IsRectEmpty())
        pDC->FillSolidRect(&fixedTop, m_crFixedBkColour);
    if (!fixedLeft.IsRectEmpty())
        pDC->FillSolidRect(&fixedLeft, m_crFixedBkColour);
    if (!cells.IsRectEmpty() && m_crBkColour != CLR_GRID_DEFAULT)
        pDC->FillSolidRect(&cells, m_crBkColour);
}

// Draws four bands, each laying cells out by adding widths and heights from a start that matches
// GetCellOrigin: the corner, the fixed columns beside the visible rows, the fixed rows above the
// visible columns, then the body; a band with r1 below r0 draws nothing.
void CGridCtrl::OnDraw(CDC* pDC)
{
    CRect clip;
    if (pDC->GetClipBox(&clip) == NULLREGION)
        return;
    FillBackground(pDC, clip);
    if (m_nRows == 0 || m_nCols == 0)
        return;
    CCellID minCell, maxCell;
    GetVisibleNonFixedCellRange(minCell, maxCell);
    const int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();

    auto drawBand = [&](int r0, int r1, int y0, int c0, int c1, int x0, bool fixed) {
        int y = y0;
        for (int r = r0; r <= r1; ++r) {
            const int h = m_arRowHeights[r];
            int x = x0;
            // Rows and columns run in order, so once one starts past the clip box the rest of the
            // band does too.
            if (y > clip.bottom)
                break;
            for (int c = c0; c <= c1; ++c) {
                const int w = m_arColWidths[c];
                CRect rect(x, y, x + w - 1, y + h - 1);
                if (x > clip.right)
                    break;
                if (Intersects(rect, clip)) {
                    if (fixed)
                        DrawFixedCell(pDC, r, c, rect);
                    else
                        DrawCell(pDC, r, c, rect);
                }
                x += w;
            }
            y += h;
        }
    };
    const bool hasRows = m_nRows > m_nFixedRows, hasCols = m_nCols > m_nFixedCols;
    drawBand(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0, true);
    if (hasRows)
        drawBand(minCell.row, maxCell.row, fixedH, 0, m_nFixedCols - 1, 0, true);
    if (hasCols)
        drawBand(0, m_nFixedRows - 1, 0, minCell.col, maxCell.col, fixedW, true);
    if (hasRows && hasCols)
        drawBand(minCell.row, maxCell.row, fixedH, minCell.col, maxCell.col, fixedW, false);
    // Grid lines come last so no cell background covers them.
    DrawLines(pDC, minCell, maxCell);
}

// Each line lies on the last pixel of its row or column, the inclusive bottom or right of
// GetCellRect: with a fixed height of 20 and a row of 30 the first line is at y = 49. Lines cover
// only the non-fixed area and stop at the last shown cell.
void CGridCtrl::DrawLines(CDC* pDC, const CCellID& minCell, const CCellID& maxCell)
{
    if (m_nGridLines == 0)
        return;
    const auto& rows = RowOffsets();
    const auto& cols = ColOffsets();
    const int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
    const bool hasRows = m_nRows > m_nFixedRows, hasCols = m_nCols > m_nFixedCols;
    const int right = hasCols ? static_cast<int>(fixedW + cols[maxCell.col + 1] - cols[minCell.col]) : fixedW;
    const int bottom =
        hasRows ? static_cast<int>(fixedH + rows[maxCell.row + 1] - rows[minCell.row]) : fixedH;
    CPen pen(PS_SOLID, 1, m_crGridColour);
    CPen* old = pDC->SelectObject(&pen);
    if (m_nGridLines == 1 || m_nGridLines == 3) {
        int y = fixedH - 1;
        for (int r = minCell.row; hasRows && r <= maxCell.row; ++r) {
            y += m_arRowHeights[r];
            pDC->MoveTo(fixedW, y);
            pDC->LineTo(right, y);
        }
    }
    if (m_nGridLines == 2 || m_nGridLines == 3) {
        int x = fixedW - 1;
        for (int c = minCell.col; hasCols && c <= maxCell.col; ++c) {
            x += m_arColWidths[c];
            pDC->MoveTo(x, fixedH);
            pDC->LineTo(x, bottom);
        }
    }
    pDC->SelectObject(old);
}

// Fills the cell's background: solid, or with its 8x8 pattern inside a rim
// of 4 pixels of the solid colour.
BOOL CGridCtrl::PaintCellBackground(CDC* pDC, CGridCell* cell, const CRect& rect, COLORREF bk, COLORREF fg)
{
    CRect r(rect.left, rect.top, rect.right, rect.bottom);
    if (bk != CLR_GRID_DEFAULT)
        pDC->FillSolidRect(&r, bk);
    if (cell->state & GVIS_PATTERN) {
        CBrush brush;
        brush.CreatePatternBrush(cell->pattern);
        // A default bk leaves the cell unfilled above, and the pattern's background then takes the
        // grid's colour.
        COLORREF oldBk = pDC->SetBkColor(bk == CLR_GRID_DEFAULT ? m_crBkColour : bk);
        COLORREF oldText = pDC->SetTextColor(fg);
        // The brush origin goes to the device point of logical (0, 0), so the pattern keeps its
        // alignment to client coordinates in the offset memory DC of a buffered paint as in a
        // direct one.
        CPoint org(0, 0);
        pDC->LPtoDP(&org);
        pDC->SetBrushOrg(org);
        CRect inner = r;
        // A cell 8 pixels wide or high, or less, has an empty inner rectangle and gets no pattern.
        inner.DeflateRect(4, 4);
        if (!inner.IsRectEmpty())
            pDC->FillRect(&inner, &brush);
        pDC->SetBkColor(oldBk);
        pDC->SetTextColor(oldText);
    }
    return TRUE;
}

// Uses the grid's font unless the text is bold or the cell's font differs; a bold font is built
// from the cell's font, not the grid's. The temporary font outlives the final SelectObject that
// puts the old font back.
void CGridCtrl::DrawCellContent(CDC* pDC, CGridCell* cell, CRect rect, COLORREF fg, bool bold)
{
    CFont tempFont;
    CFont* font = &m_Font;
    if (bold || !SameFont(cell->font, m_Logfont)) {
        LOGFONT lf = cell->font;
        if (bold)
            lf.lfWeight = FW_SEMIBOLD;
        tempFont.CreateFontIndirect(&lf);
        font = &tempFont;
    }
    CFont* oldFont = pDC->SelectObject(font);
    rect.DeflateRect(m_nMargin, 0);
    if (m_pImageList && cell->image >= 0) {
        IMAGEINFO info;
        if (m_pImageList->GetImageInfo(cell->image, &info)) {
            const int h = info.rcImage.Height(), w = info.rcImage.Width();
            // The image is centred vertically and the text then starts after its width plus a
            // margin; an image without list information is neither drawn nor given room.
            m_pImageList->Draw(pDC, cell->image, CPoint(rect.left, rect.top + (rect.Height() - h) / 2),
                               ILD_NORMAL);
            rect.left += w + m_nMargin;
        }
    }
    pDC->SetTextColor(fg);
    pDC->SetBkMode(TRANSPARENT);
    if (!cell->text.empty())
        pDC->DrawText(cell->text, &rect, cell->format);
    pDC->SelectObject(oldFont);
}

// Colours resolve from the cell to the grid; a background is painted only if one is set or an
// erase is asked for (RedrawCell asks), the system window colour standing in for the default.
// Printing skips focus frames and marks.
BOOL CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!m_bAllowDraw || !cell)
        return FALSE;
    const COLORREF bk = cell->bkColour == CLR_GRID_DEFAULT ? m_crBkColour : cell->bkColour;
    const COLORREF fg = cell->fgColour == CLR_GRID_DEFAULT ? m_crTextColour : cell->fgColour;
    const bool paintBk = bk != CLR_GRID_DEFAULT || bEraseBk;
    const COLORREF fill = bk == CLR_GRID_DEFAULT ? GetSysColor(COLOR_WINDOW) : bk;
    const bool printing = pDC->IsPrinting();
    // A focused or selected cell is widened to exclusive edges, framed one pixel inside in the
    // text colour (and again two pixels further in with style 2), then shrunk by one pixel so its
    // content sits within the frame.
    if ((cell->state & (GVIS_FOCUSED | GVIS_SELECTED)) && !printing) {
        rect.right++;
        rect.bottom++;
        if (paintBk)
            PaintCellBackground(pDC, cell, rect, fill, fg);
        CBrush hollow;
        hollow.CreateNullBrush();
        CPen pen(PS_SOLID, 1, fg);
        CPen* oldPen = pDC->SelectObject(&pen);
        CBrush* oldBrush = pDC->SelectObject(&hollow);
        CRect frame = rect;
        frame.DeflateRect(1, 1);
        pDC->Rectangle(&frame);
        if (m_nFocusFrameStyle == 2) {
            frame.DeflateRect(2, 2);
            pDC->Rectangle(&frame);
        }
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
        rect.DeflateRect(1, 1);
    } else if (paintBk) {
        CRect r(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        PaintCellBackground(pDC, cell, r, fill, fg);
    }
    if ((cell->state & GVIS_MARKED) && !printing) {
        CBrush hollow;
        hollow.CreateNullBrush();
        CPen pen(PS_SOLID, 1, fg);
        CPen* oldPen = pDC->SelectObject(&pen);
        CBrush* oldBrush = pDC->SelectObject(&hollow);
        CRect frame(rect.left + 2, rect.top + 2, rect.right - 1, rect.bottom - 1);
        pDC->Rectangle(&frame);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    DrawCellContent(pDC, cell, rect, fg, false);
    return TRUE;
}

// FillBackground already filled the band, so a fixed cell is filled again only for its own colour
// or an erase. The raised edge spans the whole inclusive rectangle.
BOOL CGridCtrl::DrawFixedCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!m_bAllowDraw || !cell)
        return FALSE;
    const COLORREF fg = cell->fgColour == CLR_GRID_DEFAULT ? m_crFixedTextColour : cell->fgColour;
    if (cell->bkColour != CLR_GRID_DEFAULT || bEraseBk) {
        CRect r(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        COLORREF bk = cell->bkColour == CLR_GRID_DEFAULT ? m_crFixedBkColour : cell->bkColour;
        if (bk != CLR_GRID_DEFAULT)
            pDC->FillSolidRect(&r, bk);
    }
    CRect edge(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    pDC->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    // A header is semibold when its row or column holds the focus cell; with no focus cell (row
    // and column -1) none is.
    const bool bold = m_nBoldFocusHeaders == 1 && !pDC->IsPrinting() &&
                      (nRow == m_idCurrentCell.row || nCol == m_idCurrentCell.col);
    DrawCellContent(pDC, cell, rect, fg, bold);
    return TRUE;
}

// Without a DC the cell is only invalidated; with one it is drawn at once with its background
// erased. The erase covers the right and bottom pixel where DrawLines put the grid lines, so those
// are drawn again; LineTo stops short of its end, hence the + 1. Cells not shown give FALSE.
BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    CRect rect;
    if (!m_bAllowDraw || !IsValid(nRow, nCol) || !m_hWnd || !GetCellRect(nRow, nCol, &rect))
        return FALSE;
    // Drawing happens at the next paint; only the cell's area is redone.
    if (!pDC) {
        InvalidateCellRect(nRow, nCol);
        return TRUE;
    }
    const bool fixed = nRow < m_nFixedRows || nCol < m_nFixedCols;
    BOOL ok = fixed ? DrawFixedCell(pDC, nRow, nCol, rect, TRUE) : DrawCell(pDC, nRow, nCol, rect, TRUE);
    if (!fixed && m_nGridLines != 0) {
        CPen pen(PS_SOLID, 1, m_crGridColour);
        CPen* old = pDC->SelectObject(&pen);
        if (m_nGridLines == 1 || m_nGridLines == 3) {
            pDC->MoveTo(rect.left, rect.bottom);
            pDC->LineTo(rect.right + 1, rect.bottom);
        }
        if (m_nGridLines == 2 || m_nGridLines == 3) {
            pDC->MoveTo(rect.right, rect.top);
            pDC->LineTo(rect.right, rect.bottom + 1);
        }
        pDC->SelectObject(old);
    }
    return ok;
}

// One is added because InvalidateRect takes exclusive edges; FALSE asks for no erase, which
// OnEraseBkgnd skips anyway.
void CGridCtrl::InvalidateCellRect(int nRow, int nCol)
{
    CRect rect;
    if (!m_hWnd || !m_bAllowDraw || !GetCellRect(nRow, nCol, &rect))
        return;
    CRect r(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    InvalidateRect(&r, FALSE);
}

// Measures in a memory DC with the grid font, semibold when asked. The width is that of the line
// with the most characters, not of the widest measured line; the height is one line's times the
// line count. Example: "ab\ncde\n" has lines "ab", "cde" and an empty one, measured as "cde" by 3
// lines.
CSize CGridCtrl::GetTextExtent(const std::string& text, BOOL bBold)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 8, 8);
    CBitmap* oldBmp = dc.SelectObject(&bmp);
    CFont bold;
    CFont* font = &m_Font;
    if (bBold) {
        LOGFONT lf = m_Logfont;
        lf.lfWeight = FW_SEMIBOLD;
        bold.CreateFontIndirect(&lf);
        font = &bold;
    }
    CFont* old = dc.SelectObject(font);
    // The line with the most characters is measured; the height counts lines.
    std::string longest;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (line.size() > longest.size())
            longest = line;
        ++lines;
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    // An empty text is measured as a space for its height only, giving width 0 and one line's
    // height.
    CSize size = dc.GetTextExtent(longest.empty() ? std::string(" ") : longest);
    if (longest.empty())
        size.cx = 0;
    size.cy *= lines;
    dc.SelectObject(old);
    dc.SelectObject(oldBmp);
    return size;
}

// Every cell is measured semibold, so a column fits a header DrawFixedCell draws bold; margins add
// 4 times the margin across and 2 times down, and an image adds its width and may raise the
// height. A missing cell measures 0 by 0.
CSize CGridCtrl::GetCellExtent(int nRow, int nCol, CDC*)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!cell)
        return {0, 0};
    CSize size = GetTextExtent(cell->text, TRUE);
    size.cx += 4 * m_nMargin;
    size.cy += 2 * m_nMargin;
    if (m_pImageList && cell->image >= 0) {
        IMAGEINFO info;
        if (m_pImageList->GetImageInfo(cell->image, &info)) {
            size.cx += info.rcImage.Width();
            size.cy = std::max<int>(size.cy, info.rcImage.Height());
        }
    }
    return size;
}

// Sets the column to its widest cell, fixed rows included; an index out of range does nothing.
void CGridCtrl::AutoSizeColumn(int nCol)
{
    if (nCol < 0 || nCol >= m_nCols)
        return;
    int width = 0;
    for (int r = 0; r < m_nRows; ++r)
        width = std::max<int>(width, GetCellExtent(r, nCol, nullptr).cx);
    SetColumnWidth(nCol, width);
    ResetScrollBars();
    if (m_hWnd && m_bAllowDraw)
        Invalidate();
}

// The tallest cell of the row, fixed columns included; an index out of range does nothing.
void CGridCtrl::AutoSizeRow(int nRow)
{
    if (nRow < 0 || nRow >= m_nRows)
        return;
    int height = 0;
    for (int c = 0; c < m_nCols; ++c)
        height = std::max<int>(height, GetCellExtent(nRow, c, nullptr).cy);
    SetRowHeight(nRow, height);
    ResetScrollBars();
    if (m_hWnd && m_bAllowDraw)
        Invalidate();
}

// Sizes every row and column from all cells in one pass. The arrays are written directly, not
// through SetRowHeight or SetColumnWidth, so both offset caches are marked stale.
void CGridCtrl::AutoSize()
{
    std::fill(m_arColWidths.begin(), m_arColWidths.end(), 0);
    std::fill(m_arRowHeights.begin(), m_arRowHeights.end(), 0);
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c) {
            CSize s = GetCellExtent(r, c, nullptr);
            m_arColWidths[c] = std::max<int>(m_arColWidths[c], s.cx);
            m_arRowHeights[r] = std::max<int>(m_arRowHeights[r], s.cy);
        }
    m_rowOffsetsDirty = m_colOffsetsDirty = true;
    ResetScrollBars();
    if (m_hWnd && m_bAllowDraw)
        Invalidate();
}

namespace {
// Spreads d pixels over the sizes: d / n each, the remainder one pixel
// each over the first ones.
void Spread(std::vector<int>& sizes, long long d)
{
    // d may be negative; division truncates towards zero, so rest takes d's sign and the first
    // |rest| sizes get one pixel more or less. Example: four sizes with d = 10 get +3, +3, +2, +2;
    // three with d = -7 get -3, -2, -2. No size drops below 0, so a shrink can fall short of d.
    const long long n = static_cast<long long>(sizes.size());
    const long long each = d / n, rest = d % n;
    for (long long i = 0; i < n; ++i) {
        long long s = sizes[i] + each;
        if (rest > 0 && i < rest)
            ++s;
        if (rest < 0 && i < -rest)
            --s;
        sizes[i] = static_cast<int>(std::max<long long>(0, s));
    }
}
} // namespace

void CGridCtrl::ExpandColumnsToFit()
{
    if (m_nCols <= 0 || !m_hWnd)
        return;
    CRect rect;
    GetClientRect(&rect);
    // d brings the total width to one pixel less than the client width: client 500 and columns
    // totalling 400 give d = 99. Every column, fixed ones included, takes a share; the widths
    // change directly, so the column offsets are marked stale.
    const long long d = rect.Width() - GetVirtualWidth() - 1;
    if (d != 0)
        Spread(m_arColWidths, d);
    m_colOffsetsDirty = true;
    ResetScrollBars();
    if (m_bAllowDraw)
        Invalidate();
}

void CGridCtrl::ExpandRowsToFit()
{
    if (m_nRows <= 0 || !m_hWnd)
        return;
    CRect rect;
    GetClientRect(&rect);
    // Heights are fitted the same way, to 6 pixels less than the client height.
    const long long d = rect.Height() - GetVirtualHeight() - 6;
    if (d != 0)
        Spread(m_arRowHeights, d);
    m_rowOffsetsDirty = true;
    ResetScrollBars();
    if (m_bAllowDraw)
        Invalidate();
}

// Columns are fitted again after the rows, reading the client width anew once ExpandRowsToFit has
// reset the scroll bars.
void CGridCtrl::ExpandToFit()
{
    ExpandColumnsToFit();
    ExpandRowsToFit();
    ExpandColumnsToFit();
}

// A colour still equal to the system colour recorded last time follows the new one; a colour a
// view set otherwise is kept. The recorded colours are updated last, so the next change compares
// with these. The outside colour tracks the button shadow colour.
void CGridCtrl::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), window = GetSysColor(COLOR_WINDOW),
                   face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    if (m_crTextColour == m_crSysText)
        m_crTextColour = text;
    if (m_crFixedTextColour == m_crSysText)
        m_crFixedTextColour = text;
    if (m_crBkColour == m_crSysWindow)
        m_crBkColour = window;
    if (m_crOutsideColour == m_crSysShadow)
        m_crOutsideColour = shadow;
    if (m_crFixedBkColour == m_crSysFace)
        m_crFixedBkColour = face;
    m_crSysText = text;
    m_crSysWindow = window;
    m_crSysFace = face;
    m_crSysShadow = shadow;
}

// The same colour refresh runs after any settings change.
void CGridCtrl::OnSettingChange(UINT uFlags, const char* lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    OnSysColorChange();
}

} // namespace common
