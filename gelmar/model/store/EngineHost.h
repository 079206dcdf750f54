// The engine host: everything the Gelmar engine asks of the user interface
// goes through this interface, which the application implements with its
// windows. The kit's base holds what every engine asks (messages, questions,
// the Esc check, progress steps, the calculation window's read-outs, the
// refreshes after an edit); Gelmar adds its progress windows, the time step
// and step-temperature read-outs, its table and 3D-view refreshes, the file
// dialog of the function files and the function graph. Tests and the
// command-line driver use NullEngineHost.
#pragma once
#include "common/core/EngineHost.h"
#include "gelmar/model/store/Errors.h"

#include <functional>
#include <string>
#include <string_view>

namespace gelmar {

struct ModelStore;
struct RunState;

using common::CheckEscAbort;
using common::MessageAnswer;
using common::MessageStyle;
using common::SolverReadouts;
// The modal progress windows in which the long runs of the engine take place.
enum class ProgressWindow { Calculation, ViewFactors, SolarFluxes };
// The work a progress window runs (RunProgressWork over the caller's model
// and run), and how it ended.
using ProgressWork = std::function<WorkOutcome()>;

class EngineHost : public common::EngineHostBase {
  public:
    // The 3D view rebuilds what it draws from the model and repaints.
    virtual void UpdateModelView() {}
    // Every open table view is filled again from the model (the Grid table
    // also clears its line selection).
    virtual void RefillTables() {}
    // Shows the modal progress window, whose first paint runs the window's
    // work on the model and run given (which the window shows), and returns
    // when it has closed: how the work ended. A host without windows runs the
    // work directly.
    virtual WorkOutcome RunProgressWindow(ProgressWindow window, ModelStore& model, RunState& run,
                                          const ProgressWork& work);
    // Current time t (s, negative during start-up), the start-up period and
    // the end time.
    virtual void ShowTimeStep(long long /*time*/, long long /*startup*/, long long /*end*/) {}
    // After each time step: the 3D view, when open, shows and repaints the
    // temperatures of the step.
    virtual void ShowStepTemperatures() {}
    // The open-file dialog (hide read-only, file must exist) with a filter
    // text ("description|*.ext||") and default extension; path holds the
    // initial file and, on OK (true), the chosen full path.
    virtual bool ChooseFileToOpen(std::string_view /*filter*/, std::string_view /*extension*/,
                                  std::string& /*path*/)
    {
        return false;
    }
    // The function graph, when open, recomputes its curve and repaints.
    virtual void UpdateFunctionGraph() {}
    // The files a run is to write will not fit the blocks or the file
    // entries left on the working folder's file system (the text says how
    // many files, their whole blocks, the Save Frequency and what is
    // lacking): true to calculate all the same. Without
    // windows (the drivers, the tests) the text is told and the answer is
    // No; the windows ask, No the default.
    virtual bool CalculateBeyondFreeSpace(std::string_view text)
    {
        MessageBox(std::string(text) + "\nThe calculation is not started.", MessageStyle::Ok);
        return false;
    }
};

// Does nothing, keeps every message and answers as a user who wants the
// work to go on (OK, Yes). With echo set, messages also go to standard error.
using NullEngineHost = common::NullHost<EngineHost>;

} // namespace gelmar
