// Novelk's 3D view on a real OpenGL context (Qt's xcb platform under a
// virtual X server), in the program started on a lattice of separate unit
// blocks, each with its six faces visible. Counters of one run, each time the
// shortest of five:
//  (a) frame_per_face_vs_500_blocks: a frame after a camera change (the
//      view's drawing: the display list replayed, the selection outline, the
//      buffer swapped; until glFinish), per face piece, for 65,535 blocks
//      over the same for 500 blocks; target at most 1.5.
//  (c) pick_vs_frame: the colour read-out of a mouse move over the nearest
//      block (the block pick of the materials view) over one frame of that
//      view; value_pick_vs_frame: the temperature read-out (face pick, quad
//      pick, value) over one frame of the temperatures view, the temperatures
//      rising along the lattice's diagonal; targets at most 1.
// SUITE_BENCH_SMALL=1 takes 2,000 blocks against 500.
#include "bench/BenchSupport.h"
#include "bench/novelk_view3d/ViewWindowBench.h"

#if NOVELK_VIEW3D_WINDOW
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/RunState.h"
#include "platform/ui/OpenGL.h"
#include "platform/ui/TestHook.h"

#include <GL/gl.h>
#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Settle()
{
    for (int n = 0; n < 8; ++n)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <class F> double Shortest(F&& f)
{
    double best = 1e30;
    for (int rep = 0; rep < 5; ++rep)
        best = std::min(best, f());
    return best;
}

// The data file of a lattice of `count` unit blocks of 10 mm, one empty cell
// between neighbours.
std::string WriteLattice(int count)
{
    novelk::NullEngineHost host;
    novelk::Engine e(host);
    novelk::ModelStore& m = e.model;
    novelk::ResetModel(m, e.parameters);
    int side = 1;
    while (side * side * side < count)
        ++side;
    const int cells = 2 * side + 1;
    novelk::GrowGridLineArrays(m, static_cast<std::size_t>(cells) + 1);
    for (std::size_t a = 0; a < 3; ++a) {
        m.axes[a].n = static_cast<std::uint16_t>(cells);
        std::fill(m.axes[a].widths.begin(), m.axes[a].widths.begin() + cells, 10.0f);
        m.clipLo[a] = 0;
        m.clipHi[a] = static_cast<std::uint16_t>(cells);
    }
    novelk::ComputeGridCoordinates(m);
    m.gridUnit = 0.001f;
    novelk::ColourRecord& c = m.colours[1];
    c.inUse = 1;
    c.type = novelk::MATERIAL;
    c.lambda = 1.0f;
    c.name = "Block";
    novelk::SetDisplayColour(c, 200, 120, 80);
    novelk::GrowBlockArray(m, static_cast<std::size_t>(count));
    int n = 0;
    for (int i = 0; i < side && n < count; ++i)
        for (int j = 0; j < side && n < count; ++j)
            for (int k = 0; k < side && n < count; ++k, ++n) {
                novelk::BlockRecord& b = m.blocks[static_cast<std::size_t>(n)];
                b = novelk::BlockRecord{};
                b.colour = 1;
                b.x1 = static_cast<std::uint16_t>(2 * i + 1), b.x2 = static_cast<std::uint16_t>(2 * i + 2);
                b.y1 = static_cast<std::uint16_t>(2 * j + 1), b.y2 = static_cast<std::uint16_t>(2 * j + 2);
                b.z1 = static_cast<std::uint16_t>(2 * k + 1), b.z2 = static_cast<std::uint16_t>(2 * k + 2);
            }
    m.blocks.count = static_cast<std::uint16_t>(count);
    const std::string path = fs::absolute("lattice" + std::to_string(count) + ".nvk").string();
    novelk::WriteDataFile(m, path);
    return path;
}

// Temperatures rising along the lattice's diagonal, as results of the open
// model.
void LoadField(novelk::Engine& e)
{
    novelk::ModelStore& m = e.model;
    novelk::RunState& run = e.run;
    novelk::RasteriseBlocks(m, run, e.host);
    novelk::BuildNodeNumbering(m, run, e.host);
    run.temperature.assign(static_cast<std::size_t>(run.unknowns), 0.0);
    const int n = m.axes[0].n;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= m.axes[1].n; ++j)
            for (int k = 0; k <= m.axes[2].n; ++k) {
                const std::int32_t node = novelk::GetNodeIndex(run, i, j, k);
                if (node >= 0)
                    run.temperature[static_cast<std::size_t>(node)] = 20.0 * (i + j + k) / (3.0 * n);
            }
    run.resultsLoaded = true;
    m.output.tmin = 0;
    m.output.tmax = 20;
}

class Scene {
  public:
    Scene(novelk::CGraphView& view, novelk::ModelStore& model) : m_view(view), m_model(model) {}

