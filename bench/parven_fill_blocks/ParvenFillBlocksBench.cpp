// Fill Blocks (the triangulation of the blocks and the intersection of their
// surfaces) on an STL torus of about 125,000, 250,000, 500,000 and 1,000,000
// triangles (2,000 to 16,000 with SUITE_BENCH_SMALL=1) that a cylinder block
// of another colour crosses, cutting both surfaces along two closed curves.
// The STL triangles are left whole (their colour's mesh size is far larger
// than they are); the cylinder is cut at 2 cm.
//
// Reported, from the shortest of three runs of each size:
//  per_doubling_max: the largest growth of the time per doubling of the
//      input triangles between neighbouring sizes, (t2 / t1) ^ (1 / log2(n2 /
//      n1)), of the thread's CPU time (and of the real time beside it);
//      target at most 2.3 (near-linear cost).
//  peak bytes per input triangle: the growth of the process's peak resident
//      memory during Fill Blocks over the STL triangles of the model;
//      target under 400.
//  the splits made, the triangles left whole (over the split limit) and the
//      surface triangles kept, per size.
#include "bench/BenchSupport.h"
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/shapes/SurfaceMesh.h"
#include "parven/model/store/Engine.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <numbers>
#include <string>

namespace {

constexpr int kSizeCount = 4;

std::size_t TargetTriangles(int k)
{
    return (bench::Small() ? 2000u : 125000u) << k;
}

// A torus about the z axis (radii 0.4 and 0.15 m) of nu x nv quadrilaterals
// (two triangles each, nu = 2 nv) as one STL block of colour 1, and a
// cylinder of colour 2 through its tube.
void BuildModel(parven::ShapeModel& m, std::size_t triangles)
{
    m.settings.scal = 1.0f;
    m.settings.reso = 0.0001f;
    const auto nv = static_cast<std::size_t>(std::sqrt(double(triangles) / 4));
    const std::size_t nu = 2 * nv;
    parven::StlMesh& stl = m.stl;
    stl.vertices.clear();
    stl.triangles.clear();
    const double pi = std::numbers::pi;
    for (std::size_t i = 0; i < nu; ++i)
        for (std::size_t j = 0; j < nv; ++j) {
            const double u = 2 * pi * double(i) / double(nu), v = 2 * pi * double(j) / double(nv);
            const double r = 0.4 + 0.15 * std::cos(v);
            stl.vertices.push_back({float(r * std::cos(u)), float(r * std::sin(u)), float(0.15 * std::sin(v))});
        }
    const auto at = [&](std::size_t i, std::size_t j) { return std::uint32_t((i % nu) * nv + j % nv); };
    for (std::size_t i = 0; i < nu; ++i)
        for (std::size_t j = 0; j < nv; ++j) {
            stl.triangles.push_back({{at(i, j), at(i + 1, j + 1), at(i + 1, j)}});
            stl.triangles.push_back({{at(i, j), at(i, j + 1), at(i + 1, j + 1)}});
        }
    m.blocks.count = 0;
    parven::GrowBlockArray(m, 2);
    m.blocks.count = 2;
    for (std::size_t b = 0; b < 2; ++b)
        parven::InitBlock(m, b);
    parven::BlockRecord& body = m.blocks[0];
    body.kind = parven::STL;
    body.colour = 1;
    body.triangleCount = static_cast<std::uint32_t>(stl.triangles.size());
    parven::BlockRecord& cylinder = m.blocks[1];
    cylinder.shape = parven::CYL;
    cylinder.colour = 2;
    const float lo[3] = {0.25f, -0.15f, -0.3f}, hi[3] = {0.55f, 0.15f, 0.3f};
    for (int k = 0; k < 3; ++k) {
        cylinder.points[0][k] = lo[k];
        cylinder.points[7][k] = hi[k];
    }
    parven::DeriveBlockCorners(cylinder, false);
    m.colours[1].meshSize = 10.0f;
    m.colours[2].meshSize = 0.02f;
}

struct SizeResult {
    std::size_t input = 0;
    double cpuSeconds = 1e30; // shortest of the runs
    double peakBytes = 0;
    parven::SplitCounts splits;
    std::size_t kept = 0;
};
SizeResult g_results[kSizeCount];

void FillBlocksRun(benchmark::State& state, int k)
{
    parven::NullEngineHost host;
    parven::Engine engine(host);
    BuildModel(engine.model, TargetTriangles(k));
    SizeResult& result = g_results[k];
    result.input = engine.model.stl.triangles.size();
    for (auto _ : state) {
        parven::FreeSurfaceMesh(engine.mesh);
        malloc_trim(0);
        bench::ResetPeakMemory();
        const long before = bench::ProcStatus("VmRSS");
        const double start = bench::ThreadCpuSeconds();
        const parven::WorkOutcome outcome = parven::FillBlocks(engine.model, engine.mesh, host);
        result.cpuSeconds = std::min(result.cpuSeconds, bench::ThreadCpuSeconds() - start);
        result.peakBytes = std::max(result.peakBytes, double(bench::ProcStatus("VmHWM") - before));
        if (!outcome.Normal())
            state.SkipWithError("Fill Blocks failed");
        result.splits = engine.mesh.splitCounts;
        result.kept = engine.mesh.surface.triangles.size();
    }
    state.counters["input_triangles"] = double(result.input);
}

} // namespace

int main(int argc, char** argv)
{
    for (int k = 0; k < kSizeCount; ++k)
        benchmark::RegisterBenchmark(("FillBlocks" + std::to_string(k)).c_str(), FillBlocksRun, k)
            ->Iterations(1)
            ->Repetitions(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::ShortestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto real = [&](int k) {
        const auto it = reporter.Times().find("FillBlocks" + std::to_string(k));
        return it == reporter.Times().end() ? 0.0 : it->second;
    };
    double worst = 0, worstReal = 0, peak = 0;
    for (int k = 0; k < kSizeCount; ++k) {
        const SizeResult& r = g_results[k];
        if (r.input == 0)
            continue; // not run (a benchmark filter)
        const double perTriangle = r.peakBytes / double(r.input);
        peak = std::max(peak, perTriangle);
        std::printf("size %d: %zu input triangles, real %.1f ms, cpu %.1f ms, peak %.0f bytes per input triangle, "
                    "%llu splits, %llu left whole, %zu surface triangles kept\n",
                    k, r.input, real(k), r.cpuSeconds * 1e3, perTriangle, static_cast<unsigned long long>(r.splits.splits),
                    static_cast<unsigned long long>(r.splits.leftWhole), r.kept);
    }
    for (int k = 0; k + 1 < kSizeCount; ++k) {
        if (g_results[k].input == 0 || g_results[k + 1].input == 0)
            continue;
        const double doublings = std::log2(double(g_results[k + 1].input) / double(g_results[k].input));
        worst = std::max(worst, std::pow(g_results[k + 1].cpuSeconds / g_results[k].cpuSeconds, 1.0 / doublings));
        worstReal = std::max(worstReal, std::pow(real(k + 1) / real(k), 1.0 / doublings));
    }
    std::printf("per_doubling_max %.3f cpu, %.3f real (target at most 2.3)\n", worst, worstReal);
    std::printf("peak bytes per input triangle at most %.0f (target under 400)\n", peak);
    return 0;
}
