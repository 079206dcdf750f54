// Benchmark of Gelmar's Calc System as the program runs it against
// gelmar-calc on the same data file with the same number of threads: every
// figure is the median of three runs of the driver, as a process of its own,
// and of three runs in the program's calculation window, taken in turn (on
// Qt's offscreen platform, with the application's engine host: read-outs,
// bar steps, events pumped by the Esc check, the 3D view when open). The models are the block
// model of the benchmarks, each in a folder of its own, saving its results at
// every step:
//  steady:      50 x 50 x 50 cells, one steady step (SUITE_BENCH_SMALL=1: 12);
//  short steps: 10 x 10 x 10 cells, 2,881 steps of a minute (small: 201);
//  long steps:  40 x 40 x 40 cells, a steady step and six of an hour (small: 12).
// The runs of the transient models take place with the model open and its 3D
// view closed (a table open instead), as Batch Calculation runs them (no
// document at all), and with the 3D view open, which shows the temperatures
// of the steps the run finishes, as often as it is painted. Counters, target at most 1.5 for each ratio:
//  <case>_vs_driver: the window's median over the driver's;
//  <model>_view_open_view_s: the 3D view's share of such a run, its rebuilds
//      and repaints: the window's median with the view open less the
//      window's median with it closed, each taken against the driver's
//      median of its own runs (window with the view closed over its driver,
//      times the driver with the view open), so that a change of the load
//      between the two does not count;
//  <model>_view_open_repaint_s: of that share, the time the main window
//      spent repainting during a run (a mean of the three runs; the repaints
//      the view's steps ask come with the events the run pumps);
//  <model>_view_open_rest_vs_driver: the window's median without the view's
//      share over the driver's.
// Qt's offscreen platform has no OpenGL, so the view draws nothing there:
// its share shows on a display with OpenGL (SUITE_BENCH_QPA=xcb under
// xvfb-run).
// A summary of the figures follows the benchmark's own lines.
// The driver's time takes in its start and the reading of the model, which
// the window's does not (the batch's does: it reads the file).
#include "bench/BenchSupport.h"
#include "bench/GelmarBenchModel.h"
#include "bench/ProgramBench.h"
#include "bench/WindowAgainstDriver.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/files/DataFile.h"
#include "resources/gelmar/GelmarIds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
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
    int cells, smallCells;
    int timeStep, steps, smallSteps; // steps after the steady one
};

const BenchModel kSteady{"steady", 50, 12, 3600, 0, 0};
const BenchModel kShortSteps{"short_steps", 10, 10, 60, 2880, 200};
const BenchModel kLongSteps{"long_steps", 40, 12, 3600, 6, 6};

int StepsAfterSteady(const BenchModel& b)
{
    return bench::Small() ? b.smallSteps : b.steps;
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
    gelmar::NullEngineHost host;
    gelmar::Engine engine{host};
    bench::BuildGelmarModel(engine, bench::Small() ? b.smallCells : b.cells);
    engine.model.timeStep = b.timeStep;
    engine.model.startupDuration = 0;
    engine.model.calcDuration = b.timeStep * StepsAfterSteady(b);
    engine.model.saveResults = 1;
    engine.model.saveFrequency = 1;
    std::filesystem::create_directories(kBenchFolder / b.name);
    try {
        gelmar::WriteDataFile(engine.model, ModelPath(b));
    } catch (const gelmar::EngineError&) {
        return false;
    }
    return true;
}

// The medians of one case: the window's runs and the driver's, taken in
// turn (a driver run, then a window run), so that the load other processes
// put on the machine falls on both alike.
using Medians = bench::InTurnMedians;

// The runs of one case against gelmar-calc on the model's file.
bool TimeRuns(benchmark::State& state, const BenchModel& b, int threads, const std::function<bool()>& run,
              Medians& medians)
{
    return bench::TimeInTurn(state, GELMAR_CALC_EXE, {ModelPath(b)}, threads, false, run, medians);
}

// The lines of the summary printed after the benchmark.
std::vector<std::string> g_summary;

// With the view open, viewSeconds is its share of the window's time, of
// which repaintSeconds went to repainting.
void Report(benchmark::State& state, const std::string& name, const Medians& m, double viewSeconds = -1,
            double repaintSeconds = 0)
{
    std::string text = bench::ReportInTurn(state, name, m, 23, "window");
    if (viewSeconds >= 0) {
        char line[256];
        state.counters[name + "_view_s"] = viewSeconds;
        state.counters[name + "_repaint_s"] = repaintSeconds;
        state.counters[name + "_rest_vs_driver"] = (m.window - viewSeconds) / m.driver;
        std::snprintf(line, sizeof line, "\n  %23s 3D view %.3f s (repaints %.3f s); the rest over the driver %5.2f",
                      "", viewSeconds, repaintSeconds, (m.window - viewSeconds) / m.driver);
        text += line;
    }
    g_summary.push_back(text);
}

