// The Calculation Parameters and Title dialogs on the model (see
// CalcParamDlg.h).
#include "dralo/app/CalcParamDlg.h"

#include "common/ui/TextValueDialogs.h"
#include "dralo/app/core/DialogRules.h"
#include "dralo/model/Engine.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/store/ColourQueries.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent) : CDialog(IDD_CALC_PARAMETERS, parent), m_engine(engine)
{
}

void CCalcParamDlg::Load(const CalcParameters& c)
{
    m_margin = c.strm;
    m_cycles = c.cycl;
    m_iterations = c.iter;
    m_maxDeltaT = c.mxdt;
    m_objectDivergence = c.mxod;
    m_nodeDivergence = c.mxnd;
    m_linear = c.linr;
    m_hrBlack = c.hrbl;
    m_viewFactor = c.vwfc;
    m_rays = c.rays;
    m_recalc = c.ccen;
    m_solution = c.usol;
    m_airspace = c.dtas;
    m_symmetry = c.bsym;
}

void CCalcParamDlg::Store(CalcParameters& c) const
{
    c.strm = m_margin;
    c.cycl = m_cycles;
    c.iter = m_iterations;
    c.mxdt = m_maxDeltaT;
    c.mxod = m_objectDivergence;
    c.mxnd = m_nodeDivergence;
    c.linr = m_linear;
    c.hrbl = m_hrBlack;
    c.vwfc = m_viewFactor;
    c.rays = m_rays;
    c.ccen = m_recalc;
    c.usol = m_solution;
    c.dtas = m_airspace;
    c.bsym = m_symmetry;
}

void CCalcParamDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_CP_MARGIN, m_margin);
    DDV_MinMaxFloat(pDX, m_margin, 0.0f, 10.0f);
    DDX_Text(pDX, IDC_CP_CYCLES, m_cycles);
    DDV_MinMaxInt(pDX, m_cycles, 1, 1000000);
    DDX_Text(pDX, IDC_CP_ITERATIONS, m_iterations);
    DDV_MinMaxInt(pDX, m_iterations, 1, 1000000000);
    DDX_Text(pDX, IDC_CP_MAX_DT, m_maxDeltaT);
    DDV_MinMaxFloat(pDX, m_maxDeltaT, 1e-9f, 1.0f);
    DDX_Text(pDX, IDC_CP_OBJECT_DIV, m_objectDivergence);
    DDV_MinMaxFloat(pDX, m_objectDivergence, 1e-9f, 300.0f);
    DDX_Text(pDX, IDC_CP_NODE_DIV, m_nodeDivergence);
    DDV_MinMaxFloat(pDX, m_nodeDivergence, 1e-9f, 300.0f);
    DDX_Check(pDX, IDC_CP_LINEAR, m_linear);
    DDX_Text(pDX, IDC_CP_HR_BLACK, m_hrBlack);
    DDV_MinMaxFloat(pDX, m_hrBlack, 1e-9f, 1000.0f);
    DDX_Text(pDX, IDC_CP_VIEW_FACTOR, m_viewFactor);
    DDV_MinMaxFloat(pDX, m_viewFactor, 1e-9f, 1.0f);
    DDX_Text(pDX, IDC_CP_RAYS, m_rays);
    DDV_MinMaxInt(pDX, m_rays, 0, 1000000);
    DDX_Check(pDX, IDC_CP_RECALC, m_recalc);
    DDX_Check(pDX, IDC_CP_SOLUTION, m_solution);
    DDX_Text(pDX, IDC_CP_AIRSPACE, m_airspace);
    DDV_MinMaxFloat(pDX, m_airspace, 0.0f, 1000.0f);
    DDX_Check(pDX, IDC_CP_SYMMETRY, m_symmetry);
}

BOOL CCalcParamDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnControl(IDC_DRALO_SET_AS_DEFAULT, BN_CLICKED, &CCalcParamDlg::OnSetAsDefault),
        OnUpdate(IDC_CP_CYCLES, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_LINEAR, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_HR_BLACK, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_VIEW_FACTOR, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_RAYS, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_RECALC, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_SOLUTION, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_AIRSPACE, &CCalcParamDlg::OnUpdateField),
        OnUpdate(IDC_CP_SYMMETRY, &CCalcParamDlg::OnUpdateField),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CCalcParamDlg::OnUpdateField(CCmdUI* ui)
{
    const BitmapModel& m = m_engine.model;
    const CalcParamEnabling e = EnableCalcParams(HasRadiatingColours(m), HasRuleColourPresent(m),
                                                 IsDlgButtonChecked(IDC_CP_LINEAR) != 0,
                                                 IsDlgButtonChecked(IDC_CP_RECALC) != 0);
    bool on = false;
    switch (ui->m_nID) {
    case IDC_CP_CYCLES: on = e.cycles; break;
    case IDC_CP_LINEAR: on = e.linear; break;
    case IDC_CP_HR_BLACK: on = e.hrBlack; break;
    case IDC_CP_VIEW_FACTOR: on = e.viewFactor; break;
    case IDC_CP_RAYS: on = e.rays; break;
    case IDC_CP_RECALC: on = e.recalc; break;
    case IDC_CP_SOLUTION: on = e.solution; break;
    case IDC_CP_AIRSPACE: on = e.airspace; break;
    default: on = e.symmetry; break;
    }
    ui->Enable(on);
}

// The values are checked first; a value out of range keeps the dialog open.
void CCalcParamDlg::OnSetAsDefault()
{
    if (!UpdateData(TRUE))
        return;
    ProgramParameters& p = m_engine.parameters;
    CalcParameters c;
    Store(c);
    p.strm = c.strm;
    p.cycl = c.cycl;
    p.iter = c.iter;
    p.mxdt = c.mxdt;
    p.mxod = c.mxod;
    p.mxnd = c.mxnd;
    p.linr = c.linr;
    p.hrbl = c.hrbl;
    p.vwfc = c.vwfc;
    p.rays = c.rays;
    p.ccen = c.ccen;
    p.usol = c.usol;
    p.dtas = c.dtas;
    p.bsym = c.bsym;
    m_setAsDefault = true;
    EndDialog(IDOK);
}

bool EditCalcParameters(Engine& engine, CWnd* parent)
{
    CCalcParamDlg dlg(engine, parent);
    dlg.Load(engine.model.calc);
    if (dlg.DoModal() != IDOK)
        return false;
    engine.parametersChanged = engine.parametersChanged || dlg.m_setAsDefault;
    CalcParameters changed = engine.model.calc;
    dlg.Store(changed);
    if (changed == engine.model.calc)
        return false;
    engine.model.calc = changed;
    SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, false, engine.host);
    engine.host.SetModified(true);
    return true;
}

bool EditTitle(Engine& engine, CWnd* parent)
{
    common::CDlgTitle dlg(IDD_TITLE);
    (void)parent;
    dlg.m_title = engine.model.title;
    if (dlg.DoModal() != IDOK || dlg.m_title == engine.model.title)
        return false;
    engine.model.title = dlg.m_title;
    SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, false, engine.host);
    engine.host.SetModified(true);
    return true;
}

} // namespace dralo
