// The window active before keeps the keyboard (see KeepActiveWindow.h).
#include "common/ui/KeepActiveWindow.h"

#include "common/ui/TableView.h"

#include <QApplication>

namespace common {

KeepActiveWindow::KeepActiveWindow()
    : m_main(dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())),
      m_child(m_main ? m_main->MDIGetActive() : nullptr), m_view(m_child ? m_child->GetActiveView() : nullptr),
      m_focus(QApplication::focusWidget())
{
}

KeepActiveWindow::~KeepActiveWindow()
{
    if (!m_child)
        return;
    const bool activated = m_main->MDIGetActive() != m_child;
    if (!activated && QApplication::focusWidget() == m_focus)
        return;
    if (activated)
        m_main->MDIActivate(m_child);
    // The keyboard goes back to the window of ours that had it.
    for (QWidget* w = m_focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (CWnd* had = CWnd::FromWidget(w)) {
            had->SetFocus();
            return;
        }
    if (auto* table = dynamic_cast<CTableView*>(m_view); table && table->GetGrid())
        table->GetGrid()->SetFocus();
    else if (m_view)
        m_view->SetFocus();
}

} // namespace common
