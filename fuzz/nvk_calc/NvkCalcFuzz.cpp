// libFuzzer target for Novelk's calculation: the input is a data file, read
// as File Open reads it and, when it is a small model whose colours are all
// described, calculated as Calc System does (every question answered Yes),
// with the solver's steps, the cycles and the rays bounded so that each input
// ends in a short time. Whatever the run ends with, no result file it leaves
// holds a number that is not finite. Any crash, hang or sanitizer finding is
// a fault.
#include "common/testing/NonFiniteText.h"
#include "fuzz/FuzzInput.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The largest model calculated: cells, blocks and the bounds of a run.
constexpr long kMaxCells = 256;
constexpr unsigned kMaxBlocks = 32;
constexpr std::int32_t kMaxIterations = 500;
constexpr std::int32_t kMaxCycles = 3;
constexpr std::int32_t kMaxRays = 20;

bool Small(const novelk::ModelStore& m)
{
    const long cells = long(m.axes[0].n) * long(m.axes[1].n) * long(m.axes[2].n);
    return cells > 0 && cells <= kMaxCells && m.blocks.count <= kMaxBlocks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterOwnFolder();
    const std::string path = "model.nvk";
    if (!fuzz::WriteInput(path, data, size))
        return 0;
    for (const char* result : {"tmp.sol", "tmp.flx", "tmp.vwf"})
        std::remove(result);

    novelk::NullEngineHost host;
    novelk::Engine engine(host);
    engine.run.workFolder = common::RunFolder::Current();
    novelk::ModelStore& m = engine.model;
    try {
        novelk::ReadDataFile(m, engine.run, engine.parameters, path, novelk::ReadMode::Open, host);
    } catch (const novelk::EngineError&) {
        return 0;
    }
    if (!Small(m) || novelk::FindUndescribedColour(m) >= 0)
        return 0;
    m.calc.iterations = std::min(m.calc.iterations, kMaxIterations);
    m.calc.cycles = std::min(m.calc.cycles, kMaxCycles);
    m.calc.rays = std::min(m.calc.rays, kMaxRays);
    novelk::RunCalcSystem(m, engine.run, engine.history, host);
    for (const char* result : {"tmp.sol", "tmp.flx"})
        if (common::testing::FileHoldsNonFiniteWord(result))
            __builtin_trap();
    return 0;
}
