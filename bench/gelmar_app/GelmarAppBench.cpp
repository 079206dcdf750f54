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
#include "bench/ProgramBench.h"
#include "bench/WindowAgainstDriver.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/files/DataFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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
        for (int i = 0; i < bench::kWindowRuns; ++i) {
            const Clock::time_point t0 = Clock::now();
            const gelmar::CalcResult result = gelmar::RunCalcSystem(e.model, e.run, e.history, e.host);
            seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            if (result != gelmar::CalcResult::Done) {
                state.SkipWithError("a calculation in the window did not end normally");
                return;
            }
        }
        bench::ReportWindowAgainstDriver(state, seconds, driver, threads);
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int threads = bench::SameThreadsForWindowAndDriver();
    if (!WriteModel())
        return 1;
    const double driver = bench::DriverMedian(GELMAR_CALC_EXE, {"bench.glm"}, threads);
    return bench::RunProgramBenchmark(argc, argv, "BM_CalcSystemInTheWindowAgainstTheDriver",
                                      [&](benchmark::State& state) {
                                          BM_CalcSystemInTheWindowAgainstTheDriver(state, driver, threads);
                                      });
}
