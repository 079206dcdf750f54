// The Set As Default button of the settings dialogs.
#include "common/ui/SetAsDefaultDialog.h"

namespace common {

// The button's BN_CLICKED is bound in m_commands, which OnCmdMsg consults before the base dialog's
// routing.
CSetAsDefaultDialog::CSetAsDefaultDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT setAsDefault)
    : CDialog(nIDTemplate, pParentWnd), m_setAsDefaultId(setAsDefault),
      m_commands{OnControl(setAsDefault, BN_CLICKED, &CSetAsDefaultDialog::OnSetAsDefault)}
{
}

BOOL CSetAsDefaultDialog::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return m_commands.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// UpdateData(TRUE) fails on a field that does not pass. The dialog then stays open and
// m_setAsDefault stays false.
void CSetAsDefaultDialog::OnSetAsDefault()
{
    if (!UpdateData(TRUE))
        return;
    m_setAsDefault = true;
    EndDialog(IDOK);
}

} // namespace common
