// The Calculation Parameters dialog (see CalcParamDlg.h).
#include "parven/app/CalcParamDlg.h"

#include "common/core/CalcParamRules.h"
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/Engine.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent)
    : CDialog(IDD_CALC_PARAMETERS, parent), m_engine(engine)
{
}

template <class Settings> void CCalcParamDlg::Load(const Settings& s)
{
    m_radiation = s.linr ? 0 : 1;
    m_cen = s.ccen ? 0 : 1;
    common::LoadKeyed(s, m_values);
}

template <class Settings> void CCalcParamDlg::Store(Settings& s) const
{
    s.linr = m_radiation == 0 ? 1 : 0;
    s.ccen = m_cen == 0 ? 1 : 0;
    common::StoreKeyed(m_values, s);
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
    ui->Enable(common::CycleControlsEnabled(
        HasRadiatingColours(m_engine.model), IsDlgButtonChecked(IDC_NON_LINEAR) != 0,
        HasLongWaveColours(m_engine.model), IsDlgButtonChecked(IDC_CEN_YES) != 0));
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