    // A frame after the camera turned by a degree: the view's drawing, done.
    double Frame()
    {
        m_model.output.viewAzimuth = std::fmod(m_model.output.viewAzimuth + 1.0f, 360.0f);
        const auto t0 = Clock::now();
        m_view.OnDraw(m_view.m_hDC);
        wglMakeCurrent(m_view.m_hDC, m_view.m_hRC);
        glFinish();
        wglMakeCurrent(nullptr, nullptr);
        const double seconds = Seconds(t0);
        Settle();
        return seconds;
    }
    // The pixel of the top face's centre of the block farthest along the
    // lattice's diagonal, the one nearest the eye.
    CPoint NearestBlockTop()
    {
        const novelk::ModelStore& m = m_model;
        std::size_t nearest = 0;
        for (std::size_t n = 1; n < m.blocks.count; ++n) {
            const novelk::BlockRecord& a = m.blocks[n];
            const novelk::BlockRecord& c = m.blocks[nearest];
            if (a.x1 + a.y1 + a.z1 > c.x1 + c.y1 + c.z1)
                nearest = n;
        }
        const novelk::BlockRecord& b = m.blocks[nearest];
        const double x = (novelk::LineCoordinate(m, 0, b.x1) + novelk::LineCoordinate(m, 0, b.x2)) / 2;
        const double y = (novelk::LineCoordinate(m, 1, b.y1) + novelk::LineCoordinate(m, 1, b.y2)) / 2;
        m_view.ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        m_view.PictureMatrix().Project(x, y, novelk::LineCoordinate(m, 2, b.z2), px, py, depth);
        return {static_cast<int>(px), static_cast<int>(py)};
    }

  private:
    novelk::CGraphView& m_view;
    novelk::ModelStore& m_model;
};

// The model in place of the open one, its windows open, and its 3D view
// (null when the view has no context).
novelk::CGraphView* OpenModel(novelk::CNovelkApp& app, const std::string& path)
{
    if (novelk::CNovelkDoc* doc = app.ActiveNovelkDoc())
        doc->CloseModel();
    Settle();
    if (!app.OpenDocumentFile(path.c_str()))
        return nullptr;
    Settle();
    novelk::CGraphView* view = novelk::TheWindows().graphView;
    return view && view->m_hRC ? view : nullptr;
}

void BM_NovelkView3D(benchmark::State& state)
{
    const int large = bench::Small() ? 2000 : 65535, small = 500;
    const std::string smallPath = WriteLattice(small), largePath = WriteLattice(large);
    novelk::CNovelkApp app;
    app.programFolder = NOVELK_PROGRAM_DIR;
    app.m_arguments = {smallPath};
    if (!app.InitInstance() || !app.m_pMainWnd) {
        state.SkipWithError("the program did not start");
        return;
    }
    app.m_pMainWnd->MoveWindow(0, 0, 1000, 800);
    Settle();
    novelk::Engine& e = app.GetEngine();
    for (auto _ : state) {
        novelk::CGraphView* view = OpenModel(app, smallPath);
        if (!view) {
            state.SkipWithError("no 3D view with an OpenGL context");
            break;
        }
        view->SetKind(novelk::ViewKind::Materials);
        Settle();
        const double smallFaces = static_cast<double>(view->Faces().faces.size());
        const double smallFrame = Shortest([&] { return Scene(*view, e.model).Frame(); });

        view = OpenModel(app, largePath);
        if (!view) {
            state.SkipWithError("no 3D view with an OpenGL context");
            break;
        }
        view->SetKind(novelk::ViewKind::Materials);
        Settle();
        Scene scene(*view, e.model);
        const double largeFaces = static_cast<double>(view->Faces().faces.size());
        const double frame = Shortest([&] { return scene.Frame(); });
        // The read-outs aim at the nearest block.
        const CPoint p = scene.NearestBlockTop();
        std::string text;
        const double pick = Shortest([&] {
            const auto t0 = Clock::now();
            text = view->ReadColourAtPoint(p);
            return Seconds(t0);
        });
        if (text.empty())
            state.SkipWithError("the colour read-out hit nothing");

        LoadField(e);
        view->SetKind(novelk::ViewKind::Temperatures);
        Settle();
        const double temperatureFrame = Shortest([&] { return scene.Frame(); });
        const double valuePick = Shortest([&] {
            const auto t0 = Clock::now();
            text = view->ReadValueAtPoint(p);
            return Seconds(t0);
        });
        if (text.empty())
            state.SkipWithError("the temperature read-out hit nothing");

        state.counters["faces_large"] = largeFaces;
        state.counters["faces_small"] = smallFaces;
        state.counters["frame_large_ms"] = frame * 1e3;
        state.counters["frame_per_face_vs_500_blocks"] = (frame / largeFaces) / (smallFrame / smallFaces);
        state.counters["pick_vs_frame"] = pick / frame;
        state.counters["value_pick_vs_frame"] = valuePick / temperatureFrame;
        state.counters["view_width"] = view->m_cx;
        state.counters["view_height"] = view->m_cy;
        state.SetIterationTime(frame);
    }
    if (novelk::CNovelkDoc* doc = app.ActiveNovelkDoc())
        doc->CloseModel();
    if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd())
        app.m_pMainWnd->DestroyWindow();
    Settle();
}

std::unique_ptr<QApplication> g_qt;

} // namespace

namespace bench {

bool StartViewWindowBenchmarks(int& argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("novelk_view3d_bench: no X display, the 3D view is not measured; run it under xvfb-run\n");
        return false;
    }
    // The program's settings and data stay in the folder of the run.
    setenv("XDG_CONFIG_HOME", fs::absolute("config").c_str(), 1);
    setenv("XDG_DATA_HOME", fs::absolute("data").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    g_qt = std::make_unique<QApplication>(argc, argv);
    platform::TestHook::Get().Enable();
    benchmark::RegisterBenchmark("NovelkView3D", BM_NovelkView3D)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}

void StopViewWindowBenchmarks()
{
    platform::TestHook::Get().Reset();
    g_qt.reset();
}

} // namespace bench

#else

namespace bench {

bool StartViewWindowBenchmarks(int&, char**)
{
    return false;
}

void StopViewWindowBenchmarks() {}

} // namespace bench

#endif
