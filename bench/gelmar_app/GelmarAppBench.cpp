// Benchmark of Gelmar's Calc System as the program runs it against
// gelmar-calc: the block model of the benchmarks (80 x 80 x 80 cells, about
// half a million nodes; SUITE_BENCH_SMALL=1: 12 x 12 x 12), steady, written
// as a data file, calculated three times by gelmar-calc as a process of its
// own and three times through the program's calculation window (on Qt's
// offscreen platform, with the application's engine host), both with the same
// number of threads. Counter:
//  window_vs_driver: the median of the window's runs over the median of the
//      driver's; target at most 1.5. The driver's time takes in its start
//      and the reading of the model, which the window's does not.
#include "bench/BenchSupport.h"
#include "bench/GelmarBenchModel.h"
#include "bench/Processes.h"
#include "bench/ProgramBench.h"
#include "common/kernels/Parallel.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/files/DataFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool WriteModel()
{
    gelmar::NullEngineHost host;
    gelmar::Engine engine{host};
    bench::BuildGelmarModel(engine, bench::Small() ? 12 : 80);
    engine.model.calcDuration = 0;
    engine.model.saveResults = 1;
    try {
        gelmar::WriteDataFile(engine.model, "bench.glm");
    } catch (const gelmar::EngineError&) {
        return false;
    }
    return true;
}

// gelmar-calc's runs, before this process grows; the median, or a negative
// number when one failed.
double DriverMedian(int threads)
{
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        const bench::RunResult r = bench::RunProcess(GELMAR_CALC_EXE, {"bench.glm"}, threads);
        if (!r.ok)
            return -1.0;
        seconds.push_back(r.seconds);
    }
    return Median(seconds);
}

void BM_CalcSystemInTheWindowAgainstTheDriver(benchmark::State& state, double driver, int threads)
{
    for (auto _ : state) {
        if (driver <= 0.0) {
            state.SkipWithError("gelmar-calc failed");
            return;
        }
        gelmar::CGelmarApp app;
        gelmar::g_app.programFolder = GELMAR_PROGRAM_DIR;
        app.m_arguments = {};
        if (!app.InitInstance() || !app.OpenDocumentFile("bench.glm")) {
            state.SkipWithError("the program did not start with the model");
            return;
        }
        gelmar::Engine& e = app.GetEngine();
        std::vector<double> seconds;
        for (int i = 0; i < kRuns; ++i) {
            const Clock::time_point t0 = Clock::now();
            const gelmar::CalcResult result = gelmar::RunCalcSystem(e.model, e.run, e.history, e.host);
            seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            if (result != gelmar::CalcResult::Done) {
                state.SkipWithError("a calculation in the window did not end normally");
                return;
            }
        }
        const double window = Median(seconds);
        state.counters["window_vs_driver"] = window / driver;
        state.counters["window_s"] = window;
        state.counters["driver_s"] = driver;
        state.counters["threads"] = threads;
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The program's thread team and the driver's: the same number.
    const int threads = kernels::MachineThreads();
    setenv("SUITE_THREADS", std::to_string(threads).c_str(), 1);
    if (!WriteModel())
        return 1;
    const double driver = DriverMedian(threads);
    return bench::RunProgramBenchmark(argc, argv, "BM_CalcSystemInTheWindowAgainstTheDriver",
                                      [&](benchmark::State& state) {
                                          BM_CalcSystemInTheWindowAgainstTheDriver(state, driver, threads);
                                      });
}
