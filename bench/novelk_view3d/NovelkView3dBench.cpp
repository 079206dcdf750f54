// The iso-surface of the single temperature (novelk/graphics/core/
// IsoSurface.h) on a field of n x n x n cells (n = 100; 24 with
// SUITE_BENCH_SMALL=1), a sum of sines whose level surface crosses many
// cells, against one pass over the same cells that only reads each cell's
// eight corner values and positions through the same field. After the runs
// it prints the ratio of the shortest times (target at most 3) and the peak
// memory of one build against its final buffer (target at most 2). The 3D
// view's frames and read-outs in the program run in the same run when there
// is an X display (NovelkView3dWindow.cpp).
#include "bench/BenchSupport.h"
#include "bench/novelk_view3d/ViewWindowBench.h"
#include "novelk/graphics/core/IsoSurface.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Field {
    kernels::GridAxes axes;
    std::vector<float> values;
    int n = 0;

    explicit Field(int cells) : n(cells)
    {
        for (kernels::GridAxis& a : axes) {
            a.n = static_cast<std::uint16_t>(cells);
            a.widths.assign(static_cast<std::size_t>(cells), 0.01f);
            a.coords.assign(static_cast<std::size_t>(cells), 0.0f);
            a.flags.assign(static_cast<std::size_t>(cells) + 1, 0);
        }
        kernels::ComputeGridCoordinates(axes);
        const double w = 24.0 / cells;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                for (int k = 0; k <= n; ++k)
                    values.push_back(static_cast<float>(20.0 + 5.0 * (std::sin(w * i) + std::sin(w * j * 1.3) +
                                                                      std::sin(w * k * 0.7))));
    }
    novelk::IsoSurfaceField Iso() const
    {
        novelk::IsoSurfaceField f{axes};
        for (int a = 0; a < 3; ++a)
            f.clipHi[a] = static_cast<std::uint16_t>(n);
        f.solidCell = [](int, int, int) { return true; };
        f.value = [this](int i, int j, int k) {
            return values[(static_cast<std::size_t>(i) * (n + 1) + j) * (n + 1) + k];
        };
        return f;
    }
};

constexpr double kLevel = 21.3;

void BuildIsoSurface(benchmark::State& state, const Field* field)
{
    const novelk::IsoSurfaceField f = field->Iso();
    novelk::IsoSurfaceBuffer buffer;
    for (auto _ : state) {
        novelk::BuildIsoSurface(f, kLevel, 1e-4, buffer);
        benchmark::DoNotOptimize(buffer.Triangles().data());
    }
    state.counters["triangles"] = static_cast<double>(buffer.Count());
}

// The reference: every cell's corners read as the build reads them.
void ReadCorners(benchmark::State& state, const Field* field)
{
    const novelk::IsoSurfaceField f = field->Iso();
    float position[8][3];
    double value[8];
    for (auto _ : state) {
        double sum = 0;
        for (int i = f.clipLo[0]; i < f.clipHi[0]; ++i)
            for (int j = f.clipLo[1]; j < f.clipHi[1]; ++j)
                for (int k = f.clipLo[2]; k < f.clipHi[2]; ++k) {
                    if (!f.solidCell(i, j, k))
                        continue;
                    novelk::ReadIsoCellCorners(f, i, j, k, position, value);
                    sum += value[i % 8] + position[k % 8][j % 3];
                }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Field field(bench::Small() ? 24 : 100);
    // One build first, on a fresh heap, for the memory: the peak above the
    // resident memory before it, against the buffer it leaves.
    double peakRatio = 0;
    {
        novelk::IsoSurfaceBuffer buffer;
        const long before = bench::ProcStatus("VmRSS");
        bench::ResetPeakMemory();
        novelk::BuildIsoSurface(field.Iso(), kLevel, 1e-4, buffer);
        const long peak = bench::ProcStatus("VmHWM") - before;
        const double bytes = static_cast<double>(buffer.Capacity()) * sizeof(novelk::IsoSurfaceTriangle);
        peakRatio = bytes > 0 ? peak / bytes : 0;
        std::printf("Triangles %lld, buffer %.1f MB, peak of the build %.1f MB\n\n",
                    static_cast<long long>(buffer.Count()), bytes / 1e6, peak / 1e6);
    }
    const bool window = bench::StartViewWindowBenchmarks(argc, argv);
    benchmark::RegisterBenchmark("IsoSurface/build", BuildIsoSurface, &field)
        ->Repetitions(3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IsoSurface/readCorners", ReadCorners, &field)
        ->Repetitions(3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::ShortestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (window)
        bench::StopViewWindowBenchmarks();

    const auto& times = reporter.Times();
    const auto build = times.find("IsoSurface/build");
    const auto read = times.find("IsoSurface/readCorners");
    if (build != times.end() && read != times.end() && read->second > 0)
        std::printf("Build against reading the corners (target at most 3): %.2f\n", build->second / read->second);
    std::printf("Peak memory of the build against its buffer (target at most 2): %.2f\n", peakRatio);
    return 0;
}
