// Benchmark of Gelmar's transient runs of many small steps as a user has
// them, against gelmar-calc on the same data file with the same number of
// threads. Two models, each written in a folder of its own:
//  wall: a plain wall of 20 nodes, 2,881 steps of a minute, every step
//        saved (SUITE_BENCH_SMALL=1: 121 steps);
//  bolt: a steel bolt through an insulated wall, 864 nodes, 2,881 steps of
//        a minute, saved every 60 steps (small: 121 steps).
// Each model is calculated in three ways, each against the driver:
//  <model>_minimised: Calc System from the menu with the model open and its
//      3D view minimised (its close box is greyed: minimising is how a user
//      puts it away);
//  <model>_shown: the same with the 3D view shown, which shows the steps'
//      temperatures as the run goes;
//  <model>_batch: the model's file in Batch Calculation (no document).
// A window run is timed from the command until its events are handled (the
// view's last picture among them); the driver's time takes in its start and
// the reading of the model. Every figure is the median of three runs of the
// window and of the driver, taken in turn, so that the load other processes
// put on the machine falls on both alike. Counters: <case>_vs_driver (target
// at most 1.5 minimised and in the batch, 2 shown), <case>_window_s,
// <case>_driver_s, and with the model open <case>_list_builds, the display
// lists the 3D view built per run (none minimised; shown, bounded by the
// run's time, not its steps), and <case>_paint_s, the seconds a run spent
// painting the main window (the view's frames and their composition).
// Qt's offscreen platform has no OpenGL, so there the view draws nothing:
// run under xvfb-run with SUITE_BENCH_QPA=xcb to see its share.
#include "bench/BenchSupport.h"
#include "bench/ProgramBench.h"
#include "bench/WindowAgainstDriver.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/OpenWindows.h"
#include "platform/ui/WndWidget.h"
#include "resources/gelmar/GelmarIds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

struct BenchModel {
    const char* name;
    int saveFrequency;
    // The data file's lines after the run parameters: grid, colours, blocks.
    const char* body;
};

// 0.3 m of wall (lambda 0.5) between 20 °C and 0 °C air: 6 cells across, one
// of 1 m each way: 20 nodes.
const BenchModel kWall{"wall", 1,
                       "nxwi=6\nxwid=0.05\nxwid=0.05\nxwid=0.05\nxwid=0.05\nxwid=0.05\nxwid=0.05\n"
                       "nywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                       "colr=1\ncrgb=200 120 80\ntype=0\nname=Wall\nlamb=0.5\nro  =1800\nc   =1000\n"
                       "colr=2\ncrgb=255 0 0\ntype=1\nname=Inside\ntemp=20\nhglo=7.7\n"
                       "colr=3\ncrgb=0 128 255\ntype=1\nname=Outside\ntemp=0\nhglo=25\n"
                       "nblk=3\nblok=0 2 0 1 0 1 0 1\nblok=1 1 1 5 0 1 0 1\nblok=2 3 5 6 0 1 0 1\n"};

