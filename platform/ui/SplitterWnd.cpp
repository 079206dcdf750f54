// The static splitter window (see SplitterWnd.h).
#include "platform/ui/SplitterWnd.h"

#include "platform/ui/DC.h"
#include "platform/ui/SysColor.h"

#include <QWidget>
#include <algorithm>

// The splitter starts out covering the parent's whole client area, and WS_CHILD is forced so that
// CreateEx makes it a child widget of the parent. Rows and columns are capped at 16 because
// IdFromRowCol packs a pane as 16 * row + col; a 17th column would reuse the id of the next row's
// first pane. Every band starts with ideal, minimum and current at 0.
BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    if (!parent || rows < 1 || cols < 1 || rows > 16 || cols > 16)
        return FALSE;
    m_rows.assign(static_cast<std::size_t>(rows), Band{});
    m_cols.assign(static_cast<std::size_t>(cols), Band{});
    CRect client;
    parent->GetClientRect(&client);
    return Create(nullptr, nullptr, style | WS_CHILD, client, parent, id);
}

// The pane's size becomes the ideal height of its row and the ideal width of its column, so the
// last view created in a row or column sets that band. The view joins the document before its
// window exists. If Create fails, it leaves the document again and is deleted. Its child id
// IdFromRowCol is what GetPane finds it by.
BOOL CSplitterWnd::CreateView(int row, int col, CCreateContext* context, CSize size)
{
    if (!context || !context->m_pNewViewClass || row < 0 || col < 0 || row >= GetRowCount() ||
        col >= GetColumnCount())
        return FALSE;
    m_rows[static_cast<std::size_t>(row)].ideal = size.cy;
    m_cols[static_cast<std::size_t>(col)].ideal = size.cx;
    CView* view = context->m_pNewViewClass();
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), this,
                      IdFromRowCol(row, col), context)) {
        if (context->m_pCurrentDoc)
            context->m_pCurrentDoc->RemoveView(view);
        delete view;
        return FALSE;
    }
    return TRUE;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    // A row out of range is ignored, and negative sizes become 0. Current is zeroed until the next
    // RecalcLayout.
    if (row >= 0 && row < GetRowCount())
        m_rows[static_cast<std::size_t>(row)] = {std::max(ideal, 0), std::max(minimum, 0), 0};
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    if (col >= 0 && col < GetColumnCount())
        m_cols[static_cast<std::size_t>(col)] = {std::max(ideal, 0), std::max(minimum, 0), 0};
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    // Unlike the setters, a bad index here throws std::out_of_range from at().
    const Band& b = m_rows.at(static_cast<std::size_t>(row));
    current = b.current;
    minimum = b.minimum;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const
{
    const Band& b = m_cols.at(static_cast<std::size_t>(col));
    current = b.current;
    minimum = b.minimum;
}

// Each band but the last gets its ideal, cut to the room still left, and the last gets whatever
// remains, at least 0. Example: length 200 and three bands with ideals 50, 300 and 40 leave 200 -
// 2 * 6 = 188 to share, so the bands get 50, then 138, then 0. Minimum sizes play no part here.
// CreateStatic makes at least one band, so size() - 1 does not go below 0 after it succeeds.
void CSplitterWnd::Lay(std::vector<Band>& bands, int length)
{
    int left = length - kBarSize * static_cast<int>(bands.size() - 1);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Band& b = bands[i];
        b.current = i + 1 == bands.size() ? left : std::clamp(b.ideal, 0, std::max(left, 0));
        b.current = std::max(b.current, 0);
        left -= b.current;
    }
}

// Adds the current size plus one bar for every band before i, so the bands must have been laid out
// first. Example: currents of 50 and 138 put band 2 at 50 + 6 + 138 + 6 = 200.
int CSplitterWnd::BandStart(const std::vector<Band>& bands, int i)
{
    int at = 0;
    for (int k = 0; k < i; ++k)
        at += bands[static_cast<std::size_t>(k)].current + kBarSize;
    return at;
}

// Columns share the width and rows share the height. Each pane is moved into the cell of its row
// and column, and a cell without a pane is skipped. Invalidate repaints the bars at their new
// places.
void CSplitterWnd::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    Lay(m_cols, client.Width());
    Lay(m_rows, client.Height());
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (CWnd* pane = GetPane(r, c))
                pane->MoveWindow(BandStart(m_cols, c), BandStart(m_rows, r), m_cols[std::size_t(c)].current,
                                 m_rows[std::size_t(r)].current);
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// Only the bar strips stay visible, because the panes are child widgets lying over the rest of the
// client area.
void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

// The bar after band c starts kBarSize pixels before band c + 1. Column bars are tried first, so
// where a column bar crosses a row bar the column bar wins. kRowBar keeps row codes apart from
// column codes, which stay below 16.
int CSplitterWnd::HitTestBar(CPoint point) const
{
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        const int at = BandStart(m_cols, c + 1) - kBarSize;
        if (point.x >= at && point.x < at + kBarSize)
            return c;
    }
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        const int at = BandStart(m_rows, r + 1) - kBarSize;
        if (point.y >= at && point.y < at + kBarSize)
            return kRowBar + r;
    }
    return -1;
}

int CSplitterWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The size cursor shows as the pointer passes over a bar.
    if (QWidget* w = GetWidget())
        w->setMouseTracking(true);
    return 0;
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // m_dragged keeps the code HitTestBar returned. A press off every bar goes to the default
    // handling.
    m_dragged = HitTestBar(point);
    if (m_dragged < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // The bar keeps the place under the pointer where it was taken.
    const bool row = m_dragged >= kRowBar;
    const int i = row ? m_dragged - kRowBar + 1 : m_dragged + 1;
    // The offset is the pointer's distance from the bar's first pixel: a press at x = 53 on a bar
    // starting at 50 gives 3, so the bar does not jump under the pointer.
    m_grabOffset = (row ? point.y : point.x) - (BandStart(row ? m_rows : m_cols, i) - kBarSize);
    // Capture keeps the moves coming to the splitter while the pointer leaves it.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_dragged < 0) {
        // Over a bar the size cursor shows; OnSetCursor keeps it.
        const int bar = HitTestBar(point);
        ::SetCursor(bar < 0 ? IDC_ARROW : bar >= kRowBar ? IDC_SIZENS : IDC_SIZEWE);
        return;
    }
    // The band before the bar ends where the pointer is, never below its
    // smallest size.
    const bool row = m_dragged >= kRowBar;
    std::vector<Band>& bands = row ? m_rows : m_cols;
    const int i = row ? m_dragged - kRowBar : m_dragged;
    Band& b = bands[static_cast<std::size_t>(i)];
    // The bar's new start is the pointer minus the grab offset, and the band before it is sized to
    // reach it. Example: band 0 starts at 0, the pointer is at 80 and the offset is 3, giving an
    // ideal of 77; a smaller value is raised to the minimum. Lay may still cut the ideal to the
    // room left.
    b.ideal = std::max((row ? point.y : point.x) - m_grabOffset - BandStart(bands, i), b.minimum);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragged < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // The drag ends before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // at once.
    m_dragged = -1;
    ReleaseCapture();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the splitter's own client area (its bars) the cursor is the one
    // the mouse move chose; over a pane the pane's.
    if (pWnd == this)
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
