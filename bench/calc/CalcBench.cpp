// Benchmark of the equation assembly on a block model in the store: 100 x
// 100 x 100 cells of 1 cm, an inner cube of a material 100 times less
// conductive than the rest, and surface layers on the two x faces (20 °C
// with h = 7.7 and 0 °C with h = 25), about a million nodes.
//
// Reported as counters of one run:
//  (d) assembly_vs_solve: time of the steady assembly (AssembleEquations at
//      step 0, as every cycle of the first step runs it) over the time of one
//      solve of that system (factorisation and conjugate gradients from zero
//      to the model's stop limits); target below 0.2.
// Also shown: transient_assembly_vs_solve (a later step, with the capacity
// terms), and pattern_vs_solve (numbering and matrix pattern, once a run).
//
// The same model, steady, written as a data file and calculated by
// gelmar-calc as a user would, in a process of its own:
//  (f) whole_run_vs_eigen: the wall time of the whole run (reading, numbering,
//      assembly, factorisation, solve, result files) on all cores, over the
//      time Eigen's ConjugateGradient with its IncompleteCholesky (one
//      thread, better of its two orderings, setup included) takes to bring
//      the same system as close to a tightly converged solution as the run's
//      solution file is; target at most 1/3.
//  (g) peak_bytes_per_node: the run's peak resident memory (the whole
//      process) per grid node; target below 200.
//  (h) speedup_whole_run: the run on one thread (SUITE_THREADS=1) over the
//      run on all cores; vs_one_thread_<n>t: the run on n threads over the
//      run on one, for 2, 4 and all threads (target at most 1).
// With SUITE_BENCH_BUSY=1 two other processes keep two cores busy all the
// while (target for (f) then at most 1/3, else 1/4); load: the machine's
// load average at the end of the runs.
// Run times are the best of a few runs: other processes on the machine only
// ever make a run slower.
// SUITE_BENCH_SMALL=1 runs a 12 x 12 x 12 model.
#include "bench/BenchSupport.h"
#include "bench/GelmarBenchModel.h"
#include "bench/EigenReference.h"
#include "bench/WholeRuns.h"
#include "common/kernels/Parallel.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/calc/Solver.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace gelmar;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void BM_AssemblyAgainstSolve(benchmark::State& state)
{
    const bool small = bench::Small();
    const int n = small ? 12 : 100;
    NullEngineHost host;
    Engine engine{host};
    engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
    for (auto _ : state) {
        const double pattern = bench::PrepareGelmarRun(engine, n);

        // The fastest of three steady assemblies.
        double assembly = 1e30;
        for (int rep = 0; rep < 3; ++rep) {
            auto t0 = Clock::now();
            AssembleEquations(engine.model, engine.run, engine.host, 0);
            assembly = std::min(assembly, Seconds(t0));
        }
        ClearSolution(engine.run);
        auto tSolve = Clock::now();
        FactoriseIncompleteCholesky(engine.run, engine.host);
        SolveConjugateGradient(engine.model, engine.run, engine.host);
        const double solve = Seconds(tSolve);
        const int iterations = engine.run.solver.iterations;

        // A later step: capacities and both time levels.
        bench::MoveToALaterStep(engine);
        double transient = 1e30;
        for (int rep = 0; rep < 3; ++rep) {
            engine.run.work.keptRhs = engine.run.work.rhs;
            auto t0 = Clock::now();
            AssembleEquations(engine.model, engine.run, engine.host, 2);
            transient = std::min(transient, Seconds(t0));
        }

        state.counters["nodes"] = double(engine.run.work.gridNodeCount);
        state.counters["assembly_s"] = assembly;
        state.counters["transient_assembly_s"] = transient;
        state.counters["solve_s"] = solve;
        state.counters["solve_iterations"] = iterations;
        state.counters["assembly_vs_solve"] = assembly / solve;
        state.counters["transient_assembly_vs_solve"] = transient / solve;
        state.counters["pattern_vs_solve"] = pattern / solve;
        FreeWorkArrays(engine.run, WorkGroup::Calculation);
        FreeWorkArrays(engine.run, WorkGroup::AfterEdit);
    }
}

