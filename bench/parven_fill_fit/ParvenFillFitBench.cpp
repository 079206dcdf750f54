// Fill Grid and Fit Grid on grids of about 125,000, 250,000, 500,000 and
// 1,000,000 cells (8,000 to 64,000 with SUITE_BENCH_SMALL=1) around an STL
// sphere of about 250,000 triangles (8,000 small) inside a box block of
// another colour, and Fit Grid on the smallest grid around spheres of a
// quarter, half and all of those triangles. Fill Blocks runs once per
// sphere; each grid is filled and fitted three times.
//
// Reported:
//  per_doubling_max: the largest growth of a step's thread CPU time per
//      doubling of the cells (Fill Grid, Fit Grid) or of the triangles (Fit
//      Grid) between neighbouring sizes; target at most 2.3.
//  peak bytes per cell: the growth of the process's peak resident memory
//      during the step over the cells.
//  iterator/flat: the time to read every cell's colour and its eight corner
//      node numbers through the column iterator over the time to read the
//      same values from flat arrays, on the largest grid, both measured
//      here; target at most 2.
#include "bench/BenchSupport.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/mesh/CellColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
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
    double count = 0, cpuSeconds = 1e30, peakBytes = 0;
};

// The shortest thread CPU time and the largest peak memory growth of three runs of step.
template <class Free, class Step> bool Measure(SizeResult& r, Free&& free, Step&& step)
{
    for (int run = 0; run < 3; ++run) {
        free();
        malloc_trim(0);
        bench::ResetPeakMemory();
        const long before = bench::ProcStatus("VmHWM");
        const double start = bench::ThreadCpuSeconds();
        if (!step())
            return false;
        r.cpuSeconds = std::min(r.cpuSeconds, bench::ThreadCpuSeconds() - start);
        r.peakBytes = std::max(r.peakBytes, double(bench::ProcStatus("VmHWM") - before));
    }
    return true;
}

void ReportGrowth(const char* what, const SizeResult* results, int count)
{
    double worst = 0;
    for (int k = 0; k + 1 < count; ++k)
        worst = std::max(worst, std::pow(results[k + 1].cpuSeconds / results[k].cpuSeconds,
                                         1.0 / std::log2(results[k + 1].count / results[k].count)));
    std::printf("%s per_doubling_max %.3f (target at most 2.3)\n", what, worst);
}

// The shortest of three reads of every cell's colour and eight corner node
// numbers, through the iterator and from flat copies.
void CompareReads(const parven::FillColumnTable& t, const parven::NodeTable& nodes)
{
    std::vector<std::uint16_t> colours;
    std::vector<std::int32_t> corners;
    parven::CellColumnIterator columns(t, nodes);
    for (int i = 0; i < t.nx; ++i)
        for (int j = 0; j < t.ny; ++j) {
            columns.Load(i, j);
            colours.insert(colours.end(), columns.Colours().begin(), columns.Colours().end());
            for (int k = 0; k < t.nz; ++k)
                for (std::int32_t n : columns.Corners(k))
                    corners.push_back(n);
        }
    double iterated = 1e30, direct = 1e30;
    std::uint64_t sumA = 0, sumB = 0;
    for (int run = 0; run < 3; ++run) {
        double start = bench::ThreadCpuSeconds();
        for (int i = 0; i < t.nx; ++i)
            for (int j = 0; j < t.ny; ++j) {
                columns.Load(i, j);
                const auto cells = columns.Colours();
                for (int k = 0; k < t.nz; ++k) {
                    sumA += cells[std::size_t(k)];
                    for (int c = 0; c < 8; ++c)
                        sumA += std::uint32_t(columns.Corner(k, c));
                }
            }
        iterated = std::min(iterated, bench::ThreadCpuSeconds() - start);
        start = bench::ThreadCpuSeconds();
        const std::int32_t* corner = corners.data();
        for (std::uint16_t c : colours) {
            sumB += c;
            for (int n = 0; n < 8; ++n)
                sumB += std::uint32_t(corner[n]);
            corner += 8;
        }
        direct = std::min(direct, bench::ThreadCpuSeconds() - start);
    }
    std::printf("iterator/flat %.2f (%.2f ms / %.2f ms, sums %s; target at most 2)\n", iterated / direct,
                iterated * 1e3, direct * 1e3, sumA == sumB ? "equal" : "DIFFER");
}

