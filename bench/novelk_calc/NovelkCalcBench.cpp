// Benchmark of Novelk's calculation on a block model: 100 x 100 x 100 cells
// of 1 cm, the two outer layers along x BC_SIMPL (20 °C with h 7.7 and 0 °C
// with h 25), the rest material of lambda 1 with an inner cube of lambda
// 0.01: about a million nodes, the calculation exactly as Calc System's
// window runs it (raster, numbering, matrix structure, assembly, factor,
// solve, result files).
//
// Reported as counters of one run, each against a reference measured in the
// same run:
//  (a) time_vs_eigen: time (factorisation + steps, heat-balance checks
//      included) to come within 1e-4 K of a tightly converged solution, over
//      the same for Eigen's ConjugateGradient with its IncompleteCholesky on
//      the same matrix (the better of its AMD and natural orderings); target
//      at most 1.
//  (b) peak_bytes_per_node: growth of the peak resident memory during the
//      whole calculation, per node; target below 200.
//  (c) setup_vs_solve: the calculation's set-up (raster to factor) over its
//      solve; target below 0.2.
// The same model with the default stop limits, written as a data file and
// calculated by novelk-calc as a user would, in a process of its own:
//  (d) whole_run_vs_eigen: the wall time of the whole run on all cores over
//      the time Eigen's ConjugateGradient with its IncompleteCholesky (one
//      thread, better of its two orderings, set-up included) takes to bring
//      the same system as close to the tight solution as the run's
//      "tmp.sol" is; target at most 1/4 (1/3 in busy mode).
//  (e) vs_one_thread_<n>t: the run on n threads over the run on one (target
//      at most 1); run_peak_bytes_per_node: the run's peak resident memory
//      (the whole process) per node, target below 200.
// With SUITE_BENCH_BUSY=1 two other processes keep two cores busy all the
// while.
// SUITE_BENCH_SMALL=1 runs a 12 x 12 x 12 model.
#include "bench/BenchSupport.h"
#include "bench/EigenReference.h"
#include "bench/NovelkBenchModel.h"
#include "bench/WholeRuns.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/Assembly.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/Solver.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"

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

// Notes when the calculation's stages begin: the first read-out of the
// solver follows the factorisation, the last one ends the solve. Stops a
// probe by Esc once its temperatures are within the accuracy.
class TimingHost : public novelk::NullEngineHost {
  public:
    void ShowSolverProgress(const novelk::SolverReadouts& r) override
    {
        const Clock::time_point now = Clock::now();
        if (firstProgress == Clock::time_point{})
            firstProgress = now;
        lastProgress = now;
        if (probe != nullptr && needed < 0 && r.steps > 1 && probe->size() == reference.size()) {
            double worst = 0;
            for (std::size_t n = 0; n < reference.size(); ++n)
                worst = std::max(worst, std::abs((*probe)[n] - reference[n]));
            if (worst < accuracy)
                needed = r.steps - 1;
        }
    }
    bool EscPressed() override { return probe != nullptr && needed >= 0; }

    Clock::time_point firstProgress{}, lastProgress{};
    const std::vector<double>* probe = nullptr;
    std::vector<double> reference;
    double accuracy = 1e-4;
    int needed = -1;
};

// Eigen's time to bring the assembled system within `accuracy` of the
// reference, the better of its two orderings.
double EigenSeconds(const novelk::RunState& run, const std::vector<double>& reference, double accuracy, int& amdSteps,
                    int& naturalSteps, double& amd, double& natural)
{
    const Eigen::Index rows = Eigen::Index(run.unknowns);
    const Eigen::SparseMatrix<double> ea = bench::EigenMatrixOf(*run.calc.matrix);
    const Eigen::Map<const Eigen::VectorXd> eb(run.calc.rhs.data(), rows), eref(reference.data(), rows);
    amd = bench::EigenTimeToAccuracy<Eigen::AMDOrdering<int>>(ea, eb, eref, accuracy, amdSteps);
    natural = bench::EigenTimeToAccuracy<Eigen::NaturalOrdering<int>>(ea, eb, eref, accuracy, naturalSteps);
    return std::min(amd, natural);
}

// The benchmark's model in an engine of its own, without the solution of an
// earlier run, which would start a calculation warm.
struct BenchEngine {
    TimingHost host;
    novelk::Engine engine{host};
    BenchEngine()
    {
        engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
        bench::BuildNovelkModel(engine.model, engine.parameters, bench::Small() ? 12 : 100);
        std::filesystem::remove("tmp.sol");
    }
};

