// The processes of the benchmarks that measure whole program runs: the
// busy mode (SUITE_BENCH_BUSY=1: two processes keep two cores busy for the
// benchmark's whole duration, as other programs do on a desktop, and are
// stopped after it), one driver run in a process of its own with its wall
// time and peak memory, and the machine's load, printed beside the figures.
#pragma once
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

inline bool BusyMode()
{
    const char* busy = std::getenv("SUITE_BENCH_BUSY");
    return busy != nullptr && std::string(busy) == "1";
}

// Processes that each keep one core busy from construction to destruction.
class BusyCores {
  public:
    explicit BusyCores(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Arithmetic alone, no memory traffic: the load of a busy
                // program that takes cores, not the memory bus.
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin * 3 + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyCores()
    {
        for (pid_t pid : m_pids)
            kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            waitpid(pid, nullptr, 0);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    int Count() const { return static_cast<int>(m_pids.size()); }

  private:
    std::vector<pid_t> m_pids;
};

// The one-minute load average of the machine (as uptime shows it).
inline double LoadAverage()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

struct RunResult {
    double seconds = 1e30;
    long peakBytes = 0;
    bool ok = false;
};

// One run of `exe` with `args` in the working folder, as its own process:
// its wall time and its peak resident memory. SUITE_THREADS is set to
// `threads` when that is positive, else left out. A quiet run's standard
// output goes to /dev/null (a driver that names every file it writes).
//
// A child started by posix_spawn begins on this process's memory, and the
// system records that memory's high-water mark as the child's own peak. So
// this process's mark starts again from its present resident memory first:
// the child's peak is then its own, unless it stays below what this process
// holds at the time.
inline RunResult RunProcess(const std::string& exe, std::vector<std::string> args, int threads, bool quiet = false)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SUITE_THREADS=", 14) != 0)
            env.emplace_back(*e);
    if (threads > 0)
        env.push_back("SUITE_THREADS=" + std::to_string(threads));
    std::vector<char*> envp, argv;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = exe;
    argv.push_back(program.data());
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    RunResult result;
    ResetPeakMemory();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    result.peakBytes = usage.ru_maxrss * 1024L;
    result.ok = true;
    return result;
}

// The shortest of `repeats` runs (other processes only ever make a run
// slower) and the largest peak memory of them.
inline RunResult BestRun(const std::string& exe, const std::vector<std::string>& args, int threads, int repeats)
{
    RunResult best;
    best.ok = true;
    for (int rep = 0; rep < repeats; ++rep) {
        const RunResult r = RunProcess(exe, args, threads);
        best.ok = best.ok && r.ok;
        best.seconds = std::min(best.seconds, r.seconds);
        best.peakBytes = std::max(best.peakBytes, r.peakBytes);
    }
    return best;
}

// The benchmark's main: in busy mode two busy processes for its whole
// duration; the load before and after.
inline int Main(int argc, char** argv)
{
    std::printf("load average before: %.2f%s\n", LoadAverage(), BusyMode() ? " (busy mode: two cores kept busy)" : "");
    {
        BusyCores busy(BusyMode() ? 2 : 0);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::printf("load average after: %.2f\n", LoadAverage());
    return 0;
}

} // namespace bench