// The open document's 3D view goes; a table of the model stays open, so
// that the model does.
bool CloseTheView(gelmar::CGelmarApp& app)
{
    gelmar::CGelmarDoc* doc = app.ActiveGelmarDoc();
    gelmar::CGraphView* view = gelmar::TheWindows().graphView;
    if (!doc || !view)
        return false;
    doc->OnCmdMsg(gelmar::ID_BLOCKS, CN_COMMAND, nullptr);
    view->GetParentFrame()->DestroyWindow();
    QCoreApplication::processEvents();
    return gelmar::TheWindows().graphView == nullptr && app.ActiveGelmarDoc() == doc;
}

// While installed on the application, the seconds the main window (where
// the 3D view is) spends repainting: the repaints the view's steps ask come
// with the events the run pumps, each with the composition of the window.
class MainWindowRepaints : public QObject {
  public:
    explicit MainWindowRepaints(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window || m_inside ||
            (e->type() != QEvent::UpdateRequest && e->type() != QEvent::Paint))
            return QObject::eventFilter(watched, e);
        m_inside = true;
        const Clock::time_point t0 = Clock::now();
        static_cast<QObject*>(m_window)->event(e);
        seconds += Seconds(t0);
        m_inside = false;
        return true;
    }
    double seconds = 0;

  private:
    QWidget* m_window;
    bool m_inside = false;
};

bool CloseTheModel(gelmar::CGelmarApp& app)
{
    while (gelmar::CGelmarDoc* doc = app.ActiveGelmarDoc()) {
        doc->SetModified(FALSE);
        if (!app.CloseActiveDocument())
            return false;
    }
    return true;
}

bool OpenModel(benchmark::State& state, gelmar::CGelmarApp& app, const BenchModel& b)
{
    if (CloseTheModel(app) && app.OpenDocumentFile(ModelPath(b).c_str()) != nullptr)
        return true;
    std::string why = std::string("the program did not open ") + b.name;
    for (const platform::ShownMessage& m : platform::TestHook::Get().Messages())
        why += ": " + m.text;
    state.SkipWithError(why.c_str());
    return false;
}

void BM_CalcSystemInTheWindowAgainstTheDriver(benchmark::State& state, int threads)
{
    for (auto _ : state) {
        gelmar::CGelmarApp app;
        gelmar::g_app.programFolder = GELMAR_PROGRAM_DIR;
        app.m_arguments = {};
        if (!app.InitInstance()) {
            state.SkipWithError("the program did not start");
            return;
        }
        gelmar::Engine& e = app.GetEngine();
        const auto calcSystem = [&] {
            return gelmar::RunCalcSystem(e.model, e.run, e.history, e.host) == gelmar::CalcResult::Done;
        };
        Medians m;

        bench::Note("steady, view open");
        if (!OpenModel(state, app, kSteady) || !TimeRuns(state, kSteady, threads, calcSystem, m))
            return;
        Report(state, "steady", m);

        for (const BenchModel* b : {&kShortSteps, &kLongSteps}) {
            const std::string name = b->name;

            bench::Note(name + ", view open");
            if (!OpenModel(state, app, *b))
                return;
            MainWindowRepaints repaints(app.m_pMainWnd->GetWidget()->window());
            qApp->installEventFilter(&repaints);
            const bool viewRunsDone = TimeRuns(state, *b, threads, calcSystem, m);
            qApp->removeEventFilter(&repaints);
            if (!viewRunsDone)
                return;
            const Medians viewOpen = m;

            bench::Note(name + ", view closed");
            if (!CloseTheView(app)) {
                state.SkipWithError("the 3D view did not close with the model open");
                return;
            }
            if (!TimeRuns(state, *b, threads, calcSystem, m))
                return;
            // The closed view's runs, at the load the open view's runs met
            // (each window's median goes with its own driver's).
            Report(state, name + "_view_open", viewOpen, viewOpen.window - m.window / m.driver * viewOpen.driver,
                   repaints.seconds / bench::kWindowRuns);
            Report(state, name + "_view_closed", m);

            bench::Note(name + ", batch");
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
    for (const BenchModel* b : {&kSteady, &kShortSteps, &kLongSteps})
        if (!WriteModel(*b))
            return 1;
    const int status = bench::RunProgramBenchmark(
        argc, argv, "BM_CalcSystemInTheWindowAgainstTheDriver",
        [&](benchmark::State& state) { BM_CalcSystemInTheWindowAgainstTheDriver(state, threads); });
    std::printf("\nMedians of %d runs, %d threads (target: window/driver at most 1.5):\n", bench::kWindowRuns,
                threads);
    for (const std::string& line : g_summary)
        std::printf("  %s\n", line.c_str());
    return status;
}
