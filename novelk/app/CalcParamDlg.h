// The Calculation Parameters dialog (146): radiation model, view factors,
// the iteration limits of cycles and solver, the CEN recalculation and the
// airspace temperature difference of the model. The radiation fields are
// enabled when the model has radiating colours, the CEN fields when it has
// colours with a surface rule, the cycle fields when cycles are run.
#pragma once
#include "common/kernels/NvkCalcParameters.h"
#include "common/ui/CalcParamDialog.h"

namespace novelk {

struct Engine;
using CalculationParameters = kernels::NvkCalcParameters;

class CCalcParamDlg : public common::CCalcParamDialog {
  public:
    // Set As Default changes the engine's parameter defaults.
    CCalcParamDlg(Engine& engine, CWnd* parent);
    void Load(const CalculationParameters& c);
    void Store(CalculationParameters& c) const;

  protected:
    void StoreAsDefaults() override;

  private:
    Engine& m_engine;
};

// Calc Parameters: the dialog on the model's values; on OK a change is
// stored with an undo record (the caller marks the document modified); Set
// As Default also sets settingsChanged. True when the model changed.
bool EditCalcParameters(CWnd* parent, Engine& engine, bool& settingsChanged);

} // namespace novelk
