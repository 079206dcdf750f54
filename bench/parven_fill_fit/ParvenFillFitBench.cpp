// Fill Grid on grids of about 125,000, 250,000, 500,000 and 1,000,000 cells
// (8,000 to 64,000 with SUITE_BENCH_SMALL=1) around an STL sphere of about
// 250,000 triangles (8,000 small) inside a box block of another colour.
// Fill Blocks runs once; each grid is filled three times.
//
// Reported:
//  per_doubling_max: the largest growth of Fill Grid's thread CPU time per
//      doubling of the cells between neighbouring sizes; target at most 2.3.
//  peak bytes per cell: the growth of the process's peak resident memory
//      during Fill Grid over the cells.
//  iterator/flat: the time to read every cell's colour through the column
//      iterator over the time to read the same colours from one flat array,
//      on the largest grid, both measured here; target at most 2.
#include "bench/BenchSupport.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/store/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <numbers>

namespace {

constexpr int kSizeCount = 4;

// A sphere of radius 0.3 m (block 1, colour 1) of about the given triangles
// in the box -0.5..0.5 (block 0, colour 2).
void BuildModel(parven::ShapeModel& m, std::size_t triangles)
{
    m.settings.scal = 1.0f;
    m.settings.reso = 0.0001f;
    const auto nv = static_cast<std::size_t>(std::sqrt(double(triangles) / 4));
    const std::size_t nu = 2 * nv;
    parven::StlMesh& stl = m.stl;
    const double pi = std::numbers::pi;
    const auto point = [&](std::size_t i, std::size_t j) -> parven::StlVertex {
        const double u = 2 * pi * double(i % nu) / double(nu), v = pi * double(j) / double(nv);
        return {float(0.3 * std::sin(v) * std::cos(u)), float(0.3 * std::sin(v) * std::sin(u)),
                float(0.3 * std::cos(v))};
    };
    stl.vertices.push_back(point(0, 0));
    for (std::size_t i = 0; i < nu; ++i)
        for (std::size_t j = 1; j < nv; ++j)
            stl.vertices.push_back(point(i, j));
    stl.vertices.push_back(point(0, nv));
    const auto at = [&](std::size_t i, std::size_t j) {
        return j == 0    ? 0u
               : j == nv ? std::uint32_t(stl.vertices.size() - 1)
                         : std::uint32_t(1 + (i % nu) * (nv - 1) + j - 1);
    };
    for (std::size_t i = 0; i < nu; ++i)
        for (std::size_t j = 0; j < nv; ++j) {
            if (j + 1 < nv)
                stl.triangles.push_back({{at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
            if (j > 0)
                stl.triangles.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
        }
    parven::GrowBlockArray(m, 2);
    m.blocks.count = 2;
    for (std::size_t b = 0; b < 2; ++b)
        parven::InitBlock(m, b);
    parven::BlockRecord& box = m.blocks[0];
    box.colour = 2;
    for (int k = 0; k < 3; ++k) {
        box.points[0][k] = -0.5f;
        box.points[7][k] = 0.5f;
    }
    parven::DeriveBlockCorners(box, false);
    parven::BlockRecord& body = m.blocks[1];
    body.kind = parven::STL;
    body.colour = 1;
    body.triangleCount = static_cast<std::uint32_t>(stl.triangles.size());
    m.colours[1].meshSize = 10.0f;
    m.colours[2].meshSize = 10.0f;
}

void SetGrid(parven::ShapeModel& m, int n)
{
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<float> lines;
        for (int i = 0; i <= n; ++i)
            parven::AddGridCoordinate(lines, m.settings, -0.55 + 1.1 * i / n);
        parven::FinishGridAxis(m, axis, lines);
    }
}

struct SizeResult {
    double cells = 0, cpuSeconds = 1e30, peakBytes = 0;
};

// The shortest of three reads of every colour, through the iterator and from a flat copy.
void CompareReads(const parven::FillColumnTable& t)
{
    std::vector<std::uint16_t> flat;
    parven::ColumnIterator columns(t);
    for (int i = 0; i < t.nx; ++i)
        for (int j = 0; j < t.ny; ++j) {
            const auto cells = columns.Load(i, j);
            flat.insert(flat.end(), cells.begin(), cells.end());
        }
    double iterated = 1e30, direct = 1e30;
    std::uint64_t sumA = 0, sumB = 0;
    for (int run = 0; run < 3; ++run) {
        double start = bench::ThreadCpuSeconds();
        for (int i = 0; i < t.nx; ++i)
            for (int j = 0; j < t.ny; ++j)
                for (std::uint16_t c : columns.Load(i, j))
                    sumA += c;
        iterated = std::min(iterated, bench::ThreadCpuSeconds() - start);
        start = bench::ThreadCpuSeconds();
        for (std::uint16_t c : flat)
            sumB += c;
        direct = std::min(direct, bench::ThreadCpuSeconds() - start);
    }
    std::printf("iterator/flat %.2f (%.2f ms / %.2f ms, sums %s; target at most 2)\n", iterated / direct,
                iterated * 1e3, direct * 1e3, sumA == sumB ? "equal" : "DIFFER");
}

} // namespace

int main()
{
    parven::NullEngineHost host;
    parven::Engine engine(host);
    BuildModel(engine.model, bench::Small() ? 8000 : 250000);
    if (!parven::FillBlocks(engine.model, engine.mesh, host).Normal()) {
        std::printf("Fill Blocks failed\n");
        return 1;
    }
    SizeResult results[kSizeCount];
    for (int k = 0; k < kSizeCount; ++k) {
        const int n = int(std::lround((bench::Small() ? 20.0 : 50.0) * std::cbrt(double(1 << k))));
        SetGrid(engine.model, n);
        SizeResult& r = results[k];
        r.cells = double(n) * n * n;
        for (int run = 0; run < 3; ++run) {
            parven::FreeFillGridTables(engine.mesh.fill);
            engine.mesh.fillStage = 1;
            malloc_trim(0);
            bench::ResetPeakMemory();
            const long before = bench::ProcStatus("VmHWM");
            const double start = bench::ThreadCpuSeconds();
            if (!parven::FillGridFromBlocks(engine.model, engine.mesh, host).Normal()) {
                std::printf("Fill Grid failed\n");
                return 1;
            }
            r.cpuSeconds = std::min(r.cpuSeconds, bench::ThreadCpuSeconds() - start);
            r.peakBytes = std::max(r.peakBytes, double(bench::ProcStatus("VmHWM") - before));
        }
        std::printf("size %d: %.0f cells, cpu %.1f ms, peak %.1f bytes per cell, run store %zu words\n", k,
                    r.cells, r.cpuSeconds * 1e3, r.peakBytes / r.cells, engine.mesh.fill.runs.size());
    }
    double worst = 0;
    for (int k = 0; k + 1 < kSizeCount; ++k)
        worst = std::max(worst, std::pow(results[k + 1].cpuSeconds / results[k].cpuSeconds,
                                         1.0 / std::log2(results[k + 1].cells / results[k].cells)));
    std::printf("per_doubling_max %.3f (target at most 2.3)\n", worst);
    CompareReads(engine.mesh.fill);
    return 0;
}
