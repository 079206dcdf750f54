// Benchmark of Novelk's Calc System as the program runs it: the block model
// of the benchmarks (about a million nodes; SUITE_BENCH_SMALL=1: 12 x 12 x 12)
// calculated through the program's calculation window, on Qt's offscreen
// platform, with the application's engine host (read-outs, bar steps, events
// pumped at most every 50 ms), against the same sequence with the host that
// shows nothing, both in this run. Counters:
//  (a) window_vs_null_host: the window's run over the headless one; target
//      at most 1.05.
//  (b) program_peak_vs_calc: the peak resident memory of this process (the
//      program with its windows and one model) over that of novelk-calc
//      calculating the same model as a process of its own; target at most 1.3.
//  (c) window_vs_driver: the median of three runs through the window, each
//      from no earlier solution, over the median of three runs of
//      novelk-calc, both with the same number of threads; target at most 1.5.
#include "bench/BenchSupport.h"
#include "bench/NovelkBenchModel.h"
#include "bench/Processes.h"
#include "bench/ProgramBench.h"
#include "bench/WindowAgainstDriver.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/files/DataFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

int ModelSize()
{
    return bench::Small() ? 12 : 100;
}

// novelk-calc on the model, measured before this process grows: a child
// started by posix_spawn records the parent's memory as its own peak.
bench::RunResult RunDriverFirst(int threads)
{
    novelk::NullEngineHost host;
    novelk::Engine engine(host);
    bench::BuildNovelkModel(engine.model, engine.parameters, ModelSize());
    novelk::WriteDataFile(engine.model, "bench.nvk");
    return bench::RunProcess(NOVELK_CALC_EXE, {"bench.nvk"}, threads);
}

// A run starts from the solution file when there is one.
void RemoveSolution()
{
    std::filesystem::remove("tmp.sol");
}

void BM_CalcSystemThroughTheWindow(benchmark::State& state, const bench::RunResult& calc, double driver,
                                   int threads)
{
    const int n = ModelSize();
    for (auto _ : state) {
        novelk::CNovelkApp app;
        app.programFolder = NOVELK_PROGRAM_DIR;
        app.m_arguments = {};
        if (!app.InitInstance()) {
            state.SkipWithError("the program did not start");
            return;
        }
        novelk::Engine& e = app.GetEngine();
        bench::BuildNovelkModel(e.model, e.parameters, n);

        novelk::NullEngineHost nullHost;
        novelk::Engine headless(nullHost);
        bench::BuildNovelkModel(headless.model, headless.parameters, n);
        const Clock::time_point h0 = Clock::now();
        const bool headlessDone = novelk::RunCalcSystem(headless.model, headless.run, headless.history, nullHost) ==
                                  novelk::CalcResult::Done;
        const double headlessSeconds = Seconds(h0, Clock::now());
        novelk::FreeWorkArrays(headless.run, novelk::WorkGroup::CellsAndNodes, nullHost);

        const Clock::time_point w0 = Clock::now();
        const bool windowDone =
            novelk::RunCalcSystem(e.model, e.run, e.history, e.host) == novelk::CalcResult::Done;
        const double windowSeconds = Seconds(w0, Clock::now());
        if (!headlessDone || !windowDone) {
            state.SkipWithError("a calculation did not end normally");
            return;
        }
        const long programPeak = bench::ProcStatus("VmHWM");
        state.counters["window_vs_null_host"] = windowSeconds / headlessSeconds;
        if (calc.ok && calc.peakBytes > 0)
            state.counters["program_peak_vs_calc"] = double(programPeak) / double(calc.peakBytes);
        state.counters["nodes"] = double(e.run.unknowns);
        std::vector<double> window;
        for (int i = 0; i < bench::kWindowRuns && driver > 0.0; ++i) {
            RemoveSolution();
            const Clock::time_point t0 = Clock::now();
            if (novelk::RunCalcSystem(e.model, e.run, e.history, e.host) != novelk::CalcResult::Done) {
                state.SkipWithError("a calculation in the window did not end normally");
                return;
            }
            window.push_back(Seconds(t0, Clock::now()));
        }
        if (!window.empty())
            bench::ReportWindowAgainstDriver(state, window, driver, threads);
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int threads = bench::SameThreadsForWindowAndDriver();
    const bench::RunResult calc = RunDriverFirst(threads);
    const double driver = bench::DriverMedian(NOVELK_CALC_EXE, {"bench.nvk"}, threads, RemoveSolution);
    // The offscreen platform has no OpenGL: the 3D view's message about it
    // is answered as a user would, without a window.
    return bench::RunProgramBenchmark(argc, argv, "BM_CalcSystemThroughTheWindow", [&](benchmark::State& state) {
        BM_CalcSystemThroughTheWindow(state, calc, driver, threads);
    });
}