// A steel bolt of 2 x 2 cm through 20 cm of concrete and 12 cm of
// insulation, in a 22 x 22 cm piece of wall: 6 x 12 x 12 = 864 nodes.
const BenchModel kBolt{"bolt", 60,
                       "nxwi=7\nxwid=0.05\nxwid=0.1\nxwid=0.1\nxwid=0.04\nxwid=0.04\nxwid=0.04\nxwid=0.05\n"
                       "nywi=11\nywid=0.02\nywid=0.02\nywid=0.02\nywid=0.02\nywid=0.02\nywid=0.02\n"
                       "ywid=0.02\nywid=0.02\nywid=0.02\nywid=0.02\nywid=0.02\n"
                       "nzwi=11\nzwid=0.02\nzwid=0.02\nzwid=0.02\nzwid=0.02\nzwid=0.02\nzwid=0.02\n"
                       "zwid=0.02\nzwid=0.02\nzwid=0.02\nzwid=0.02\nzwid=0.02\n"
                       "colr=1\ncrgb=160 160 160\ntype=0\nname=Concrete\nlamb=2\nro  =2400\nc   =1000\n"
                       "colr=2\ncrgb=255 255 0\ntype=0\nname=Insulation\nlamb=0.04\nro  =30\nc   =1400\n"
                       "colr=3\ncrgb=60 60 200\ntype=0\nname=Steel\nlamb=50\nro  =7800\nc   =450\n"
                       "colr=4\ncrgb=255 0 0\ntype=1\nname=Inside\ntemp=20\nhglo=7.7\n"
                       "colr=5\ncrgb=0 128 255\ntype=1\nname=Outside\ntemp=0\nhglo=25\n"
                       "nblk=5\nblok=0 4 0 1 0 11 0 11\nblok=1 1 1 3 0 11 0 11\nblok=2 2 3 6 0 11 0 11\n"
                       "blok=3 3 1 6 5 6 5 6\nblok=4 5 6 7 0 11 0 11\n"};

constexpr int kStepSeconds = 60;

int StepsAfterTheFirst()
{
    return bench::Small() ? 120 : 2880;
}

// The benchmark's working folder (opening a model enters the model's).
const std::filesystem::path kBenchFolder = std::filesystem::current_path();

// The model's data file, in a folder of its own (its step files go beside it).
std::string ModelPath(const BenchModel& b)
{
    return (kBenchFolder / b.name / (std::string(b.name) + ".glm")).string();
}

bool WriteModel(const BenchModel& b)
{
    std::filesystem::create_directories(kBenchFolder / b.name);
    std::ofstream out(ModelPath(b), std::ios::binary);
    out << "titl=" << b.name << "\ngrun=1\ncalc=" << StepsAfterTheFirst() * kStepSeconds
        << "\nstep=" << kStepSeconds << "\nsave=1 " << b.saveFrequency << "\n"
        << b.body;
    return static_cast<bool>(out);
}

using Medians = bench::InTurnMedians;

// The runs of one case against gelmar-calc on the model's file.
bool TimeRuns(benchmark::State& state, const BenchModel& b, int threads, const std::function<bool()>& run,
              Medians& medians)
{
    return bench::TimeInTurn(state, GELMAR_CALC_EXE, {ModelPath(b)}, threads, true, run, medians);
}

// The lines of the summary printed after the benchmark.
std::vector<std::string> g_summary;

void Report(benchmark::State& state, const std::string& name, const Medians& m, double listBuilds = -1,
            double paintSeconds = 0)
{
    std::string text = bench::ReportInTurn(state, name, m, 16, "program");
    if (listBuilds >= 0) {
        char line[256];
        state.counters[name + "_list_builds"] = listBuilds;
        state.counters[name + "_paint_s"] = paintSeconds;
        std::snprintf(line, sizeof line, "\n  %16s 3D view: %.0f lists built, main window painted %.3f s a run", "",
                      listBuilds, paintSeconds);
        text += line;
    }
    g_summary.push_back(text);
}

bool CloseTheModel(gelmar::CGelmarApp& app)
{
    while (gelmar::CGelmarDoc* doc = app.ActiveGelmarDoc()) {
        doc->SetModified(FALSE);
        if (!app.CloseActiveDocument())
            return false;
    }
    return true;
}

// The pending events handled: the picture a run left is painted.
void HandleEvents()
{
    for (int n = 0; n < 3; ++n)
        QCoreApplication::processEvents();
}

// Minimises or restores the 3D view's frame as its title bar's buttons do.
bool ShowTheView(bool shown)
{
    gelmar::CGraphView* view = gelmar::TheWindows().graphView;
    if (!view)
        return false;
    view->GetParentFrame()->ShowWindow(shown ? SW_RESTORE : SW_SHOWMINIMIZED);
    HandleEvents();
    return true;
}

