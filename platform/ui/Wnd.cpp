// Windows: creation, messages, painting, focus, capture and timers (their
// scroll bars: WndScrollBars.cpp).
#include "platform/ui/Wnd.h"

#include "platform/ui/FocusMessages.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SysColor.h"
#include "platform/ui/WndWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>

// The IDC_ cursor handles point into this table, and ToShape reads the entry a handle points at to
// pick the Qt cursor shape.
static const StdCursor kCursors[7] = {StdCursor::Arrow,  StdCursor::Wait,  StdCursor::SizeWE,
                                      StdCursor::SizeNS, StdCursor::Cross, StdCursor::IBeam,
                                      StdCursor::SizeAll};
const StdCursor* const IDC_ARROW = &kCursors[0];
const StdCursor* const IDC_WAIT = &kCursors[1];
const StdCursor* const IDC_SIZEWE = &kCursors[2];
const StdCursor* const IDC_SIZENS = &kCursors[3];
const StdCursor* const IDC_CROSS = &kCursors[4];
const StdCursor* const IDC_IBEAM = &kCursors[5];
const StdCursor* const IDC_SIZEALL = &kCursors[6];

namespace {

// A command that could not have the memory it asked for ends there: the
// user is told, and the program stays open with its model as the command
// left it (what the command had made is freed as its scopes end).
void ReportCommandOutOfMemory()
{
    AfxMessageBox("Not enough memory", MB_OK | MB_ICONSTOP);
}

// Name of the dynamic property that each attached widget carries, holding a pointer to its CWnd.
// FromWidget reads it back, and DetachWidget clears it.
const char* kProperty = "platform_cwnd";
// The window that holds the mouse capture. SetCapture and ReleaseCapture set and clear it, and a
// destroyed window clears it too.
CWnd* s_capture = nullptr;
// The window whose mouse message is being dispatched right now. SetCursor gives the cursor to it,
// or to the capture window when no dispatch is running.
CWnd* s_cursorTarget = nullptr;
// The last cursor passed to SetCursor, returned as the previous one by the next call.
HCURSOR s_cursor = nullptr;
// Modifiers and buttons of the last key, mouse or wheel event translated. GetKeyState answers from
// these, not from the live device state.
Qt::KeyboardModifiers s_modifiers;
Qt::MouseButtons s_buttons;

// Registered window classes by name. AfxRegisterClass fills the map, and CreateEx reads it through
// GetClassInfo.
std::map<std::string, WNDCLASS>& Classes()
{
    static std::map<std::string, WNDCLASS> classes;
    return classes;
}

// A null handle, and any shape not listed, gives the arrow.
Qt::CursorShape ToShape(HCURSOR c)
{
    if (!c)
        return Qt::ArrowCursor;
    switch (*c) {
    case StdCursor::Wait:
        return Qt::WaitCursor;
    case StdCursor::SizeWE:
        return Qt::SizeHorCursor;
    case StdCursor::SizeNS:
        return Qt::SizeVerCursor;
    case StdCursor::Cross:
        return Qt::CrossCursor;
    case StdCursor::IBeam:
        return Qt::IBeamCursor;
    case StdCursor::SizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Letters map to their uppercase codes 'A' to 'Z' and digits to '0' to '9'. F1 to F24 map to
// consecutive codes from VK_F1, so Qt::Key_F3 gives VK_F1 + 2. Backtab is Tab with Shift held, so
// both map to VK_TAB. Any other key gives 0, and TranslateEvent then sends no key message for it.
UINT VirtualKey(const QKeyEvent* e)
{
    int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return UINT('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return UINT('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return VK_F1 + UINT(k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// Builds the MK_ flags of a mouse message from Qt's buttons and modifiers. Alt has no MK_ flag and
// is dropped.
UINT MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    UINT f = 0;
    if (b & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (b & Qt::RightButton)
        f |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// When set, this hook takes the place of the walk up the parent chain in PreTranslate entirely.
std::function<BOOL(MSG*)>& PreTranslateHook()
{
    static std::function<BOOL(MSG*)> hook;
    return hook;
}

// The message carries the cursor's screen position at translation time. Starting at the window
// itself, each parent in turn gets PreTranslateMessage, and the first that returns TRUE swallows
// the message.
BOOL PreTranslate(CWnd* wnd, UINT msg, WPARAM w, LPARAM l)
{
    MSG m{wnd, msg, w, l, {}};
    QPoint g = QCursor::pos();
    m.pt = CPoint(g.x(), g.y());
    if (auto& hook = PreTranslateHook())
        return hook(&m);
    for (CWnd* p = wnd; p; p = p->GetParent())
        if (p->PreTranslateMessage(&m))
            return TRUE;
    return FALSE;
}

std::function<void()>& IdleHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

namespace platform::detail {

// Registered once, on the first call, so each of the two custom event types keeps its own id for
// the life of the process.
QEvent::Type PostedMessageType()
{
    static QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

QEvent::Type PaintRequestType()
{
    static QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

std::function<BOOL(MSG*)>& PreTranslateHookRef()
{
    return PreTranslateHook();
}

std::function<void()>& IdleHookRef()
{
    return IdleHook();
}

// At most one paint request is queued per widget. A WndWidget keeps the flag in a member and any
// other widget keeps it in a dynamic property; TranslateEvent clears it when the request arrives.
// The request is posted at low priority, so events of normal priority already waiting come first
// and several invalidations end in one WM_PAINT.
void SchedulePaint(QWidget* widget)
{
    auto* host = dynamic_cast<WndWidget*>(widget);
    bool* flag = host ? &host->paintScheduled : nullptr;
    if (!flag) {
        QVariant v = widget->property("platform_paint_scheduled");
        if (v.toBool())
            return;
        widget->setProperty("platform_paint_scheduled", true);
    } else {
        if (*flag)
            return;
        *flag = true;
    }
    QCoreApplication::postEvent(widget, new QEvent(PaintRequestType()), Qt::LowEventPriority);
}

// A click in a window whose menu bar holds the keys (left so by Esc from one
// of its menus) ends that, as Esc on the bar does: the keys go back to the
// widget that had them before the menu, or, with none, to the window, so
// that its Esc, accelerators and arrow keys work again.
static void EndMenuBarKeys(QWidget* clicked)
{
    // Acts only when the focused widget is a menu bar in the clicked widget's own top-level
    // window.
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    if (!bar || bar->window() != clicked->window())
        return;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &esc);
    // If the bar still has the focus after the Esc, the window takes it, so that keys no longer go
    // to the bar.
    if (bar->hasFocus())
        clicked->window()->setFocus(Qt::MouseFocusReason);
}

// m_defaultReached is saved and restored around the call because a handler may send further
// messages to the same window, and each one resets the flag. The shared alive flag turns false if
// the handler deletes the window. In that case no member is touched and defaulted reports false.
LRESULT Dispatch(CWnd* w, UINT msg, WPARAM wp, LPARAM lp, bool* defaulted)
{
    bool saved = w->m_defaultReached;
    w->m_defaultReached = false;
    std::shared_ptr<bool> alive = w->Alive();
    LRESULT r = w->WindowProc(msg, wp, lp);
    if (!*alive) {
        if (defaulted)
            *defaulted = false;
        return r;
    }
    if (defaulted)
        *defaulted = w->m_defaultReached;
    w->m_defaultReached = saved;
    return r;
}

// Returns true when the event is consumed and Qt must not handle it further. native marks an event
// of a Qt control reaching its CWnd through Bridge. passInput lets a custom window hand on to Qt
// any input its handlers left to the default handling.
bool TranslateEvent(CWnd* w, QWidget* widget, QEvent* e, bool native, bool passInput)
{
    const QEvent::Type type = e->type();
    // A PostMessage event runs WindowProc directly, with no pre-translation and no default
    // tracking.
    if (type == PostedMessageType()) {
        auto* pm = static_cast<PostedMessage*>(e);
        w->WindowProc(pm->msg, pm->wParam, pm->lParam);
        return true;
    }
    if (type == PaintRequestType()) {
        // The scheduled flag is cleared before painting, so a paint handler that invalidates again
        // can schedule a new request.
        if (auto* host = dynamic_cast<WndWidget*>(widget))
            host->paintScheduled = false;
        else
            widget->setProperty("platform_paint_scheduled", false);
        w->DispatchPaint();
        return true;
    }
    bool defaulted = true;
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        s_modifiers = k->modifiers();
        UINT vk = VirtualKey(k);
        bool alt = k->modifiers() & Qt::AltModifier;
        bool press = type == QEvent::KeyPress;
        // Tab in a custom window goes to Qt's focus chain unless the window answers WM_GETDLGCODE
        // with DLGC_WANTTAB or DLGC_WANTALLKEYS.
        if (press && vk == VK_TAB && !native) {
            LRESULT code = w->SendMessage(WM_GETDLGCODE, 0, 0);
            if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
                return false; // Qt moves the focus on, as dialogs did
        }
        UINT msg = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : WM_KEYUP;
        // The low word holds a repeat count of 1. In the high word, 0x4000 marks an auto-repeat
        // (the key was already down) and 0x2000 a key pressed with Alt, as in Win32 key messages.
        LPARAM lp = MAKELPARAM(1, (k->isAutoRepeat() ? 0x4000 : 0) | (alt ? 0x2000 : 0));
        bool keyDefault = true;
        if (vk) {
            if (PreTranslate(w, msg, vk, lp))
                return true;
            // The key handler may destroy the widget or detach its window, and then the character
            // step is skipped.
            QPointer<QWidget> guard(widget);
            Dispatch(w, msg, vk, lp, &keyDefault);
            if (!guard || !CWnd::FromWidget(widget))
                return true;
        }
        bool charDefault = true;
        QString text = k->text();
        // Only a press that has text and no Alt becomes WM_CHAR, carrying the first UTF-16 unit of
        // the text.
        if (press && !text.isEmpty() && !alt) {
            UINT ch = text.at(0).unicode();
            if (PreTranslate(w, WM_CHAR, ch, lp))
                return true;
            Dispatch(w, WM_CHAR, ch, lp, &charDefault);
        }
        RequestIdleUpdate();
        // A character typed with Alt held (and no Ctrl, as AltGr is on some
        // desktops) is no character for a control: it gets no WM_CHAR, and
        // the control's own handling does not take its text either.
        if (press && native && alt && !(k->modifiers() & Qt::ControlModifier) && !text.isEmpty() &&
            text.at(0).unicode() >= 32 && text.at(0).unicode() != 127)
            return true;
        // The event counts as defaulted only if every message sent for it reached DefWindowProc.
        defaulted = keyDefault && charDefault;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        s_modifiers = m->modifiers();
        s_buttons = m->buttons();
        // Either step before the press may destroy the widget or attach it to another window, and
        // then the press is dropped.
        if (type == QEvent::MouseButtonPress) {
            EndMenuBarKeys(widget);
            // A click gives a control the focus as Qt's focus rule has it
            // (before the press arrives here), in any window.
            QPointer<QWidget> guardPress(widget);
            DeliverWithheldFocus(widget->window());
            if (!guardPress || CWnd::FromWidget(widget) != w)
                return true;
        }
        QPoint pos = m->position().toPoint();
        LPARAM lp = MAKELPARAM(pos.x(), pos.y());
        WPARAM flags = MouseFlags(m->buttons(), m->modifiers());
        UINT msg = 0;
        if (type == QEvent::MouseMove) {
            msg = WM_MOUSEMOVE;
        } else {
            bool dbl = type == QEvent::MouseButtonDblClick;
            bool down = type != QEvent::MouseButtonRelease;
            // A window whose class lacks CS_DBLCLKS gets a second button-down message instead of a
            // double-click message.
            if (dbl && !(w->m_classStyle & CS_DBLCLKS))
                dbl = false;
            switch (m->button()) {
            case Qt::LeftButton:
                msg = !down ? WM_LBUTTONUP : dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
                break;
            case Qt::RightButton:
                msg = !down ? WM_RBUTTONUP : dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
                break;
            case Qt::MiddleButton:
                msg = !down ? WM_MBUTTONUP : WM_MBUTTONDOWN;
                break;
            // Other buttons are not translated and stay with Qt.
            default:
                return false;
            }
        }
        // Moves skip pre-translation, while clicks go through PreTranslateMessage first.
        if (msg != WM_MOUSEMOVE && PreTranslate(w, msg, flags, lp))
            return true;
        // The previous cursor target is put back afterwards, so a dispatch nested in another
        // leaves the outer target in place.
        CWnd* keepTarget = s_cursorTarget;
        s_cursorTarget = w;
        QPointer<QWidget> guard(widget);
        // Before each move, a custom window gets WM_SETCURSOR with HTCLIENT, so its OnSetCursor
        // runs before its OnMouseMove. The default handling of that message restores the class
        // cursor.
        if (msg == WM_MOUSEMOVE && !native) {
            bool cursorDefault = true;
            Dispatch(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE),
                     &cursorDefault);
        }
        // The WM_SETCURSOR handler may have destroyed the window or attached the widget to another
        // one.
        if (guard && CWnd::FromWidget(widget) == w)
            Dispatch(w, msg, flags, lp, &defaulted);
        s_cursorTarget = keepTarget;
        if (msg != WM_MOUSEMOVE)
            RequestIdleUpdate();
        break;
    }
    case QEvent::Wheel: {
        auto* wh = static_cast<QWheelEvent*>(e);
        s_modifiers = wh->modifiers();
        QPoint g = wh->globalPosition().toPoint();
        // Only the vertical wheel delta is passed, in the high word of wParam; one usual notch is
        // 120.
        short delta = static_cast<short>(wh->angleDelta().y());
        WPARAM wp = MAKEWPARAM(MouseFlags(wh->buttons(), wh->modifiers()), static_cast<WORD>(delta));
        Dispatch(w, WM_MOUSEWHEEL, wp, MAKELPARAM(g.x(), g.y()), &defaulted);
        // Once ignored, the wheel event goes on to the parent widget.
        if (defaulted) {
            e->ignore(); // the parent gets it, as the default handling did
            return false;
        }
        break;
    }
    case QEvent::FocusIn:
        FocusArrived(w);
        return false;
    case QEvent::FocusOut:
        FocusLeft(w);
        return false;
    case QEvent::Close: {
        if (native)
            return false;
        // Qt must not close the widget itself. WM_CLOSE decides, and its default handling destroys
        // the window.
        e->ignore();
        w->SendMessage(WM_CLOSE, 0, 0);
        return true;
    }
    // After the scroll bars are laid out, the event still goes on to Qt.
    case QEvent::Resize:
        if (!native)
            w->LayoutScrollBars();
        return false;
    case QEvent::Show:
        if (!native) {
            w->LayoutScrollBars();
            SchedulePaint(widget);
        }
        return false;
    default:
        return false;
    }
    // A native or passInput window keeps the event from Qt only if its handler did not reach the
    // default handling. Every other custom window always consumes it.
    return (native || passInput) ? !defaulted : true;
}

// Event filter that brings a standard control's events to its window.
class Bridge : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Widgets without a CWnd are left to Qt.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(o);
        CWnd* w = widget ? CWnd::FromWidget(widget) : nullptr;
        return w && TranslateEvent(w, widget, e, true);
    }
};

// One filter object serves the whole application, and qApp owns it.
Bridge* TheBridge()
{
    static Bridge* bridge = new Bridge(qApp);
    WatchActiveWindow();
    return bridge;
}

} // namespace platform::detail

using namespace platform::detail;

// An empty class name is refused, and registering a name again replaces the earlier class.
BOOL AfxRegisterClass(const WNDCLASS* wc)
{
    if (!wc || wc->lpszClassName.empty())
        return FALSE;
    Classes()[wc->lpszClassName] = *wc;
    return TRUE;
}

BOOL GetClassInfo(const std::string& className, WNDCLASS* wc)
{
    auto it = Classes().find(className);
    if (it == Classes().end())
        return FALSE;
    if (wc)
        *wc = it->second;
    return TRUE;
}

CWnd::CWnd() = default;

// m_inDestructor keeps DestroyWindow from calling PostNcDestroy while the object is being
// destroyed. Clearing the alive flag tells dispatches still on the stack to stop touching the
// window. The global capture and cursor target are cleared so that they stop pointing at this
// window.
CWnd::~CWnd()
{
    m_inDestructor = true;
    *m_alive = false;
    if (m_hWnd)
        DestroyWindow();
    if (s_capture == this)
        s_capture = nullptr;
    if (s_cursorTarget == this)
        s_cursorTarget = nullptr;
    ForgetFocus(this);
}

// A widget that was never attached, or has been detached, gives null.
CWnd* CWnd::FromWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    QVariant v = widget->property(kProperty);
    return v.isValid() ? static_cast<CWnd*>(v.value<void*>()) : nullptr;
}

// Returning null gives a window that does not override this a drawing surface instead of a
// control.
QWidget* CWnd::CreateControlWidget(QWidget*, DWORD)
{
    return nullptr;
}

QWidget* CWnd::CreateSurfaceWidget(QWidget* parent)
{
    return new WndWidget(parent);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

// PreCreateWindow may rewrite cs, and every later step works from the rewritten values. A
// registered class supplies style bits, cursor and background. A control widget from
// CreateControlWidget makes the window native; otherwise a drawing surface is made. The call
// returns FALSE if the window already exists, if PreCreateWindow refuses, or if WM_CREATE returns
// -1 or destroys the window.
BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const CRect& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.style = dwStyle;
    cs.dwExStyle = dwExStyle;
    cs.lpszName = lpszWindowName ? lpszWindowName : "";
    cs.lpszClass = lpszClassName ? lpszClassName : "";
    if (!PreCreateWindow(cs))
        return FALSE;
    WNDCLASS wc;
    if (GetClassInfo(cs.lpszClass, &wc)) {
        m_classStyle = wc.style;
        m_classCursor = wc.hCursor;
        m_background = wc.hbrBackground;
    }
    m_style = cs.style;
    m_exStyle = cs.dwExStyle;
    // A window is a child only when it has WS_CHILD and a parent with a widget. Any other window
    // becomes a top-level Qt window, and its parent becomes its owner.
    bool child = (cs.style & WS_CHILD) && cs.hwndParent && cs.hwndParent->m_widget;
    QWidget* parentWidget = child ? cs.hwndParent->m_widget : nullptr;
    QWidget* w = CreateControlWidget(parentWidget, cs.style);
    bool native = w != nullptr;
    if (!w)
        w = CreateSurfaceWidget(parentWidget);
    if (!child) {
        Qt::WindowFlags f = Qt::Window;
        // WS_CAPTION holds WS_BORDER: a bordered popup has no caption yet.
        const bool popup = (cs.style & WS_POPUP) && (cs.style & WS_CAPTION) != WS_CAPTION;
        // Example: WS_POPUP | WS_BORDER holds only part of WS_CAPTION and gives a frameless popup,
        // while WS_POPUP | WS_CAPTION gives a framed window.
        if (popup)
            f |= Qt::FramelessWindowHint;
        // A captionless tool popup is a tip: a window manager neither frames
        // nor activates it, so that it never takes a click from the window
        // it lies over. A tool window with a caption is a palette.
        if (cs.dwExStyle & WS_EX_TOOLWINDOW)
            f |= popup ? Qt::ToolTip : Qt::Tool;
        if (cs.dwExStyle & WS_EX_TOPMOST)
            f |= Qt::WindowStaysOnTopHint;
        w->setWindowFlags(f);
        if (cs.hwndParent)
            m_owner = cs.hwndParent;
    }
    if ((cs.style & WS_TABSTOP) && !native)
        w->setFocusPolicy(Qt::TabFocus);
    AttachWidget(w, native, nID);
    // A top-level window created with a zero size keeps the size Qt gives it. A child always gets
    // the rectangle, with negative sizes taken as 0.
    if (cs.cx > 0 || cs.cy > 0 || child)
        w->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    if (cs.style & WS_HSCROLL)
        SetupScrollBar(SB_HORZ);
    if (cs.style & WS_VSCROLL)
        SetupScrollBar(SB_VERT);
    SetWindowText(cs.lpszName);
    // The whole client area starts invalid and marked for erasing, at least 1 by 1 pixel, so the
    // first paint covers everything.
    m_invalid = QRegion(0, 0, std::max(1, cs.cx), std::max(1, cs.cy));
    m_erase = true;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // The WM_CREATE handler may have destroyed the window itself.
    if (!m_hWnd)
        return FALSE;
    if (cs.style & WS_DISABLED)
        w->setEnabled(false);
    LayoutScrollBars();
    if (cs.style & WS_VISIBLE)
        GetOuterWidget()->show();
    return TRUE;
}

// The CWnd pointer goes onto the widget as a property for FromWidget. Only native controls get
// Bridge as their event filter. If Qt deletes the widget, the window forgets it, unless another
// widget has been attached in the meantime.
void CWnd::AttachWidget(QWidget* widget, bool native, UINT nID)
{
    m_widget = widget;
    m_native = native;
    m_nID = nID;
    m_hWnd = this;
    widget->setProperty(kProperty, QVariant::fromValue<void*>(this));
    if (native)
        widget->installEventFilter(TheBridge());
    QObject::connect(widget, &QObject::destroyed, TheBridge(), [this, widget] {
        if (m_widget == widget)
            ReleaseWidget();
    });
    if (native)
        ConnectControl();
}

// Undoes AttachWidget and deletes the window's timers, which are children of the widget and would
// otherwise keep posting WM_TIMER. The widget itself is returned still alive.
QWidget* CWnd::DetachWidget()
{
    QWidget* w = m_widget;
    if (w) {
        w->setProperty(kProperty, QVariant());
        w->removeEventFilter(TheBridge());
        QObject::disconnect(w, &QObject::destroyed, TheBridge(), nullptr);
        for (auto& [id, t] : m_timers)
            delete t;
        m_timers.clear();
    }
    ReleaseWidget();
    return w;
}

// Timers are only forgotten here: they are children of the widget and Qt deletes them with it.
void CWnd::ReleaseWidget()
{
    ForgetFocus(this);
    m_widget = nullptr;
    m_outer = nullptr;
    m_hWnd = nullptr;
    m_scroll[0] = ScrollBar{};
    m_scroll[1] = ScrollBar{};
    m_timers.clear();
    if (m_backing)
        ReleasePaintersOf(m_backing.get());
}

// m_destroying stops re-entry, for example from a WM_DESTROY handler. Descendant windows are
// destroyed after the parent's WM_DESTROY. The outer widget is hidden at once but deleted later,
// because the event being handled may still be running on it. PostNcDestroy runs last, and never
// from the destructor.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd || m_destroying)
        return FALSE;
    m_destroying = true;
    if (s_capture == this)
        ReleaseCapture();
    SendMessage(WM_DESTROY, 0, 0);
    if (m_widget) {
        // findChildren searches recursively, so descendants at every depth are visited. QPointer
        // copes with one destruction deleting other widgets.
        std::vector<QPointer<QWidget>> children;
        for (QWidget* c : m_widget->findChildren<QWidget*>())
            children.emplace_back(c);
        for (auto& c : children)
            if (c)
                if (CWnd* cw = FromWidget(c); cw && cw != this && cw->m_hWnd)
                    cw->DestroyWindow();
    }
    QWidget* outer = GetOuterWidget();
    DetachWidget();
    if (outer) {
        outer->hide();
        outer->deleteLater();
    }
    m_destroying = false;
    if (!m_inDestructor)
        PostNcDestroy();
    return TRUE;
}

// If this window's class adopts controls, the dialog's own Qt control moves over to this window
// and the old CWnd lets it go. Otherwise a new drawing surface replaces the control, in the
// dialog's layout if there is one, or else at the control's geometry. The call fails if the item
// is missing, is this window, or this window already exists.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* old = pParent ? pParent->GetDlgItem(nID) : nullptr;
    if (!old || old == this || m_hWnd)
        return FALSE;
    QWidget* qw = old->m_widget;
    if (AdoptsControls()) {
        m_style = old->m_style;
        old->DetachWidget();
        AttachWidget(qw, true, nID);
        PreSubclassWindow();
        return TRUE;
    }
    // A custom window takes the placeholder's place in the dialog.
    QWidget* parent = qw->parentWidget();
    auto* w = new WndWidget(parent);
    bool replaced = false;
    if (parent && parent->layout())
        replaced = parent->layout()->replaceWidget(qw, w, Qt::FindChildrenRecursively) != nullptr;
    if (!replaced)
        w->setGeometry(qw->geometry());
    // The surface keeps the placeholder's style bits and is always a visible child.
    m_style = old->m_style | WS_CHILD | WS_VISIBLE;
    old->DestroyWindow();
    AttachWidget(w, false, nID);
    if (m_style & WS_HSCROLL)
        SetupScrollBar(SB_HORZ);
    if (m_style & WS_VSCROLL)
        SetupScrollBar(SB_VERT);
    m_invalid = QRegion(w->rect());
    m_erase = true;
    PreSubclassWindow();
    LayoutScrollBars();
    w->show();
    return TRUE;
}

