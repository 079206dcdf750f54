// The Create Minimum Grid dialog (see DlgCreateMinGrid.h).
#include "common/blockui/DlgCreateMinGrid.h"

#include "common/ui/DialogTemplates.h"

namespace common {

// Builds the template with the three axis checks side by side on row 0, in columns 0 to 2, and OK
// and Cancel on row 1.
platform::DialogTemplate CreateMinGridDialogTemplate(UINT dialog)
{
    platform::DialogTemplate t{dialog, "Create Minimum Grid"};
    t.controls = {TplCheck(kMinGridCheckX, "&X", 0, 0), TplCheck(kMinGridCheckY, "&Y", 0, 1),
                  TplCheck(kMinGridCheckZ, "&Z", 0, 2)};
    AddOkCancel(t, 1, 0);
    return t;
}

CDlgCreateMinGrid::CDlgCreateMinGrid(UINT dialog, bool rcl, CWnd* pParent) : CDialog(dialog, pParent), m_rcl(rcl) {}

BOOL CDlgCreateMinGrid::OnInitDialog()
{
    // Relabelling comes after the base's initialisation. Only the captions change, so the check
    // states held in m_x, m_y and m_z are untouched.
    CDialog::OnInitDialog();
    // In R/C/L naming the checks keep their ids and values and only their captions change, so
    // DoDataExchange reads R, C and L just as it reads X, Y and Z.
    if (m_rcl) {
        SetDlgItemText(kMinGridCheckX, "R");
        SetDlgItemText(kMinGridCheckY, "C");
        SetDlgItemText(kMinGridCheckZ, "L");
    }
    return TRUE;
}

void CDlgCreateMinGrid::DoDataExchange(CDataExchange* pDX)
{
    // Each check's state goes to or from its int. All three start at 1, so every axis is offered
    // checked.
    DDX_Check(pDX, kMinGridCheckX, m_x);
    DDX_Check(pDX, kMinGridCheckY, m_y);
    DDX_Check(pDX, kMinGridCheckZ, m_z);
}

} // namespace common
