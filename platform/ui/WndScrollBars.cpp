// The scroll bars of a window: Qt's scroll bars laid out along its client
// area, their actions sent as WM_HSCROLL and WM_VSCROLL, and the range, page
// and position the window gives them.
#include "platform/ui/Wnd.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

// The bar is made once, on demand, and never for a standard control. It starts hidden and takes no
// focus, so keys stay with the window; LayoutScrollBars decides whether it shows.
void CWnd::SetupScrollBar(int nBar)
{
    if (m_native || !m_widget || m_scroll[nBar].bar)
        return;
    auto* bar = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, m_widget);
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    m_scroll[nBar].bar = bar;
    // The bar is the connection's context, so the connections end when the bar is deleted.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                     [this, nBar](int a) { OnScrollAction(nBar, a); });
    // Releasing the thumb ends tracking. The window gets SB_THUMBPOSITION with the last dragged
    // position, then SB_ENDSCROLL. The thumb then snaps back to whatever position the window set
    // during those messages.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, nBar] {
        ScrollBar& s = m_scroll[nBar];
        UINT msg = nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
        s.tracking = false;
        // Only the low 16 bits of the position fit in wParam. A handler with a larger range reads
        // nTrackPos through GetScrollInfo.
        SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, s.info.nTrackPos & 0xFFFF), 0);
        SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        if (s.bar)
            s.bar->setSliderPosition(s.info.nPos);
    });
}

void CWnd::OnScrollAction(int nBar, int action)
{
    ScrollBar& s = m_scroll[nBar];
    UINT code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    // While dragging, the thumb's place becomes the track position. The tracking flag keeps
    // ApplyScroll from pulling the thumb away from the cursor and makes SIF_TRACKPOS report the
    // dragged place.
    if (code == SB_THUMBTRACK) {
        s.tracking = true;
        s.info.nTrackPos = s.bar->sliderPosition();
    } else {
        // The window moves the thumb itself through SetScrollPos.
        s.bar->setSliderPosition(s.info.nPos);
    }
    SendMessage(nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, s.info.nTrackPos & 0xFFFF), 0);
    // Qt emits actionTriggered with the slider already stepped by its own amount. Setting the
    // slider back to nPos after the handler makes SetScrollPos the only thing that moves the
    // thumb.
    if (code != SB_THUMBTRACK && s.bar)
        s.bar->setSliderPosition(s.info.nPos);
}

// The position is clamped to nMin..nMax-(nPage-1). For example, a range of 0..99 with a page of 10
// allows positions 0..90, so 95 becomes 90. With a page of 0, positions up to 99 are allowed. A
// range with nMax below nMin pins the position to nMin.
void CWnd::ApplyScroll(int nBar, BOOL redraw)
{
    ScrollBar& s = m_scroll[nBar];
    SCROLLINFO& i = s.info;
    int page = static_cast<int>(i.nPage);
    int maxPos = std::max(i.nMin, i.nMax - std::max(page - 1, 0));
    i.nPos = std::clamp(i.nPos, i.nMin, maxPos);
    if (!s.bar)
        return;
    // Signals are blocked so that setting the range and value here sends no scroll messages back
    // to the window.
    QSignalBlocker block(s.bar);
    s.bar->setRange(i.nMin, maxPos);
    s.bar->setPageStep(std::max(page, 1));
    s.bar->setSingleStep(1);
    if (!s.tracking)
        s.bar->setValue(i.nPos);
    (void)redraw;
    // A new range or page can show or hide a bar and so change the client size.
    LayoutScrollBars();
}