// The window's outer widget takes the placeholder's slot in the layout, or else its parent and
// geometry, and then the placeholder is destroyed.
BOOL CWnd::TakePlaceOf(CWnd* placeholder)
{
    if (!m_widget || !placeholder || !placeholder->m_widget || placeholder == this)
        return FALSE;
    QWidget* old = placeholder->m_widget;
    QWidget* parent = old->parentWidget();
    // The window keeps at least the room the place was given.
    GetOuterWidget()->setMinimumSize(GetOuterWidget()->minimumSize().expandedTo(old->minimumSize()));
    bool replaced = false;
    if (parent && parent->layout())
        replaced = parent->layout()->replaceWidget(old, GetOuterWidget(), Qt::FindChildrenRecursively) != nullptr;
    if (!replaced) {
        GetOuterWidget()->setParent(parent);
        GetOuterWidget()->setGeometry(old->geometry());
    }
    placeholder->DestroyWindow();
    return TRUE;
}

// A sent message runs synchronously through WindowProc, with no pre-translation and no default
// tracking.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

// The message is handled later, from the event loop, through TranslateEvent. The call fails when
// the window has no widget.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_widget)
        return FALSE;
    QCoreApplication::postEvent(m_widget, new PostedMessage(message, wParam, lParam));
    return TRUE;
}

