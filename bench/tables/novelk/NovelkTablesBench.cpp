// Novelk's table windows with large block lists, each measured against a
// smaller model in the same run, in the program itself on Qt's offscreen
// platform (where the 3D view has no OpenGL context: its drawing is the
// graphics' own cost, bench/novelk_view3d). The ratios compare medians of
// single steps, the two sizes in turn, so that a moment of load from other
// processes hits both.
//  (a) scroll_ratio_vs_100: the Blocks table of 65,535 blocks scrolled one
//      line and repainted, against 100 blocks; target at most 1.5.
//  (b) edit_ratio_vs_100: a colour typed into a block's cell with the Colours
//      and U Values tables and the 3D view open (the in-use flags, the
//      refilled Colours table, the undo record, the rules after an edit, the
//      view's faces); target at most 3. edit_ratio_vs_100_view_closed: the
//      same edit after the 3D view closed, what the tables themselves cost.
//  (c) insert_ratio_vs_tenth: InsertMesh of a mesh before the grid's tenth
//      along x (every block and the element box above it moved) and the Grid
//      table's undo record, 65,535 blocks against 6,554; target at most
//      12 (linear). command_ratio_vs_tenth and undo_ratio_vs_tenth: the two
//      steps apart; insert_cpu_ratio_vs_tenth: both in the thread's CPU time;
//      page_faults_large and page_faults_tenth: the thread's page faults of
//      one insert with its undo record (the record's fresh memory).
// SUITE_BENCH_SMALL=1 takes 5,000 blocks against 100 and 501.
#include "bench/BenchSupport.h"
#include "bench/Processes.h"
#include "bench/TableBench.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/UView.h"
#include "novelk/model/Engine.h"
#include "novelk/model/editing/TableCommands.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/ModelStore.h"
#include "resources/novelk/NovelkIds.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Median;
using bench::Seconds;

// Unit-cell blocks of four materials on a grid of 64 x 32 x 32 meshes of
// 10 mm, with the element U1 over the grid's x = 0 plane.
std::string WriteModel(int blocks)
{
    novelk::NullEngineHost host;
    novelk::Engine e(host);
    novelk::ModelStore& m = e.model;
    novelk::ResetModel(m, e.parameters);
    const int n[3] = {64, 32, 32};
    novelk::GrowGridLineArrays(m, 65);
    for (std::size_t a = 0; a < 3; ++a) {
        m.axes[a].n = static_cast<std::uint16_t>(n[a]);
        std::fill(m.axes[a].widths.begin(), m.axes[a].widths.begin() + n[a], 10.0f);
        m.clipLo[a] = 0;
        m.clipHi[a] = static_cast<std::uint16_t>(n[a]);
    }
    novelk::ComputeGridCoordinates(m);
    m.gridUnit = 0.001f;
    for (int c = 1; c <= 4; ++c) {
        novelk::ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        r.inUse = 1;
        r.type = novelk::MATERIAL;
        r.lambda = static_cast<float>(c);
        r.name = "Colour " + std::to_string(c);
        novelk::SetDisplayColour(r, 60 * c, 100, 100);
    }
    novelk::GrowBlockArray(m, static_cast<std::size_t>(blocks));
    for (int b = 0; b < blocks; ++b) {
        novelk::BlockRecord& r = m.blocks[static_cast<std::size_t>(b)];
        r = novelk::BlockRecord{};
        r.colour = static_cast<std::uint8_t>(1 + b % 4);
        r.x1 = static_cast<std::uint16_t>(b % 64), r.x2 = static_cast<std::uint16_t>(r.x1 + 1);
        r.y1 = static_cast<std::uint16_t>(b / 64 % 32), r.y2 = static_cast<std::uint16_t>(r.y1 + 1);
        r.z1 = static_cast<std::uint16_t>(b / 2048 % 32), r.z2 = static_cast<std::uint16_t>(r.z1 + 1);
    }
    m.blocks.count = static_cast<std::uint16_t>(blocks);
    novelk::AreaRecord& u1 = m.elements[0];
    u1.x1 = u1.x2 = 0;
    u1.y1 = 0, u1.y2 = 32, u1.z1 = 0, u1.z2 = 32;
    const std::string path = fs::absolute("novelk" + std::to_string(blocks) + ".nvk").string();
    novelk::WriteDataFile(m, path);
    return path;
}

class Program : public bench::BenchProgram<novelk::CNovelkApp> {
  public:
    Program()
        : BenchProgram([](novelk::CNovelkApp& app) { app.programFolder = NOVELK_PROGRAM_DIR; },
                       [](novelk::CNovelkApp& app) {
                           // Closing the model clears its undo history.
                           if (novelk::CNovelkDoc* doc = app.ActiveNovelkDoc()) {
                               doc->SetModifiedFlag(FALSE);
                               doc->CloseModel();
                           }
                       })
    {
    }
    // The model with its first windows (the 3D view, Grid, Blocks and
    // Colours) and the U Values table.
    void OpenWithUValues(const std::string& path)
    {
        Open(path);
        static_cast<CFrameWnd*>(Get().m_pMainWnd)->ExecuteCommand(novelk::ID_U_VALUES);
        QApplication::processEvents();
        if (!Get().FindView<novelk::CUView>())
            std::abort();
    }
    void CloseView()
    {
        if (novelk::CGraphView* view = novelk::TheWindows().graphView)
            view->GetParentFrame()->SendMessage(WM_CLOSE);
        QApplication::processEvents();
        if (novelk::TheWindows().graphView)
            std::abort();
    }
    novelk::CBlockView& Blocks() { return *Get().FindView<novelk::CBlockView>(); }
    novelk::Engine& GetEngine() { return Get().GetEngine(); }
};

