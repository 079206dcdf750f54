// The solver's state as the calculation window shows it: the iteration
// counter, the largest change of the last iteration and the two divergences
// copied into the host's read-outs, which the host then shows.
#pragma once
#include "common/core/EngineHost.h"
#include "common/kernels/ConjugateGradient.h"

namespace kernels {

void ShowSolverReadouts(const SolverState& s, common::SolverReadouts& readouts, common::EngineHostBase& host);

// One solve from the present x with the read-outs shown at every step. The
// largest change of the last read-outs (the previous solve's or the solution
// file's) carries over into the first stop test. A settled solve shows its
// read-outs once more, counting one iteration more as after a full run.
// `hooks.progress` is replaced by the read-outs. True when the solve met its
// criteria: settled, or all three read-outs below their limits.
bool SolveShowingReadouts(const SymmetricMatrix& a, const IncompleteCholeskyFactor& factor, const double* b,
                          double* x, SolverWork& work, SolverState& state, const SolverLimits& limits,
                          SolverHooks hooks, common::SolverReadouts& readouts, common::EngineHostBase& host);

} // namespace kernels
