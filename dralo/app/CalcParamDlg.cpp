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

// The engine reference serves OnUpdateField's enable rules and Set As Default's write into the
// program parameters.
CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent)
    : CDialog(IDD_CALC_PARAMETERS, parent), m_engine(engine)
{
}

// Load and Store move the same five fields and the keyed values in opposite directions.
// EditCalcParameters relies on this pairing: a Store straight after a Load leaves the record
// equal, so only the user's changes count as a change.
void CCalcParamDlg::Load(const CalcParameters& c)
{
    m_margin = c.strm;
    m_linear = c.linr;
    m_recalc = c.ccen;
    m_solution = c.usol;
    m_symmetry = c.bsym;
    common::LoadKeyed(c, m_values);
}

void CCalcParamDlg::Store(CalcParameters& c) const
{
    c.strm = m_margin;
    c.linr = m_linear;
    c.ccen = m_recalc;
    c.usol = m_solution;
    c.bsym = m_symmetry;
    common::StoreKeyed(m_values, c);
}

void CCalcParamDlg::DoDataExchange(CDataExchange* pDX)
{
    // One id table, built once, is shared by the three common exchange helpers.
    static constexpr common::CalcParamControls ids{.cycles = IDC_CP_CYCLES,
                                                   .iterations = IDC_CP_ITERATIONS,
                                                   .maxDeltaT = IDC_CP_MAX_DT,
                                                   .maxObjectDivergence = IDC_CP_OBJECT_DIV,
                                                   .maxNodeDivergence = IDC_CP_NODE_DIV,
                                                   .hrBlack = IDC_CP_HR_BLACK,
                                                   .minViewFactor = IDC_CP_VIEW_FACTOR,
                                                   .rays = IDC_CP_RAYS,
                                                   .airspaceDeltaT = IDC_CP_AIRSPACE};
    DDX_Text(pDX, IDC_CP_MARGIN, m_margin);
    // When saving, a margin outside 0..10 makes UpdateData fail, which keeps the dialog open.
    DDV_MinMaxFloat(pDX, m_margin, 0.0f, 10.0f);
    common::DDX_IterationLimits(pDX, ids, m_values);
    DDX_Check(pDX, IDC_CP_LINEAR, m_linear);
    common::DDX_RadiationValues(pDX, ids, m_values);
    DDX_Check(pDX, IDC_CP_RECALC, m_recalc);
    DDX_Check(pDX, IDC_CP_SOLUTION, m_solution);
    common::DDX_AirspaceDeltaT(pDX, ids, m_values);
    DDX_Check(pDX, IDC_CP_SYMMETRY, m_symmetry);
}

BOOL CCalcParamDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built on the first call. Every listed control takes its enable state from
    // OnUpdateField; anything the map does not handle falls through to CDialog.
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
    // The rules read the live state of the Linear and Recalc check boxes rather than the members.
    // Ticking either box therefore re-enables the other controls at once, before OK.
    const CalcParamEnabling e =
        EnableCalcParams(HasRadiatingColours(m), HasRuleColourPresent(m),
                         IsDlgButtonChecked(IDC_CP_LINEAR) != 0, IsDlgButtonChecked(IDC_CP_RECALC) != 0);
    bool on = false;
    switch (ui->m_nID) {
    case IDC_CP_CYCLES:
        on = e.cycles;
        break;
    case IDC_CP_LINEAR:
        on = e.linear;
        break;
    case IDC_CP_HR_BLACK:
        on = e.hrBlack;
        break;
    case IDC_CP_VIEW_FACTOR:
        on = e.viewFactor;
        break;
    case IDC_CP_RAYS:
        on = e.rays;
        break;
    case IDC_CP_RECALC:
        on = e.recalc;
        break;
    case IDC_CP_SOLUTION:
        on = e.solution;
        break;
    case IDC_CP_AIRSPACE:
        on = e.airspace;
        break;
    // Among the mapped ids, IDC_CP_SYMMETRY is the only one with no case of its own, so it is the
    // one that lands here.
    default:
        on = e.symmetry;
        break;
    }
    ui->Enable(on);
}

// The values are checked first; a value out of range keeps the dialog open.
void CCalcParamDlg::OnSetAsDefault()
{
    // UpdateData(TRUE) copies the controls into the members. The values then go into the engine's
    // program parameters, not into the model.
    if (!UpdateData(TRUE))
        return;
    ProgramParameters& p = m_engine.parameters;
    p.strm = m_margin;
    p.linr = m_linear;
    p.ccen = m_recalc;
    p.usol = m_solution;
    p.bsym = m_symmetry;
    common::StoreKeyed(m_values, p);
    m_setAsDefault = true;
    // The dialog ends with IDOK, so EditCalcParameters also stores the same values into the model.
    EndDialog(IDOK);
}

bool EditCalcParameters(Engine& engine, CWnd* parent)
{
    CCalcParamDlg dlg(engine, parent);
    dlg.Load(engine.model.calc);
    if (dlg.DoModal() != IDOK)
        return false;
    // parametersChanged is only ever turned on here, never cleared, so an earlier Set As Default
    // stays marked.
    engine.parametersChanged = engine.parametersChanged || dlg.m_setAsDefault;
    CalcParameters changed = engine.model.calc;
    // The values are stored into a copy of the current parameters. An OK that changes nothing
    // returns false and saves no undo record.
    dlg.Store(changed);
    if (changed == engine.model.calc)
        return false;
    engine.model.calc = changed;
    // The undo record is taken after the model holds the new parameters.
    SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, false, engine.host);
    engine.host.SetModified(true);
    return true;
}

bool EditTitle(Engine& engine, CWnd* parent)
{
    common::CDlgTitle dlg(IDD_TITLE);
    (void)parent;
    dlg.m_title = engine.model.title;
    // OK with the title unchanged counts as no change, so no record is saved and the document is
    // not marked.
    if (dlg.DoModal() != IDOK || dlg.m_title == engine.model.title)
        return false;
    engine.model.title = dlg.m_title;
    SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, false, engine.host);
    engine.host.SetModified(true);
    return true;
}

} // namespace dralo
