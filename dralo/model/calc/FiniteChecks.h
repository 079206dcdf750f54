// Guards that keep a calculation from writing numbers that are not finite.
// The model's values and the result files are single precision: the
// equations of every cycle, the temperatures of every solve and the result
// rows must be finite within the float range, or the run stops with the
// error of its step (naming the cycle) before any result file takes them.
#pragma once
#include "dralo/model/calc/RunState.h"

#include <span>

namespace dralo {

// Each throws its EngineError on the first value beyond the float range:
// NotFiniteAssembly for the matrix and right-hand side of the cycle,
// NotFiniteSolve for the temperatures and read-outs of its solve,
// NotFiniteResults for the result values (flow function, heat flows,
// flux densities) about to be written.
void CheckEquationsFinite(const RunState& run);
void CheckSolutionFinite(const RunState& run);
void CheckResultsFinite(const RunState& run, std::span<const double> values);

} // namespace dralo
