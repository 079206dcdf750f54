// Calc System as one engine sequence that the program's command and
// parven-calc both run: the fill stages the calculation needs (Fill Blocks,
// Fill Grid, Fit Grid), then the calculation as its window runs it (set-up,
// start values, cycles of assembly, factor and solve, the result files), the
// message of a failure through the host and the undo baseline afterwards.
// The work arrays live only while the calculation runs.
#pragma once
#include "common/core/WorkOutcome.h"
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/radiation/ZoneRecords.h"

#include <string>

namespace parven {

using CalcResult = common::CalcResult;

// Cycles of a calculation: `cycl` when radiating colours meet non-linear
// radiation or colours with a surface rule meet the CEN recalculation, else 1.
int CalculationCycleCount(const ShapeModel& m);

// The fill stages that are missing, in order, each to the end before the
// next; the first that does not end normally ends the sequence and is handed
// back.
WorkOutcome EnsureFitGrid(ShapeModel& m, MeshState& mesh, EngineHost& host);

// The calculation over the fitted grid as its window runs it: with
// radiating or air colours their zones and view factors first, with surface
// rules their values in every cycle; the solver and the view-factor pairs
// run on `threads` threads (0: as many as the machine offers). On a normal
// end "tmp.sol" lies in the working folder and the run state holds the node
// temperatures; an error or Esc writes no result file and leaves the run
// state as it was. The outcome says whether the calculation began: whether
// the model passed the checks that can refuse it (the zones, memory, the
// determined temperatures, and the system its cycles solve up to the first
// cycle that changes the model or is checked on the model's own equations).
// A later cycle whose system is refused stops the run.
WorkOutcome RunCalculation(ShapeModel& m, const MeshState& mesh, RunState& run, EngineHost& host, int threads = 0);

// After Fit Grid: the result files of an earlier calculation of this model
// as it stands ("tmp.sol" whose record holds its fingerprint, with a
// "tmp.flx" of the same record) become the results again, so that they show
// on the fitted grid. A model with radiation or air zones (whose node count
// the view factors decide), a missing file, one of another grid and one of
// another model or program (or without a record) leave the run state as it
// was. True when read.
bool ReadEarlierResults(ShapeModel& m, const MeshState& mesh, RunState& run);

// Calc View Factors as its window runs it, over the fitted grid: the zones
// with their faces and view factors into `zones`, and the colour-to-colour
// factors into the run state for the outputs. On Esc or an error `zones` is
// left empty and the run state as it was.
WorkOutcome RunViewFactors(const ShapeModel& m, const MeshState& mesh, ZoneSet& zones, RunState& run,
                           EngineHost& host, int threads = 0);

// The calculation over zones that RunViewFactors made for this model and
// grid just before (a model without view-factor colours needs none).
WorkOutcome RunCalculation(ShapeModel& m, const MeshState& mesh, const ZoneSet& zones, RunState& run,
                           EngineHost& host, int threads = 0);

// The command: nothing for a model without a data file; the fill stages
// (then the blocks the fill could not place named), the view factors of a
// model with view-factor colours, the calculation only when they ended
// normally, the message of an error or of a calculation that did not meet
// its criteria (NotConvergedText), and the undo history started again from
// a baseline, unless a fill, the view factors or the calculation's checks
// refused the model before it was calculated (its history stays). The
// values the surface rules gave the colours stay in the model
// (run.rulesChangedColours); no file of the user's is written.
CalcResult RunCalcSystem(ShapeModel& m, MeshState& mesh, RunState& run, UndoHistory& history, EngineHost& host);

// Empty for a calculation that met its criteria; otherwise the message that
// it did not: which limit it stopped at, with the read-outs it reached and
// the criteria it missed.
std::string NotConvergedText(const ShapeModel& m, const RunState& run);

} // namespace parven
