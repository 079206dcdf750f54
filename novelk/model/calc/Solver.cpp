// Factor, conjugate gradients and the cycle test over the run's arrays.
#include "novelk/model/calc/Solver.h"

#include "common/kernels/SolverReadouts.h"
#include "common/kernels/VectorOps.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <cmath>

namespace novelk {

void FactoriseIncompleteCholesky(RunState& run, EngineHost& host)
{
    run.calc.factor.Factorise(*run.calc.matrix, kernels::EscCheckOf(host), &run.calc.work.team);
}

bool RunConjugateGradient(ModelStore& m, RunState& run, EngineHost& host)
{
    CalcArrays& c = run.calc;
    // A start farther off than zeros (a damaged or foreign solution file)
    // would end in finite but wrong values: the solve starts cold instead.
    if (!run.resultsLoaded || kernels::StartWorseThanNone(*c.matrix, c.rhs, run.temperature)) {
        ClearNodeTemperatures(run);
        run.readouts.largestChange = 0;
        run.resultsLoaded = true;
        run.fluxesLoaded = false;
    }
    const kernels::SolverLimits limits{m.calc.iterations, m.calc.maxDeltaT, m.calc.maxObjectDivergence,
                                       m.calc.maxNodeDivergence};
    kernels::SolverHooks hooks;
    hooks.esc = kernels::EscCheckOf(host);
    try {
        return kernels::SolveShowingReadouts(*c.matrix, c.factor, c.rhs.data(), run.temperature.data(),
                                             c.work, c.solver, limits, hooks, run.readouts, host);
    } catch (const EscAbort&) {
        // Esc keeps what the solve has reached: the result files of the
        // present temperatures, with the read-outs the solver stored, then
        // the abort goes on.
        run.readouts.steps = c.solver.iterations;
        run.readouts.largestChange = c.solver.largestChange;
        run.readouts.objectDivergence = c.solver.objectDivergence;
        run.readouts.nodeDivergence = c.solver.nodeDivergence;
        WriteResultFiles(m, run, host, EscPolling::Off);
        throw;
    }
}

void ClearNodeTemperatures(RunState& run)
{
    std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
}

void SavePreviousTemperatures(RunState& run)
{
    run.calc.previous = run.temperature;
}

bool CheckCycleChange(const ModelStore& m, RunState& run, EngineHost& host)
{
    run.readouts.cycleChange = static_cast<float>(kernels::LargestDifference(run.temperature, run.calc.previous));
    host.ShowSolverProgress(run.readouts);
    return run.readouts.cycleChange <= m.calc.maxCycleChange;
}

} // namespace novelk
