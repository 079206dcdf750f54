// The window active before keeps the keyboard (see KeepActiveWindow.h).
#include "common/ui/KeepActiveWindow.h"

#include "common/ui/TableView.h"

namespace common {

KeepActiveWindow::KeepActiveWindow()
    : m_main(dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())),
      m_child(m_main ? m_main->MDIGetActive() : nullptr), m_view(m_child ? m_child->GetActiveView() : nullptr)
{
}

KeepActiveWindow::~KeepActiveWindow()
{
    if (!m_child)
        return;
    if (m_main->MDIGetActive() != m_child)
        m_main->MDIActivate(m_child);
    if (auto* table = dynamic_cast<CTableView*>(m_view); table && table->GetGrid())
        table->GetGrid()->SetFocus();
    else if (m_view)
        m_view->SetFocus();
}

} // namespace common