int GridCells(int k)
{
    return int(std::lround((bench::Small() ? 20.0 : 50.0) * std::cbrt(double(1 << k))));
}

bool FillAndFit(parven::Engine& engine, SizeResult& fill, SizeResult& fit)
{
    parven::EngineHost& host = engine.host;
    const bool filled = Measure(
        fill, [&] { parven::FreeFillGridTables(engine.mesh.fill); },
        [&] { return parven::FillGridFromBlocks(engine.model, engine.mesh, host).Normal(); });
    return filled && Measure(
                         fit, [&] { parven::FreeNodeTables(engine.mesh.nodes); },
                         [&] { return parven::FitGrid(engine.model, engine.mesh, host).Normal(); });
}

// Fit Grid on the smallest grid around spheres of a quarter, half and all
// of the triangles.
bool TriangleGrowth(std::size_t triangles)
{
    SizeResult fill[3], fit[3];
    for (int k = 0; k < 3; ++k) {
        parven::NullEngineHost host;
        parven::Engine engine(host);
        BuildModel(engine.model, triangles >> (2 - k));
        if (!parven::FillBlocks(engine.model, engine.mesh, host).Normal())
            return false;
        SetGrid(engine.model, GridCells(0));
        if (!FillAndFit(engine, fill[k], fit[k]))
            return false;
        fit[k].count = double(engine.mesh.surface.triangles.size());
        std::printf("sphere %d: %.0f surface triangles, Fit Grid cpu %.1f ms\n", k, fit[k].count,
                    fit[k].cpuSeconds * 1e3);
    }
    ReportGrowth("Fit Grid over triangles:", fit, 3);
    return true;
}

} // namespace

int main()
{
    parven::NullEngineHost host;
    parven::Engine engine(host);
    const std::size_t triangles = bench::Small() ? 8000 : 250000;
    BuildModel(engine.model, triangles);
    if (!parven::FillBlocks(engine.model, engine.mesh, host).Normal()) {
        std::printf("Fill Blocks failed\n");
        return 1;
    }
    SizeResult fill[kSizeCount], fit[kSizeCount];
    for (int k = 0; k < kSizeCount; ++k) {
        const int n = GridCells(k);
        SetGrid(engine.model, n);
        fill[k].count = fit[k].count = double(n) * n * n;
        if (!FillAndFit(engine, fill[k], fit[k])) {
            std::printf("Fill Grid or Fit Grid failed\n");
            return 1;
        }
        std::printf("size %d: %.0f cells, %zu nodes; Fill Grid cpu %.1f ms, peak %.1f bytes per cell; Fit Grid cpu "
                    "%.1f ms, peak %.1f bytes per cell; run store %zu words, range store %zu words\n",
                    k, fill[k].count, engine.mesh.nodes.nodes.size(), fill[k].cpuSeconds * 1e3,
                    fill[k].peakBytes / fill[k].count, fit[k].cpuSeconds * 1e3, fit[k].peakBytes / fit[k].count,
                    engine.mesh.fill.runs.size(), engine.mesh.nodes.ranges.size());
    }
    ReportGrowth("Fill Grid over cells:", fill, kSizeCount);
    ReportGrowth("Fit Grid over cells:", fit, kSizeCount);
    CompareReads(engine.mesh.fill, engine.mesh.nodes);
    if (!TriangleGrowth(triangles)) {
        std::printf("Fit Grid over triangles failed\n");
        return 1;
    }
    return 0;
}
