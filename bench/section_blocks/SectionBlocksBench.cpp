// A 1000 x 1000 bitmap section of three layers (100 x 100 with
// SUITE_BENCH_SMALL=1) read from its file and covered with rectangles, as
// Import Data does. Reports the rectangles, the seconds of one import and
// its ratio to a plain pass over as many pixels that counts them into 256
// bins.
#include "bench/BenchSupport.h"
#include "common/kernels/SectionBlocks.h"
#include "common/testing/SectionFiles.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An uncompressed 8-bit bitmap of three horizontal layers (colours 20, 13, 21).
void WriteLayeredBitmap(const std::string& path, std::int32_t side)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (std::int32_t y = 0; y < side; ++y)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * side, side,
                    std::uint8_t(y < side * 3 / 10   ? 20
                                 : y < side * 7 / 10 ? 13
                                                     : 21));
    std::ofstream(path, std::ios::binary) << common::testing::SectionBmpBytes(side, side, pixels);
}

void ImportLayers(benchmark::State& state)
{
    const std::int32_t side = bench::Small() ? 100 : 1000;
    WriteLayeredBitmap("layers.bmp", side);
    const kernels::SectionStartup startup = kernels::ReadSectionStartup("");
    std::size_t rects = 0;
    double importSeconds = 0, passSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const kernels::BitmapSection s = kernels::ReadBitmapSection("layers.bmp", startup);
        const auto t1 = std::chrono::steady_clock::now();
        std::array<long, 256> counts{};
        for (std::int32_t y = 0; y < s.height; ++y)
            for (std::int32_t x = 0; x < s.width; ++x)
                ++counts[static_cast<std::size_t>((x * 7 + y) & 255)];
        benchmark::DoNotOptimize(counts.data());
        const auto t2 = std::chrono::steady_clock::now();
        rects = s.rects.size();
        const double import = std::chrono::duration<double>(t1 - t0).count();
        const double pass = std::chrono::duration<double>(t2 - t1).count();
        if (importSeconds == 0 || import < importSeconds) {
            importSeconds = import;
            passSeconds = pass;
        }
        state.SetIterationTime(import);
    }
    state.counters["rectangles"] = static_cast<double>(rects);
    state.counters["import_seconds"] = importSeconds;
    state.counters["ratio_vs_pixel_pass"] = passSeconds > 0 ? importSeconds / passSeconds : 0;
}

BENCHMARK(ImportLayers)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
