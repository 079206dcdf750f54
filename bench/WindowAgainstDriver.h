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

} // namespace bench
