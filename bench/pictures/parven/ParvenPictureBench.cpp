// Benchmark of Parven's pictures on the shape model of the benchmarks
// (bench/ParvenBenchModel.h) fitted to n x n x n cells (n = 100, about a
// million cells in the clip box; SUITE_BENCH_SMALL=1: n = 48), whose
// "tmp.sol" the engine's writer stores from a smooth analytic field over the
// fitted nodes. Reported as counters of one run, times the shortest of three
// in wall time, as the user waits for them (the pictures are drawn on the
// picture's thread team, the read runs on this thread alone; run on a quiet
// machine):
//  (a) section_vs_read: a section on the clip box's upper z face through the
//      middle of the model (temperature bands, isotherms, grid lines; 1600 x
//      1200 pixels) over reading that "tmp.sol" back; target <= 0.25.
//  (b) perspective_vs_read: the perspective of the whole model (temperature
//      bands, isotherms, object lines; 1600 x 1200) over the same read;
//      target <= 2. perspective_peak_vs_model: the peak resident memory
//      while drawing it over the resident memory with the model loaded;
//      target <= 1.25.
//  (c) perspective_per_doubling: the perspectives of the model at n / 4,
//      n / 4 x sqrt(2), ... n cells a side (the triangles doubling four
//      times): the worst growth of the time per doubling of the picture
//      triangles; target <= 2.3.
#include "bench/BenchSupport.h"
#include "bench/ParvenBenchModel.h"
#include "common/kernels/picture/Raster.h"
#include "parven/graphics/output/core/Picture.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/files/ModelFingerprint.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/store/Engine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace parven;

namespace {

constexpr int kWidth = 1600, kHeight = 1200;

// Seconds on the steady clock.
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The processor time of all the process's threads.
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

template <class F> double Shortest(F&& f)
{
    double best = 1e30;
    for (int rep = 0; rep < 3; ++rep)
        best = std::min(best, f());
    return best;
}

// The model fitted to n cells a side with its analytic solution written and
// loaded as the results.
struct FittedModel {
    NullEngineHost host;
    Engine engine{host};
    std::int32_t nodes = 0;
    double readCpu = 1e30;

    // Null when done, else what failed.
    const char* Build(int n)
    {
        engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
        bench::BuildParvenModel(engine.model, n);
        ComputeModelBounds(engine.model);
        if (!EnsureFitGrid(engine.model, engine.mesh, host).Normal() || engine.mesh.fillStage != 3)
            return "the fill stages";
        const FittedMesh grid(engine.mesh);
        CalcArrays calc;
        calc.workFolder = common::RunFolder::Current();
        calc.nodeCount = calc.gridNodeCount = nodes = grid.NodeCount();
        calc.temperature.resize(std::size_t(nodes));
        // 0..20 °C: falling across x with waves along y and z (the model
        // spans 0..1 on each axis).
        for (std::int32_t node = 0; node < nodes; ++node) {
            const std::array<float, 3> p = grid.NodePosition(node);
            calc.temperature[std::size_t(node)] = 20.0 * (1.0 - p[0]) + 2.5 * std::sin(6.0 * p[1]) * std::cos(5.0 * p[2]);
        }
        calc.resultsPresent = true;
        WriteSolutionFile(engine.model, grid, calc, CalculatedModelFingerprint(engine.model));
        return ReadEarlierResults(engine.model, engine.mesh, engine.run) ? nullptr : "reading the solution";
    }
    // Reading "tmp.sol" back, as the results after a fit read it.
    double ReadSeconds()
    {
        const std::string fingerprint = CalculatedModelFingerprint(engine.model);
        return Shortest([&] {
            CalcArrays calc;
            calc.workFolder = common::RunFolder::Current();
            calc.nodeCount = calc.gridNodeCount = nodes;
            calc.temperature.assign(std::size_t(nodes), 0.0);
            const double t0 = Now(), c0 = ProcessCpuSeconds();
            const bool read = ReadSolutionFile(engine.model, calc, fingerprint) == SolutionRead::Results;
            const double seconds = Now() - t0;
            readCpu = std::min(readCpu, ProcessCpuSeconds() - c0);
            return read ? seconds : 1e30;
        });
    }
};

class Pictures {
  public:
    explicit Pictures(FittedModel& model) : m_model(model), m_raster(kWidth, kHeight)
    {
        for (int k = 0; k < 256; ++k)
            m_scale.entries.push_back({std::uint8_t(k), std::uint8_t(255 - k), 128});
        ShapeModel& m = model.engine.model;
        m.settings.tmin = 0, m.settings.tmax = 20, m.settings.tin1 = 1, m.settings.tin2 = 5;
        state.fill = kFillTemperatures;
        state.isotherms = true;
        state.legend = false;
    }
    double Draw()
    {
        Engine& e = m_model.engine;
        const PictureSource source{e.model, e.mesh, &e.run, m_scale, nullptr, "Colour"};
        const double t0 = Now(), c0 = ProcessCpuSeconds();
        const PictureResult r =
            picture.DrawPicture(source, state, m_raster.View(), CRect(0, 0, kWidth, kHeight), CRect(), {});
        const double seconds = Now() - t0;
        cpu = std::min(cpu, ProcessCpuSeconds() - c0);
        return r.stopped ? 1e30 : seconds;
    }
    // The section on the clip box's upper z face at the middle of the model.
    void SetMiddleSection()
    {
        ShapeModel& m = m_model.engine.model;
        for (int a = 0; a < 3; ++a)
            m.clipLo[a] = 0, m.clipHi[a] = int(m.axes[std::size_t(a)].n);
        m.clipHi[2] = std::max(1, m.clipHi[2] / 2);
        const Point3 lo = RegularNodePosition(m, m.clipLo[0], m.clipLo[1], m.clipLo[2]);
        const Point3 hi = RegularNodePosition(m, m.clipHi[0], m.clipHi[1], m.clipHi[2]);
        const float clip[6] = {float(lo.x), float(hi.x), float(lo.y), float(hi.y), float(lo.z), float(hi.z)};
        state.projection = 6;
        state.gridLines = true;
        state.objectLines = false;
        state.section.SetSectionFullWindow(6, clip);
    }
    void SetPerspective()
    {
        ShapeModel& m = m_model.engine.model;
        for (int a = 0; a < 3; ++a)
            m.clipLo[a] = 0, m.clipHi[a] = int(m.axes[std::size_t(a)].n);
        state.projection = 0;
        state.gridLines = false;
        state.objectLines = true;
    }

