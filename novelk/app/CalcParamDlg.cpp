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
    m_hrBlack = c.hrBlack;
    m_minViewFactor = c.minViewFactor;
    m_rays = c.rays;
    m_cycles = c.cycles;
    m_iterations = c.iterations;
    m_maxDeltaT = c.maxDeltaT;
    m_maxCycleChange = c.maxCycleChange;
    m_maxObjectDivergence = c.maxObjectDivergence;
    m_maxNodeDivergence = c.maxNodeDivergence;
    m_cen = c.recalcCen ? 0 : 1;
    m_airspaceDeltaT = c.airspaceDeltaT;
}

void CCalcParamDlg::Store(CalculationParameters& c) const
{
    c.linearRadiation = m_radiation == 0 ? 1 : 0;
    c.hrBlack = m_hrBlack;
    c.minViewFactor = m_minViewFactor;
    c.rays = m_rays;
    c.cycles = m_cycles;
    c.iterations = m_iterations;
    c.maxDeltaT = m_maxDeltaT;
    c.maxCycleChange = m_maxCycleChange;
    c.maxObjectDivergence = m_maxObjectDivergence;
    c.maxNodeDivergence = m_maxNodeDivergence;
    c.recalcCen = m_cen == 0 ? 1 : 0;
    c.airspaceDeltaT = m_airspaceDeltaT;
}

void CCalcParamDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_LINEAR, m_radiation);
    DDX_Text(pDX, IDC_HR_BLACK, m_hrBlack);
    DDV_MinMaxFloat(pDX, m_hrBlack, 1e-9f, 1000.0f);
    DDX_Text(pDX, IDC_MIN_VIEW_FACTOR, m_minViewFactor);
    DDV_MinMaxFloat(pDX, m_minViewFactor, 1e-9f, 1.0f);
    DDX_Text(pDX, IDC_RAYS, m_rays);
    DDV_MinMaxInt(pDX, m_rays, 0, 1000000);
    DDX_Text(pDX, IDC_CYCLES, m_cycles);
    DDV_MinMaxInt(pDX, m_cycles, 1, 1000000);
    DDX_Text(pDX, IDC_ITERATIONS, m_iterations);
    DDV_MinMaxInt(pDX, m_iterations, 1, 1000000000);
    DDX_Text(pDX, IDC_MAX_DT, m_maxDeltaT);
    DDV_MinMaxFloat(pDX, m_maxDeltaT, 1e-9f, 1.0f);
    DDX_Text(pDX, IDC_MAX_CYCLE_DT, m_maxCycleChange);
    DDV_MinMaxFloat(pDX, m_maxCycleChange, 1e-9f, 1.0f);
    DDX_Text(pDX, IDC_MAX_OBJ_DIV, m_maxObjectDivergence);
    DDV_MinMaxFloat(pDX, m_maxObjectDivergence, 1e-9f, 300.0f);
    DDX_Text(pDX, IDC_MAX_NODE_DIV, m_maxNodeDivergence);
    DDV_MinMaxFloat(pDX, m_maxNodeDivergence, 1e-9f, 300.0f);
    DDX_Radio(pDX, IDC_CEN_YES, m_cen);
    DDX_Text(pDX, IDC_AIRSPACE_DT, m_airspaceDeltaT);
    DDV_MinMaxFloat(pDX, m_airspaceDeltaT, 0.0f, 1000.0f);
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
    p.hrbl = m_hrBlack;
    p.vwfc = m_minViewFactor;
    p.rays = m_rays;
    p.cycl = m_cycles;
    p.iter = m_iterations;
    p.mxdt = m_maxDeltaT;
    p.mxdc = m_maxCycleChange;
    p.mxod = m_maxObjectDivergence;
    p.mxnd = m_maxNodeDivergence;
    p.ccen = m_cen == 0 ? 1 : 0;
    p.dtas = m_airspaceDeltaT;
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
    ui->Enable(common::CycleControlsEnabled(HasRadiatingColours(m_engine.model), IsDlgButtonChecked(IDC_NON_LINEAR) != 0,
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
