// The Calculation Parameters dialog (see CalcParamDlg.h).
#include "novelk/app/CalcParamDlg.h"

#include "common/core/CalcParamRules.h"
#include "novelk/model/Engine.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/ColourQueries.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent)
    : CDialog(IDD_CALC_PARAMETERS, parent), m_engine(engine)
{
}

void CCalcParamDlg::Load(const CalculationParameters& c)
{
    m_radiation = c.linearRadiation ? 0 : 1;
    m_cen = c.recalcCen ? 0 : 1;
    common::LoadNamed(c, m_values);
}

void CCalcParamDlg::Store(CalculationParameters& c) const
{
    c.linearRadiation = m_radiation == 0 ? 1 : 0;
    c.recalcCen = m_cen == 0 ? 1 : 0;
    common::StoreNamed(m_values, c);
}

void CCalcParamDlg::DoDataExchange(CDataExchange* pDX)
{
    static constexpr common::CalcParamControls ids{.cycles = IDC_CYCLES,
                                                   .iterations = IDC_ITERATIONS,
                                                   .maxDeltaT = IDC_MAX_DT,
                                                   .maxCycleChange = IDC_MAX_CYCLE_DT,
                                                   .maxObjectDivergence = IDC_MAX_OBJ_DIV,
                                                   .maxNodeDivergence = IDC_MAX_NODE_DIV,
                                                   .hrBlack = IDC_HR_BLACK,
                                                   .minViewFactor = IDC_MIN_VIEW_FACTOR,
                                                   .rays = IDC_RAYS,
                                                   .airspaceDeltaT = IDC_AIRSPACE_DT};
    DDX_Radio(pDX, IDC_LINEAR, m_radiation);
    common::DDX_RadiationValues(pDX, ids, m_values);
    common::DDX_IterationLimits(pDX, ids, m_values);
    DDX_Radio(pDX, IDC_CEN_YES, m_cen);
    common::DDX_AirspaceDeltaT(pDX, ids, m_values);
}

BOOL CCalcParamDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnControl(IDC_PARAM_SET_AS_DEFAULT, BN_CLICKED, &CCalcParamDlg::OnSetAsDefault),
        OnUpdateRange(IDC_LINEAR, IDC_RAYS, &CCalcParamDlg::OnUpdateRadiation),
        OnUpdate(IDC_CEN_YES, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_CEN_NO, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_AIRSPACE_DT, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_CYCLES, &CCalcParamDlg::OnUpdateCycles),
        OnUpdate(IDC_MAX_CYCLE_DT, &CCalcParamDlg::OnUpdateCycles),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// The values are checked first; a value out of range keeps the dialog open.
void CCalcParamDlg::OnSetAsDefault()
{
    if (!UpdateData(TRUE))
        return;
    ProgramParameters& p = m_engine.parameters;
    p.linr = m_radiation == 0 ? 1 : 0;
    p.ccen = m_cen == 0 ? 1 : 0;
    common::StoreKeyed(m_values, p);
    m_setAsDefault = true;
    EndDialog(IDOK);
}

void CCalcParamDlg::OnUpdateRadiation(CCmdUI* ui)
{
    ui->Enable(HasRadiatingColours(m_engine.model));
}

void CCalcParamDlg::OnUpdateCen(CCmdUI* ui)
{
    ui->Enable(HasLongWaveColours(m_engine.model));
}

void CCalcParamDlg::OnUpdateCycles(CCmdUI* ui)
{
    ui->Enable(common::CycleControlsEnabled(
        HasRadiatingColours(m_engine.model), IsDlgButtonChecked(IDC_NON_LINEAR) != 0,
        HasLongWaveColours(m_engine.model), IsDlgButtonChecked(IDC_CEN_YES) != 0));
}

bool EditCalcParameters(CWnd* parent, Engine& engine, bool& settingsChanged)
{
    CCalcParamDlg dlg(engine, parent);
    dlg.Load(engine.model.calc);
    if (dlg.DoModal() != IDOK)
        return false;
    settingsChanged = settingsChanged || dlg.m_setAsDefault;
    CalculationParameters changed = engine.model.calc;
    dlg.Store(changed);
    if (changed == engine.model.calc)
        return false;
    engine.model.calc = changed;
    SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, engine.host);
    return true;
}

} // namespace novelk
