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
#include "bench/BenchSupport.h"
#include "bench/NovelkBenchModel.h"
#include "bench/Processes.h"
#include "bench/ProgramBench.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/files/DataFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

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
bench::RunResult RunDriverFirst()
{
    novelk::NullEngineHost host;
    novelk::Engine engine(host);
    bench::BuildNovelkModel(engine.model, engine.parameters, ModelSize());
    novelk::WriteDataFile(engine.model, "bench.nvk");
    return bench::RunProcess(NOVELK_CALC_EXE, {"bench.nvk"}, 0);
}

void BM_CalcSystemThroughTheWindow(benchmark::State& state, const bench::RunResult& calc)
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
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bench::RunResult calc = RunDriverFirst();
    // The offscreen platform has no OpenGL: the 3D view's message about it
    // is answered as a user would, without a window.
    return bench::RunProgramBenchmark(argc, argv, "BM_CalcSystemThroughTheWindow", [&](benchmark::State& state) {
        BM_CalcSystemThroughTheWindow(state, calc);
    });
}
