// The Calculation Parameters dialog (see CalcParamDlg.h).
#include "novelk/app/CalcParamDlg.h"

#include "novelk/model/Engine.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/ColourQueries.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

constexpr common::CalcParamDialogIds kIds{.dialog = IDD_CALC_PARAMETERS,
                                          .setAsDefault = IDC_PARAM_SET_AS_DEFAULT,
                                          .linear = IDC_LINEAR,
                                          .nonLinear = IDC_NON_LINEAR,
                                          .cenYes = IDC_CEN_YES,
                                          .cenNo = IDC_CEN_NO,
                                          .cycleControls = {IDC_CYCLES, IDC_MAX_CYCLE_DT},
                                          .values = {.cycles = IDC_CYCLES,
                                                     .iterations = IDC_ITERATIONS,
                                                     .maxDeltaT = IDC_MAX_DT,
                                                     .maxCycleChange = IDC_MAX_CYCLE_DT,
                                                     .maxObjectDivergence = IDC_MAX_OBJ_DIV,
                                                     .maxNodeDivergence = IDC_MAX_NODE_DIV,
                                                     .hrBlack = IDC_HR_BLACK,
                                                     .minViewFactor = IDC_MIN_VIEW_FACTOR,
                                                     .rays = IDC_RAYS,
                                                     .airspaceDeltaT = IDC_AIRSPACE_DT}};

} // namespace

CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent)
    : CCalcParamDialog(kIds, {HasRadiatingColours(engine.model), HasLongWaveColours(engine.model)}, parent),
      m_engine(engine)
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

void CCalcParamDlg::StoreAsDefaults()
{
    ProgramParameters& p = m_engine.parameters;
    p.linr = m_radiation == 0 ? 1 : 0;
    p.ccen = m_cen == 0 ? 1 : 0;
    common::StoreKeyed(m_values, p);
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
