// The Calculation Parameters dialog (143): radiation model, the iteration
// limits of cycles and solver, the CEN recalculation and the airspace
// temperature difference of the model. The radiation fields are enabled when
// the model has radiating colours, the CEN fields when it has colours with a
// surface rule, the temperature difference between cycles when cycles are run.
#pragma once
#include "common/ui/CalcParamDialog.h"

namespace parven {

struct Engine;

class CCalcParamDlg : public common::CCalcParamDialog {
  public:
    // Set As Default changes the engine's parameter defaults.
    CCalcParamDlg(Engine& engine, CWnd* parent);
    // From and to the model's settings or the parameter defaults, which
    // name the fields alike.
    template <class Settings> void Load(const Settings& s);
    template <class Settings> void Store(Settings& s) const;

  protected:
    void StoreAsDefaults() override;

  private:
    Engine& m_engine;
};

// Calc Parameters: the dialog on the model's values; on OK a change is
// stored with an undo record (the caller marks the document modified); Set
// As Default also marks the parameter file to be written. True when the
// model changed.
bool EditCalcParameters(CWnd* parent, Engine& engine);

} // namespace parven
