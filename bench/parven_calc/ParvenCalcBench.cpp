// Benchmark of Parven's calculation: 100 x 100 x 100 cells of 1 cm, a box
// of lambda 1 with a cylinder of lambda 100 along z in its middle, the two
// outer layers along x BC_SIMPL (20 °C with h 7.7 and 0 °C with h 25): about
// a million nodes, calculated as Calc System does (Fill Blocks, Fill Grid,
// Fit Grid, set-up, assembly, factor, solve, result file).
//
// Reported as counters of one run, each against a reference measured in the
// same run:
//  (a) time_vs_eigen: time (factorisation + steps, heat-balance checks
//      included) to come within 1e-4 K of a tightly converged solution, over
//      the same for Eigen's ConjugateGradient with its IncompleteCholesky on
//      the same matrix (the better of its AMD and natural orderings); target
//      at most 1.
//  (b) peak_bytes_per_node: growth of the peak resident memory during the
//      whole run, mesh stages included, per node; target below 200.
//  (c) setup_vs_solve: the calculation's set-up (set-up, assembly and factor)
//      over its solve; target below 0.2.
// SUITE_BENCH_SMALL=1 runs a 12 x 12 x 12 model.
#include "bench/BenchSupport.h"
#include "bench/EigenReference.h"
#include "bench/ParvenBenchModel.h"
#include "bench/Processes.h"
#include "common/kernels/SolverReadouts.h"
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/store/Engine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Notes when the solve begins and ends; stops a probe by Esc once its
// temperatures are within the accuracy.
class TimingHost : public parven::NullEngineHost {
  public:
    void ShowSolverProgress(const common::SolverReadouts& r) override
    {
        const Clock::time_point now = Clock::now();
        if (firstProgress == Clock::time_point{})
            firstProgress = now;
        lastProgress = now;
        if (probe != nullptr && needed < 0 && r.steps > 1) {
            double worst = 0;
            for (std::size_t n = 0; n < reference.size(); ++n)
                worst = std::max(worst, std::abs(probe[n] - reference[n]));
            if (worst < accuracy)
                needed = r.steps - 1;
        }
    }
    bool EscPressed() override { return probe != nullptr && needed >= 0; }

    Clock::time_point firstProgress{}, lastProgress{};
    const double* probe = nullptr;
    std::vector<double> reference;
    double accuracy = 1e-4;
    int needed = -1;
};

// Eigen's time to bring the system within the accuracy of the reference,
// the better of its two orderings.
double EigenSeconds(const parven::EquationSystem& sys, const std::vector<double>& reference, double accuracy,
                    benchmark::State& state)
{
    const Eigen::Index rows = Eigen::Index(sys.rhs.size());
    const Eigen::SparseMatrix<double> ea = bench::EigenMatrixOf(*sys.matrix);
    const Eigen::Map<const Eigen::VectorXd> eb(sys.rhs.data(), rows), eref(reference.data(), rows);
    int amdSteps = 0, naturalSteps = 0;
    const double amd = bench::EigenTimeToAccuracy<Eigen::AMDOrdering<int>>(ea, eb, eref, accuracy, amdSteps);
    const double natural =
        bench::EigenTimeToAccuracy<Eigen::NaturalOrdering<int>>(ea, eb, eref, accuracy, naturalSteps);
    state.counters["eigen_amd_s"] = amd;
    state.counters["eigen_amd_steps"] = amdSteps;
    state.counters["eigen_natural_s"] = natural;
    state.counters["eigen_natural_steps"] = naturalSteps;
    return std::min(amd, natural);
}

// Our factor and steps from 0 with the solver's own stop limits off: the
// steps to the accuracy counted on a probe, then that many timed.
double OurSeconds(const parven::ShapeModel& m, parven::EquationSystem& sys, TimingHost& host, int& steps)
{
    std::vector<double> x(sys.rhs.size(), 0.0);
    const auto solve = [&](int iterations) {
        std::fill(x.begin(), x.end(), 0.0);
        sys.solver = {};
        kernels::SolverHooks hooks;
        hooks.esc = kernels::EscCheckOf(host);
        common::SolverReadouts readouts;
        hooks.progress = [&](const kernels::SolverState& s) { kernels::ShowSolverReadouts(s, readouts, host); };
        sys.factor.Factorise(*sys.matrix, hooks.esc, &sys.work.team);
        kernels::SolveConjugateGradient(*sys.matrix, sys.factor, sys.rhs.data(), x.data(), sys.work, sys.solver,
                                        {iterations, 0, 0, 0}, hooks);
    };
    host.probe = x.data();
    try {
        solve(m.settings.iter);
    } catch (const common::EscAbort&) {
    }
    host.probe = nullptr;
    steps = host.needed;
    const Clock::time_point t0 = Clock::now();
    solve(host.needed);
    return Seconds(t0, Clock::now());
}

void BM_ParvenCalculation(benchmark::State& state)
{
    for (auto _ : state) {
        TimingHost host;
        parven::Engine engine(host);
        engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
        bench::BuildParvenModel(engine.model, bench::Small() ? 12 : 100);
        std::filesystem::remove("tmp.sol");

        // (b) and (c): the whole run, mesh stages included, solved tightly.
        const long baseline = bench::ProcStatus("VmRSS");
        bench::ResetPeakMemory();
        const parven::CalcResult result =
            parven::RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host);
        const Clock::time_point end = Clock::now();
        const long peak = bench::ProcStatus("VmHWM");
        if (result != parven::CalcResult::Done) {
            state.SkipWithError(host.messages.empty() ? "aborted" : host.messages.back().c_str());
            return;
        }
        const double nodes = double(engine.run.nodeTemperatures.size());
        host.reference = engine.run.nodeTemperatures;
        const Clock::time_point solveStart = host.firstProgress, solveEnd = host.lastProgress;

        // The set-up as the calculation runs it, timed on its own.
        const parven::FittedMesh mesh(engine.mesh);
        parven::EquationSystem sys;
        const Clock::time_point s0 = Clock::now();
        parven::SetUpEquationSystem(engine.model, mesh, sys, host);
        parven::AssembleEquations(engine.model, mesh, sys, host);
        sys.factor.Factorise(*sys.matrix, kernels::EscCheckOf(host), &sys.work.team);
        const double setup = Seconds(s0, Clock::now());
        const double solve = Seconds(solveStart, solveEnd);

        // (a) against Eigen.
        int steps = 0;
        const double ours = OurSeconds(engine.model, sys, host, steps);
        const double eigen = EigenSeconds(sys, host.reference, host.accuracy, state);

        state.counters["nodes"] = nodes;
        state.counters["time_vs_eigen"] = ours / eigen;
        state.counters["ours_s"] = ours;
        state.counters["ours_steps"] = steps;
        state.counters["peak_bytes_per_node"] = double(peak - baseline) / nodes;
        state.counters["setup_vs_solve"] = setup / solve;
        state.counters["setup_s"] = setup;
        state.counters["solve_s"] = solve;
        state.counters["after_solve_s"] = Seconds(solveEnd, end);
        state.counters["load"] = bench::LoadAverage();
    }
}

} // namespace

BENCHMARK(BM_ParvenCalculation)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return bench::Main(argc, argv);
}
