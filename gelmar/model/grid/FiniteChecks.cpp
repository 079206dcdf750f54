// The finite-number guards of a run and their messages.
#include "gelmar/model/grid/FiniteChecks.h"

#include "gelmar/model/RunState.h"
#include "gelmar/model/store/ModelStore.h"

#include <cmath>

namespace gelmar {

// Passes the grid unit along with the axes, so each cell's length is judged as its width times
// that unit, not as its raw width.
std::optional<GridLengthFault> FindGridLengthFault(const ModelStore& model)
{
    return kernels::FindGridLengthFault(model.axes, model.gridUnit);
}

EngineError GridLengthError(const ModelStore& model, const GridLengthFault& f)
{
    // The error also receives whether the model's RCL flag is set (rcl nonzero), which decides how
    // the message names the axes.
    return EngineError::GridLength(f, model.rcl != 0);
}

void CheckGridLengths(const ModelStore& model)
{
    if (const std::optional<GridLengthFault> fault = FindGridLengthFault(model))
        throw GridLengthError(model, *fault);
}

void CheckEquationsFinite(const WorkArrays& work, const RunState& run)
{
    // The system is judged in single precision, so an entry that is finite as a double but too
    // large for a float also fails.
    if (!kernels::EquationsFiniteAsFloat(work.matrix.get(), work.rhs))
        throw EngineError::NotFinite(ErrorCode::NotFiniteAssembly, run.step);
}

void CheckSolutionFinite(const WorkArrays& work, const RunState& run)
{
    const kernels::SolverState& s = run.solver;
    // The solver's three scalar measures are checked along with the solution vector, and any one
    // of them that is not finite gives the same solve error.
    if (!kernels::AllFiniteAsFloat(work.solution) || !std::isfinite(s.largestChange) || !std::isfinite(s.objectDivergence) ||
        !std::isfinite(s.nodeDivergence))
        throw EngineError::NotFinite(ErrorCode::NotFiniteSolve, run.step);
}

void CheckColourResultsFinite(const ModelStore& model, const RunState& run)
{
    for (const ColourRecord& c : model.colours) {
        // Only colours in use are checked, so unused records never end a run.
        if (!c.inUse)
            continue;
        // All nine result fields of each colour are checked, and the first value that is not
        // finite throws.
        for (float v : {c.resultMin, c.resultMax, c.resultValue1, c.resultValue2, c.temperature,
                        c.airTemperature, c.lambda, c.hGlobal, c.hConvective})
            if (!std::isfinite(v))
                throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.step);
    }
}

} // namespace gelmar
