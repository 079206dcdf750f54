// The fixed form frame and the lockable splitter (see FixedFrames.h).
#include "common/ui/FixedFrames.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace common {

namespace {

// The maximise box of a frame's style (WS_MAXIMIZEBOX; on a control the same
// bit is WS_TABSTOP).
constexpr DWORD kMaximizeBox = 0x00010000;

} // namespace

BOOL CEkFixedFormFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_THICKFRAME | kMaximizeBox);
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CEkFixedFormFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                  CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    if (QMdiSubWindow* sub = GetSubWindow())
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    RecalcLayout();
    ResizeToFitView(false);
    ResizeToFitView(true);
    // The frame keeps that size.
    if (QMdiSubWindow* sub = GetSubWindow())
        sub->setFixedSize(sub->size());
    return TRUE;
}

void CEkFixedFormFrame::ResizeToFitView(bool shrinkOnly)
{
    CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST);
    QWidget* form = view ? view->GetWidget() : nullptr;
    QWidget* client = GetWidget();
    if (!form || !client)
        return;
    QSize size = form->sizeHint().isValid() ? form->sizeHint() : form->minimumSize();
    if (size.isEmpty())
        return;
    if (shrinkOnly)
        size = size.boundedTo(client->size());
    // The client area keeps that size: the frame cannot be resized.
    client->setFixedSize(size);
    if (QMdiSubWindow* sub = GetSubWindow())
        sub->adjustSize();
    view->MoveWindow(0, 0, size.width(), size.height());
}

void CFixedSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bLocked)
        CWnd::OnLButtonDown(nFlags, point);
    else
        CSplitterWnd::OnLButtonDown(nFlags, point);
}

void CFixedSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bLocked)
        CWnd::OnMouseMove(nFlags, point);
    else
        CSplitterWnd::OnMouseMove(nFlags, point);
}

BOOL CFixedSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return m_bLocked ? CWnd::OnSetCursor(pWnd, nHitTest, message)
                     : CSplitterWnd::OnSetCursor(pWnd, nHitTest, message);
}

} // namespace common
