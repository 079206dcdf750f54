// What the benchmarks of a program's calculation in its window against its
// driver share: both with the same number of threads (SUITE_THREADS set in
// this process for the program's thread team and given to the driver), the
// driver's runs as processes of their own and the window's runs, each
// reported as the median of kWindowRuns runs, and the ratio of the two.
#pragma once
#include "bench/Processes.h"
#include "common/kernels/Parallel.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kWindowRuns = 3;

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The machine's thread count, set as SUITE_THREADS for the program's team.
inline int SameThreadsForWindowAndDriver()
{
    const int threads = kernels::MachineThreads();
    setenv("SUITE_THREADS", std::to_string(threads).c_str(), 1);
    return threads;
}

// The median of the driver's runs on `args` in the working folder (before()
// ahead of each), or a negative number when one failed. Run before this
// process grows.
inline double DriverMedian(const std::string& exe, const std::vector<std::string>& args, int threads,
                           const std::function<void()>& before = {})
{
    std::vector<double> seconds;
    for (int i = 0; i < kWindowRuns; ++i) {
        if (before)
            before();
        const RunResult r = RunProcess(exe, args, threads);
        if (!r.ok)
            return -1.0;
        seconds.push_back(r.seconds);
    }
    return Median(seconds);
}

// The counters: window_vs_driver (the medians' ratio), window_s, driver_s
// and threads.
inline void ReportWindowAgainstDriver(benchmark::State& state, const std::vector<double>& window, double driver,
                                      int threads)
{
    const double median = Median(window);
    state.counters["window_vs_driver"] = median / driver;
    state.counters["window_s"] = median;
    state.counters["driver_s"] = driver;
    state.counters["threads"] = threads;
}

// The medians of one case: the window's runs and the driver's.
struct InTurnMedians {
    double window = 0, driver = 0;
};

// kWindowRuns runs of the driver on `args` and of the window's run(), taken
// in turn so that the load other processes put on the machine falls on both
// alike; false (and the benchmark's error) when one did not end as asked.
// `quietDriver` keeps the driver's list of written files out of the output.
inline bool TimeInTurn(benchmark::State& state, const std::string& exe, const std::vector<std::string>& args,
                       int threads, bool quietDriver, const std::function<bool()>& run, InTurnMedians& medians)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> window, driver;
    for (int i = 0; i < kWindowRuns; ++i) {
        const RunResult calc = RunProcess(exe, args, threads, quietDriver);
        if (!calc.ok) {
            state.SkipWithError(("the driver failed on " + (args.empty() ? exe : args.front())).c_str());
            return false;
        }
        driver.push_back(calc.seconds);
        const Clock::time_point t0 = Clock::now();
        const bool done = run();
        window.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!done) {
            state.SkipWithError("a calculation in the window did not end as asked");
            return false;
        }
    }
    medians = {Median(window), Median(driver)};
    return true;
}

// The counters <name>_vs_driver, <name>_window_s and <name>_driver_s of one
// case, and its summary line: the name in a column of nameWidth, then the
// window's median (called `window` in the line), the driver's and their ratio.
inline std::string ReportInTurn(benchmark::State& state, const std::string& name, const InTurnMedians& m,
                                int nameWidth, const char* window)
{
    state.counters[name + "_vs_driver"] = m.window / m.driver;
    state.counters[name + "_window_s"] = m.window;
    state.counters[name + "_driver_s"] = m.driver;
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %s %8.3f s  driver %8.3f s  %s/driver %5.2f", nameWidth, name.c_str(),
                  window, m.window, m.driver, window, m.window / m.driver);
    return line;
}

} // namespace bench
