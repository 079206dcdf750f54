// Parven's view factors over the fitted-grid zone of a box cavity with a
// block standing in it (so that rays meet obstructions): the pairs of about
// 1000, 2000 and 4000 unmerged faces (100, 200 and 400 with
// SUITE_BENCH_SMALL=1), each on one and on eight threads; and the merge of a
// flat cavity's 50,000 to 400,000 triangles (5,000 to 40,000 small) down to
// 500 faces, on one thread. After the runs it prints, from the shortest
// times, the ratios they are held to: each doubling of faces costs the pairs
// at most 4.5 times, eight threads run them at least five times faster than
// one, and each doubling of triangles costs the merge at most 2.5 times.
#include "bench/BenchSupport.h"
#include "parven/model/radiation/MergePatches.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/store/Engine.h"
#include "parven/model/tests/TinyMesh.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using parven::testing::TinyMesh;

// A model whose colour 1 is the walls' material and colour 2 the cavity.
struct CavityModel {
    parven::NullEngineHost host;
    parven::Engine engine{host};
    CavityModel()
    {
        engine.model.settings.scal = 1.0f;
        engine.model.settings.reso = 1e-3f;
        parven::ColourRecord* c = &engine.model.colours[0];
        c[1].type = parven::MATERIAL, c[1].inUse = 1, c[1].lamb = 1.0f, c[1].epsi = 0.9f;
        c[2].type = parven::BC_NOSKY, c[2].inUse = 1;
    }
    // An a × b × c cavity of unit cells in a shell one cell thick, with a
    // block of 2 × 2 × 2 cells in its middle when it is large enough.
    std::unique_ptr<TinyMesh> Box(int a, int b, int c)
    {
        const int n[3] = {a + 2, b + 2, c + 2};
        std::vector<int> colours;
        for (int i = 0; i < n[0]; ++i)
            for (int j = 0; j < n[1]; ++j)
                for (int k = 0; k < n[2]; ++k) {
                    const bool in = i > 0 && j > 0 && k > 0 && i <= a && j <= b && k <= c;
                    const bool block = a >= 6 && c >= 4 && (i == n[0] / 2 - 1 || i == n[0] / 2) &&
                                       (j == n[1] / 2 - 1 || j == n[1] / 2) && (k == n[2] / 2 - 1 || k == n[2] / 2);
                    colours.push_back(in && !block ? 2 : 1);
                }
        return std::make_unique<TinyMesh>(engine.model,
                                          std::array<std::vector<float>, 3>{std::vector<float>(std::size_t(n[0]), 1.0f),
                                                                            std::vector<float>(std::size_t(n[1]), 1.0f),
                                                                            std::vector<float>(std::size_t(n[2]), 1.0f)},
                                          colours);
    }
    // The zone of the cavity with one face per triangle.
    parven::RadiationZone Zone(const TinyMesh& mesh)
    {
        parven::ZoneSet zones = parven::BuildZones(engine.model, mesh, host);
        parven::CollectZoneTriangles(engine.model, mesh, zones, host);
        parven::BuildZoneFaces(zones);
        return std::move(zones.zones.at(0));
    }
};

// Cavities of about the face count named.
struct PairCase {
    int faces;
    int a, b, c;
};
const PairCase kPairs[] = {{100, 4, 4, 3},    {200, 6, 5, 4},     {400, 8, 7, 6},
                           {1000, 10, 10, 7}, {2000, 14, 14, 10}, {4000, 20, 20, 14}};

// Flat cavities a × a × 1 of about the triangle count named.
struct MergeCase {
    int triangles;
    int a;
};
const MergeCase kMerges[] = {{5000, 34},    {10000, 49},   {20000, 70},   {40000, 99},
                             {50000, 111},  {100000, 157}, {200000, 223}, {400000, 315}};

std::string PairName(int faces, unsigned threads)
{
    return "ParvenViewFactors/faces:" + std::to_string(faces) + "/threads:" + std::to_string(threads);
}

std::string MergeName(int triangles, unsigned)
{
    return "MergePatches/triangles:" + std::to_string(triangles);
}

void Pairs(benchmark::State& state, const PairCase& p, unsigned threads)
{
    CavityModel model;
    const auto mesh = model.Box(p.a, p.b, p.c);
    const parven::RadiationZone zone = model.Zone(*mesh);
    for (auto _ : state) {
        parven::RadiationZone work = zone;
        parven::ComputeZoneViewFactors(work, *mesh, 1e-3, model.host, int(threads));
        benchmark::DoNotOptimize(work.factors.data());
    }
    state.counters["faces"] = double(zone.faces.size());
    state.counters["pairs"] = double(zone.faces.size()) * double(zone.faces.size() - 1) / 2;
}

void Merge(benchmark::State& state, const MergeCase& m)
{
    CavityModel model;
    const auto mesh = model.Box(m.a, m.a, 1);
    const parven::RadiationZone zone = model.Zone(*mesh);
    std::size_t left = 0, intermediate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parven::RadiationZone work = zone;
        state.ResumeTiming();
        parven::MergePatches(work, *mesh, model.host);
        left = work.faces.size();
        intermediate = work.intermediate.size();
        benchmark::DoNotOptimize(work.faces.data());
    }
    state.counters["triangles"] = double(zone.triangles.size());
    state.counters["faces_left"] = double(left);
    state.counters["intermediate"] = double(intermediate);
}

} // namespace

int main(int argc, char** argv)
{
    const bool small = bench::Small();
    const std::vector<int> faces = small ? std::vector<int>{100, 200, 400} : std::vector<int>{1000, 2000, 4000};
    const std::vector<int> triangles =
        small ? std::vector<int>{5000, 10000, 20000, 40000} : std::vector<int>{50000, 100000, 200000, 400000};
    const std::vector<unsigned> threads = {1, 8};
    for (int size : faces)
        for (const PairCase& p : kPairs)
            if (p.faces == size)
                for (unsigned t : threads)
                    benchmark::RegisterBenchmark(PairName(size, t).c_str(),
                                                 [p, t](benchmark::State& state) { Pairs(state, p, t); })
                        ->Iterations(1)
                        ->Repetitions(3)
                        ->UseRealTime()
                        ->Unit(benchmark::kMillisecond);
    for (int size : triangles)
        for (const MergeCase& m : kMerges)
            if (m.triangles == size)
                benchmark::RegisterBenchmark(MergeName(size, 1).c_str(),
                                             [m](benchmark::State& state) { Merge(state, m); })
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::ShortestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::PrintDoublingAndSpeedUp(reporter.Times(), faces, threads, PairName, "faces");
    std::printf("\nCost of doubling the triangles of MergePatches (target at most 2.5):\n");
    for (std::size_t n = 1; n < triangles.size(); ++n) {
        const auto before = reporter.Times().find(MergeName(triangles[n - 1], 1));
        const auto after = reporter.Times().find(MergeName(triangles[n], 1));
        if (before != reporter.Times().end() && after != reporter.Times().end() && before->second > 0)
            std::printf("  %d -> %d triangles: %.2f\n", triangles[n - 1], triangles[n],
                        after->second / before->second);
    }
    return 0;
}
