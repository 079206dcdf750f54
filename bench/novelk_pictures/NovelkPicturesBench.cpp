// Novelk's graphic output pictures on the benchmarks' block model of
// 100 x 100 x 100 cells of 1 cm (about a million nodes), whose "tmp.sol"
// the engine's own writer stores from a smooth analytic temperature field.
// Reported as counters of one run, each time the shortest of three in this
// thread's processor time:
//  (a) section_vs_read: a section through the middle of the model
//      (temperature fill, isotherms, grid lines; 1600 x 1200 pixels) over
//      reading the solution file back (ReadSolutionFile); target <= 0.25.
//  (b) perspective_vs_read: the perspective of the whole model at the total
//      view (temperature fill, isotherms, grid and object lines) over the
//      same read; target <= 2.
//  (c) flow_quads_vs_read: the heat-flow quads of a two-dimensional model
//      of 1000 x 1000 cells over reading its solution file; target <= 1.
//  (d) readout_vs_perspective: the idle read-out (the temperature under a
//      point of the perspective) over the perspective; target <= 0.01.
//  peak_vs_model: the peak resident memory while drawing the perspective
//      over the resident memory of the model with its results before;
//      target <= 1.25.
// SUITE_BENCH_SMALL=1 runs 12 x 12 x 12 and 40 x 40 cells.
#include "bench/BenchSupport.h"
#include "bench/NovelkBenchModel.h"
#include "common/core/ColourScale.h"
#include "common/kernels/picture/Raster.h"
#include "common/kernels/picture/ViewCamera.h"
#include "novelk/graphics/core/FlowQuads.h"
#include "novelk/graphics/core/Picture.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/editing/FaceList.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

using namespace novelk;

