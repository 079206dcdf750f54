// Benchmark of the check that the system a Gelmar solve is given has one
// answer (CheckAssembledSystem: the groups of the matrix's couplings and
// their row sums), against one solve of the same system, on the block model
// of the Gelmar benchmarks (bench/GelmarBenchModel.h): 100 x 100 x 100 cells
// of 1 cm between two surface layers, about a million nodes.
//
// Reported as counters of one run, each against a solve measured in the same
// run:
//  check_vs_solve: the check of the steady start's system (as the first
//      cycle of every run makes it) over one solve of that system
//      (factorisation and conjugate gradients from zero to the model's stop
//      limits);
//  transient_check_vs_solve: the same for a later step's system (capacity
//      terms on its diagonal) against a solve of that step from the step
//      before;
//  check_vs_assembly: the check over the steady assembly that precedes it.
// Times are the best of three: other processes on the machine only ever make
// a run slower. SUITE_BENCH_SMALL=1 runs a 12 x 12 x 12 model.
#include "bench/BenchSupport.h"
#include "bench/GelmarBenchModel.h"
#include "bench/Processes.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/calc/Solver.h"
#include "gelmar/model/calc/SystemCheck.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace gelmar;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The fastest of three checks of the assembled system (each on the system
// as assembled: the check leaves the matrix as it is).
double CheckSeconds(Engine& engine, bool laterStep)
{
    double best = 1e30;
    for (int rep = 0; rep < 3; ++rep) {
        const auto t0 = Clock::now();
        CheckAssembledSystem(engine.model, engine.run, false, laterStep);
        best = std::min(best, Seconds(t0));
    }
    return best;
}

// One solve of the assembled system from the present solution.
double SolveSeconds(Engine& engine)
{
    engine.run.work.matrix->FixZeroDiagonals();
    const auto t0 = Clock::now();
    FactoriseIncompleteCholesky(engine.run, engine.host);
    SolveConjugateGradient(engine.model, engine.run, engine.host);
    return Seconds(t0);
}

void BM_CheckAgainstSolve(benchmark::State& state)
{
    const int n = bench::Small() ? 12 : 100;
    NullEngineHost host;
    Engine engine{host};
    engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
    for (auto _ : state) {
        bench::PrepareGelmarRun(engine, n);

        double assembly = 1e30;
        for (int rep = 0; rep < 3; ++rep) {
            const auto t0 = Clock::now();
            AssembleSystem(engine.model, engine.run, engine.host, 0);
            assembly = std::min(assembly, Seconds(t0));
        }
        const double check = CheckSeconds(engine, false);
        ClearSolution(engine.run);
        const double solve = SolveSeconds(engine);

        // A later step: capacities and both time levels.
        bench::MoveToALaterStep(engine);
        AssembleSystem(engine.model, engine.run, engine.host, 2);
        const double transientCheck = CheckSeconds(engine, true);
        const double transientSolve = SolveSeconds(engine);

        state.counters["nodes"] = double(engine.run.work.gridNodeCount);
        state.counters["check_s"] = check;
        state.counters["solve_s"] = solve;
        state.counters["check_vs_solve"] = check / solve;
        state.counters["transient_check_vs_solve"] = transientCheck / transientSolve;
        state.counters["check_vs_assembly"] = check / assembly;
        FreeWorkArrays(engine.run, WorkGroup::Calculation);
        FreeWorkArrays(engine.run, WorkGroup::AfterEdit);
    }
}

} // namespace

BENCHMARK(BM_CheckAgainstSolve)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return bench::Main(argc, argv);
}
