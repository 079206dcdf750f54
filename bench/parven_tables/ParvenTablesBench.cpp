// Parven's table windows with large block lists, each measured against a
// smaller model in the same run, in the program itself on Qt's offscreen
// platform (where the 3D view has no OpenGL context: its drawing is the
// graphics' own cost). The ratios compare medians of single steps, the two
// sizes in turn, so that a moment of load from other processes hits both.
//  (a) scroll_ratio_vs_100: the Blocks table of 65,535 blocks scrolled one
//      line and repainted, against 100 blocks; target at most 1.5.
//  (b) edit_ratio_vs_100: a colour typed into a block's cell with the Colours
//      and Block Points tables and the 3D view open (the in-use flags, the
//      undo record, the linked tables); target at most 3.
//  (c) insert_ratio_vs_tenth: a mesh inserted into the grid with Link to
//      Block Points on (every block point moved) and its undo record, 65,535
//      blocks against 6,554; target at most 12.
// SUITE_BENCH_SMALL=1 takes 5,000 blocks against 100 and 500.
#include "bench/BenchSupport.h"
#include "bench/Processes.h"
#include "bench/TableBench.h"
#include "parven/app/BlockView.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenDoc.h"
#include "parven/model/editing/GridCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/editing/UndoRedo.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Median;
using bench::Seconds;

// Unit boxes of four colours on 64 x 32 x 32 places, in the coordinate unit of 1 cm.
std::string WriteModel(int blocks)
{
    const std::string path = "parven" + std::to_string(blocks) + ".pvn";
    std::ofstream out(path, std::ios::binary);
    out << "scal=0.01\r\nreso=0.01\r\n";
    for (int c = 1; c <= 4; ++c)
        out << "colr=" << c << "\r\ncnam=Colour " << c << "\r\nlamb=" << c << "\r\n";
    out << "nblk=" << blocks << "\r\n";
    for (int b = 0; b < blocks; ++b) {
        const int x = b % 64, y = b / 64 % 32, z = b / 2048 % 32;
        out << "blok=" << b << "\r\nbclr=" << 1 + b % 4 << "\r\nbsol=0\r\nbtyp=0\r\nbshp=0\r\n";
        out << "bpnt=0 " << x << " " << y << " " << z << "\r\nbpnt=7 " << x + 1 << " " << y + 1 << " " << z + 1
            << "\r\n";
    }
    return fs::absolute(path).string();
}

class Program : public bench::BenchProgram<parven::CParvenApp> {
  public:
    Program()
        : BenchProgram([](parven::CParvenApp& app) { app.programFolder = PARVEN_PROGRAM_DIR; },
                       [](parven::CParvenApp& app) {
                           if (parven::CParvenDoc* doc = app.ActiveParvenDoc()) {
                               doc->SetModifiedFlag(FALSE);
                               app.CloseActiveDocument();
                           }
                           parven::ClearUndoHistory(app.GetEngine().history);
                       })
    {
    }
    parven::CBlockView& Blocks() { return *Get().FindView<parven::CBlockView>(); }
    parven::Engine& GetEngine() { return Get().GetEngine(); }
};

std::unique_ptr<Program> g_program;

int LargeCount(const benchmark::State& state)
{
    return bench::Small() ? 5000 : static_cast<int>(state.range(0));
}

void BM_BlocksTable(benchmark::State& state)
{
    const std::string small = WriteModel(100), big = WriteModel(LargeCount(state));
    std::vector<double> scrollSmall, scrollLarge, editSmall, editLarge;
    for (auto _ : state) {
        g_program->Open(small);
        bench::Scroll(g_program->Blocks(), 20, scrollSmall);
        bench::Edit(g_program->Blocks(), 2, "1", "2", 20, editSmall);
        g_program->Open(big);
        const auto start = Clock::now();
        bench::Scroll(g_program->Blocks(), 20, scrollLarge);
        bench::Edit(g_program->Blocks(), 2, "1", "2", 20, editLarge);
        state.SetIterationTime(Seconds(start));
    }
    state.counters["scroll_ratio_vs_100"] = Median(scrollLarge) / Median(scrollSmall);
    state.counters["edit_ratio_vs_100"] = Median(editLarge) / Median(editSmall);
    state.counters["load"] = bench::LoadAverage();
    g_program->Close();
}

// Insert Before of the grid's tenth mesh along x, its points moved with the
// grid, and the undo record the Grid table saves after it.
double InsertWithLink(parven::Engine& e)
{
    const auto start = Clock::now();
    const parven::EditResult r = parven::InsertMesh(
        e.model, 0, 10, false, 1, 1.0, [](std::size_t, const std::string&) { return std::optional<std::string>(); });
    parven::SaveUndoRecord(e.history, e.model, parven::kUndoGrid, 11, 1, e.host);
    const double t = Seconds(start);
    if (!r)
        std::abort();
    return t;
}

void BM_GridInsertWithLink(benchmark::State& state)
{
    const int large = LargeCount(state);
    const std::string tenth = WriteModel(large / 10 + 1), big = WriteModel(large);
    std::vector<double> small, bigTimes;
    for (auto _ : state) {
        for (const std::string* path : {&tenth, &big}) {
            g_program->Open(*path);
            parven::Engine& e = g_program->GetEngine();
            for (int axis = 0; axis < 3; ++axis)
                parven::CreateMinimumGrid(e.model, axis);
            e.model.session.linkToBlockPoints = true;
            auto& times = path == &big ? bigTimes : small;
            for (int i = 0; i < 5; ++i)
                times.push_back(InsertWithLink(e));
        }
        state.SetIterationTime(bigTimes.back());
    }
    state.counters["insert_ratio_vs_tenth"] = Median(bigTimes) / Median(small);
    state.counters["load"] = bench::LoadAverage();
    g_program->Close();
}

BENCHMARK(BM_BlocksTable)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridInsertWithLink)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWindowBenchmarks(
        argc, argv, [] { g_program = std::make_unique<Program>(); }, [] { g_program.reset(); });
}
