// The engine host of a program with windows, over the program's own host
// interface: what the programs' hosts do alike. Engine messages become the
// framework's message boxes; the Esc check pumps pending events (the Esc
// latch); a progress step moves the bar of the run's progress window; the
// node and view-factor counts, the cycle and the solver's read-outs go to
// the calculation window of the run under way; the views refresh through
// the active document. Outside a run, steps and read-outs go nowhere.
//
// A program's host derives from it and gives the windows of the run from its
// registry of open windows (RunWindows), and implements what its own engine
// asks more.
#pragma once
#include "common/core/EngineHost.h"
#include "common/ui/CalcWindowBase.h"
#include "common/ui/EscLatch.h"
#include "common/ui/ReportFileQuestion.h"
#include "platform/ui/App.h"
#include "platform/ui/Controls.h"

#include <string>
#include <string_view>

namespace common {

// The windows of the run under way: the bar the engine steps and the
// calculation window; null where the run has none, and outside a run.
struct RunWindows {
    CProgressCtrl* bar = nullptr;
    CCalcWindowBase* calc = nullptr;
};

template <class Host> class WindowEngineHost : public Host, public EscLatch {
  public:
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override
    {
        return ShowHostMessage(text, style);
    }
    bool EscPressed() override { return PollEsc(); }
    // The bar is painted with the events the Esc check pumps, not at each
    // step: a step comes with every Esc check of a solve.
    void StepProgress() override
    {
        if (CProgressCtrl* bar = OpenRunWindows().bar)
            bar->StepIt();
    }
    void ShowNodeCount(long long nodes) override
    {
        if (CCalcWindowBase* calc = OpenRunWindows().calc)
            calc->ShowNodeCount(nodes);
    }
    void ShowViewFactorCount(long long pairs) override
    {
        if (CCalcWindowBase* calc = OpenRunWindows().calc)
            calc->ShowViewFactorCount(pairs);
    }
    void ShowCycle(int cycle) override
    {
        if (CCalcWindowBase* calc = OpenRunWindows().calc)
            calc->ShowCycle(cycle);
    }
    void ShowSolverProgress(const SolverReadouts& readouts) override
    {
        if (CCalcWindowBase* calc = OpenRunWindows().calc)
            calc->ShowIteration(readouts);
    }
    void UpdateAllViews() override
    {
        if (CDocument* doc = ActiveDocument<CDocument>())
            doc->UpdateAllViews(nullptr);
    }
    // A report's file of another model: asked, No the default; kept unasked
    // while `unattended` is set (a batch, whose closing message names it).
    bool ReplaceOtherReportFile(const std::string& path) override
    {
        return !unattended && AskReplaceOtherReportFile(path);
    }

    // Set while a batch runs.
    bool unattended = false;

  protected:
    // The windows of the run under way, from the program's registry.
    virtual RunWindows OpenRunWindows() const = 0;

    // The document of the active window as the program's document class;
    // null without one.
    template <class Doc> static Doc* ActiveDocument()
    {
        CWinApp* app = AfxGetApp();
        return app ? dynamic_cast<Doc*>(app->GetActiveDocument()) : nullptr;
    }
};

} // namespace common
