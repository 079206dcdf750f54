// The solver's read-outs.
#include "common/kernels/SolverReadouts.h"

namespace kernels {

// The readouts object keeps these values after the call, and SolveShowingReadouts reads
// largestChange from it at the next solve.
void ShowSolverReadouts(const SolverState& s, common::SolverReadouts& readouts, common::EngineHostBase& host)
{
    readouts.steps = s.iterations;
    readouts.largestChange = s.largestChange;
    readouts.objectDivergence = s.objectDivergence;
    readouts.nodeDivergence = s.nodeDivergence;
    host.ShowSolverProgress(readouts);
}

bool SolveShowingReadouts(const SymmetricMatrix& a, const IncompleteCholeskyFactor& factor, const double* b,
                          double* x, SolverWork& work, SolverState& state, const SolverLimits& limits,
                          SolverHooks hooks, common::SolverReadouts& readouts, common::EngineHostBase& host)
{
    // The first stop test compares against the last shown change, not a fresh value.
    state.largestChange = readouts.largestChange;
    // Any progress hook passed in is replaced. Hooks arrive by value, so the caller's copy keeps
    // its own hook.
    hooks.progress = [&readouts, &host](const SolverState& s) { ShowSolverReadouts(s, readouts, host); };
    if (SolveConjugateGradient(a, factor, b, x, work, state, limits, hooks) == SolveOutcome::Settled) {
        // The extra count matches what a full run would show, and the final readouts reflect the
        // settled state.
        ++state.iterations;
        ShowSolverReadouts(state, readouts, host);
        return true;
    }
    // An unsettled solve still succeeds when all three values are strictly below their limits.
    return state.largestChange < limits.largestChange && state.objectDivergence < limits.objectDivergence &&
           state.nodeDivergence < limits.nodeDivergence;
}

} // namespace kernels