namespace {

// This thread's processor time: the work is all on it, and on a loaded
// machine the time waiting for a core would hide the ratios.
template <class Work> double Shortest(Work&& work)
{
    double best = 1e30;
    for (int rep = 0; rep < 3; ++rep) {
        const double t0 = bench::ThreadCpuSeconds();
        work();
        best = std::min(best, bench::ThreadCpuSeconds() - t0);
    }
    return best;
}

// A smooth field over 0..20 °C, falling across x with waves along y and z,
// at every node, written as "tmp.sol" by the engine's writer.
void WriteAnalyticSolution(Engine& e)
{
    ModelStore& m = e.model;
    RunState& run = e.run;
    ComputeModelExtent(m);
    RasteriseBlocks(m, run, e.host);
    BuildNodeNumbering(m, run, e.host);
    run.temperature.assign(static_cast<std::size_t>(run.unknowns), 0.0);
    const double n[3] = {double(m.axes[0].n), double(m.axes[1].n), double(std::max<int>(m.axes[2].n, 1))};
    for (int i = 0; i <= m.axes[0].n; ++i)
        for (int j = 0; j <= m.axes[1].n; ++j)
            for (int k = 0; k <= m.axes[2].n; ++k) {
                const std::int32_t node = GetNodeIndex(run, i, j, k);
                if (node < 0)
                    continue;
                run.temperature[static_cast<std::size_t>(node)] =
                    20.0 * (1.0 - i / n[0]) + 2.5 * std::sin(6.0 * j / n[1]) * std::cos(5.0 * k / n[2]);
            }
    WriteSolutionFile(m, run, e.host);
}

// The benchmarks' materials on a grid of nx x ny cells, one cell along z.
void BuildFlatModel(ModelStore& m, const ProgramParameters& parameters, int nx, int ny)
{
    bench::BuildNovelkModel(m, parameters, 4);
    GrowGridLineArrays(m, std::size_t(std::max(nx, ny)) + 1);
    const int n[3] = {nx, ny, 1};
    for (std::size_t a = 0; a < 3; ++a) {
        m.axes[a].n = std::uint16_t(n[a]);
        std::fill(m.axes[a].widths.begin(), m.axes[a].widths.begin() + n[a], 10.0f);
        m.clipLo[a] = 0;
        m.clipHi[a] = std::uint16_t(n[a]);
    }
    ComputeGridCoordinates(m);
    const auto u = [](int v) { return std::uint16_t(v); };
    m.blocks.count = 0;
    const BlockRecord blocks[4] = {{1, 1, u(nx - 1), 0, u(ny), 0, 1, {}, 0},
                                   {2, u(nx / 4), u(nx - nx / 4), u(ny / 4), u(ny - ny / 4), 0, 1, {}, 0},
                                   {10, 0, 1, 0, u(ny), 0, 1, {}, 0},
                                   {12, u(nx - 1), u(nx), 0, u(ny), 0, 1, {}, 0}};
    for (const BlockRecord& b : blocks)
        m.blocks[m.blocks.count++] = b;
}

common::ColourScale Scale()
{
    common::ColourScale scale;
    for (int e = 0; e < 16; ++e)
        scale.entries.push_back({static_cast<std::uint8_t>(e * 17), static_cast<std::uint8_t>(255 - e * 17),
                                 static_cast<std::uint8_t>(128)});
    return scale;
}

void BM_PicturesAgainstReadingTheSolution(benchmark::State& state)
{
    const int n = bench::Small() ? 12 : 100;
    const int w = 1600, h = 1200;
    for (auto _ : state) {
        NullEngineHost host;
        double read = 0, section = 0, perspective = 0, readout = 0, peak = 0, resident = 0;
        std::size_t sectionPolygons = 0, perspectivePolygons = 0;
        {
            Engine engine(host);
            engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
            ModelStore& m = engine.model;
            RunState& run = engine.run;
            bench::BuildNovelkModel(m, engine.parameters, n);
            WriteAnalyticSolution(engine);
            read = Shortest([&] {
                if (!ReadSolutionFile(m, run))
                    state.SkipWithError("the solution file could not be read back");
            });

            const common::ColourScale scale = Scale();
            FaceList faces;
            Picture picture;
            picture.settings = PictureSettingsFromModel(m, engine.output);
            picture.settings.temperature.lower = 0;
            picture.settings.temperature.upper = 20;
            picture.settings.temperature.inc = 1;
            picture.settings.temperature.inc2 = 5;
            picture.settings.fill = FillMode::Temperatures;
            picture.settings.isothermalLines = true;
            picture.settings.gridLines = true;
            picture.settings.legend = false;
            kernels::MemoryRaster raster(w, h);

            // (a) A section through the middle: the clip box's upper z face.
            m.clipHi[2] = static_cast<std::uint16_t>(n / 2);
            ComputeModelExtent(m);
            BuildFaceList(m, faces);
            const PictureSource source{m, run, faces, scale};
            picture.projection = 6;
            picture.settings.objectLines = false;
            SetSectionFullWindow(picture, m);
            section = Shortest([&] { picture.DrawPicture(source, raster.View(), CRect(0, 0, w, h), CRect(), {}); });
            sectionPolygons = picture.Polygons().size();

            // (b) The perspective of the whole model at the total view.
            m.clipHi[2] = static_cast<std::uint16_t>(n);
            ComputeModelExtent(m);
            BuildFaceList(m, faces);
            picture.projection = 0;
            picture.settings.objectLines = true;
            kernels::ViewCamera camera;
            camera.m_cx = w;
            camera.m_cy = h;
            float azimuth = 30, altitude = 30;
            kernels::ViewExtent extent;
            for (int k = 0; k < 3; ++k)
                extent.centre[k] = m.centre[k];
            extent.size = m.halfDiagonal;
            double forward[16];
            kernels::ForwardPictureMatrix(camera, {azimuth, altitude}, extent, false, forward);
            picture.SetViewMatrix(forward);
            resident = double(bench::ProcStatus("VmRSS"));
            bench::ResetPeakMemory();
            perspective =
                Shortest([&] { picture.DrawPicture(source, raster.View(), CRect(0, 0, w, h), CRect(), {}); });
            peak = double(bench::ProcStatus("VmHWM"));
            perspectivePolygons = picture.Polygons().size();

            // (d) The idle read-out at the picture's middle.
            std::string label;
            const double t0 = bench::ThreadCpuSeconds();
            constexpr int kReadouts = 100;
            for (int r = 0; r < kReadouts; ++r)
                picture.ValueLabelAtPoint(source, w / 2 + r % 7, h / 2 + r % 5, false, label);
            readout = (bench::ThreadCpuSeconds() - t0) / kReadouts;
            if (label.empty())
                state.SkipWithError("the read-out found no value at the middle of the perspective");
        }
        std::remove("tmp.sol");

        // (c) The heat-flow quads of a two-dimensional model.
        const int cells = bench::Small() ? 40 : 1000;
        Engine flat(host);
        flat.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
        BuildFlatModel(flat.model, flat.parameters, cells, cells);
        WriteAnalyticSolution(flat);
        const double flatRead = Shortest([&] {
            if (!ReadSolutionFile(flat.model, flat.run))
                state.SkipWithError("the two-dimensional solution file could not be read back");
        });
        SectionFlowQuads quads;
        const double flowQuads = Shortest([&] { BuildSectionFlowQuads(flat.model, flat.run, quads); });
        std::remove("tmp.sol");

        state.counters["read_s"] = read;
        state.counters["section_s"] = section;
        state.counters["perspective_s"] = perspective;
        state.counters["section_polygons"] = double(sectionPolygons);
        state.counters["perspective_polygons"] = double(perspectivePolygons);
        state.counters["section_vs_read"] = section / read;
        state.counters["perspective_vs_read"] = perspective / read;
        state.counters["flow_quads_vs_read"] = flowQuads / flatRead;
        state.counters["readout_vs_perspective"] = readout / perspective;
        state.counters["peak_vs_model"] = peak / resident;
        state.counters["model_mb"] = resident / 1048576.0;
        state.counters["peak_mb"] = peak / 1048576.0;
        std::printf("novelk pictures: (a) section/read %.3f (<= 0.25), (b) perspective/read %.3f (<= 2), "
                    "(c) flow quads/read %.3f (<= 1), (d) read-out/perspective %.5f (<= 0.01), "
                    "peak/model %.3f (<= 1.25)\n",
                    section / read, perspective / read, flowQuads / flatRead, readout / perspective,
                    peak / resident);
    }
}

} // namespace

BENCHMARK(BM_PicturesAgainstReadingTheSolution)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
