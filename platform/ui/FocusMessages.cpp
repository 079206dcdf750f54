// The focus messages of the windows and Qt's active window (see
// FocusMessages.h).
#include "platform/ui/FocusMessages.h"

#include "platform/ui/WndWidget.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace platform::detail {

namespace {

// The window the last WM_SETFOCUS went to, until its WM_KILLFOCUS.
CWnd* s_holder = nullptr;
// The window that lost the focus last (WM_SETFOCUS names it).
CWnd* s_lastFocus = nullptr;
// The window told of its loss here while Qt still holds it focused: Qt's
// own loss, when it comes, is not told twice.
CWnd* s_toldAhead = nullptr;

// The window of ours a widget belongs to: the widget's own or that of its
// nearest parent inside the same top-level window.
CWnd* WindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (CWnd* c = CWnd::FromWidget(w))
            return c;
    return nullptr;
}

void SendKillFocus(CWnd* w, CWnd* next)
{
    s_lastFocus = w;
    Dispatch(w, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next != w ? next : nullptr), 0, nullptr);
}

void SendSetFocus(CWnd* w)
{
    s_holder = w;
    Dispatch(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(s_lastFocus != w ? s_lastFocus : nullptr), 0, nullptr);
}

// The top-level window that is the window or holds it.
QWindow* OuterWindow(QWindow* window)
{
    while (window && window->parent())
        window = window->parent();
    return window;
}

// The top-level widget whose window is the window or holds it.
QWidget* TopLevelOf(QWindow* window)
{
    window = OuterWindow(window);
    if (!window)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

// Brings Qt's active window in line once the popup it watches has closed.
class PopupWatch : public QObject {
  public:
    using QObject::QObject;
    void Watch(QWidget* popup)
    {
        if (m_popup == popup)
            return;
        m_popup = popup;
        popup->installEventFilter(this);
        connect(popup, &QObject::destroyed, this, &PopupWatch::Closed, Qt::UniqueConnection);
    }
    void Closed()
    {
        if (m_popup)
            m_popup->removeEventFilter(this);
        m_popup = nullptr;
        // Qt ends its popup mode after the popup's hiding is told.
        QTimer::singleShot(0, this, [] { SyncActiveWindow(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_popup && e->type() == QEvent::Hide)
            Closed();
        return false;
    }

  private:
    QPointer<QWidget> m_popup;
};

QPointer<PopupWatch>& Watcher()
{
    static QPointer<PopupWatch> watcher;
    return watcher;
}

} // namespace

void FocusArrived(CWnd* w)
{
    if (s_toldAhead == w)
        s_toldAhead = nullptr;
    if (s_holder && s_holder != w) {
        // The focus messages went to a window Qt never held focused.
        CWnd* old = s_holder;
        s_holder = nullptr;
        std::shared_ptr<bool> alive = w->Alive();
        SendKillFocus(old, w);
        if (!*alive)
            return;
    }
    SendSetFocus(w);
}

void FocusLeft(CWnd* w)
{
    if (s_toldAhead == w) {
        s_toldAhead = nullptr;
        return;
    }
    if (s_holder == w)
        s_holder = nullptr;
    SendKillFocus(w, CWnd::GetFocus());
}

void DeliverWithheldFocus(QWidget* window)
{
    if (!window || !window->isVisible() || window->isActiveWindow())
        return;
    // Only a window the window system gives the keys to: one that has yet
    // to be activated hears of its focus child when it is.
    if (!window->windowHandle() || OuterWindow(QGuiApplication::focusWindow()) != window->windowHandle())
        return;
    CWnd* now = WindowOf(window->focusWidget());
    if (!now || now == s_holder)
        return;
    CWnd* old = s_holder;
    s_holder = now;
    std::shared_ptr<bool> nowAlive = now->Alive();
    if (old) {
        if (WindowOf(QApplication::focusWidget()) == old)
            s_toldAhead = old;
        std::shared_ptr<bool> oldAlive = old->Alive();
        SendKillFocus(old, now);
        if (!*oldAlive)
            s_lastFocus = nullptr;
        // The loss may have moved the focus on (an editor that opens the
        // next), as Qt's own order does: that window has it then.
        if (!*nowAlive || s_holder != now)
            return;
    }
    SendSetFocus(now);
}

CWnd* FocusHolder()
{
    return s_holder;
}

void ForgetFocus(CWnd* w)
{
    if (s_holder == w)
        s_holder = nullptr;
    if (s_lastFocus == w)
        s_lastFocus = nullptr;
    if (s_toldAhead == w)
        s_toldAhead = nullptr;
}

void SyncActiveWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // Qt drops the change while a popup is open: again once it closes.
        if (Watcher())
            Watcher()->Watch(popup);
        return;
    }
    QWidget* top = TopLevelOf(QGuiApplication::focusWindow());
    if (top && top->isVisible() && QApplication::activeWindow() != top)
        QApplication::setActiveWindow(top);
}

void WatchActiveWindow()
{
    if (Watcher() || !qApp)
        return;
    Watcher() = new PopupWatch(qApp);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, Watcher(), [] { SyncActiveWindow(); });
}

ModalActivation::ModalActivation(QWidget* owner) : m_before(QApplication::activeWindow())
{
    if (!m_before && owner)
        m_before = owner->window();
}

ModalActivation::~ModalActivation()
{
    SyncActiveWindow();
    QWidget* before = m_before;
    if (!before || !before->isVisible() || before->isActiveWindow() || QApplication::activePopupWidget())
        return;
    // The window system gave the keys to no window of ours (or to the
    // modal window just gone): the window before it asks for them.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || !focus->isVisible())
        before->activateWindow();
}

} // namespace platform::detail
