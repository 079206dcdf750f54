// The finite-number guards of a calculation.
#include "dralo/model/calc/FiniteChecks.h"

#include "common/core/NumberText.h"
#include "common/kernels/FiniteValues.h"
#include "dralo/model/store/Errors.h"

namespace dralo {

// Matrix and right-hand side are tested in one kernel call, so a value beyond the float range in
// either one stops the cycle with the assembly error.
void CheckEquationsFinite(const RunState& run)
{
    if (!kernels::EquationsFiniteAsFloat(run.matrix.get(), run.rhs))
        throw EngineError::NotFinite(ErrorCode::NotFiniteAssembly, run.cycle);
}

void CheckSolutionFinite(const RunState& run)
{
    const kernels::SolverState& s = run.solver;
    // The solver's largest change and both divergence read-outs are tested as well as the
    // temperatures, so any one of them beyond the float range fails the solve.
    if (!kernels::AllFiniteAsFloat(run.temperature) || !common::FiniteAsFloat(s.largestChange) ||
        !common::FiniteAsFloat(s.objectDivergence) || !common::FiniteAsFloat(s.nodeDivergence))
        throw EngineError::NotFinite(ErrorCode::NotFiniteSolve, run.cycle);
}

void CheckResultsFinite(const RunState& run, std::span<const double> values)
{
    if (!kernels::AllFiniteAsFloat(values))
        throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.cycle);
}

} // namespace dralo
