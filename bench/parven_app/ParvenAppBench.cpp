// Benchmark of Parven's Calc System as the program runs it: the shape model
// of the benchmarks (about a million nodes; SUITE_BENCH_SMALL=1: 12 x 12 x 12
// cells) opened from its data file and calculated through the program's Calc
// Fill and calculation windows, on Qt's offscreen platform, with the
// application's engine host (read-outs, bar steps, events pumped at most
// every 50 ms), against the engine's sequence with the host that shows
// nothing, both in this run and from no earlier solution. Counters:
//  (a) window_vs_null_host: the windows' run over the headless one; target
//      at most 1.05.
//  (b) program_peak_vs_calc: the peak resident memory of this process (the
//      program with its windows and one model) over that of parven-calc
//      calculating the same model as a process of its own; target at most 1.3.
//  (c) window_vs_driver: the median of three runs through the windows, each
//      on the model opened anew from its data file and from no earlier
//      solution, over the median of three runs of parven-calc, both with the
//      same number of threads; target at most 1.5.
#include "bench/BenchSupport.h"
#include "bench/ParvenBenchModel.h"
#include "bench/Processes.h"
#include "bench/ProgramBench.h"
#include "bench/WindowAgainstDriver.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenDoc.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/files/DataFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The model's data file, then parven-calc on it, before this process grows:
// a child started by posix_spawn records the parent's memory as its own peak.
bench::RunResult WriteModelAndRunDriver(int threads)
{
    parven::NullEngineHost host;
    parven::Engine engine(host);
    bench::BuildParvenModel(engine.model, bench::Small() ? 12 : 100);
    parven::SaveDataFile(engine.model, engine.startColours, "bench.pvn");
    const bench::RunResult run = bench::RunProcess(PARVEN_CALC_EXE, {"bench.pvn"}, threads);
    std::filesystem::remove("tmp.sol");
    return run;
}

// The engine's sequence as parven-calc runs it; its time, 0 when it failed.
double HeadlessSeconds()
{
    parven::NullEngineHost host;
    parven::Engine engine(host);
    engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
    parven::ReadDataFile(engine.model, engine.mesh, engine.run, engine.parameters, engine.startColours,
                         "bench.pvn", parven::ReadMode::Open, host);
    const Clock::time_point t0 = Clock::now();
    const bool done = parven::RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host) ==
                      parven::CalcResult::Done;
    const double seconds = SecondsSince(t0);
    std::filesystem::remove("tmp.sol");
    return done ? seconds : 0;
}

// A run starts from the solution file when there is one.
void RemoveSolution()
{
    std::filesystem::remove("tmp.sol");
}

void BM_CalcSystemThroughTheWindows(benchmark::State& state, const bench::RunResult& calc, double driver,
                                    int threads)
{
    for (auto _ : state) {
        const double headless = HeadlessSeconds();
        parven::CParvenApp app;
        app.programFolder = PARVEN_PROGRAM_DIR;
        app.m_arguments = {"bench.pvn"};
        if (headless == 0 || !app.InitInstance() || !app.ActiveParvenDoc()) {
            state.SkipWithError("the model was not calculated or the program did not start");
            return;
        }
        const Clock::time_point t0 = Clock::now();
        const bool done = app.ActiveParvenDoc()->CalcSystem() == parven::CalcResult::Done;
        const double windows = SecondsSince(t0);
        if (!done) {
            state.SkipWithError("the calculation through the windows did not end normally");
            return;
        }
        state.counters["window_vs_null_host"] = windows / headless;
        state.counters["windows_s"] = windows;
        state.counters["headless_s"] = headless;
        if (calc.ok && calc.peakBytes > 0)
            state.counters["program_peak_vs_calc"] = double(bench::ProcStatus("VmHWM")) / double(calc.peakBytes);
        state.counters["nodes"] = double(app.GetEngine().run.nodeTemperatures.size());
        state.counters["load"] = bench::LoadAverage();
        std::vector<double> window{windows};
        for (int i = 1; i < bench::kWindowRuns && driver > 0.0; ++i) {
            RemoveSolution();
            if (!app.OpenDocumentFile("bench.pvn") || !app.ActiveParvenDoc()) {
                state.SkipWithError("the model did not open again");
                return;
            }
            const Clock::time_point again = Clock::now();
            if (app.ActiveParvenDoc()->CalcSystem() != parven::CalcResult::Done) {
                state.SkipWithError("the calculation through the windows did not end normally");
                return;
            }
            window.push_back(SecondsSince(again));
        }
        if (driver > 0.0)
            bench::ReportWindowAgainstDriver(state, window, driver, threads);
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int threads = bench::SameThreadsForWindowAndDriver();
    const bench::RunResult calc = WriteModelAndRunDriver(threads);
    const double driver = bench::DriverMedian(PARVEN_CALC_EXE, {"bench.pvn"}, threads, RemoveSolution);
    RemoveSolution();
    return bench::RunProgramBenchmark(argc, argv, "BM_CalcSystemThroughTheWindows", [&](benchmark::State& state) {
        BM_CalcSystemThroughTheWindows(state, calc, driver, threads);
    });
}
