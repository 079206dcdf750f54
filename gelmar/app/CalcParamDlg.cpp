// The Calculation Parameters dialog. Durations are typed as days, hours,
// minutes and seconds in masked fields; the radiation and CEN groups are enabled only when the
// model has colours they apply to; "Set As Default" also makes the iteration
// and radiation values the defaults of the parameter file.
#include "gelmar/app/CalcParamDlg.h"

#include "common/core/CalcParamRules.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

// The constructor fills every member from the engine's model at once, so the first data exchange
// shows the model's values; the model changes only when StoreInModel is called.
CCalcParamDlg::CCalcParamDlg(Engine& engine) : CDialog(IDD_CALC_PARAMETERS), m_engine(engine)
{
    LoadFromModel();
}

void CCalcParamDlg::LoadFromModel()
{
    const ModelStore& m = m_engine.model;
    m_timeStep = m.timeStep;
    m_startup = m.startupDuration;
    m_calc = m.calcDuration;
    m_day0 = m.day0;
    common::LoadNamed(m, m_values);
    // The radio groups hold button indices, not flags: any nonzero linearRadiation selects button
    // 0 (linear) and zero selects button 1; recalcCen maps to the yes/no group the same way.
    m_radiation = m.linearRadiation ? 0 : 1;
    m_cen = m.recalcCen ? 0 : 1;
}

bool CCalcParamDlg::DiffersFromModel() const
{
    // The named values are read from the model by the same LoadNamed call that LoadFromModel uses,
    // so the whole group can be compared with one !=.
    const ModelStore& m = m_engine.model;
    common::CalcParamValues model;
    common::LoadNamed(m, model);
    // Flags are compared as true or false, so a model flag of 2 still matches button 0 and is not
    // reported as a difference.
    return m_timeStep != m.timeStep || m_startup != m.startupDuration || m_calc != m.calcDuration ||
           m_day0 != m.day0 || m_values != model || (m_radiation == 0) != (m.linearRadiation != 0) ||
           (m_cen == 0) != (m.recalcCen != 0);
}

void CCalcParamDlg::StoreInModel() const
{
    ModelStore& m = m_engine.model;
    // The durations are narrowed by a cast to std::int32_t.
    m.timeStep = std::int32_t(m_timeStep);
    m.startupDuration = std::int32_t(m_startup);
    m.calcDuration = std::int32_t(m_calc);
    m.day0 = m_day0;
    common::StoreNamed(m_values, m);
    // The flags are written back as exactly 1 or 0, whatever nonzero value the model held before.
    m.linearRadiation = m_radiation == 0 ? 1 : 0;
    m.recalcCen = m_cen == 0 ? 1 : 0;
}

BOOL CCalcParamDlg::OnInitDialog()
{
    // The mask and fill are set before the base OnInitDialog, whose first data exchange writes the
    // digits into these fields.
    for (common::COXMaskedEdit* edit : {&m_editTimeStep, &m_editStartup, &m_editCalc}) {
        edit->SetMask(kDurationMask);
        edit->SetPromptSymbol(kDurationFill);
    }
    return CDialog::OnInitDialog();
}

namespace {

// A duration field: the masked edit shows the seconds as "dddd:hh:mm:ss"
// (days capped at 9999) and reads its ten digits back as days, hours,
// minutes and seconds.
void DDX_Duration(CDataExchange* pDX, UINT id, common::COXMaskedEdit& edit, long long& seconds)
{
    // The edit is bound to its control on every exchange, in both directions.
    DDX_Control(pDX, id, edit);
    if (pDX->m_bSaveAndValidate) {
        // Saving reads the ten digits back as seconds and returns, so the display step below runs
        // only when loading.
        seconds = ParseTimeDHMS(edit.GetInputData());
        return;
    }
    // The formatted text is reduced to its digits because the mask supplies the separators; a text
    // such as "0001:02:03:04" becomes "0001020304" and fills the ten positions.
    std::string digits;
    for (char c : FormatTimeDHMS(seconds))
        if (c >= '0' && c <= '9')
            digits += c;
    edit.SetInputData(digits);
}

} // namespace

