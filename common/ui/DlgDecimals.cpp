// The Decimals dialog: three integer fields of 0..9 and Set As Default.
#include "common/ui/DlgDecimals.h"

namespace common {

// The fields take rows 0 to 2 of column 1 beside their labels. Without view factors the third row
// is left out, while OK, Cancel and Set As Default keep column 2 either way.
platform::DialogTemplate DecimalsDialogTemplate(UINT id, bool viewFactors, DecimalsFields fields)
{
    using platform::Ctl;
    platform::DialogTemplate t{id, "Decimals"};
    t.controls = {
        {Ctl::Static, 0xFFFF, "Decimals in &temperatures", 0, 0},
        {Ctl::Edit, fields.temperature, "", 0, 1},
        {Ctl::Static, 0xFFFF, "Decimals in &flows", 1, 0},
        {Ctl::Edit, fields.flow, "", 1, 1},
    };
    if (viewFactors) {
        t.controls.push_back({Ctl::Static, 0xFFFF, "Decimals in &view factors", 2, 0});
        t.controls.push_back({Ctl::Edit, fields.viewFactor, "", 2, 1});
    }
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", 0, 2});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", 1, 2});
    t.controls.push_back({Ctl::PushButton, fields.setAsDefault, "Set As Default", 2, 2});
    return t;
}

void CDlgDecimals::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_fields.temperature, m_temperature);
    DDV_MinMaxInt(pDX, m_temperature, 0, 9);
    DDX_Text(pDX, m_fields.flow, m_flow);
    DDV_MinMaxInt(pDX, m_flow, 0, 9);
    // Without view factors the template has no third field, so it is neither read nor checked.
    // Each value is checked against 0 to 9 right after its exchange.
    if (!m_viewFactors)
        return;
    DDX_Text(pDX, m_fields.viewFactor, m_viewFactor);
    DDV_MinMaxInt(pDX, m_viewFactor, 0, 9);
}

} // namespace common
