// The Grid Unit dialog (see DlgGridUnit.h).
#include "common/blockui/DlgGridUnit.h"

#include "common/ui/DialogTemplates.h"

#include <utility>

namespace common {

// The edit and its "m" label sit on row 0. OK and Cancel go on row 1 from column 1, and Set As
// Default takes row 1, column 0.
platform::DialogTemplate GridUnitDialogTemplate(const GridUnitLayout& l)
{
    platform::DialogTemplate t{l.dialog, "Grid Unit"};
    t.controls = {TplText("Grid unit", 0, 0), TplEdit(l.unit, 0, 1), TplText("m", 0, 2)};
    AddOkCancel(t, 1, 1);
    // The button is appended after AddOkCancel, so it follows OK and Cancel in the control list.
    t.controls.push_back(TplButton(l.setAsDefault, "Set As Default", 1, 0));
    return t;
}

CDlgGridUnit::CDlgGridUnit(GridUnitLayout layout, std::function<void(float)> storeDefault, CWnd* pParent)
    : CDialog(layout.dialog, pParent), m_layout(layout), m_storeDefault(std::move(storeDefault))
{
}

void CDlgGridUnit::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_layout.unit, m_unit);
    // A value outside 1e-9 to 1e9 metres fails the exchange and keeps the dialog open.
    DDV_MinMaxFloat(pDX, m_unit, 1e-9f, 1e9f);
}

BOOL CDlgGridUnit::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (nID == m_layout.setAsDefault && nCode == BN_CLICKED) {
        OnSetAsDefault();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CDlgGridUnit::OnSetAsDefault()
{
    // A failing value keeps the dialog open. Once the value passes, the dialog always ends as OK,
    // with or without a callback.
    if (!UpdateData(TRUE))
        return;
    if (m_storeDefault)
        m_storeDefault(m_unit);
    EndDialog(IDOK);
}

} // namespace common
