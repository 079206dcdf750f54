// Benchmark of Dralo's Calc System as the program runs it against dralo-calc:
// the section of the benchmarks (600 x 600 pixels, about 360,000 mesh
// points; SUITE_BENCH_SMALL=1: 100 x 100) written as a data file and its
// bitmap, calculated three times by dralo-calc as a process of its own and
// three times through the program's calculation window (on Qt's offscreen
// platform, with the application's engine host: read-outs, bar steps, events
// pumped at most every 50 ms), both with the same number of threads.
// Counter:
//  window_vs_driver: the median of the window's runs over the median of the
//      driver's; target at most 1.5. The driver's time takes in its start,
//      the reading of the model and its reports, which the window's does not.
#include "bench/BenchSupport.h"
#include "bench/DraloBenchModel.h"
#include "bench/ProgramBench.h"
#include "bench/WindowAgainstDriver.h"
#include "dralo/app/DraloApp.h"
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The section's data file and bitmap in the working folder.
bool WriteSection()
{
    dralo::BitmapModel m = bench::DraloSection(bench::Small() ? 100 : 600);
    m.dataFilePath = "section.drl";
    m.bitmapPath = "section.bmp";
    if (!dralo::WriteModelBmp(m, m.bitmapPath))
        return false;
    dralo::WriteDataFile(m, dralo::ColourTable{}, m.dataFilePath);
    return true;
}

void BM_CalcSystemInTheWindowAgainstTheDriver(benchmark::State& state, double driver, int threads)
{
    for (auto _ : state) {
        if (driver <= 0.0) {
            state.SkipWithError("dralo-calc failed");
            return;
        }
        dralo::CDraloApp app;
        app.programFolder = DRALO_PROGRAM_DIR;
        app.m_arguments = {};
        if (!app.InitInstance() || !app.OpenDocumentFile("section.drl")) {
            state.SkipWithError("the program did not start with the section");
            return;
        }
        dralo::Engine& e = app.GetEngine();
        std::vector<double> seconds;
        for (int i = 0; i < bench::kWindowRuns; ++i) {
            std::filesystem::remove("tmp.sol");
            const Clock::time_point t0 = Clock::now();
            const dralo::CalcResult result = dralo::RunCalcSystem(e.model, e.run, e.history, e.host, true);
            seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            if (result != dralo::CalcResult::Done) {
                state.SkipWithError("a calculation in the window did not end normally");
                return;
            }
        }
        bench::ReportWindowAgainstDriver(state, seconds, driver, threads);
        app.CloseModelWindow();
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int threads = bench::SameThreadsForWindowAndDriver();
    if (!WriteSection())
        return 1;
    const double driver = bench::DriverMedian(DRALO_CALC_EXE, {"section.drl"}, threads,
                                              [] { std::filesystem::remove("tmp.sol"); });
    return bench::RunProgramBenchmark(argc, argv, "BM_CalcSystemInTheWindowAgainstTheDriver",
                                      [&](benchmark::State& state) {
                                          BM_CalcSystemInTheWindowAgainstTheDriver(state, driver, threads);
                                      });
}
