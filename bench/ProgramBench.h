// What the benchmarks of the programs' windows share: the main that registers
// the one benchmark of a whole run (one iteration, in seconds) and runs it on
// Qt's offscreen platform (or SUITE_BENCH_QPA's), with the message boxes
// answered as a user would answer them, without a window.
#pragma once
#include "platform/ui/Application.h"
#include "platform/ui/TestHook.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>

namespace bench {

inline int RunProgramBenchmark(int argc, char** argv, const char* name,
                               std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name, [run](benchmark::State& state) { run(state); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    // SUITE_BENCH_QPA names another platform, such as xcb on a display with
    // OpenGL, where the 3D views draw as they do for a user.
    const char* platformName = std::getenv("SUITE_BENCH_QPA");
    setenv("QT_QPA_PLATFORM", platformName && *platformName ? platformName : "offscreen", 1);
    platform::Application qt(argc, argv);
    platform::TestHook::Get().Enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
