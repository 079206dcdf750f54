// Reading and writing a large Novelk data file (65,535 blocks, 10,000 grid
// lines per axis), each reported as a ratio against reading the same bytes
// with a plain fgets line loop measured in the same run. SUITE_BENCH_SMALL=1
// takes a small model.
#include "bench/BenchSupport.h"
#include "novelk/model/Engine.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The model file is written once into the folder of the run and read by both benchmarks.
const std::string kPath = "bench-model.nvk";
const std::string kOutPath = "bench-written.nvk";

// One engine with a host that shows nothing, shared by both benchmarks so that each works on the
// same model store.
struct Program {
    novelk::NullEngineHost host;
    novelk::Engine engine{host};
};

Program& TheProgram()
{
    static Program program;
    return program;
}

// Builds the model and writes it once; the benchmarks read it.
void PrepareModel()
{
    // The guard keeps the build and write to one pass per process, whichever benchmark calls
    // first.
    static bool done = false;
    if (done)
        return;
    done = true;
    Program& p = TheProgram();
    novelk::ModelStore& m = p.engine.model;
    const std::size_t cells = bench::Small() ? 100 : 10000;
    const std::size_t blocks = bench::Small() ? 1000 : 65535;
    novelk::ResetModel(m, p.engine.parameters);
    novelk::GrowGridLineArrays(m, cells + 100);
    for (novelk::GridAxis& a : m.axes) {
        a.n = static_cast<std::uint16_t>(cells);
        for (std::size_t i = 0; i < cells; ++i)
            a.widths[i] = 0.01f + 0.001f * static_cast<float>(i % 7);
    }
    // Every colour slot is marked in use and named, so the file carries all colour records.
    for (std::size_t c = 0; c < novelk::kColourCount; ++c) {
        m.colours[c].inUse = 1;
        m.colours[c].name = "Colour " + std::to_string(c);
    }
    novelk::GrowBlockArray(m, blocks);
    m.blocks.count = static_cast<std::uint16_t>(blocks);
    // Each block is one cell in every axis, placed at x1 = b % cells, y1 = (b / cells) % cells and
    // z1 = 7b % cells; with 100 cells, block 1234 starts at (34, 12, 38) and takes colour 210.
    for (std::size_t b = 0; b < blocks; ++b) {
        novelk::BlockRecord& r = m.blocks[b];
        r = novelk::BlockRecord{};
        r.colour = static_cast<std::uint8_t>(b % 256);
        r.x1 = static_cast<std::uint16_t>(b % cells);
        r.x2 = static_cast<std::uint16_t>(r.x1 + 1);
        r.y1 = static_cast<std::uint16_t>((b / cells) % cells);
        r.y2 = static_cast<std::uint16_t>(r.y1 + 1);
        r.z1 = static_cast<std::uint16_t>((b * 7) % cells);
        r.z2 = static_cast<std::uint16_t>(r.z1 + 1);
    }
    novelk::WriteDataFile(m, kPath);
}

void BM_ReadDataFile(benchmark::State& state)
{
    PrepareModel();
    Program& p = TheProgram();
    bench::RunAgainstLineLoop(state, kPath, [&p] {
        novelk::ReadDataFile(p.engine.model, p.engine.run, p.engine.parameters, kPath, novelk::ReadMode::Open,
                             p.host);
    });
}
// With manual time, the reported time is what the benchmark passes to SetIterationTime.
BENCHMARK(BM_ReadDataFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteDataFile(benchmark::State& state)
{
    PrepareModel();
    Program& p = TheProgram();
    // Reading first means the write starts from the model as loaded from the file, not as built.
    novelk::ReadDataFile(p.engine.model, p.engine.run, p.engine.parameters, kPath, novelk::ReadMode::Open,
                         p.host);
    // The reference line loop reads kPath, the file the model came from.
    bench::RunAgainstLineLoop(state, kPath, [&p] { novelk::WriteDataFile(p.engine.model, kOutPath); });
}
BENCHMARK(BM_WriteDataFile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
