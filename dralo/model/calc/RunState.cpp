// The run's arrays.
#include "dralo/model/calc/RunState.h"

namespace dralo {

namespace {

// Empties a vector and gives its memory back (assigning {} would keep it).
template <class Vector> void Release(Vector& v)
{
    // The swap hands the old buffer to the temporary, which frees it at the end of the statement
    // and leaves v with no capacity.
    Vector().swap(v);
}

} // namespace

void AllocNodeArrays(RunState& run)
{
    // One entry per equation, radiation nodes included; assign also resets every entry when the
    // arrays already exist.
    const std::size_t n = static_cast<std::size_t>(run.equations);
    run.nodeKind.assign(n, kNodeFree);
    run.fixedTemperature.assign(n, 0.0f);
    run.heatInput.assign(n, 0.0f);
}

void FreeSolverArrays(RunState& run)
{
    // The matrix and rhs are kept on purpose, because the boundary flows still need them.
    run.factor = kernels::IncompleteCholeskyFactor();
    Release(run.work.r);
    Release(run.work.z);
    Release(run.work.p);
    Release(run.work.partials);
}

void FreeSystemArrays(RunState& run)
{
    run.matrix.reset();
    run.pattern.reset();
    run.factor = kernels::IncompleteCholeskyFactor();
    Release(run.rhs);
    run.work = kernels::SolverWork();
}

void FreeWorkArrays(RunState& run)
{
    // The readouts, cycle, solutionAvailable and resultsFingerprint are not touched here;
    // equations drops to 0 together with the arrays it sized.
    FreeSystemArrays(run);
    run.mesh = Mesh();
    Release(run.solveNumber);
    run.equations = 0;
    Release(run.nodeKind);
    Release(run.fixedTemperature);
    Release(run.heatInput);
    run.radiation = CavityRadiation();
    Release(run.temperature);
    run.solver = kernels::SolverState();
}

} // namespace dralo
