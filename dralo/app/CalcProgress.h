// Dralo's calculation window (dialog 12002, caption "DRALO - Calculation
// [name.drl]"): runs the engine's calculation from its first paint on the
// shared progress window base (bar 0..2400), shows the stopping criteria,
// the cycle, the mesh counts and the solver's read-outs, and closes itself
// when the work ends, normally, by an engine failure or by Esc.
#pragma once
#include "common/ui/CalcWindowBase.h"
#include "dralo/model/store/EngineHost.h"
#include "platform/ui/Gdi.h"

#include <functional>
#include <string>

namespace dralo {

struct BitmapModel;

class CCalcProgressDlg : public common::CRegisteredCalcWindow<CCalcProgressDlg> {
  public:
    // The stopping criteria shown are those of the model calculated.
    CCalcProgressDlg(const BitmapModel& model, std::function<void()> work);
    BOOL OnInitDialog() override;

    void ShowTriangleCount(long long triangles);

  protected:
    // The solver's read-outs, "%.3g".
    std::string FormatReadOut(double value) const override;

  private:
    const BitmapModel& m_model;
};

} // namespace dralo