// Runs DefWindowProc on the message WindowProc is handling now, the top of m_msgStack, with its
// original parameters. Outside any message it returns 0.
LRESULT CWnd::Default()
{
    if (m_msgStack.empty())
        return 0;
    auto [m, w, l] = m_msgStack.back();
    return DefWindowProc(m, w, l);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Each message is pushed on m_msgStack for Default to find. It is popped when WindowProc returns,
// unless the window died in the meantime.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_msgStack.emplace_back(message, wParam, lParam);
    // A handler may delete the window (PostNcDestroy); then nothing of it
    // is touched any more.
    struct Pop {
        CWnd* w;
        std::shared_ptr<bool> alive;
        ~Pop()
        {
            if (*alive)
                w->m_msgStack.pop_back();
        }
    } pop{this, m_alive};
    // Coordinates are the signed 16-bit halves of lParam, so points left of or above the window
    // come out negative.
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_SIZE:
        OnSize(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, pt);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, pt);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, pt);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, pt);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, pt);
        return 0;
    case WM_MBUTTONDOWN:
        OnMButtonDown(flags, pt);
        return 0;
    case WM_MBUTTONUP:
        OnMButtonUp(flags, pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, pt);
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt);
    case WM_KEYDOWN:
        OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CHAR:
        OnChar(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<CWnd*>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<CWnd*>(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        UINT code = LOWORD(wParam);
        // Thumb messages take the position from the stored 32-bit track position rather than the
        // 16-bit high word.
        UINT pos = (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
                       ? static_cast<UINT>(m_scroll[bar].info.nTrackPos)
                       : HIWORD(wParam);
        if (message == WM_HSCROLL)
            OnHScroll(code, pos, reinterpret_cast<CScrollBar*>(lParam));
        else
            OnVScroll(code, pos, reinterpret_cast<CScrollBar*>(lParam));
        return 0;
    }
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<CWnd*>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<CWnd*>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return 0;
    case WM_SETTINGCHANGE:
        OnSettingChange(flags, reinterpret_cast<const char*>(lParam));
        return 0;
    // A command that runs out of memory, or whose container grows too long, is reported and
    // treated as handled.
    case WM_COMMAND:
        try {
            if (OnCommand(wParam, lParam))
                return 0;
        } catch (const std::bad_alloc&) {
            ReportCommandOutOfMemory();
            return 0;
        } catch (const std::length_error&) {
            ReportCommandOutOfMemory();
            return 0;
        }
        return DefWindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result))
            return result;
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

