// The Calculation Parameters dialog (see CalcParamDlg.h).
#include "parven/app/CalcParamDlg.h"

#include "parven/model/editing/UndoRedo.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/Engine.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

namespace {

// The dialog's ids come from CalcParamDialogControl, with IDC_MAX_CYCLE_DT added as an extra
// control.
constexpr common::CalcParamDialogIds kIds =
    common::CalcParamDialogIdsOf<CalcParamDialogControl>(IDD_CALC_PARAMETERS, {IDC_MAX_CYCLE_DT});

} // namespace

// Until the dialog is loaded neither radio button is chosen.
CCalcParamDlg::CCalcParamDlg(Engine& engine, CWnd* parent)
    : CCalcParamDialog(kIds, {HasRadiatingColours(engine.model), HasLongWaveColours(engine.model)}, parent),
      m_engine(engine)
{
    m_radiation = -1;
    m_cen = -1;
}

template <class Settings> void CCalcParamDlg::Load(const Settings& s)
{
    // Radio index 0 stands for a set flag and 1 for a clear one; for example, linr = 1 loads as 0.
    m_radiation = s.linr ? 0 : 1;
    m_cen = s.ccen ? 0 : 1;
    common::LoadKeyed(s, m_values);
}

template <class Settings> void CCalcParamDlg::Store(Settings& s) const
{
    // Any index other than 0, including the -1 of a dialog never loaded, stores the flag as 0.
    s.linr = m_radiation == 0 ? 1 : 0;
    s.ccen = m_cen == 0 ? 1 : 0;
    common::StoreKeyed(m_values, s);
}

void CCalcParamDlg::StoreAsDefaults()
{
    // Set As Default writes the engine's parameter defaults, not the model, and flags them as
    // changed.
    Store(m_engine.parameters);
    m_engine.parametersChanged = true;
}

bool EditCalcParameters(CWnd* parent, Engine& engine)
{
    CCalcParamDlg dlg(engine, parent);
    dlg.Load(engine.model.settings);
    if (dlg.DoModal() != IDOK)
        return false;
    // The dialog stores into a copy, so an OK that leaves every value as it was returns false and
    // saves no undo record.
    ModelSettings changed = engine.model.settings;
    dlg.Store(changed);
    if (changed == engine.model.settings)
        return false;
    engine.model.settings = changed;
    // The undo record is saved after the new settings are in the model.
    SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, 0, 0, engine.host);
    return true;
}

} // namespace parven
