// libFuzzer target for Dralo's calculation. The first byte picks what the
// rest is: a data file (opened beside the example wall's bitmap, which a
// data file names as "wall") or a bitmap. The program starts from the
// examples' start-up model and parameter file; a small model whose colours
// are all described is calculated as a batch run does, its cycles, solver
// steps and rays bounded so that each input ends in a short time. Whatever
// the run ends with, no result file it leaves holds a number that is not
// finite. Any crash, hang or sanitizer finding is a fault.
#include "common/testing/NonFiniteText.h"
#include "dralo/model/Engine.h"
#include "dralo/model/calc/BatchRun.h"
#include "dralo/model/store/ColourQueries.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The largest model calculated and the bounds of a run.
constexpr std::int64_t kMaxPixels = 4096;
constexpr std::int32_t kMaxIterations = 500;
constexpr std::int32_t kMaxCycles = 3;
constexpr std::int32_t kMaxRays = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    fuzz::EnterOwnFolder();
    const bool bitmap = data[0] % 2 == 1;
    const std::string path = bitmap ? "model.bmp" : "model.drl";
    for (const char* old : {"model.bmp", "model.drl", "tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"})
        std::remove(old);
    if (!fuzz::WriteInput(path, data + 1, size - 1))
        return 0;
    if (!bitmap)
        std::filesystem::copy_file(SUITE_EXAMPLES_DIR "/wall.bmp", "wall.bmp",
                                   std::filesystem::copy_options::overwrite_existing);

    dralo::NullEngineHost host;
    dralo::Engine engine(host);
    dralo::StartEngine(engine, SUITE_EXAMPLES_DIR);
    engine.run.workFolder = common::RunFolder::Current();
    dralo::BitmapModel& m = engine.model;
    if (!dralo::OpenModelFile(engine.edits, engine.startup, path, engine.dxf,
                              common::WorkFolder::CurrentFolder()))
        return 0;
    if (std::int64_t(m.width) * m.height > kMaxPixels || dralo::FindUndescribedColour(m) >= 0)
        return 0;
    m.calc.iter = std::min(m.calc.iter, kMaxIterations);
    m.calc.cycl = std::min(m.calc.cycl, kMaxCycles);
    m.calc.rays = std::min(m.calc.rays, kMaxRays);
    // A data file or a bitmap: no drawing's bitmap is written.
    dralo::RunBatchCalculation(engine.edits, engine.run, [](const std::string&) { return false; });
    for (const char* result : {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"})
        if (common::testing::FileHoldsNonFiniteWord(result))
            __builtin_trap();
    return 0;
}
