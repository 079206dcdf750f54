// The engine host: everything the Novelk engine asks of the user interface
// goes through this interface, handed to the engine functions that need it.
// The kit's base holds what every engine asks (messages, questions, the Esc
// check, progress steps, the calculation window's read-outs, the refreshes
// after an edit); Novelk adds its table and 3D-view refreshes, its progress
// windows, the view-factor window's read-outs, the Colours table and the
// wait cursor. The application implements it with its windows; the tests and
// novelk-calc use NullEngineHost.
#pragma once
#include "common/core/EngineHost.h"

#include <functional>

namespace novelk {

using common::CheckEscAbort;
using common::MessageAnswer;
using common::MessageStyle;
using common::SolverReadouts;
// The modal progress windows in which the long runs take place.
enum class ProgressWindow { Calculation, ViewFactors };

class EngineHost : public common::EngineHostBase {
  public:
    // Refresh requests after the model changed as a whole (an undo or redo);
    // a host without windows ignores them.
    // Every open table (Grid, Coordinates, Minimum Grid, Clip Object, Blocks,
    // Colours, Clip Colours, Node BCs, Borderface BCs, Material BCs, Areas,
    // U Values) refills itself from the model.
    virtual void RefillTables() {}
    // The 3D view rebuilds what it draws from the model and repaints.
    virtual void UpdateModelView() {}
    // The outputs free what they built from the results (the iso-surface and
    // the section heat-flow quads) when the results go.
    virtual void FreeOutputBuffers() {}

    // Shows the modal progress window, whose first paint runs the work, and
    // returns once it has closed. A host without windows runs the work.
    virtual void RunProgressWindow(ProgressWindow /*window*/, const std::function<void()>& work) { work(); }
    // A read-out of the view-factor window (kernels::ViewFactorProgressItem).
    virtual void ShowViewFactorProgress(int /*item*/, long long /*value*/) {}
    // The open Colours table refills itself: the surface rules changed a colour.
    virtual void RefillColours() {}
    // The 3D view shows the temperatures of the new result.
    virtual void ShowTemperatures() {}
    // The wait cursor around a command's work (WaitCursor pairs them).
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
};

// Shows the wait cursor while it lives, however the work ends.
class WaitCursor {
  public:
    explicit WaitCursor(EngineHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~WaitCursor() { m_host.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    EngineHost& m_host;
};

// Does nothing, keeps every message and answers as a user who wants the work
// to go on (OK, Yes). With echo set, messages also go to standard error.
using NullEngineHost = common::NullHost<EngineHost>;

} // namespace novelk