// Sets m_defaultReached, which Dispatch reports back to TranslateEvent as defaulted.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_defaultReached = true;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_ERASEBKGND: {
        auto* dc = reinterpret_cast<CDC*>(wParam);
        // m_background is a system colour index plus one, as in a class background of COLOR_WINDOW
        // + 1. A value of 0 or less paints nothing and returns 0, meaning nothing was erased.
        if (!dc || m_background <= 0)
            return 0;
        CRect box;
        dc->GetClipBox(&box);
        dc->FillSolidRect(&box, GetSysColor(m_background - 1));
        return 1;
    }
    case WM_SETFONT:
        m_font = reinterpret_cast<CFont*>(wParam);
        // Only a native control applies the font itself; a custom window just keeps the pointer
        // for GetFont.
        if (m_native && m_widget && m_font)
            m_widget->setFont(m_font->ToQFont());
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT:
        ApplyWindowText(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_SETCURSOR:
        // The class cursor is used, or the arrow when the class gives none.
        if (m_widget)
            m_widget->setCursor(ToShape(m_classCursor ? m_classCursor : IDC_ARROW));
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    // A nonzero lParam marks a control notification, with its code in the high word. Menus and
    // accelerators give no lParam and are routed as CN_COMMAND.
    int code = lParam ? static_cast<int>(HIWORD(wParam)) : static_cast<int>(CN_COMMAND);
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI);
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::PostNcDestroy() {}
void CWnd::OnPaint()
{
    CPaintDC dc(this);
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnSysColorChange()
{
    Default();
}
void CWnd::OnSettingChange(UINT, const char*)
{
    Default();
}

// Walks up past widgets that have no CWnd or are marked as transparent parents, and stops at the
// top-level window. A top-level window has no parent here, only an owner.
CWnd* CWnd::GetParent() const
{
    QWidget* w = GetOuterWidget();
    if (!w || w->isWindow())
        return nullptr;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        CWnd* c = FromWidget(p);
        if (c && !p->property("platform_transparent_parent").toBool())
            return c;
        if (p->isWindow())
            return nullptr;
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (CWnd* p = w->GetParent())
        w = p;
    return const_cast<CWnd*>(w);
}

// Searches every descendant but takes only a window whose parent is this one, so an equal id
// deeper down does not match. The first match wins.
CWnd* CWnd::GetDlgItem(UINT nID) const
{
    if (!m_widget)
        return nullptr;
    for (QWidget* c : m_widget->findChildren<QWidget*>()) {
        CWnd* w = FromWidget(c);
        if (w && w != this && w->m_nID == nID && w->GetParent() == this)
            return w;
    }
    return nullptr;
}

// Visibility and the enabled state come from the widget, not from the stored bits, which only
// ModifyStyle changes.
DWORD CWnd::GetStyle() const
{
    DWORD s = m_style & ~(WS_VISIBLE | WS_DISABLED);
    if (QWidget* o = GetOuterWidget()) {
        if (!o->isHidden())
            s |= WS_VISIBLE;
        if (!m_widget->isEnabled())
            s |= WS_DISABLED;
    }
    return s;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    m_style = (m_style & ~remove) | add;
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* o = GetOuterWidget();
    return o && o->isVisible();
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_widget)
        return FALSE;
    // Returns the previous state: nonzero if the window was disabled.
    BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* o = GetOuterWidget();
    if (!o)
        return FALSE;
    // Returns whether the window was shown before the call.
    BOOL was = !o->isHidden();
    switch (nCmdShow) {
    case SW_HIDE:
        o->hide();
        break;
    case SW_SHOWMAXIMIZED:
        o->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        o->showMinimized();
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        o->setAttribute(Qt::WA_ShowWithoutActivating);
        o->show();
        o->raise();
        break;
    case SW_RESTORE:
        o->showNormal();
        break;
    default:
        o->show();
        break;
    }
    return was;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // The walk starts at pWnd's parent, so a window is not its own child; a descendant at any
    // depth counts.
    for (const CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p; p = p->GetParent())
        if (p == this)
            return TRUE;
    return FALSE;
}