// Calc System from the main window's menu; true when the run finished.
bool CalcSystem(gelmar::CGelmarApp& app)
{
    auto* main = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    if (!main || !main->ExecuteCommand(gelmar::ID_CALC_SYSTEM))
        return false;
    HandleEvents();
    return app.GetEngine().run.solutionValid && app.GetEngine().run.calcTime == StepsAfterTheFirst() * kStepSeconds;
}

// While installed on the application, the seconds the main window (where
// the 3D view is) spends painting: the view's frames (their lists built
// when due) and the window's composition of them.
class MainWindowPaints : public QObject {
  public:
    explicit MainWindowPaints(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (m_inside || !widget || widget->window() != m_window ||
            (e->type() != QEvent::UpdateRequest && e->type() != platform::detail::PaintRequestType()))
            return QObject::eventFilter(watched, e);
        m_inside = true;
        const Clock::time_point t0 = Clock::now();
        const bool done = watched->event(e);
        seconds += Seconds(t0);
        m_inside = false;
        return done;
    }
    double seconds = 0;

  private:
    QWidget* m_window;
    bool m_inside = false;
};

long long ListBuilds()
{
    const gelmar::CGraphView* view = gelmar::TheWindows().graphView;
    return view ? view->m_listBuilds : 0;
}

void BM_TransientRunsInTheProgramAgainstTheDriver(benchmark::State& state, int threads)
{
    for (auto _ : state) {
        gelmar::CGelmarApp app;
        gelmar::g_app.programFolder = GELMAR_PROGRAM_DIR;
        app.m_arguments = {};
        if (!app.InitInstance()) {
            state.SkipWithError("the program did not start");
            return;
        }
        app.m_pMainWnd->MoveWindow(0, 0, 1280, 1000);
        gelmar::Engine& e = app.GetEngine();
        Medians m;
        for (const BenchModel* b : {&kWall, &kBolt}) {
            const std::string name = b->name;
            if (!CloseTheModel(app) || app.OpenDocumentFile(ModelPath(*b).c_str()) == nullptr) {
                state.SkipWithError(("the program did not open " + name).c_str());
                return;
            }
            for (const bool shown : {false, true}) {
                const std::string mode = shown ? "_shown" : "_minimised";
                bench::Note(name + mode);
                if (!ShowTheView(shown)) {
                    state.SkipWithError("the model has no 3D view");
                    return;
                }
                const long long builds = ListBuilds();
                MainWindowPaints paints(app.m_pMainWnd->GetWidget()->window());
                qApp->installEventFilter(&paints);
                const bool done = TimeRuns(state, *b, threads, [&app] { return CalcSystem(app); }, m);
                qApp->removeEventFilter(&paints);
                if (!done)
                    return;
                Report(state, name + mode, m, double(ListBuilds() - builds) / bench::kWindowRuns,
                       paints.seconds / bench::kWindowRuns);
            }

            bench::Note(name + "_batch");
            if (!CloseTheModel(app)) {
                state.SkipWithError("the model did not close");
                return;
            }
            gelmar::g_app.batch = true;
            const bool batchDone = TimeRuns(
                state, *b, threads,
                [&] { return gelmar::CGelmarApp::BatchCalculateFile(e, ModelPath(*b)).empty(); }, m);
            gelmar::g_app.batch = false;
            if (!batchDone)
                return;
            Report(state, name + "_batch", m);
        }
        state.counters["threads"] = threads;
        app.m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int threads = bench::SameThreadsForWindowAndDriver();
    for (const BenchModel* b : {&kWall, &kBolt})
        if (!WriteModel(*b))
            return 1;
    const int status = bench::RunProgramBenchmark(
        argc, argv, "BM_TransientRunsInTheProgramAgainstTheDriver",
        [&](benchmark::State& state) { BM_TransientRunsInTheProgramAgainstTheDriver(state, threads); });
    std::printf("\nMedians of %d runs, %d threads (target: program/driver at most 1.5, with the 3D view shown 2):\n",
                bench::kWindowRuns, threads);
    for (const std::string& line : g_summary)
        std::printf("  %s\n", line.c_str());
    return status;
}
