// The engine host of Parven: everything the engine asks of the user interface
// goes through it, handed to the engine functions that need it. The kit's
// base holds the messages, the Esc check and progress steps, the calculation
// window's read-outs, the modified flag and the undo go-to call; Parven adds
// the status-bar text, the Calc Fill window's counter and node count, the
// 3D view without fill and the refill of the open tables. The application implements it with its windows; the tests and
// parven-calc use NullEngineHost.
#pragma once
#include "common/core/EngineHost.h"

#include <string>
#include <string_view>

namespace parven {

using common::MessageAnswer;
using common::MessageStyle;

class EngineHost : public common::EngineHostBase {
  public:
    // Pane 0 of the main frame's status bar ("Fit grid...", or empty).
    virtual void SetStatusText(std::string_view /*text*/) {}
    // The Calc Fill window's counter, "done / total" (empty for total 0).
    virtual void ShowFillProgress(long long /*done*/, long long /*total*/) {}
    // The Calc Fill window's node count, "%d nodes".
    virtual void ShowFillNodeCount(long long /*nodes*/) {}
    // The 3D view of the active document shows the model without fill.
    virtual void ShowViewWithoutFill() {}
    // Every open table refills itself from the model (after an undo or redo).
    virtual void RefillTables() {}
    // A read-out of the Calc View Factors window (the kernels' progress
    // items: zone, faces, pairs, pairs done and the totals).
    virtual void ShowViewFactorProgress(int /*item*/, long long /*value*/) {}
};

// Shows nothing, keeps every message (on standard error too with echo set),
// answers as a user who wants the work to go on, and keeps the last status text.
class NullEngineHost : public common::NullHost<EngineHost> {
  public:
    using common::NullHost<EngineHost>::NullHost;
    void SetStatusText(std::string_view text) override { statusText = text; }
    void ShowFillNodeCount(long long nodes) override { fillNodeCount = nodes; }
    void ShowViewWithoutFill() override { ++viewsWithoutFill; }

    std::string statusText;
    long long fillNodeCount = -1;
    int viewsWithoutFill = 0;
};

// A fill step starts: its status text, and the Calc Fill window's counter
// of the step before cleared, so that the window never shows another step's count.
inline void StartFillStep(EngineHost& host, std::string_view text)
{
    host.SetStatusText(text);
    host.ShowFillProgress(0, 0);
}

using common::CheckEscAbort;
using common::EscPoll;

} // namespace parven
