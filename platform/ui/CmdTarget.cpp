// Command routing: tables, update state.
#include "platform/ui/CmdTarget.h"

#include <ostream>
#include <set>

BOOL CCmdTarget::OnCmdMsg(UINT, int, CCmdUI*)
{
    // The base target has no handlers, so a command map's fallback call ends the route with FALSE
    // for every code, CN_QUERY included.
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn != FALSE;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bCheckChanged = true;
}

void CCmdUI::SetText(const std::string& text)
{
    m_strText = text;
    m_bTextChanged = true;
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    // Cleared first so that, after the update pass, it tells whether some handler called Enable; a
    // handler that only sets the check leaves it false, and the query below then decides the
    // state.
    m_bEnableChanged = false;
    if (!pTarget)
        return;
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this))
        return;
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        // No CCmdUI goes with CN_QUERY: a map answers TRUE for a matching CN_COMMAND handler
        // without running it.
        const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_QUERY, nullptr);
        Enable(handled);
        if (!handled)
            OnNoHandler();
    }
}

bool platform::ReportItemWithoutHandler(UINT id, const std::string& caption, std::ostream& out)
{
    // Menus are updated on the user-interface thread only.
    static std::set<UINT> reported;
    // insert reports false for an id already in the set, so each id warns once per run.
    if (!reported.insert(id).second)
        return false;
    out << "warning: nothing handles \"" << caption << "\" (command " << id << "): it stays disabled"
        << std::endl;
    return true;
}

BOOL CommandMap::Dispatch(CCmdTarget* self, UINT nID, int nCode, CCmdUI* pCmdUI) const
{
    for (const auto& e : entries_) {
        if (nID < e.first || nID > e.last)
            continue;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            if (e.update && pCmdUI) {
                e.update(self, pCmdUI);
                return TRUE;
            }
        } else if (nCode == CN_QUERY) {
            // Control-notification entries do not count as command handlers for a query.
            if (e.command && e.code == CN_COMMAND)
                return TRUE;
        } else if (e.command && e.code == nCode) {
            e.command(self, nID);
            return TRUE;
        }
    }
    return FALSE;
}
