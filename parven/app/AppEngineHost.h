// Parven's engine host in the program, on the window programs' host
// (common/ui/WindowEngineHost.h: message boxes, the Esc latch, the bar and
// the read-outs of the calculation window, the refresh of the views): the
// Calc Fill and view-factor windows' read-outs follow their runs, the bar of
// Calc Fill moves only once the surface has enough triangles, and the
// refresh requests of model edits go to the document, its views and the
// status bar.
#pragma once
#include "common/ui/WindowEngineHost.h"
#include "parven/model/store/Engine.h"
#include "parven/model/store/EngineHost.h"

namespace parven {

class AppEngineHost : public common::WindowEngineHost<EngineHost> {
  public:
    void StepProgress() override;
    void SetStatusText(std::string_view text) override;
    void ShowFillProgress(long long done, long long total) override;
    void ShowFillNodeCount(long long nodes) override;
    void ShowViewFactorProgress(int item, long long value) override;
    void ShowViewWithoutFill() override;
    void SetModified(bool modified) override;
    void UnrecordedSettingChanged() override;
    void RefillTables() override;
    void GoToUndoItem(int kind, int a1, int a2) override;

  protected:
    common::RunWindows OpenRunWindows() const override;
};

// The host and the engine of the running application object, for as long as
// the object lives: the document, the views and the window tests reach them
// here.
AppEngineHost& TheAppHost();
Engine& TheEngine();

} // namespace parven
