// Novelk's two modal progress windows: the calculation (dialog 149, caption
// "NOVELK - Calculation [name.nvk]") and the view factors (dialog 165). Each
// runs the engine's work of the window from its first paint on the shared
// progress window base, shows the engine's read-outs and closes itself when
// the work ends, normally, by an engine failure or by Esc.
#pragma once
#include "common/ui/CalcWindowBase.h"
#include "common/ui/ProgressWindowBase.h"
#include "common/ui/ViewFactorWindow.h"
#include "novelk/model/store/EngineHost.h"
#include "platform/ui/Gdi.h"

#include <functional>

namespace novelk {

struct ModelStore;

class CCalcProgressDlg : public common::CRegisteredCalcWindow<CCalcProgressDlg> {
  public:
    // The stopping criteria shown are those of the model calculated.
    CCalcProgressDlg(const ModelStore& model, std::function<void()> work);
    BOOL OnInitDialog() override;

  private:
    const ModelStore& m_model;
};

class CViewFactorProgressDlg : public common::CViewFactorWindow {
  public:
    explicit CViewFactorProgressDlg(std::function<void()> work);
};

// Runs the progress window modally over the engine's model; its first paint
// runs the work.
void RunProgressDialog(ProgressWindow window, const std::function<void()>& work);

} // namespace novelk
