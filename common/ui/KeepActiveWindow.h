// Moving another table's focus cell may activate that table's window (its
// grid takes the keyboard focus as it scrolls, or gives it back to itself):
// for its lifetime a KeepActiveWindow keeps the window active before (a
// table, or the 3D view a command came from) active, and the keyboard where
// it was. Where neither moved it does nothing, so that a table refilled while
// a dialog or another program has the keyboard leaves it there.
#pragma once
#include "platform/ui/App.h"
#include "platform/ui/Frame.h"

#include <QPointer>
#include <QWidget>

namespace common {

class KeepActiveWindow {
  public:
    KeepActiveWindow();
    ~KeepActiveWindow();
    KeepActiveWindow(const KeepActiveWindow&) = delete;
    KeepActiveWindow& operator=(const KeepActiveWindow&) = delete;

  private:
    CMDIFrameWnd* m_main = nullptr;
    CMDIChildWnd* m_child = nullptr;
    CView* m_view = nullptr;
    // The widget that had the keyboard (gone when it closed meanwhile).
    QPointer<QWidget> m_focus;
};

} // namespace common