    PictureState state;
    Picture picture;
    double cpu = 1e30; // the least processor time of all threads in a draw

  private:
    FittedModel& m_model;
    common::ColourScale m_scale;
    kernels::MemoryRaster m_raster;
};

void BM_ParvenPictures(benchmark::State& state)
{
    // Below 12 cells a side the model's layers and cylinder do not fit.
    const int n = bench::Small() ? 48 : 100;
    for (auto _ : state) {
        // (c) first, from the smallest model up; the last is the full one.
        std::vector<double> seconds, triangles;
        std::unique_ptr<FittedModel> model;
        for (int step = 0; step <= 4; ++step) {
            const int size = int(std::lround(n / 4.0 * std::pow(std::sqrt(2.0), step)));
            model = std::make_unique<FittedModel>();
            if (const char* failed = model->Build(size)) {
                std::printf("%d cells a side: %s\n", size, failed);
                state.SkipWithError("the model was not fitted or its solution not read");
                return;
            }
            Pictures pictures(*model);
            pictures.SetPerspective();
            seconds.push_back(Shortest([&] { return pictures.Draw(); }));
            triangles.push_back(double(pictures.picture.Triangles().size()));
        }
        double worst = 0;
        for (std::size_t k = 1; k < seconds.size(); ++k) {
            const double doublings = std::log2(triangles[k] / triangles[k - 1]);
            if (doublings > 0)
                worst = std::max(worst, std::pow(seconds[k] / seconds[k - 1], 1.0 / doublings));
        }

        FittedModel& full = *model;
        const double read = full.ReadSeconds();
        Pictures pictures(full);

        // (a) The section.
        pictures.SetMiddleSection();
        const double section = Shortest([&] { return pictures.Draw(); });
        const double sectionCpu = pictures.cpu;
        const double sectionTriangles = double(pictures.picture.Triangles().size());

        // (b) The perspective, and the memory while it is drawn.
        pictures.SetPerspective();
        pictures.picture = Picture{};
        const long before = bench::ProcStatus("VmRSS");
        bench::ResetPeakMemory();
        const double perspective = Shortest([&] { return pictures.Draw(); });
        const long peak = bench::ProcStatus("VmHWM");

        long long cells = 1;
        for (int a = 0; a < 3; ++a)
            cells *= full.engine.model.axes[std::size_t(a)].n;
        state.counters["cells"] = double(cells);
        state.counters["nodes"] = double(full.nodes);
        state.counters["read_s"] = read;
        state.counters["section_s"] = section;
        state.counters["perspective_s"] = perspective;
        state.counters["section_triangles"] = sectionTriangles;
        state.counters["perspective_triangles"] = double(pictures.picture.Triangles().size());
        state.counters["section_vs_read"] = section / read;
        state.counters["section_cpu_vs_read"] = sectionCpu / full.readCpu;
        state.counters["perspective_vs_read"] = perspective / read;
        state.counters["perspective_peak_vs_model"] = before > 0 ? double(peak) / double(before) : 0;
        state.counters["perspective_per_doubling"] = worst;
        for (std::size_t k = 0; k < seconds.size(); ++k)
            std::printf("perspective of %.0f triangles: %.3f s\n", triangles[k], seconds[k]);
        std::remove("tmp.sol");
    }
}

} // namespace

BENCHMARK(BM_ParvenPictures)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
