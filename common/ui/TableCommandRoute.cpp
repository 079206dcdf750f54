// A table's commands sent to the open table (see TableCommandRoute.h).
#include "common/ui/TableCommandRoute.h"

#include "platform/ui/App.h"

namespace common {

BOOL TableCommandRoute::Route(UINT nID, int nCode, CCmdUI* pCmdUI, const TableOf& tableOf)
{
    // A command the table hands back while it runs one gets FALSE here, so the document handles it
    // instead of sending it into the table again.
    if (m_forwarding)
        return FALSE;
    const std::optional<CView*> found = tableOf(nID);
    if (!found)
        return FALSE;
    CView* table = *found;
    m_forwarding = true;
    if (nCode == CN_QUERY) {
        // Handled exactly when the open table handles it.
        const BOOL handled = table && table->OnCmdMsg(nID, CN_QUERY, nullptr);
        m_forwarding = false;
        return handled;
    }
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const BOOL handled = table && table->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, pCmdUI);
        // When the table has no update rule of its own, the command is enabled exactly when the
        // table answers CN_QUERY for it. It is disabled while the table is closed (null).
        if (!handled && pCmdUI)
            pCmdUI->Enable(table && table->OnCmdMsg(nID, CN_QUERY, nullptr));
    } else if (table && nCode == CN_COMMAND) {
        table->OnCmdMsg(nID, CN_COMMAND, nullptr);
    }
    m_forwarding = false;
    // m_forwarding is already cleared here. After a command run by an open table, the focus goes
    // to the main frame's active view, when there is one.
    if (nCode == CN_COMMAND && table)
        if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
            if (CView* active = main->GetActiveView())
                active->SetFocus();
    return TRUE;
}

} // namespace common