void CWnd::SetWindowText(const std::string& text)
{
    // Going through WM_SETTEXT lets a subclass see or change the text.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CWnd::ApplyWindowText(const std::string& text)
{
    m_text = text;
    if (m_native) {
        SetNativeText(text);
        return;
    }
    // A custom window shows its text as a title only when it is top-level or sits in an outer
    // frame.
    if (QWidget* o = GetOuterWidget(); o && (o->isWindow() || m_outer))
        o->setWindowTitle(QString::fromStdString(text));
}

std::string CWnd::GetWindowText() const
{
    return m_native ? GetNativeText() : m_text;
}

void CWnd::SetNativeText(const std::string&) {}

std::string CWnd::GetNativeText() const
{
    return m_text;
}

void CWnd::SetDlgItemText(UINT nID, const std::string& text)
{
    if (CWnd* w = GetDlgItem(nID))
        w->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(UINT nID) const
{
    CWnd* w = GetDlgItem(nID);
    return w ? w->GetWindowText() : std::string();
}

void CWnd::SetDlgItemInt(UINT nID, int value, BOOL bSigned)
{
    SetDlgItemText(nID, bSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value)));
}

// The whole text must be a number: "42" gives 42, while "42a" and "" give 0 with pTranslated set
// to FALSE. "-5" fails unless bSigned is set. strtoll lets leading whitespace pass.
UINT CWnd::GetDlgItemInt(UINT nID, BOOL* pTranslated, BOOL bSigned) const
{
    std::string s = GetDlgItemText(nID);
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    bool ok = !s.empty() && end && *end == '\0' && (bSigned || v >= 0);
    if (pTranslated)
        *pTranslated = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(UINT nID, UINT nCheck)
{
    if (CWnd* w = GetDlgItem(nID))
        w->ApplyCheck(static_cast<int>(nCheck));
}

UINT CWnd::IsDlgButtonChecked(UINT nID) const
{
    CWnd* w = GetDlgItem(nID);
    return w ? static_cast<UINT>(w->QueryCheck()) : 0;
}

void CWnd::CheckRadioButton(UINT nFirst, UINT nLast, UINT nCheck)
{
    // Every id from nFirst to nLast inclusive is set, and only nCheck is checked.
    for (UINT id = nFirst; id <= nLast; ++id)
        CheckDlgButton(id, id == nCheck ? 1 : 0);
}

void CWnd::ApplyCheck(int) {}

int CWnd::QueryCheck() const
{
    return 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT, 0, 0));
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT nType)
{
    return platform::ShowMessageBox(text, caption, nType);
}

