// "Calc System" as one sequence that the program's command and the
// command-line driver both run: the model checks and questions, the view
// factors when the model radiates, the transient run as its progress window
// runs it, and the message of the error code afterwards; and the same for
// "Calc Solar Fluxes".
#pragma once
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/Errors.h"

#include <initializer_list>

namespace gelmar {

struct ModelStore;
struct RunState;
class UndoHistory;

// The undo history starts again from a new baseline after the run (Undo
// never steps back across a calculation), unless a check refused the model
// before the calculation began (grid lengths, the cavities' faults,
// undetermined temperatures, the ventilation, functions and solar data the
// run needs): that model ran no calculation and keeps its history, so that
// Undo takes back the edit that made it refused. A run that ended without
// meeting its stopping criteria shows UnmetCriteriaMessage (and still ends
// Done).
CalcResult RunCalcSystem(ModelStore& model, RunState& run, UndoHistory& history, EngineHost& host);
// The run as the calculation progress window makes it: the transient run,
// clean-up after a failure or Esc, and group 0 freed in every case.
WorkOutcome RunCalculationWindow(ModelStore& model, RunState& run, EngineHost& host);
// The work of a progress window: the calculation as above, the view factors
// (group 0 freed, blocks rasterised, nodes numbered, ComputeViewFactors, the
// radiation tables and group 0 freed again), or the solar fluxes.
WorkOutcome RunProgressWork(ModelStore& model, RunState& run, EngineHost& host, ProgressWindow window);
// Run the transient calculation, the view factors or the solar fluxes inside
// their modal progress windows, which the engine host shows; how the run
// ended.
WorkOutcome RunCalculationDialog(ModelStore& model, RunState& run, EngineHost& host);
WorkOutcome RunViewFactorDialog(ModelStore& model, RunState& run, EngineHost& host);
WorkOutcome RunSolarFluxDialog(ModelStore& model, RunState& run, EngineHost& host);
// Calc System's view-factor step for a model with radiating colours: asks
// "Recalculate view factors ?" when a view-factor file exists that was
// computed for the model's cavity faces as they are now (or does not say
// what for) and reuses it on No; otherwise, and on Yes, it runs the
// view-factor window. Ends by Esc when the user cancels the question
// or presses Esc in that window; a failure of the window is its error.
WorkOutcome PrepareViewFactorFile(ModelStore& model, RunState& run, EngineHost& host);
// Shows the message of an error as the calculation commands map it (nothing
// for a bitmap error).
void ShowCalcErrorMessage(EngineHost& host, const EngineError& error);
// The end of a calculation command: the message of the outcome's error when
// the command maps its code (every code when `mapped` is empty), then a new
// undo baseline after a cleared history, unless the model was refused
// before anything was calculated (its history then stays as it was).
void FinishCalcCommand(ModelStore& model, UndoHistory& history, EngineHost& host, const WorkOutcome& outcome, std::initializer_list<ErrorCode> mapped = {});

// "Calc Solar Fluxes": the view-factor step of Calc System, then the
// solar-flux run in its window and the message of its error.
CalcResult RunCalcSolarFluxes(ModelStore& model, RunState& run, UndoHistory& history, EngineHost& host);
// The solar-flux run as its progress window makes it, as
// RunCalculationWindow does for the transient run.
WorkOutcome RunSolarFluxWindow(ModelStore& model, RunState& run, EngineHost& host);

} // namespace gelmar
