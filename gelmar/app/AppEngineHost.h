// The engine host of the program: engine messages become message boxes, the
// engine's runs take place in their modal progress windows, whose bar steps
// and read-outs follow the run, the Esc check pumps pending events (at most
// every 50 ms) and answers whether Esc was pressed since the run began, and
// the refresh requests of model edits go to the document and its views.
#pragma once
#include "common/ui/EscLatch.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/EngineHost.h"

class CProgressCtrl;

namespace gelmar {

// The Esc latch (BeginRun, running, escLatched) is the shared one.
class AppEngineHost : public EngineHost, public common::EscLatch {
  public:
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override;
    bool EscPressed() override;
    bool CalculateBeyondFreeSpace(std::string_view text) override;
    // Asked, No the default; in a batch the file is kept unasked and the
    // batch's closing message names it.
    bool ReplaceOtherReportFile(const std::string& path) override;
    // Why the batch's current file was not calculated (the question the
    // batch answered No), empty when it was not asked.
    std::string batchRefusal;
    void StepProgress() override;
    WorkOutcome RunProgressWindow(ProgressWindow window, ModelStore& model, RunState& run,
                                  const ProgressWork& work) override;
    void SetProgressText(int item, std::string_view text) override;
    void ShowNodeCount(long long nodes) override;
    void ShowViewFactorCount(long long pairs) override;
    void ShowTimeStep(long long time, long long startup, long long end) override;
    void ShowCycle(int cycle) override;
    void ShowSolverProgress(const SolverReadouts& readouts) override;
    void ShowStepTemperatures() override;
    void UpdateModelView() override;
    void UpdateFunctionGraph() override;
    void RefillTables() override;
    void SetModified(bool modified) override;
    void UnrecordedSettingChanged() override;
    void UpdateAllViews() override;
    void GoToUndoItem(int kind, int a1, int a2) override;
    bool ChooseFileToOpen(std::string_view filter, std::string_view extension, std::string& path) override;
};

// The host of the running application object, for as long as the object
// lives: the document, the views and the window tests reach it here (and the
// engine through the window registry, TheEngine()).
AppEngineHost& TheAppHost();

} // namespace gelmar
