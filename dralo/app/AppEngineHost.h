// Dralo's engine host in the program: engine messages become message boxes,
// the calculation takes place in its modal window, whose bar steps and
// read-outs follow the run, the Esc check pumps pending events (the shared
// Esc latch), and the refresh requests of model edits go to the document and
// the bitmap window.
#pragma once
#include "common/ui/EscLatch.h"
#include "dralo/model/Engine.h"
#include "dralo/model/store/EngineHost.h"

namespace dralo {

class AppEngineHost : public EngineHost, public common::EscLatch {
  public:
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override;
    bool EscPressed() override;
    void StepProgress() override;
    void RunCalculationWindow(const std::function<void()>& work) override;
    void ShowTriangleCount(long long triangles) override;
    void ShowNodeCount(long long nodes) override;
    void ShowViewFactorCount(long long pairs) override;
    void ShowCycle(int cycle) override;
    void ShowSolverProgress(const SolverReadouts& readouts) override;
    void SetModified(bool modified) override;
    void UpdateAllViews() override;
    void RefreshAfterEdit(int colour, bool wholeBitmap) override;
    void RefreshTableViews() override;
    void RefillRuleTables() override;
    void GoToUndoItem(int kind, int row, int column) override;
};

// The host and the engine of the running application object, for as long as
// the object lives: the document, the views and the window tests reach them
// here.
AppEngineHost& TheAppHost();
Engine& TheEngine();

} // namespace dralo