void CWnd::GetClientRect(CRect* rect) const
{
    if (!rect)
        return;
    if (!m_widget) {
        *rect = CRect();
        return;
    }
    int w = m_widget->width(), h = m_widget->height();
    // Only custom windows have scroll bars of their own that take room from the client area. The
    // result is at least 0 in each direction.
    if (!m_native) {
        if (m_scroll[SB_VERT].shown)
            w -= m_scroll[SB_VERT].bar->width();
        if (m_scroll[SB_HORZ].shown)
            h -= m_scroll[SB_HORZ].bar->height();
    }
    *rect = CRect(0, 0, std::max(0, w), std::max(0, h));
}

double CWnd::GetDevicePixelRatio() const
{
    return m_widget ? m_widget->devicePixelRatioF() : 1.0;
}

namespace {

// The drawing surface's size in device pixels for the client size (see
// GetFrameSize): a surface with a frame of its own (OpenGL) gives the frame's
// size, any other covers the client area to its last device pixel.
QSize FrameSizeOf(QWidget* widget, QSize client, double ratio)
{
    if (Surface* surface = SurfaceOf(widget))
        return surface->FrameSize();
    return {static_cast<int>(std::ceil(client.width() * ratio)), static_cast<int>(std::ceil(client.height() * ratio))};
}

} // namespace

