// Whole driver runs at every thread count the solver may be given: on one
// thread, on two, on four and on all the machine's (those that differ), in
// turns, so that a spell of load from elsewhere meets each count alike. The
// counters: each count's best run over the one-thread run (the team never
// slower than one thread: target at most 1), the speed-up of all threads,
// the peak memory per unit, the load.
#pragma once
#include "bench/BenchSupport.h"
#include "bench/Processes.h"
#include "common/kernels/Parallel.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct WholeRuns {
    std::map<int, RunResult> byThreads; // best run per thread count
    RunResult all;                      // the run on all threads
    long peakBytes = 0;                 // largest of every run
    bool ok = true;
};

// `before` runs before every run (to remove a solution that would start
// the next run warm).
inline WholeRuns RunAtEveryThreadCount(const std::string& exe, const std::vector<std::string>& args, int repeats,
                                       const std::function<void()>& before = {})
{
    const int machine = kernels::MachineThreads();
    std::vector<int> counts{1};
    for (int n : {2, 4, machine})
        if (n > counts.back() && n <= machine)
            counts.push_back(n);
    WholeRuns runs;
    for (int rep = 0; rep < repeats; ++rep) {
        for (int n : counts) {
            if (before)
                before();
            const RunResult r = RunProcess(exe, args, n);
            Note("run on " + std::to_string(n) + " thread(s): " + (r.ok ? std::to_string(r.seconds) + " s" : "failed"));
            runs.ok = runs.ok && r.ok;
            RunResult& best = runs.byThreads[n];
            best.seconds = std::min(best.seconds, r.seconds);
            best.peakBytes = std::max(best.peakBytes, r.peakBytes);
            runs.peakBytes = std::max(runs.peakBytes, r.peakBytes);
        }
    }
    runs.all = runs.byThreads[counts.back()];
    return runs;
}

inline void ReportWholeRuns(benchmark::State& state, const WholeRuns& runs, double units, const char* peakName)
{
    const double one = runs.byThreads.at(1).seconds;
    for (const auto& [threads, r] : runs.byThreads) {
        state.counters["whole_run_" + std::to_string(threads) + "t_s"] = r.seconds;
        if (threads > 1)
            state.counters["vs_one_thread_" + std::to_string(threads) + "t"] = r.seconds / one;
    }
    state.counters["threads"] = runs.byThreads.rbegin()->first;
    state.counters["whole_run_s"] = runs.all.seconds;
    state.counters["speedup_whole_run"] = one / runs.all.seconds;
    state.counters[peakName] = double(runs.peakBytes) / units;
    state.counters["busy_cores"] = BusyMode() ? 2 : 0;
    state.counters["load"] = LoadAverage();
}

} // namespace bench
