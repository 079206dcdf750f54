// Solver calls of the transient run over the work arrays.
#include "gelmar/model/calc/Solver.h"
#include "gelmar/model/RunState.h"

#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/SolarRun.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>

namespace gelmar {

namespace {

void ShowSolverProgress(EngineHost& host, const kernels::SolverState& s)
{
    // Passes the four read-outs of the current iteration to the host's display.
    host.ShowSolverProgress({s.iterations, s.largestChange, s.objectDivergence, s.nodeDivergence});
}

} // namespace

void FactoriseIncompleteCholesky(RunState& run, EngineHost& host)
{
    // The conjugate-gradient solve uses run.work.factor, so this must run after the matrix is
    // assembled and before SolveConjugateGradient.
    run.work.factor.Factorise(*run.work.matrix, kernels::EscCheckOf(host), &run.work.solverWork.team);
}

int SolveConjugateGradient(ModelStore& model, RunState& run, EngineHost& host)
{
    if (!run.solutionValid) {
        // The first solve of a run starts from x = 0 (r = b).
        run.solutionValid = true;
        // A new solution makes any earlier heat flows stale.
        run.fluxesValid = false;
    }
    const kernels::SolverLimits limits{model.iterations, model.maxDeltaT, model.maxObjectDivergence,
                                       model.maxNodeDivergence};
    kernels::SolverHooks hooks;
    hooks.esc = kernels::EscCheckOf(host);
    hooks.progress = [&host](const kernels::SolverState& s) { ShowSolverProgress(host, s); };
    const kernels::SolveOutcome outcome = kernels::SolveConjugateGradient(
        *run.work.matrix, run.work.factor, run.work.rhs.data(), run.work.solution.data(), run.work.solverWork,
        run.solver, limits, hooks);
    // A settled solve still asks for another cycle when properties depend on temperature, since
    // the matrix would change with the new solution.
    if (outcome == kernels::SolveOutcome::Settled) {
        run.lastSolveMet = true;
        return run.temperatureDependent ? 1 : 0;
    }
    const kernels::SolverState& s = run.solver;
    // Without settling, the solve meets the limits only when all three read-outs fall strictly
    // below them; it asks for another cycle either way.
    run.lastSolveMet = s.largestChange < limits.largestChange &&
                       s.objectDivergence < limits.objectDivergence &&
                       s.nodeDivergence < limits.nodeDivergence;
    return 1;
}

// Any non-zero heat input fails the check; the first fixed temperature seen becomes the common one
// while uniformPending, and a later different one fails. Fixed 20 on a BC_SIMPL colour and 20 on a
// node BC pass; a third at 25 fails. The common temperature may already be set when the check
// fails.
bool UniformStart(ModelStore& model, RunState& run)
{
    bool failed = false;
    auto heat = [&](float q) {
        if (q != 0.0f)
            failed = true;
    };
    auto fixed = [&](float t) {
        if (failed)
            return;
        if (run.uniformPending) {
            run.commonTemperature = t;
            run.uniformPending = false;
        } else if (t != run.commonTemperature) {
            failed = true;
        }
    };
    for (const ColourRecord& c : model.colours) {
        if (!c.inUse || failed)
            continue;
        const int t = c.type;
        if (t == BC_SIMPL || t == BC_FREE || t == BC_SKY || t == BC_NOSKY || t == BC_FRE_S)
            heat(c.flux);
        if (t == BC_FREE || t == BC_FRE_S)
            heat(c.qConvective);
        if (t == BC_SIMPL)
            fixed(c.temperature);
        if (t == BC_SKY || t == BC_NOSKY)
            fixed(c.airTemperature);
    }
    for (std::int32_t n = 0; n < model.nodeBcs.count && !failed; ++n) {
        const NodeBcRecord& r = model.nodeBcs[n];
        // Type 0 is a fixed temperature; any other type is a power.
        r.type == 0 ? fixed(r.temperature) : heat(r.power);
    }
    for (std::int32_t n = 0; n < model.borderBcs.count && !failed; ++n) {
        const BorderFaceBcRecord& r = model.borderBcs[n];
        r.type == 0 ? fixed(r.temperature) : heat(r.flux);
    }
    for (std::int32_t n = 0; n < model.materialBcs.count && !failed; ++n) {
        const MaterialBcRecord& r = model.materialBcs[n];
        r.type == 0 ? fixed(r.temperature) : heat(r.power);
    }
    // Solar power on any node counts as heat entering.
    if (!failed && AnySolarNodePower(run))
        failed = true;
    if (failed)
        return false;
    // A model with no fixed temperature and no heat starts uniformly at 0.
    if (run.uniformPending) {
        run.commonTemperature = 0.0f;
        run.uniformPending = false;
    }
    // Fills every row, grid nodes and zone rows alike.
    std::fill(run.work.solution.begin(), run.work.solution.end(), static_cast<double>(run.commonTemperature));
    run.solutionValid = true;
    return true;
}

} // namespace gelmar
