// The Calculation Parameters dialog (see CalcParamDlg.h).
#include "parven/app/CalcParamDlg.h"

#include "common/core/CalcParamRules.h"
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/Engine.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent) : CDialog(IDD_CALC_PARAMETERS, parent), m_engine(engine)
{
}

template <class Settings> void CCalcParamDlg::Load(const Settings& s)
{
    m_radiation = s.linr ? 0 : 1;
    m_hrBlack = s.hrbl;
    m_cycles = s.cycl;
    m_iterations = s.iter;
    m_maxDeltaT = s.mxdt;
    m_maxObjectDivergence = s.mxod;
    m_maxNodeDivergence = s.mxnd;
    m_cen = s.ccen ? 0 : 1;
    m_airspaceDeltaT = s.dtas;
    m_maxCycleChange = s.mxdc;
}

template <class Settings> void CCalcParamDlg::Store(Settings& s) const
{
    s.linr = m_radiation == 0 ? 1 : 0;
    s.hrbl = m_hrBlack;
    s.cycl = m_cycles;
    s.iter = m_iterations;
    s.mxdt = m_maxDeltaT;
    s.mxod = m_maxObjectDivergence;
    s.mxnd = m_maxNodeDivergence;
    s.ccen = m_cen == 0 ? 1 : 0;
    s.dtas = m_airspaceDeltaT;
    s.mxdc = m_maxCycleChange;
}

void CCalcParamDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_LINEAR, m_radiation);
    DDX_Text(pDX, IDC_HR_BLACK, m_hrBlack);
    DDV_MinMaxFloat(pDX, m_hrBlack, 1e-9f, 1000.0f);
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
        OnUpdateRange(IDC_LINEAR, IDC_HR_BLACK, &CCalcParamDlg::OnUpdateRadiation),
        OnUpdateRange(IDC_CEN_YES, IDC_AIRSPACE_DT, &CCalcParamDlg::OnUpdateCen),
        OnUpdate(IDC_MAX_CYCLE_DT, &CCalcParamDlg::OnUpdateCycleControls),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// The values are checked first; a value out of range keeps the dialog open.
void CCalcParamDlg::OnSetAsDefault()
{
    if (!UpdateData(TRUE))
        return;
    Store(m_engine.parameters);
    m_engine.parametersChanged = true;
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

void CCalcParamDlg::OnUpdateCycleControls(CCmdUI* ui)
{
    ui->Enable(common::CycleControlsEnabled(HasRadiatingColours(m_engine.model),
                                            IsDlgButtonChecked(IDC_NON_LINEAR) != 0, HasLongWaveColours(m_engine.model),
                                            IsDlgButtonChecked(IDC_CEN_YES) != 0));
}

bool EditCalcParameters(CWnd* parent, Engine& engine)
{
    CCalcParamDlg dlg(engine, parent);
    dlg.Load(engine.model.settings);
    if (dlg.DoModal() != IDOK)
        return false;
    ModelSettings changed = engine.model.settings;
    dlg.Store(changed);
    if (changed == engine.model.settings)
        return false;
    engine.model.settings = changed;
    SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, engine.host);
    return true;
}

} // namespace parven
