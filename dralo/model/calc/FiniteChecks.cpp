// The finite-number guards of a calculation.
#include "dralo/model/calc/FiniteChecks.h"

#include "common/core/NumberText.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>

namespace dralo {

namespace {

bool AllFiniteAsFloat(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return common::FiniteAsFloat(v); });
}

} // namespace

void CheckEquationsFinite(const RunState& run)
{
    if (!AllFiniteAsFloat(run.rhs) ||
        (run.matrix && (!AllFiniteAsFloat(run.matrix->Diagonal()) || !AllFiniteAsFloat(run.matrix->Lower()))))
        throw EngineError::NotFinite(ErrorCode::NotFiniteAssembly, run.cycle);
}

void CheckSolutionFinite(const RunState& run)
{
    const kernels::SolverState& s = run.solver;
    if (!AllFiniteAsFloat(run.temperature) || !common::FiniteAsFloat(s.largestChange) ||
        !common::FiniteAsFloat(s.objectDivergence) || !common::FiniteAsFloat(s.nodeDivergence))
        throw EngineError::NotFinite(ErrorCode::NotFiniteSolve, run.cycle);
}

void CheckResultsFinite(const RunState& run, std::span<const double> values)
{
    if (!AllFiniteAsFloat(values))
        throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.cycle);
}

} // namespace dralo
