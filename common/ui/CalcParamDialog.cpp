// The steady programs' Calculation Parameters dialog (see CalcParamDialog.h).
#include "common/ui/CalcParamDialog.h"

#include "common/core/CalcParamRules.h"
#include "common/ui/DialogTemplates.h"

#include <algorithm>
#include <initializer_list>

namespace common {

namespace {

// Id 0 marks a control the dialog does not have, so it never matches, even when the list also
// holds a 0 (an unused slot of cycleControls).
bool Among(UINT id, std::initializer_list<UINT> ids)
{
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

platform::DialogTemplate CalcParamDialogTemplateTop(UINT dialog, UINT linear, UINT nonLinear,
                                                    UINT radiationGroup)
{
    // The group box takes the top-left cell and spans one row and three columns; the Linear radio
    // carries WS_GROUP (first = true), so Linear and Non-linear form one radio group that
    // DDX_Radio reads from m_ids.linear.
    platform::DialogTemplate t{dialog, "Calculation Parameters"};
    t.controls.push_back(TplGroup(radiationGroup, "Radiation", 0, 0, 1, 3));
    t.controls.push_back(TplRadio(linear, "&Linear", 0, 0, true, radiationGroup));
    t.controls.push_back(TplRadio(nonLinear, "&Non-linear", 0, 1, false, radiationGroup));
    return t;
}

// m_ids is kept as a reference, so the ids object passed in must outlive the dialog.
CCalcParamDialog::CCalcParamDialog(const CalcParamDialogIds& ids, CalcParamModelFacts facts, CWnd* parent)
    : CDialog(ids.dialog, parent), m_ids(ids), m_facts(facts)
{
}

void CCalcParamDialog::DoDataExchange(CDataExchange* pDX)
{
    // Exchange order matters on save: MFC stops at the first value whose range check fails,
    // leaving focus on that control, so later values stay unread.
    DDX_Radio(pDX, m_ids.linear, m_radiation);
    DDX_RadiationValues(pDX, m_ids.values, m_values);
    DDX_IterationLimits(pDX, m_ids.values, m_values);
    DDX_Radio(pDX, m_ids.cenYes, m_cen);
    DDX_AirspaceDeltaT(pDX, m_ids.values, m_values);
}

BOOL CCalcParamDialog::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The nID != 0 test keeps a dialog without a Set As Default button (setAsDefault 0) from
    // reacting to a command with id 0.
    if (nID != 0 && nID == m_ids.setAsDefault && nCode == BN_CLICKED) {
        OnSetAsDefault();
        return TRUE;
    }
    // Only the gated controls are answered here; UpdateControl returns false for any other
    // control, which then goes on to CDialog.
    if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI && UpdateControl(nID, *pCmdUI))
        return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CCalcParamDialog::OnSetAsDefault()
{
    // UpdateData(TRUE) fails when a range check refuses a value; the dialog then stays open and
    // nothing is stored.
    if (!UpdateData(TRUE))
        return;
    StoreAsDefaults();
    // The flag is set before EndDialog so the caller, seeing IDOK from DoModal, can tell Set As
    // Default from OK.
    m_setAsDefault = true;
    EndDialog(IDOK);
}

// A control of a group takes its group's rule.
bool CCalcParamDialog::UpdateControl(UINT id, CCmdUI& ui)
{
    const CalcParamControls& v = m_ids.values;
    // The cycle controls follow the buttons' live check states rather than m_radiation and m_cen,
    // so they change as soon as a radio is clicked, before any data exchange.
    if (Among(id, {m_ids.cycleControls[0], m_ids.cycleControls[1]}))
        ui.Enable(CycleControlsEnabled(m_facts.radiating, IsDlgButtonChecked(m_ids.nonLinear) != 0,
                                       m_facts.longWave, IsDlgButtonChecked(m_ids.cenYes) != 0));
    else if (Among(id, {m_ids.linear, m_ids.nonLinear, v.hrBlack, v.minViewFactor, v.rays}))
        ui.Enable(m_facts.radiating);
    else if (Among(id, {m_ids.cenYes, m_ids.cenNo, v.airspaceDeltaT}))
        ui.Enable(m_facts.longWave);
    else
        return false;
    // true tells OnCmdMsg that the enabled state was set.
    return true;
}

} // namespace common
