// "Calc System" and "Calc View Factors" as sequences that the program's
// commands and the command-line driver both run: the checks and questions
// (through the engine host), the view-factor run when the model radiates,
// the calculation inside its progress window with its cycles and result
// files, the message of a failure, and the undo baseline afterwards (a model
// refused before anything was calculated keeps its undo history instead).
#pragma once
#include "common/core/WorkOutcome.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/Errors.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

class EngineHost;

using CalcResult = common::CalcResult;
// How the work of a progress window ended: normally, by Esc (no error), or
// by an engine error.
using WorkOutcome = common::WorkOutcome<EngineError>;

// Cycles of a calculation: cycl when radiating colours meet non-linear
// radiation or rule colours meet the CEN recalculation, else 1.
int CalculationCycleCount(const ModelStore& m);

// The calculation as its progress window runs it: work arrays freed, raster,
// node numbers, zones (a model a part of which nothing of known temperature
// reaches, as its colours say, stops here with EngineError NoBoundary:
// RequireDeterminedTemperatures), matrix structure, the previous solution
// where there is one, the cycles (surface rules, assembly, the judgement of
// the system assembled, factor, solve, cycle test) until the temperatures
// and the rule values settle, "tmp.sol" and "tmp.flx". A system a group of
// which nothing of known temperature reaches, or that puts heat where it has
// no way out, stops the run with EngineError NoBoundary or HeatWithoutWayOut
// (DecideSystem) before anything is written; the outcome says the
// calculation began once a cycle's rules changed the model or a cycle's
// system passed. The values the rules derive stay in the model (marked
// modified); no data file is written. A run that ends short of its criteria
// says why in run.unmetCriteria; so does one whose solve Esc interrupted,
// which writes the result files of the temperatures reached first. Every
// failure is caught and handed back; the solver's arrays are freed in every
// case. A run that ends before its result files leaves no results, unless
// the model had them as its own before it (the solution file it started
// from is an earlier model's after an edit).
WorkOutcome RunCalculation(ModelStore& m, RunState& run, EngineHost& host);
// The view-factor run as its progress window runs it: alone (Calc View
// Factors), or before a calculation, which refuses a model a part of which
// nothing of known temperature reaches before the view factors are written.
enum class ViewFactorRun { Alone, BeforeCalculation };
WorkOutcome RunViewFactorWork(const ModelStore& m, RunState& run, EngineHost& host,
                              ViewFactorRun purpose = ViewFactorRun::Alone);

// Calc System: a run that ends short of its criteria says so in a message.
// The undo history starts again from a base record after the command,
// unless a check refused the model before the calculation began (the view
// factors' or the calculation's: grid lengths, the cavities' faults,
// undetermined temperatures, memory): that model ran no calculation, and
// Undo still takes back the edit that made it refused.
CalcResult RunCalcSystem(ModelStore& m, RunState& run, UndoHistory& history, EngineHost& host);
CalcResult RunCalcViewFactors(ModelStore& m, RunState& run, UndoHistory& history, EngineHost& host);

} // namespace novelk
