// Dralo's calculation window (dialog 12002, caption "DRALO - Calculation
// [name.drl]"): runs the engine's calculation from its first paint on the
// shared progress window base (bar 0..2400), shows the stopping criteria,
// the cycle, the mesh counts and the solver's read-outs, and closes itself
// when the work ends, normally, by an engine failure or by Esc.
#pragma once
#include "common/ui/ProgressWindowBase.h"
#include "dralo/model/store/EngineHost.h"
#include "platform/ui/Gdi.h"

#include <functional>

namespace dralo {

struct BitmapModel;

class CCalcProgressDlg : public common::CProgressWindowBase {
  public:
    // The stopping criteria shown are those of the model calculated.
    CCalcProgressDlg(const BitmapModel& model, std::function<void()> work);
    ~CCalcProgressDlg() override;
    BOOL OnInitDialog() override;

    void ShowTriangleCount(long long triangles);
    void ShowNodeCount(long long nodes);
    void ShowViewFactorCount(long long pairs);
    // The cycle number; the iteration read-outs are emptied.
    void ShowCycle(int cycle);
    void ShowIteration(const SolverReadouts& readouts);

  protected:
    void RunInWindow() override;

  private:
    const BitmapModel& m_model;
    std::function<void()> m_work;
    CFont m_font;
};

} // namespace dralo
