// The Calculation Parameters dialog: contour margin, cycles and solver
// limits, radiation, the rule-based properties' recalculation, the airspace
// temperature difference and the symmetry of the bitmap's border, with the
// enable rules of the colours the model has and Set As Default into the
// program defaults (written to "Dralo.prm" at exit).
#pragma once
#include "common/ui/CalcParamFields.h"
#include "platform/ui/Dialog.h"

namespace dralo {

struct Engine;
struct CalcParameters;

class CCalcParamDlg : public CDialog {
  public:
    explicit CCalcParamDlg(Engine& engine, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    int m_linear = 1, m_recalc = 1, m_solution = 1, m_symmetry = 0;
    float m_margin = 0;
    common::CalcParamValues m_values;
    bool m_setAsDefault = false;

    void Load(const CalcParameters& c);
    void Store(CalcParameters& c) const;

  private:
    void OnSetAsDefault();
    void OnUpdateField(CCmdUI* ui);
    Engine& m_engine;
};

// Calc Parameters on the model: a change on OK is stored with its undo
// record and marks the document; Set As Default also marks the program
// defaults changed. True when the model changed.
bool EditCalcParameters(Engine& engine, CWnd* parent);
// Title on the model, alike.
bool EditTitle(Engine& engine, CWnd* parent);

} // namespace dralo
