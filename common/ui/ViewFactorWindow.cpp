// The view-factor window (see ViewFactorWindow.h).
#include "common/ui/ViewFactorWindow.h"

#include <string>

namespace common {

// m_registered binds to the host's slot itself, so the slot must outlive the window.
CViewFactorWindow::CViewFactorWindow(UINT id, UINT progressId, EscLatch& latch, CProgressCtrl*& activeBar,
                                     CViewFactorWindow*& registered, std::span<const UINT> labels,
                                     std::function<void()> work)
    : CProgressWindowBase(id, progressId, 400, latch, activeBar), m_registered(registered), m_labels(labels),
      m_work(std::move(work))
{
}

CViewFactorWindow::~CViewFactorWindow()
{
    // The slot is cleared only while it still names this window, so a window registered after it
    // stays registered.
    if (m_registered == this)
        m_registered = nullptr;
}

void CViewFactorWindow::ShowProgress(int item, long long value)
{
    // The item is used directly as the read-out's control id. A value of 12345 is shown as
    // "12345".
    SetReadOut(static_cast<UINT>(item), std::to_string(value));
}

// The slot is cleared however the work ends.
void CViewFactorWindow::RunInWindow()
{
    // The labels are painted at once because the work runs before the window's loop paints again.
    for (UINT label : m_labels)
        if (CWnd* w = GetDlgItem(label))
            w->UpdateWindow();
    struct Registration {
        CViewFactorWindow*& slot;
        ~Registration() { slot = nullptr; }
    } registration{m_registered};
    // The host finds this window through the slot only while m_work runs. With no work, the slot
    // is set and cleared straight away.
    m_registered = this;
    if (m_work)
        m_work();
}

} // namespace common