// Example: a 101 by 50 client at ratio 1.5 gives ceil(151.5) by 75, that is 152 by 75 device
// pixels.
CSize CWnd::GetFrameSize() const
{
    CRect client;
    GetClientRect(&client);
    const QSize size = FrameSizeOf(m_widget, QSize(client.Width(), client.Height()), GetDevicePixelRatio());
    return {size.width(), size.height()};
}

void CWnd::BringWindowToTop()
{
    if (QWidget* o = GetOuterWidget()) {
        o->raise();
        if (o->isWindow())
            o->activateWindow();
    }
}

int CWnd::SetWindowRgn(CRgn* pRgn, BOOL bRedraw)
{
    QWidget* o = GetOuterWidget();
    if (!o)
        return 0;
    if (pRgn)
        o->setMask(pRgn->m_region);
    else
        o->clearMask();
    if (bRedraw)
        Invalidate();
    return 1;
}

// The backing image is rebuilt when the frame size or ratio changes. The old contents are copied
// in so the window does not show blank pixels, and the whole client area becomes invalid with a
// paint scheduled. Native controls get no image.
QImage* CWnd::BackingImage()
{
    if (!m_widget || m_native)
        return nullptr;
    CRect client;
    GetClientRect(&client);
    QSize size(std::max(1, client.Width()), std::max(1, client.Height()));
    // The image counts device pixels and draws in logical ones (its device
    // pixel ratio).
    const double ratio = GetDevicePixelRatio();
    const QSize device = FrameSizeOf(m_widget, size, ratio).expandedTo(QSize(1, 1));
    if (!m_backing || m_backing->size() != device || m_backing->devicePixelRatio() != ratio) {
        auto img = std::make_unique<QImage>(device, QImage::Format_RGB32);
        img->setDevicePixelRatio(ratio);
        // New pixels take the class background colour, or the window colour when the class gives
        // none.
        img->fill(ToQColor(GetSysColor(m_background > 0 ? m_background - 1 : COLOR_WINDOW)));
        if (m_backing) {
            ReleasePaintersOf(m_backing.get());
            QPainter p(img.get());
            p.drawImage(0, 0, *m_backing);
        }
        m_backing = std::move(img);
        m_invalid = QRegion(0, 0, size.width(), size.height());
        m_erase = true;
        SchedulePaint(m_widget);
    }
    return m_backing.get();
}

// Hands the pending region and the erase flag to the caller and clears both, so each area is
// painted once.
QRegion CWnd::TakeInvalidRegion(bool* erase)
{
    QRegion r = m_invalid;
    if (erase)
        *erase = m_erase;
    m_invalid = QRegion();
    m_erase = false;
    return r;
}

void CWnd::ShowBacking()
{
    if (Surface* surface = SurfaceOf(m_widget))
        surface->Present();
    else if (m_widget)
        m_widget->update();
}

// Paints only visible custom windows that have something invalid. BackingImage runs first so the
// image fits the current size. Without a surface of its own, the window runs WM_PAINT here and
// shows the image on its next update.
void CWnd::DispatchPaint()
{
    if (!m_widget || m_native || !m_widget->isVisible())
        return;
    BackingImage();
    if (m_invalid.isEmpty())
        return;
    if (Surface* surface = SurfaceOf(m_widget)) {
        // The surface runs WM_PAINT when it draws.
        surface->RequestPaint();
        return;
    }
    SendMessage(WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window.
    if (m_widget) {
        m_invalid = QRegion();
        m_widget->update();
    }
}

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL bErase)
{
    if (!m_widget)
        return;
    if (m_native) {
        m_widget->update();
        return;
    }
    CRect client;
    GetClientRect(&client);
    CRect r = rect ? *rect : client;
    // The rectangle is clipped to the client area: invalidating (-10, -10) to (20, 20) in a 100 by
    // 50 client adds (0, 0) to (20, 20).
    m_invalid +=
        QRect(r.left, r.top, r.Width(), r.Height()).intersected(QRect(0, 0, client.Width(), client.Height()));
    if (bErase)
        m_erase = true;
    SchedulePaint(m_widget);
}

void CWnd::ValidateRect(const CRect* rect)
{
    if (!rect)
        m_invalid = QRegion();
    else
        m_invalid -= QRect(rect->left, rect->top, rect->Width(), rect->Height());
}

// Paints at once instead of waiting for the scheduled request; native controls just repaint.
void CWnd::UpdateWindow()
{
    if (!m_widget)
        return;
    if (m_native) {
        m_widget->repaint();
        return;
    }
    DispatchPaint();
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void CWnd::RedrawWindow()
{
    Invalidate();
    UpdateWindow();
}

CDC* CWnd::GetDC()
{
    // The caller hands the DC back through ReleaseDC, which deletes it.
    return m_widget ? new CClientDC(this) : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}

// A top-level window that is visible but inactive is activated first so the focus can land in it.
// Returns the window that had the focus before.
CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (m_widget) {
        if (QWidget* top = m_widget->window(); top && !top->isActiveWindow() && top->isVisible())
            top->activateWindow();
        m_widget->setFocus(Qt::OtherFocusReason);
        // Qt tells the windows only inside the window it holds active.
        DeliverWithheldFocus(m_widget->window());
    }
    return old;
}

// The focus widget may be a plain Qt child, so the nearest ancestor with a CWnd counts.
CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (CWnd* c = FromWidget(w))
            return c;
    // While Qt holds no window active, the window the focus messages went to
    // has the focus.
    return !focus && !QApplication::activeWindow() ? FocusHolder() : nullptr;
}

