// Parven's engine host in the program: engine messages become message boxes,
// the progress windows' bars and read-outs (the calculation, Calc Fill and
// view-factor windows) follow the run, the Esc check
// pumps pending events (the shared Esc latch), and the refresh requests of
// model edits go to the document and its views.
#pragma once
#include "common/ui/EscLatch.h"
#include "parven/model/store/Engine.h"
#include "parven/model/store/EngineHost.h"

namespace parven {

class AppEngineHost : public EngineHost, public common::EscLatch {
  public:
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override;
    bool EscPressed() override;
    void StepProgress() override;
    void ShowNodeCount(long long nodes) override;
    void ShowViewFactorCount(long long pairs) override;
    void ShowCycle(int cycle) override;
    void ShowSolverProgress(const common::SolverReadouts& readouts) override;
    void SetStatusText(std::string_view text) override;
    void ShowFillProgress(long long done, long long total) override;
    void ShowFillNodeCount(long long nodes) override;
    void ShowViewFactorProgress(int item, long long value) override;
    void ShowViewWithoutFill() override;
    void SetModified(bool modified) override;
    void UpdateAllViews() override;
    void RefillTables() override;
    void GoToUndoItem(int kind, int a1, int a2) override;
};

// The host and the engine of the running application object, for as long as
// the object lives: the document, the views and the window tests reach them
// here.
AppEngineHost& TheAppHost();
Engine& TheEngine();

} // namespace parven
