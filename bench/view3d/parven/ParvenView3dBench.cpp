// Benchmark of Parven's 3D view on a real OpenGL context (Qt's xcb platform
// under a virtual X server), in the program started on the shape model of
// the benchmarks (bench/ParvenBenchModel.h: 100 x 100 x 100 cells, a million
// cells in the clip box; SUITE_BENCH_SMALL=1: 12 x 12 x 12). Reported as
// counters of one run, each time the shortest of five:
//  (a) frame_vs_draw_arrays: a frame after a camera change (the view's
//      drawing: the display list replayed, wireframes, overlay, the buffer
//      swapped; until glFinish) in fill stage 2 over drawing the same cell
//      faces once with glDrawArrays (lit, cleared, finished); target <= 1.5.
//  (b) readout_vs_frame: the status read-out of a mouse move (the point and
//      value under the pointer, picked among the scene's triangles) over one
//      frame, in fill stage 1 with about 100,000 surface triangles (the
//      colours' mesh size chosen for that count; 5,000 with the small
//      size); target <= 1.
// Without an X display the benchmark says so and ends.
#include "bench/BenchSupport.h"
#include "bench/ParvenBenchModel.h"
#include "bench/Processes.h"
#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/GraphView.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/store/Engine.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <GL/gl.h>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

kernels::ViewExtent Extent(const parven::ShapeModel& m)
{
    return {{m.bounds.centre[0], m.bounds.centre[1], m.bounds.centre[2]}, m.bounds.halfDiagonal};
}

class Scene {
  public:
    Scene(parven::CGraphView& view, parven::ShapeModel& model) : m_view(view), m_model(model) {}

    void Finish()
    {
        wglMakeCurrent(m_view.m_hDC, m_view.m_hRC);
        glFinish();
        wglMakeCurrent(nullptr, nullptr);
    }
    // A frame after the camera turned by a degree, done.
    double Frame()
    {
        m_model.settings.viewAzimuth = std::fmod(m_model.settings.viewAzimuth + 1.0f, 360.0f);
        const auto t0 = Clock::now();
        m_view.OnDraw(m_view.m_hDC);
        Finish();
        const double seconds = Seconds(t0);
        Settle();
        return seconds;
    }
    // The same triangles once with glDrawArrays.
    double DrawArrays(const kernels::TriangleMesh& mesh)
    {
        const auto t0 = Clock::now();
        wglMakeCurrent(m_view.m_hDC, m_view.m_hRC);
        glViewport(0, 0, m_view.m_cx, m_view.m_cy);
        common::LoadProjection(kernels::ProjectionMatrix(m_view, Extent(m_model), false));
        common::SetupViewLighting();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        kernels::ViewAngles angles{m_model.settings.viewAzimuth, m_model.settings.viewAltitude};
        common::LoadModelView(kernels::CameraMatrix(m_view, angles, Extent(m_model), false));
        common::DrawMesh(mesh);
        glFinish();
        wglMakeCurrent(nullptr, nullptr);
        return Seconds(t0);
    }
    // The window point of a model point.
    CPoint Pixel(double x, double y, double z)
    {
        m_view.ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        m_view.PictureMatrix().Project(x, y, z, px, py, depth);
        return {static_cast<int>(px), static_cast<int>(py)};
    }

  private:
    parven::CGraphView& m_view;
    parven::ShapeModel& m_model;
};

void SetMeshSize(parven::ShapeModel& m, float size)
{
    for (parven::ColourRecord& c : m.colours)
        if (c.inUse)
            c.meshSize = size;
}

void BM_ParvenView3D(benchmark::State& state)
{
    const bool small = bench::Small();
    {
        parven::NullEngineHost host;
        parven::Engine engine(host);
        bench::BuildParvenModel(engine.model, small ? 12 : 100);
        parven::SaveDataFile(engine.model, engine.startColours, "bench.pvn");
    }
    parven::CParvenApp app;
    app.programFolder = PARVEN_PROGRAM_DIR;
    app.m_arguments = {"bench.pvn"};
    if (!app.InitInstance() || !app.ActiveParvenDoc() || !parven::TheWindows().graphView) {
        state.SkipWithError("the program did not start with its 3D view");
        return;
    }
    auto* main = dynamic_cast<common::CMainFrame*>(app.m_pMainWnd);
    main->MoveWindow(0, 0, 1000, 800);
    Settle();
    parven::CGraphView& view = *parven::TheWindows().graphView;
    if (!view.m_hRC) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    parven::Engine& e = app.GetEngine();
    Scene scene(view, e.model);
    for (auto _ : state) {
        // (b) Fill stage 1 with about the wanted count of surface triangles:
        // one fill at the model's mesh size, one at the size scaled for it.
        const double wanted = small ? 5000 : 100000;
        float size = 0.05f;
        for (int pass = 0; pass < 2; ++pass) {
            SetMeshSize(e.model, size);
            if (!main->ExecuteCommand(parven::ID_FILL_BLOCKS) || e.mesh.fillStage != 1) {
                state.SkipWithError("Fill Blocks did not end in fill stage 1");
                return;
            }
            const double count = double(e.mesh.surface.triangles.size());
            size = static_cast<float>(size * std::sqrt(count / wanted));
        }
        view.UpdateModel();
        Settle();
        const double surfaceFrame = Shortest([&] { return scene.Frame(); });
        // The pointer over the middle of the top face.
        const CPoint p = scene.Pixel(0.5, 0.5, 1.0);
        std::string text;
        const double readout = Shortest([&] {
            const auto t0 = Clock::now();
            text = view.HoverText(p);
            return Seconds(t0);
        });
        if (text.empty())
            state.SkipWithError("the read-out found nothing under the pointer");
        state.counters["surface_triangles"] = double(e.mesh.surface.triangles.size());
        state.counters["readout_vs_frame"] = readout / surfaceFrame;

        // (a) Fill stage 2: the cell faces of the whole grid.
        if (!main->ExecuteCommand(parven::ID_FILL_GRID) || e.mesh.fillStage != 2) {
            state.SkipWithError("Fill Grid did not end in fill stage 2");
            return;
        }
        view.UpdateModel();
        Settle();
        const double frame = Shortest([&] { return scene.Frame(); });
        kernels::TriangleMesh mesh;
        parven::SceneSettings s;
        s.mode = view.colourMode;
        parven::EmitCellScene(e.model, e.mesh, &e.run, s, mesh, nullptr);
        const double arrays = Shortest([&] { return scene.DrawArrays(mesh); });
        long long cells = 1;
        for (int a = 0; a < 3; ++a)
            cells *= e.model.clipHi[a] - e.model.clipLo[a];
        state.counters["cells_shown"] = double(cells);
        state.counters["cell_face_triangles"] = double(mesh.VertexCount() / 3);
        state.counters["frame_ms"] = frame * 1e3;
        state.counters["frame_vs_draw_arrays"] = frame / arrays;
        state.counters["load"] = bench::LoadAverage();
        state.SetIterationTime(frame);
    }
    main->DestroyWindow();
    Settle();
}

BENCHMARK(BM_ParvenView3D)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("parven_view3d_bench: no X display; run it under xvfb-run\n");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    platform::Application qt(argc, argv);
    platform::TestHook::Get().Enable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