// A bar shows only when there is something to scroll: a non-empty range with a page no larger than
// nMax-nMin. For example, 0..99 with a page of 100 stays hidden, while a page of 99 shows the bar.
void CWnd::LayoutScrollBars()
{
    if (!m_widget || m_native)
        return;
    for (int b = 0; b < 2; ++b) {
        ScrollBar& s = m_scroll[b];
        const SCROLLINFO& i = s.info;
        bool want =
            s.bar && i.nMax > i.nMin && (i.nPage == 0 || static_cast<int>(i.nPage) <= i.nMax - i.nMin);
        s.shown = want;
    }
    // The vertical bar runs down the right edge above the horizontal bar, and the horizontal bar
    // runs along the bottom beside it. For example, a 400x300 window with both bars and an extent
    // of 16 leaves a 384x284 client, and the vertical bar sits at (384,0) sized 16x284.
    int ext = m_widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int w = m_widget->width(), h = m_widget->height();
    int cw = w - (m_scroll[SB_VERT].shown ? ext : 0), ch = h - (m_scroll[SB_HORZ].shown ? ext : 0);
    if (ScrollBar& v = m_scroll[SB_VERT]; v.bar) {
        v.bar->setVisible(v.shown);
        if (v.shown)
            v.bar->setGeometry(cw, 0, ext, ch);
    }
    if (ScrollBar& hb = m_scroll[SB_HORZ]; hb.bar) {
        hb.bar->setVisible(hb.shown);
        if (hb.shown)
            hb.bar->setGeometry(0, ch, cw, ext);
    }
    CSize client(std::max(0, cw), std::max(0, ch));
    // WM_SIZE carries the client size left by the bars. It is sent only when that size differs
    // from the last one sent, and the initial (-1,-1) guarantees the first one goes out.
    if (!(client == m_lastClient)) {
        m_lastClient = client;
        Invalidate();
        SendMessage(WM_SIZE, 0, MAKELPARAM(client.cx, client.cy));
    }
}

// Only the fields named in fMask are stored. nBar must be SB_HORZ or SB_VERT, so SB_BOTH is
// refused. Values are kept even before a bar exists.
BOOL CWnd::SetScrollInfo(int nBar, SCROLLINFO* info, BOOL bRedraw)
{
    if (!info || nBar < 0 || nBar > 1)
        return FALSE;
    SCROLLINFO& i = m_scroll[nBar].info;
    if (info->fMask & SIF_RANGE) {
        i.nMin = info->nMin;
        i.nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        i.nPage = info->nPage;
    if (info->fMask & SIF_POS)
        i.nPos = info->nPos;
    ApplyScroll(nBar, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* info, UINT nMask) const
{
    if (!info || nBar < 0 || nBar > 1)
        return FALSE;
    const SCROLLINFO& i = m_scroll[nBar].info;
    // A non-zero fMask from the caller overrides nMask.
    UINT mask = info->fMask ? info->fMask : nMask;
    if (mask & SIF_RANGE) {
        info->nMin = i.nMin;
        info->nMax = i.nMax;
    }
    if (mask & SIF_PAGE)
        info->nPage = i.nPage;
    if (mask & SIF_POS)
        info->nPos = i.nPos;
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = m_scroll[nBar].tracking ? i.nTrackPos : i.nPos;
    return TRUE;
}

// The old position is returned. The stored position is clamped, so GetScrollPos can differ from
// nPos.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (nBar < 0 || nBar > 1)
        return 0;
    int old = m_scroll[nBar].info.nPos;
    m_scroll[nBar].info.nPos = nPos;
    ApplyScroll(nBar, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    return (nBar < 0 || nBar > 1) ? 0 : m_scroll[nBar].info.nPos;
}

void CWnd::SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw)
{
    SCROLLINFO i;
    i.fMask = SIF_RANGE;
    i.nMin = nMin;
    i.nMax = nMax;
    SetScrollInfo(nBar, &i, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* pMin, int* pMax) const
{
    if (nBar < 0 || nBar > 1)
        return;
    if (pMin)
        *pMin = m_scroll[nBar].info.nMin;
    if (pMax)
        *pMax = m_scroll[nBar].info.nMax;
}

int CWnd::GetScrollLimit(int nBar) const
{
    if (nBar < 0 || nBar > 1)
        return 0;
    const SCROLLINFO& i = m_scroll[nBar].info;
    // This uses the same highest position that ApplyScroll clamps to.
    return std::max(i.nMin, i.nMax - std::max(static_cast<int>(i.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    for (int b = 0; b < 2; ++b) {
        if (nBar != SB_BOTH && static_cast<int>(nBar) != b)
            continue;
        // Showing a bar creates it. Hiding one collapses its range to nMax=nMin, so
        // LayoutScrollBars hides it and the old range is lost until it is set again.
        if (bShow)
            SetupScrollBar(b);
        else if (m_scroll[b].bar)
            m_scroll[b].info.nMax = m_scroll[b].info.nMin;
    }
    LayoutScrollBars();
}
