// Novelk's engine host in the program: engine messages become message boxes,
// the runs take place in their modal progress windows, whose bar steps and
// read-outs follow the run, the Esc check pumps pending events (the shared
// Esc latch), and the refresh requests of model edits go to the document and
// its views.
#pragma once
#include "common/ui/EscLatch.h"
#include "novelk/model/Engine.h"
#include "novelk/model/store/EngineHost.h"

namespace novelk {

class AppEngineHost : public EngineHost, public common::EscLatch {
  public:
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override;
    bool EscPressed() override;
    void StepProgress() override;
    void RunProgressWindow(ProgressWindow window, const std::function<void()>& work) override;
    void ShowNodeCount(long long nodes) override;
    void ShowViewFactorCount(long long pairs) override;
    void ShowCycle(int cycle) override;
    void ShowSolverProgress(const SolverReadouts& readouts) override;
    void ShowViewFactorProgress(int item, long long value) override;
    void SetModified(bool modified) override;
    void UpdateAllViews() override;
    void UpdateModelView() override;
    void RefillTables() override;
    void RefillColours() override;
    // Opens the table of the edit's kind and puts the focus on its cell.
    void GoToUndoItem(int kind, int a1, int a2) override;
    void ShowTemperatures() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
};

// The host and the engine of the running application object, for as long as
// the object lives: the document, the views and the window tests reach them
// here.
AppEngineHost& TheAppHost();
Engine& TheEngine();

} // namespace novelk
