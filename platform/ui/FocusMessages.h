// The keyboard focus messages of the windows (WM_SETFOCUS, WM_KILLFOCUS) and
// Qt's record of the active window (private to the platform layer).
//
// Qt tells the widgets of a focus change only inside the window it holds to
// be the active one; in any other window it notes the new focus child
// without a word. And Qt's widgets can lose track of the active window while
// the window system still gives it the keys: a change of the focus window
// that comes while a popup is open (a file dialog's name completion) is
// dropped, and once the popup and its dialog are gone Qt holds no window
// active although the window system gave the keys back to the main window.
// An edit that ends when its window loses the focus would then never end.
// Here the focus messages follow the focus whatever Qt holds of the window,
// and Qt's record of the active window is brought back in line once no
// popup is open and after every modal window.
#pragma once
#include <QPointer>
#include <QWidget>

class CWnd;

namespace platform::detail {

// Qt's focus events of a window, as its messages. The window that had the
// focus messages without Qt's knowing loses the focus first.
void FocusArrived(CWnd* w);
void FocusLeft(CWnd* w);

// The focus child of the window (a top-level widget) took the keyboard
// focus without Qt telling it, as Qt does in a window it does not hold
// active although the window system gives it the keys: the window that had
// the focus gets WM_KILLFOCUS, the new one WM_SETFOCUS. Nothing where Qt
// told them itself, nor in a window the window system has yet to activate.
void DeliverWithheldFocus(QWidget* window);

// The window that had WM_SETFOCUS last and no WM_KILLFOCUS since; null when
// none has.
CWnd* FocusHolder();
// A window going away no longer holds the focus.
void ForgetFocus(CWnd* w);

// Qt's active window becomes the top-level window of the window that has
// the window system's focus, where they differ; while a popup is open, once
// it has closed.
void SyncActiveWindow();
// Keeps Qt's active window in line from now on (done once, by the first
// window made).
void WatchActiveWindow();

// Around a modal window: once it has ended, the window that was active
// before it is the active one again (or, where none was, the top-level
// window of the given owner).
class ModalActivation {
  public:
    explicit ModalActivation(QWidget* owner);
    ~ModalActivation();
    ModalActivation(const ModalActivation&) = delete;
    ModalActivation& operator=(const ModalActivation&) = delete;

  private:
    QPointer<QWidget> m_before;
};

} // namespace platform::detail
