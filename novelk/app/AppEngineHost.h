// Novelk's engine host in the program, on the window programs' host
// (common/ui/WindowEngineHost.h: message boxes, the Esc latch, the bar and
// the read-outs of the calculation window, the refresh of the views): the
// runs take place in their modal progress windows, the view-factor window's
// read-outs follow its run, and the refresh requests of model edits go to
// the document, its views and the tables.
#pragma once
#include "common/ui/WindowEngineHost.h"
#include "novelk/model/Engine.h"
#include "novelk/model/store/EngineHost.h"

namespace novelk {

class AppEngineHost : public common::WindowEngineHost<EngineHost> {
  public:
    void RunProgressWindow(ProgressWindow window, const std::function<void()>& work) override;
    void ShowViewFactorProgress(int item, long long value) override;
    void SetModified(bool modified) override;
    void UnrecordedSettingChanged() override;
    void UpdateModelView() override;
    void RefillTables() override;
    void RefillColours() override;
    // Opens the table of the edit's kind and puts the focus on its cell.
    void GoToUndoItem(int kind, int a1, int a2) override;
    void ShowTemperatures() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

  protected:
    common::RunWindows OpenRunWindows() const override;
};

// The host and the engine of the running application object, for as long as
// the object lives: the document, the views and the window tests reach them
// here.
AppEngineHost& TheAppHost();
Engine& TheEngine();

} // namespace novelk