void BM_WholeRunAgainstEigen(benchmark::State& state)
{
    const bool small = bench::Small();
    const int n = small ? 12 : 100;
    NullEngineHost host;
    Engine engine{host};
    engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
    for (auto _ : state) {
        bench::BuildGelmarModel(engine, n);
        engine.model.calcDuration = 0;
        engine.model.saveResults = 1;
        const std::string file = "bridge.glm";
        try {
            WriteDataFile(engine.model, file);
        } catch (const EngineError&) {
            state.SkipWithError("cannot write the model file");
            return;
        }
        const int repeats = small ? 1 : 3;
        const bench::WholeRuns runs = bench::RunAtEveryThreadCount(GELMAR_CALC_EXE, {file}, repeats);
        if (!runs.ok) {
            state.SkipWithError("gelmar-calc failed");
            return;
        }
        const bench::RunResult& all = runs.all;

        // The same system here, solved tightly as the reference.
        engine.run = RunState{};
        RasteriseBlocks(engine.model, engine.run);
        ResolveFunctionReferences(engine.model, engine.run.functions);
        PrepareConductivities(engine.model, engine.run);
        BuildNodeNumbering(engine.model, engine.run, engine.host);
        BuildMatrixPattern(engine.model, engine.run, engine.host);
        EvaluateColourFunctions(engine.model, engine.run.functions, FunctionClockOf(engine.run), true);
        AssembleEquations(engine.model, engine.run, engine.host, 0);
        const kernels::Index rows = engine.run.work.rowCount;
        std::vector<double> reference(rows, 0.0);
        {
            kernels::IncompleteCholeskyFactor factor;
            factor.Factorise(*engine.run.work.matrix, {});
            kernels::SolverWork work;
            kernels::SolverState st;
            kernels::SolveConjugateGradient(*engine.run.work.matrix, factor, engine.run.work.rhs.data(),
                                            reference.data(), work, st, {20000, 1e-11f, 1e-8f, 1e-8f}, {});
        }
        // How close the run's solution file came to it ("N value i j k").
        std::vector<double> run(rows, 0.0);
        std::ifstream sol("tmp0000.sol");
        std::string line;
        while (std::getline(sol, line)) {
            if (line.rfind("N ", 0) != 0)
                continue;
            std::istringstream in(line.substr(2));
            double value = 0;
            int i = 0, j = 0, k = 0;
            if (in >> value >> i >> j >> k) {
                const std::int32_t node = GetNodeIndex(engine.model, engine.run.work, i, j, k);
                if (node >= 0 && node < rows)
                    run[node] = value;
            }
        }
        const double runError = bench::MaxDifference(run.data(), reference.data(), rows);
        int eigenIterations = 0;
        const double eigen = bench::EigenSeconds(*engine.run.work.matrix, engine.run.work.rhs.data(),
                                                 reference.data(), std::max(runError, 1e-9), eigenIterations);

        state.counters["nodes"] = double(engine.run.work.gridNodeCount);
        state.counters["run_error_K"] = runError;
        state.counters["eigen_s"] = eigen;
        state.counters["eigen_iterations"] = eigenIterations;
        state.counters["whole_run_vs_eigen"] = all.seconds / eigen;
        bench::ReportWholeRuns(state, runs, double(engine.run.work.gridNodeCount), "peak_bytes_per_node");
        FreeWorkArrays(engine.run, WorkGroup::Calculation);
        FreeWorkArrays(engine.run, WorkGroup::AfterEdit);
    }
}

} // namespace

BENCHMARK(BM_AssemblyAgainstSolve)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WholeRunAgainstEigen)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return bench::Main(argc, argv);
}
