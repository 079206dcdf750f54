// Parven's modal progress windows: the calculation (dialog 12002, caption
// "PARVEN - Calculation [name.pvn]"), Calc Fill (dialog 134) for Fill
// Blocks, Fill Grid and Fit Grid, and Calc View Factors (dialog 161). Each runs the engine's work of the window
// from its first paint on the shared progress window base, shows the
// engine's read-outs and closes itself when the work ends, normally, by an
// engine failure or by Esc.
#pragma once
#include "common/core/EngineHost.h"
#include "common/ui/CalcWindowBase.h"
#include "common/ui/ProgressWindowBase.h"
#include "common/ui/ViewFactorWindow.h"
#include "platform/ui/Gdi.h"

#include <functional>

namespace parven {

struct ShapeModel;
struct MeshState;

class CCalcProgressDlg : public common::CRegisteredCalcWindow<CCalcProgressDlg> {
  public:
    // The stopping criteria shown are those of the model calculated.
    CCalcProgressDlg(const ShapeModel& model, std::function<void()> work);
    BOOL OnInitDialog() override;

  private:
    const ShapeModel& m_model;
};

// The bar moves only while the mesh's surface has 200 triangles or more.
class CCalcFillDlg : public common::CProgressWindowBase {
  public:
    CCalcFillDlg(const MeshState& mesh, std::function<void()> work);
    ~CCalcFillDlg() override;
    // The counter keeps room for a triangulation's millions.
    BOOL OnInitDialog() override;

    // "done / total" (empty for total 0) and "%d nodes".
    void ShowProgress(long long done, long long total);
    void ShowNodeCount(long long nodes);

  protected:
    void RunInWindow() override;

  private:
    const MeshState& m_mesh;
    std::function<void()> m_work;
};

// The zone and total read-outs of the view factors.
class CViewFactorProgressDlg : public common::CViewFactorWindow {
  public:
    explicit CViewFactorProgressDlg(std::function<void()> work);
};

} // namespace parven
