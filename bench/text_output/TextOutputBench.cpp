// The input listing of a model of 65,535 blocks, shown in the text window as
// the text output window shows it (handed over every 20 rows, up to the
// program's text limit) against the same listing written with Save As,
// measured in the same run: showing should cost at most twice as much as
// saving. Gelmar's grid blocks (its window drops text beyond 200,000
// characters) and Parven's boxes (two point lines each; its window sets no
// limit and shows the whole listing). SUITE_BENCH_SMALL=1 takes 5,000 blocks.
#include "bench/BenchSupport.h"
#include "common/ui/PrintTextWnd.h"
#include "gelmar/graphics/core/InputDataListing.h"
#include "gelmar/model/store/ModelStore.h"
#include "parven/graphics/core/InputDataListing.h"
#include "parven/model/store/ShapeModel.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Blocks of four colours on a grid of 64 x 32 x 32 cells.
std::unique_ptr<gelmar::ModelStore> BlockModel(int blocks)
{
    auto m = std::make_unique<gelmar::ModelStore>();
    m->dataFilePath = "blocks.glm";
    const int n[3] = {64, 32, 32};
    for (int a = 0; a < 3; ++a) {
        gelmar::GridAxis& axis = m->axes[static_cast<std::size_t>(a)];
        axis.n = static_cast<std::uint16_t>(n[a]);
        for (int i = 0; i < n[a]; ++i) {
            axis.widths.push_back(0.05f + 0.001f * static_cast<float>(i));
            axis.coords.push_back((axis.coords.empty() ? 0.0f : axis.coords.back()) + axis.widths.back());
        }
    }
    for (int c = 1; c <= 4; ++c) {
        gelmar::ColourRecord& colour = m->colours[static_cast<std::size_t>(c)];
        colour.inUse = 1;
        colour.type = c == 1 ? gelmar::MATERIAL : gelmar::BC_SIMPL;
        colour.name = "Colour " + std::to_string(c);
    }
    m->blocks.Grow(static_cast<std::size_t>(blocks));
    m->blocks.count = static_cast<std::uint16_t>(blocks);
    for (int b = 0; b < blocks; ++b) {
        gelmar::BlockRecord& r = m->blocks[static_cast<std::size_t>(b)];
        r.colour = static_cast<std::uint8_t>(1 + b % 4);
        r.x1 = static_cast<std::uint16_t>(b % 64);
        r.x2 = static_cast<std::uint16_t>(r.x1 + 1);
        r.y1 = static_cast<std::uint16_t>(b / 64 % 32);
        r.y2 = static_cast<std::uint16_t>(r.y1 + 1);
        r.z1 = static_cast<std::uint16_t>(b / 2048 % 32);
        r.z2 = static_cast<std::uint16_t>(r.z1 + 1);
    }
    return m;
}

// Boxes of four colours, each in a cell of the same grid.
std::unique_ptr<parven::ShapeModel> ShapeBlockModel(int blocks)
{
    auto m = std::make_unique<parven::ShapeModel>();
    parven::ResetModel(*m, parven::ProgramParameters{}, parven::DefaultColourTable());
    m->dataFilePath = "blocks.pvn";
    const int n[3] = {64, 32, 32};
    parven::SetGridCapacity(*m, 64);
    for (int a = 0; a < 3; ++a) {
        parven::GridAxis& axis = m->axes[static_cast<std::size_t>(a)];
        axis.n = static_cast<std::uint16_t>(n[a]);
        for (int i = 0; i < n[a]; ++i)
            axis.widths[static_cast<std::size_t>(i)] = 5.0f + 0.1f * static_cast<float>(i);
        parven::ComputeAxisCoordinates(axis);
    }
    for (int c = 1; c <= 4; ++c) {
        parven::ColourRecord& colour = m->colours[static_cast<std::size_t>(c)];
        colour.inUse = 1;
        colour.type = c == 1 ? parven::MATERIAL : parven::BC_SIMPL;
        colour.name = "Colour " + std::to_string(c);
    }
    parven::GrowBlockArray(*m, static_cast<std::size_t>(blocks));
    m->blocks.count = static_cast<std::uint32_t>(blocks);
    for (int b = 0; b < blocks; ++b) {
        parven::InitBlock(*m, static_cast<std::size_t>(b));
        parven::BlockRecord& r = m->blocks[static_cast<std::size_t>(b)];
        r.colour = static_cast<std::uint8_t>(1 + b % 4);
        const int cell[3] = {b % 64, b / 64 % 32, b / 2048 % 32};
        for (int k = 0; k < 3; ++k) {
            r.points[0][k] = 5.0f * static_cast<float>(cell[k]);
            r.points[7][k] = r.points[0][k] + 5.0f;
        }
        parven::DeriveBlockCorners(r, false);
    }
    return m;
}

