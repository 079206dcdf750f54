// The Calculation Parameters dialog (see CalcParamDlg.h).
#include "novelk/app/CalcParamDlg.h"

#include "novelk/model/Engine.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/ColourQueries.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

constexpr common::CalcParamDialogIds kIds =
    common::CalcParamDialogIdsOf<CalcParamDialogControl>(IDD_CALC_PARAMETERS, {IDC_CYCLES, IDC_MAX_CYCLE_DT});

} // namespace

// The two flags handed to the base are computed once, from the model as it stands when the dialog
// is built, and do not follow later changes to the model.
CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent)
    : CCalcParamDialog(kIds, {HasRadiatingColours(engine.model), HasLongWaveColours(engine.model)}, parent),
      m_engine(engine)
{
}

void CCalcParamDlg::Load(const CalculationParameters& c)
{
    // Radio index 0 stands for a set flag: linearRadiation 1 loads as 0 and 0 loads as 1; Store
    // and StoreAsDefaults undo this mapping the same way.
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
    // Set As Default writes the engine's program parameters, not the model; the model's calc is
    // written only by EditCalcParameters after Store.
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
    // The flag is only ever raised here, so a true passed in by the caller stays true.
    settingsChanged = settingsChanged || dlg.m_setAsDefault;
    CalculationParameters changed = engine.model.calc;
    dlg.Store(changed);
    // The whole record is compared, so OK with nothing edited gives no undo record and false, even
    // when Set As Default stored new defaults.
    if (changed == engine.model.calc)
        return false;
    engine.model.calc = changed;
    // The undo record is saved only after the model already holds the new values.
    SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, engine.host);
    return true;
}

} // namespace novelk