// Taking the capture from another window releases it there first, which sends that window
// WM_CAPTURECHANGED. A hidden window holds the capture only in s_capture, without Qt's mouse grab.
CWnd* CWnd::SetCapture()
{
    CWnd* old = s_capture;
    if (old == this)
        return old;
    if (old)
        ReleaseCapture();
    if (m_widget) {
        s_capture = this;
        if (m_widget->isVisible())
            m_widget->grabMouse();
    }
    return old;
}

CWnd* CWnd::GetCapture()
{
    return s_capture;
}

// The capture is cleared before WM_CAPTURECHANGED goes out, so its handler finds no capture.
BOOL ReleaseCapture()
{
    CWnd* old = s_capture;
    if (!old)
        return TRUE;
    s_capture = nullptr;
    if (QWidget* w = old->GetWidget())
        w->releaseMouse();
    old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// Setting an existing id restarts that timer, and the interval is capped to the largest int. A
// timeout posts WM_TIMER, so OnTimer runs from the event loop like any posted message. The timer
// is a child of the widget and dies with it.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    if (!m_widget)
        return 0;
    KillTimer(nIDEvent);
    auto* t = new QTimer(m_widget);
    t->setInterval(static_cast<int>(std::min<UINT>(nElapse, 0x7FFFFFFF)));
    QObject::connect(t, &QTimer::timeout, t, [this, nIDEvent] { PostMessage(WM_TIMER, nIDEvent, 0); });
    t->start();
    m_timers[nIDEvent] = t;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return FALSE;
    delete it->second;
    m_timers.erase(it);
    return TRUE;
}

namespace {
// Applies command UI updates to a dialog control. A check is set through the control's parent, by
// the control's id.
class ControlCmdUI : public CCmdUI {
  public:
    ControlCmdUI(UINT id, CWnd* wnd) : CCmdUI(id), m_wnd(wnd) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_wnd->EnableWindow(on);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        m_wnd->GetParent()->CheckDlgButton(m_nID, static_cast<UINT>(check));
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        m_wnd->SetWindowText(text);
    }

  private:
    CWnd* m_wnd;
};
} // namespace

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (!m_widget)
        return;
    for (QWidget* c : m_widget->findChildren<QWidget*>()) {
        CWnd* w = FromWidget(c);
        // Only native controls directly under this window are updated, and ids 0 and 0xFFFF are
        // skipped.
        if (!w || w == this || !w->m_native || w->GetParent() != this || w->m_nID == 0 || w->m_nID == 0xFFFF)
            continue;
        ControlCmdUI ui(w->m_nID, w);
        ui.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL)
{
    if (!m_widget)
        return;
    // Collected first: a handler may create or destroy windows.
    std::vector<std::pair<CWnd*, std::shared_ptr<bool>>> targets;
    const auto scope = bDeep ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
    for (QWidget* c : m_widget->findChildren<QWidget*>(scope)) {
        CWnd* w = FromWidget(c);
        // Each window is collected once, however many of the found widgets lead to it.
        if (w && w != this &&
            std::none_of(targets.begin(), targets.end(), [w](const auto& t) { return t.first == w; }))
            targets.emplace_back(w, w->Alive());
    }
    // Windows destroyed by an earlier handler, or detached from their widget, are skipped.
    for (auto& [w, alive] : targets)
        if (*alive && w->m_hWnd)
            w->SendMessage(message, wParam, lParam);
}

void CWnd::NotifyParent(UINT code)
{
    if (CWnd* p = GetParent())
        p->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, code), reinterpret_cast<LPARAM>(this));
}

void DeleteWindowLater(CWnd* wnd)
{
    // Deletes the window on the next turn of the event loop, after the handlers running now have
    // returned.
    QTimer::singleShot(0, qApp, [wnd] { delete wnd; });
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = s_cursor;
    s_cursor = cursor;
    // During a mouse dispatch the cursor goes to the window receiving the message, otherwise to
    // the capture window. With neither, it is only remembered.
    CWnd* target = s_cursorTarget ? s_cursorTarget : s_capture;
    if (target && target->GetWidget())
        target->GetWidget()->setCursor(ToShape(cursor));
    return old;
}

BOOL GetCursorPos(CPoint* point)
{
    if (!point)
        return FALSE;
    QPoint p = QCursor::pos();
    *point = CPoint(p.x(), p.y());
    return TRUE;
}

// The cursor is not confined; the call only reports success.
BOOL ClipCursor(const CRect*)
{
    return TRUE;
}

CWnd* WindowFromPoint(CPoint point)
{
    for (QWidget* w = QApplication::widgetAt(QPoint(point.x, point.y)); w; w = w->parentWidget())
        if (CWnd* c = CWnd::FromWidget(w))
            return c;
    return nullptr;
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}

// The high bit 0x8000 is set when the key or button was down in the last translated event. Codes
// 0x01 and 0x02 are the left and right mouse buttons. Every other key reads as up.
short GetKeyState(int nVirtKey)
{
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT:
        down = s_modifiers & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = s_modifiers & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = s_modifiers & Qt::AltModifier;
        break;
    case 0x01:
        down = s_buttons & Qt::LeftButton;
        break;
    case 0x02:
        down = s_buttons & Qt::RightButton;
        break;
    default:
        break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}

// A CWnd points m_hWnd at itself only while a widget is attached, so a destroyed or never-created
// window is not a window.
BOOL IsWindow(HWND hWnd)
{
    return hWnd && hWnd->m_hWnd == hWnd;
}

void RequestIdleUpdate()
{
    static bool pending = false;
    // Requests coalesce: while one is pending, further calls do nothing. Without an idle hook or
    // an application there is nothing to run.
    if (pending || !IdleHook() || !qApp)
        return;
    pending = true;
    // The hook runs on the next turn of the event loop. pending is cleared first, so the hook may
    // request another update.
    QTimer::singleShot(0, qApp, [] {
        pending = false;
        if (auto& hook = IdleHook())
            hook();
    });
}
