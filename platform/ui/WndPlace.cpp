// Windows: where they lie, in screen and client coordinates, and how they
// are moved there: moved, sized and centred over their owner or the screen.
#include "platform/ui/Wnd.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// A top-level window reports its frame (title bar and borders included). A child reports its
// widget's origin mapped to the screen, plus its size. For an MDI child, the outer frame widget is
// measured.
void CWnd::GetWindowRect(CRect* rect) const
{
    QWidget* o = GetOuterWidget();
    if (!rect || !o)
        return;
    QRect g = o->isWindow() ? o->frameGeometry() : QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
    *rect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void CWnd::ClientToScreen(CPoint* p) const
{
    if (!p || !m_widget)
        return;
    QPoint g = m_widget->mapToGlobal(QPoint(p->x, p->y));
    *p = CPoint(g.x(), g.y());
}

// Each corner is mapped on its own. Without a widget, the point overload returns at once and the
// rectangle keeps its values.
void CWnd::ClientToScreen(CRect* r) const
{
    if (!r)
        return;
    CPoint a = r->TopLeft(), b = r->BottomRight();
    ClientToScreen(&a);
    ClientToScreen(&b);
    *r = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ScreenToClient(CPoint* p) const
{
    if (!p || !m_widget)
        return;
    QPoint c = m_widget->mapFromGlobal(QPoint(p->x, p->y));
    *p = CPoint(c.x(), c.y());
}

void CWnd::ScreenToClient(CRect* r) const
{
    if (!r)
        return;
    CPoint a = r->TopLeft(), b = r->BottomRight();
    ScreenToClient(&a);
    ScreenToClient(&b);
    *r = CRect(a.x, a.y, b.x, b.y);
}

// Negative sizes become zero. The geometry goes to the outer widget, so an MDI child moves its
// frame. With bRepaint, the whole window is marked invalid.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL bRepaint)
{
    QWidget* o = GetOuterWidget();
    if (!o)
        return;
    o->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (bRepaint)
        Invalidate();
}

// The move and the size are skipped under SWP_NOMOVE and SWP_NOSIZE. Hiding is checked after
// showing, so passing both flags leaves the window hidden.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* o = GetOuterWidget();
    if (!o)
        return FALSE;
    if (!(nFlags & SWP_NOMOVE))
        o->move(x, y);
    if (!(nFlags & SWP_NOSIZE))
        o->resize(std::max(0, cx), std::max(0, cy));
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    QWidget* o = GetOuterWidget();
    if (!o)
        return;
    // An explicit owner wins; otherwise GetOwner falls back to the parent.
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetOwner();
    QRect area;
    if (owner && owner->GetOuterWidget() && owner->GetOuterWidget()->isVisible()) {
        CRect r;
        owner->GetWindowRect(&r);
        area = QRect(r.left, r.top, r.Width(), r.Height());
    }
    // An owner that is hidden (the splash's) or has no size gives no place:
    // the window is centred on the screen it appears on.
    if (area.isEmpty()) {
        // availableGeometry leaves out the desktop's panels. A widget not yet on any screen uses
        // the primary one.
        QScreen* s = o->screen() ? o->screen() : QGuiApplication::primaryScreen();
        if (s)
            area = s->availableGeometry();
    }
    // Only the frame's size matters here. For example, an owner at (100,100) sized 400x300 has its
    // centre at (299,249), so a 200x100 frame moves to (200,200).
    QRect g = o->frameGeometry();
    g.moveCenter(area.center());
    // The target corner is in screen coordinates, so a child maps it into its parent widget's
    // coordinates first.
    if (o->isWindow())
        o->move(g.topLeft());
    else
        o->move(o->parentWidget()->mapFromGlobal(g.topLeft()));
}
