// The Corner Nodes page of Novelk's text output on a model of about a
// million nodes (100 x 100 x 100 cells of the benchmarks' block model, with
// a heated cube-shaped hole of one cell every three cells in each direction,
// each hole giving eight corner nodes; SUITE_BENCH_SMALL=1: 12 x 12 x 12),
// calculated once. Measured alternately in the same run, in processor time:
//  (a) show_vs_save: the page shown in the text window as the text output
//      window shows it (rows handed over every 20 lines) over Save As of the
//      same page (the listing built and written as RTF); target at most 2.
//  (b) page_vs_report: Save As of the page over the "_COR.txt" writer;
//      target at most 1.5.
#include "bench/BenchSupport.h"
#include "bench/NovelkBenchModel.h"
#include "common/core/ListingWriter.h"
#include "common/core/ReportFiles.h"
#include "common/ui/PrintTextWnd.h"
#include "common/core/ReportSink.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/reports/TextReports.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// This thread's processor time: the work is all on it, and on a
// loaded machine the time waiting for a core would hide the ratios.
double Now()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The benchmarks' model with holes of the inner BC colour: one cell at
// 1, 4, 7, ... along each axis, inside the material between the outer layers.
void AddHoles(novelk::ModelStore& m, int n)
{
    std::size_t count = 0;
    for (int i = 1; i + 1 < n; i += 3)
        for (int j = 1; j + 1 < n; j += 3)
            for (int k = 1; k + 1 < n; k += 3)
                ++count;
    novelk::GrowBlockArray(m, m.blocks.count + count);
    for (int i = 1; i + 1 < n; i += 3)
        for (int j = 1; j + 1 < n; j += 3)
            for (int k = 1; k + 1 < n; k += 3) {
                const auto u = [](int v) { return static_cast<std::uint16_t>(v); };
                m.blocks[m.blocks.count++] =
                    novelk::BlockRecord{10, u(i), u(i + 1), u(j), u(j + 1), u(k), u(k + 1), {}, 0};
            }
}

struct Window {
    CWnd parent;
    common::CPrintTextWnd text;
    Window()
    {
        parent.CreateEx(0, nullptr, "Bench", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        text.Create(nullptr, "", WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 0, 800, 600), &parent, 1);
    }
};

double Show(novelk::ReportContext& r, Window& w)
{
    const double start = Now();
    w.text.Clear();
    common::ListingWriter out([&w](common::CRtfDocument& doc) { w.text << doc; });
    common::PageSink sink(out);
    novelk::WriteCornerNodeText(r, sink);
    out.Finish();
    w.text.SetSel(0, 0);
    QApplication::processEvents();
    return Now() - start;
}

double SaveAs(novelk::ReportContext& r)
{
    const double start = Now();
    common::ListingWriter out;
    common::PageSink sink(out);
    novelk::WriteCornerNodeText(r, sink);
    if (!out.Document().WriteFile("page.rtf"))
        std::abort();
    return Now() - start;
}

double Report(novelk::ReportContext& r)
{
    const double start = Now();
    if (!novelk::WriteCornerNodeReport(r))
        std::abort();
    return Now() - start;
}

void BM_CornerNodesPage(benchmark::State& state)
{
    const int n = bench::Small() ? 12 : 100;
    novelk::NullEngineHost host;
    novelk::Engine engine(host);
    engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
    bench::BuildNovelkModel(engine.model, engine.parameters, n);
    AddHoles(engine.model, n);
    if (novelk::RunCalcSystem(engine.model, engine.run, engine.history, host) != novelk::CalcResult::Done) {
        state.SkipWithError("the model did not calculate");
        return;
    }
    // The report file goes where Make Report writes it, through the record
    // of the model's reports.
    common::ReportFiles files(engine.model.dataFilePath, novelk::kReportProgram, host);
    novelk::ReportContext r{engine.model, engine.run, platform::Strings(), {}, &files};
    Window window;
    double show = 0, save = 0, report = 0;
    // Alternating, so that a change of machine load hits all three.
    for (auto _ : state) {
        const double t = Show(r, window);
        save += SaveAs(r);
        report += Report(r);
        show += t;
        state.SetIterationTime(t);
    }
    state.counters["grid_points"] = static_cast<double>(engine.run.nodeIndex.size());
    state.counters["text_length"] = static_cast<double>(window.text.GetTextLength());
    state.counters["show_vs_save"] = show / save;
    state.counters["page_vs_report"] = save / report;
}

BENCHMARK(BM_CornerNodesPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::Application app(argc, argv);
    platform::Strings().LoadEnglishFile(std::string(SUITE_SOURCE_DIR) + "/resources/novelk/Novelk.str");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