using Listing = std::function<void(common::ListingWriter&)>;

struct Window {
    CWnd parent;
    common::CPrintTextWnd text;
    Window()
    {
        parent.CreateEx(0, nullptr, "Bench", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        text.Create(nullptr, "", WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 0, 800, 600), &parent, 1);
    }
};
std::unique_ptr<Window> g_window;

double Show(const Listing& listing)
{
    const auto start = Clock::now();
    g_window->text.Clear();
    common::ListingWriter out([](common::CRtfDocument& doc) { g_window->text << doc; });
    listing(out);
    out.Finish();
    g_window->text.SetSel(0, 0);
    QApplication::processEvents();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Save(const Listing& listing)
{
    const auto start = Clock::now();
    common::ListingWriter out;
    listing(out);
    if (!out.Document().WriteFile("listing.doc"))
        std::abort();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// limit: the window's text limit in characters, 0 for none.
void MeasureShowAgainstSave(benchmark::State& state, long limit, const Listing& listing)
{
    g_window->text.LimitText(limit);
    double showTime = 1e30, saveTime = 1e30;
    // Alternating, so that a change of machine load hits both; the shortest
    // of each, so that a moment of load does not decide the ratio.
    for (auto _ : state) {
        const double t = Show(listing);
        saveTime = std::min(saveTime, Save(listing));
        showTime = std::min(showTime, t);
        state.SetIterationTime(t);
    }
    state.counters["text_length"] = static_cast<double>(g_window->text.GetTextLength());
    state.counters["show_ms"] = showTime * 1e3;
    state.counters["ratio_vs_save"] = showTime / saveTime;
}

// The string table of the program whose listing runs next (the two number
// their strings alike).
void LoadStrings(const std::string& file)
{
    platform::Strings().LoadEnglishFile(std::string(SUITE_SOURCE_DIR) + "/resources/" + file);
}

int Blocks(const benchmark::State& state)
{
    return bench::Small() ? 5000 : static_cast<int>(state.range(0));
}

void BM_ShowInputListing(benchmark::State& state)
{
    LoadStrings("gelmar/Gelmar.str");
    const auto m = BlockModel(Blocks(state));
    MeasureShowAgainstSave(state, 200000,
                           [&](common::ListingWriter& out) { gelmar::WriteInputDataListing(out, *m); });
}

void BM_ShowParvenInputListing(benchmark::State& state)
{
    LoadStrings("parven/Parven.str");
    const auto m = ShapeBlockModel(Blocks(state));
    MeasureShowAgainstSave(state, 0, [&](common::ListingWriter& out) {
        common::PageSink page(out);
        parven::WriteInputDataListing(page, *m);
    });
}

BENCHMARK(BM_ShowInputListing)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShowParvenInputListing)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::Application app(argc, argv);
    g_window = std::make_unique<Window>();
    benchmark::Initialize(&argc, argv);
    // The window goes before the application object, on every way out.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        g_window.reset();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
