// Moving another table's focus cell may activate that table's window (its
// grid takes the keyboard focus as it scrolls): for its lifetime a
// KeepActiveWindow keeps the window active before (a table, or the 3D view a
// command came from) active, with the keyboard.
#pragma once
#include "platform/ui/App.h"
#include "platform/ui/Frame.h"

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
};

} // namespace common