void CCalcParamDlg::DoDataExchange(CDataExchange* pDX)
{
    // The time step is exchanged and checked before any other field, so a refusal stops the
    // exchange before the later fields are read.
    DDX_Duration(pDX, IDC_TIME_STEP, m_editTimeStep, m_timeStep);
    // A zero time step would never advance the calculation.
    if (pDX->m_bSaveAndValidate && m_timeStep <= 0) {
        AfxMessageBox(kTimeStepZero, MB_OK | MB_ICONEXCLAMATION);
        // PrepareEditCtrl names the field that Fail puts the focus back on; Fail ends the exchange
        // and the dialog stays open.
        pDX->PrepareEditCtrl(IDC_TIME_STEP);
        pDX->Fail();
    }
    DDX_Duration(pDX, IDC_STARTUP_DURATION, m_editStartup, m_startup);
    DDX_Duration(pDX, IDC_CALC_DURATION, m_editCalc, m_calc);
    DDX_Text(pDX, IDC_DAY0, m_day0);
    // A day number outside 1 to 365 is refused with the framework's own message.
    DDV_MinMaxInt(pDX, m_day0, 1, 365);
    // The dialog has no field for the largest change between cycles.
    static constexpr common::CalcParamControls ids{.cycles = IDC_CYCLES,
                                                   .iterations = IDC_ITERATIONS,
                                                   .maxDeltaT = IDC_MAX_DT,
                                                   .maxObjectDivergence = IDC_MAX_OBJ_DIV,
                                                   .maxNodeDivergence = IDC_MAX_NODE_DIV,
                                                   .hrBlack = IDC_HR_BLACK,
                                                   .minViewFactor = IDC_MIN_VIEW_FACTOR,
                                                   .rays = IDC_RAYS,
                                                   .airspaceDeltaT = IDC_AIRSPACE_DT};
    // The value groups and the radio groups are exchanged in turn, each radio group before the
    // values it governs.
    common::DDX_IterationLimits(pDX, ids, m_values);
    DDX_Radio(pDX, IDC_LINEAR, m_radiation);
    common::DDX_RadiationValues(pDX, ids, m_values);
    DDX_Radio(pDX, IDC_CEN_YES, m_cen);
    common::DDX_AirspaceDeltaT(pDX, ids, m_values);
}

BOOL CCalcParamDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once and shared by every instance; the update range covers each control ID
    // from IDC_LINEAR to IDC_RAYS, and the airspace ΔT field follows the same rule as the CEN
    // buttons.
    static const CommandMap map = {
        OnControl(IDC_DAY_INFO, BN_CLICKED, &CCalcParamDlg::OnDayInfo),
        OnControl(IDC_SET_AS_DEFAULT, BN_CLICKED, &CCalcParamDlg::OnSetAsDefault),
        OnUpdateRange(IDC_LINEAR, IDC_RAYS, &CCalcParamDlg::OnUpdateRadiation),
        OnUpdate(IDC_CEN_YES, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_CEN_NO, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_AIRSPACE_DT, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_CYCLES, &CCalcParamDlg::OnUpdateCycles),
    };
    // IDs the map does not handle fall through to CDialog.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CCalcParamDlg::OnDayInfo()
{
    AfxMessageBox(IDS_DAY_NUMBERS, MB_OK | MB_ICONINFORMATION);
}

void CCalcParamDlg::OnSetAsDefault()
{
    // A refused field leaves the dialog open and the parameters untouched.
    if (!UpdateData(TRUE))
        return;
    ProgramParameters& p = m_engine.parameters;
    // Same mapping from button index to flag as StoreInModel.
    p.linr = m_radiation == 0 ? 1 : 0;
    p.ccen = m_cen == 0 ? 1 : 0;
    // Only the keyed values and the two flags reach the parameters; the durations and day 0 are
    // not copied.
    common::StoreKeyed(m_values, p);
    m_engine.parametersChanged = true;
    EndDialog(IDOK);
}

void CCalcParamDlg::OnUpdateRadiation(CCmdUI* ui)
{
    ui->Enable(HasRadiatingColours(m_engine.model));
}

void CCalcParamDlg::OnUpdateCen(CCmdUI* ui)
{
    ui->Enable(HasRuleColours(m_engine.model));
}

void CCalcParamDlg::OnUpdateCycles(CCmdUI* ui)
{
    // The live buttons are read rather than m_radiation and m_cen, which change only at an
    // exchange, so the cycles field follows a click at once.
    const bool nonLinear = IsDlgButtonChecked(IDC_NON_LINEAR) != 0;
    const bool cen = IsDlgButtonChecked(IDC_CEN_YES) != 0;
    ui->Enable(common::CycleControlsEnabled(HasRadiatingColours(m_engine.model), nonLinear,
                                            HasRuleColours(m_engine.model), cen));
}

} // namespace gelmar