std::unique_ptr<Program> g_program;

int LargeCount(const benchmark::State& state)
{
    return bench::Small() ? 5000 : static_cast<int>(state.range(0));
}

void BM_BlocksTable(benchmark::State& state)
{
    const std::string small = WriteModel(100), big = WriteModel(LargeCount(state));
    std::vector<double> scrollSmall, scrollLarge, editSmall, editLarge, closedSmall, closedLarge;
    for (auto _ : state) {
        g_program->OpenWithUValues(small);
        bench::Scroll(g_program->Blocks(), 20, scrollSmall);
        bench::Edit(g_program->Blocks(), 2, "1", "2", 20, editSmall);
        g_program->CloseView();
        bench::Edit(g_program->Blocks(), 2, "1", "2", 20, closedSmall);
        g_program->OpenWithUValues(big);
        const auto start = Clock::now();
        bench::Scroll(g_program->Blocks(), 20, scrollLarge);
        bench::Edit(g_program->Blocks(), 2, "1", "2", 20, editLarge);
        state.SetIterationTime(Seconds(start));
        g_program->CloseView();
        bench::Edit(g_program->Blocks(), 2, "1", "2", 20, closedLarge);
    }
    state.counters["scroll_ratio_vs_100"] = Median(scrollLarge) / Median(scrollSmall);
    state.counters["edit_ratio_vs_100"] = Median(editLarge) / Median(editSmall);
    state.counters["edit_large_ms"] = Median(editLarge) * 1e3;
    // The same edit with the 3D view closed: what the tables cost.
    state.counters["edit_ratio_vs_100_view_closed"] = Median(closedLarge) / Median(closedSmall);
    state.counters["edit_large_view_closed_ms"] = Median(closedLarge) * 1e3;
    state.counters["load"] = bench::LoadAverage();
    g_program->Close();
}

// Insert Before of the grid's tenth mesh along x and the undo record the
// Grid table saves after it, each timed.
struct InsertTimes {
    std::vector<double> insert, undo, both, cpu, faults;
};

// The page faults of the calling thread so far.
double ThreadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

void InsertMeshWithUndo(novelk::Engine& e, InsertTimes& times)
{
    const double cpu = bench::ThreadCpuSeconds(), faults = ThreadPageFaults();
    const auto start = Clock::now();
    const novelk::CommandOutcome r = novelk::InsertMesh(e.model, 0, 10, false);
    const auto inserted = Clock::now();
    novelk::SaveUndoRecord(e.history, e.model, novelk::kUndoGrid, 11, 1, e.host);
    const auto end = Clock::now();
    times.cpu.push_back(bench::ThreadCpuSeconds() - cpu);
    times.faults.push_back(ThreadPageFaults() - faults);
    if (r != novelk::CommandOutcome::Done)
        std::abort();
    times.insert.push_back(std::chrono::duration<double>(inserted - start).count());
    times.undo.push_back(std::chrono::duration<double>(end - inserted).count());
    times.both.push_back(std::chrono::duration<double>(end - start).count());
}

void BM_InsertMesh(benchmark::State& state)
{
    const int large = LargeCount(state);
    const std::string tenth = WriteModel(large / 10 + 1), big = WriteModel(large);
    InsertTimes small, bigTimes;
    for (auto _ : state) {
        for (const std::string* path : {&tenth, &big}) {
            g_program->Open(*path);
            InsertTimes& times = path == &big ? bigTimes : small;
            for (int i = 0; i < 5; ++i)
                InsertMeshWithUndo(g_program->GetEngine(), times);
        }
        state.SetIterationTime(bigTimes.both.back());
    }
    state.counters["insert_ratio_vs_tenth"] = Median(bigTimes.both) / Median(small.both);
    state.counters["insert_large_ms"] = Median(bigTimes.both) * 1e3;
    // The two steps apart: the command on the model, the undo record.
    state.counters["command_ratio_vs_tenth"] = Median(bigTimes.insert) / Median(small.insert);
    state.counters["undo_ratio_vs_tenth"] = Median(bigTimes.undo) / Median(small.undo);
    // The thread's CPU time instead of the clock's: what the load of other
    // processes leaves out.
    state.counters["insert_cpu_ratio_vs_tenth"] = Median(bigTimes.cpu) / Median(small.cpu);
    // Page faults of the fresh memory the undo record fills.
    state.counters["page_faults_large"] = Median(bigTimes.faults);
    state.counters["page_faults_tenth"] = Median(small.faults);
    state.counters["load"] = bench::LoadAverage();
    g_program->Close();
}

BENCHMARK(BM_BlocksTable)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertMesh)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWindowBenchmarks(
        argc, argv, [] { g_program = std::make_unique<Program>(); }, [] { g_program.reset(); });
}