void BM_NovelkCalculation(benchmark::State& state)
{
    for (auto _ : state) {
        BenchEngine owner;
        TimingHost& host = owner.host;
        novelk::ModelStore& model = owner.engine.model;
        novelk::RunState& run = owner.engine.run;

        // (b) and (c): the whole calculation, solved tightly.
        const long baseline = bench::ProcStatus("VmRSS");
        bench::ResetPeakMemory();
        const Clock::time_point start = Clock::now();
        const novelk::WorkOutcome outcome = novelk::RunCalculation(model, run, host);
        const Clock::time_point end = Clock::now();
        const long peak = bench::ProcStatus("VmHWM");
        if (!outcome.Normal()) {
            state.SkipWithError(outcome.error ? outcome.error->Message().c_str() : "aborted");
            return;
        }
        const double nodes = double(run.unknowns);
        host.reference = run.temperature;
        const double setup = Seconds(start, host.firstProgress);
        const double solve = Seconds(host.firstProgress, host.lastProgress);
        const double files = Seconds(host.lastProgress, end);

        // (a) Our steps to the accuracy counted on an untimed probe, then the
        // factor and that many steps timed.
        novelk::RasteriseBlocks(model, run, host);
        novelk::BuildNodeNumbering(model, run, host);
        novelk::BuildMatrixStructure(model, run, host);
        novelk::AssembleCoefficients(model, run, host);
        novelk::FactoriseIncompleteCholesky(run, host);
        model.calc.maxDeltaT = model.calc.maxObjectDivergence = model.calc.maxNodeDivergence = 0;
        host.probe = &run.temperature;
        try {
            novelk::RunConjugateGradient(model, run, host);
        } catch (const novelk::EscAbort&) {
        }
        host.probe = nullptr;
        model.calc.iterations = host.needed;
        run.resultsLoaded = false; // from 0 again
        run.readouts = {};
        const Clock::time_point t0 = Clock::now();
        novelk::FactoriseIncompleteCholesky(run, host);
        novelk::RunConjugateGradient(model, run, host);
        const double ours = Seconds(t0, Clock::now());
        double ourError = 0;
        for (std::size_t i = 0; i < run.temperature.size(); ++i)
            ourError = std::max(ourError, std::abs(run.temperature[i] - host.reference[i]));

        int amdSteps = 0, naturalSteps = 0;
        double amd = 0, natural = 0;
        EigenSeconds(run, host.reference, host.accuracy, amdSteps, naturalSteps, amd, natural);

        state.counters["nodes"] = nodes;
        state.counters["time_vs_eigen"] = ours / std::min(amd, natural);
        state.counters["ours_s"] = ours;
        state.counters["ours_steps"] = host.needed;
        state.counters["ours_error_K"] = ourError;
        state.counters["eigen_amd_s"] = amd;
        state.counters["eigen_amd_steps"] = amdSteps;
        state.counters["eigen_natural_s"] = natural;
        state.counters["eigen_natural_steps"] = naturalSteps;
        state.counters["peak_bytes_per_node"] = double(peak - baseline) / nodes;
        state.counters["setup_vs_solve"] = setup / solve;
        state.counters["setup_s"] = setup;
        state.counters["solve_s"] = solve;
        state.counters["files_s"] = files;
        state.counters["load"] = bench::LoadAverage();
    }
}

void BM_WholeRunAgainstEigen(benchmark::State& state)
{
    for (auto _ : state) {
        // The tight solution of the system, in this process.
        BenchEngine owner;
        TimingHost& host = owner.host;
        novelk::ModelStore& model = owner.engine.model;
        novelk::RunState& run = owner.engine.run;
        const novelk::WorkOutcome outcome = novelk::RunCalculation(model, run, host);
        if (!outcome.Normal()) {
            state.SkipWithError("the tight calculation failed");
            return;
        }
        const std::vector<double> reference = run.temperature;

        // The run as a user starts it: the default stop limits, no earlier solution.
        model.calc = novelk::CalculationParameters{};
        model.calc.cycles = 1;
        novelk::WriteDataFile(model, "bench.nvk");
        const int repeats = bench::Small() ? 1 : 3;
        const bench::WholeRuns runs = bench::RunAtEveryThreadCount(
            NOVELK_CALC_EXE, {"bench.nvk"}, repeats, [] { std::filesystem::remove("tmp.sol"); });
        if (!runs.ok) {
            state.SkipWithError("novelk-calc failed");
            return;
        }

        // How close the run came, and Eigen's time to come as close.
        novelk::RasteriseBlocks(model, run, host);
        novelk::BuildNodeNumbering(model, run, host);
        novelk::BuildMatrixStructure(model, run, host);
        novelk::AssembleCoefficients(model, run, host);
        if (!novelk::ReadSolutionFile(model, run)) {
            state.SkipWithError("the run's tmp.sol does not read");
            return;
        }
        double runError = 0;
        for (std::size_t i = 0; i < reference.size(); ++i)
            runError = std::max(runError, std::abs(run.temperature[i] - reference[i]));
        int amdSteps = 0, naturalSteps = 0;
        double amd = 0, natural = 0;
        const double eigen = EigenSeconds(run, reference, std::max(runError, 1e-9), amdSteps, naturalSteps, amd, natural);

        state.counters["nodes"] = double(run.unknowns);
        state.counters["run_error_K"] = runError;
        state.counters["eigen_s"] = eigen;
        state.counters["eigen_steps"] = amd <= natural ? amdSteps : naturalSteps;
        state.counters["whole_run_vs_eigen"] = runs.all.seconds / eigen;
        bench::ReportWholeRuns(state, runs, double(run.unknowns), "run_peak_bytes_per_node");
    }
}

} // namespace

BENCHMARK(BM_NovelkCalculation)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WholeRunAgainstEigen)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return bench::Main(argc, argv);
}
