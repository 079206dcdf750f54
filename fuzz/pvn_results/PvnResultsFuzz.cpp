// libFuzzer target for Parven's result files: the input is written as
// "tmp.sol" and "tmp.flx" and read by the calculation's readers for a model
// of 6 grid nodes and 8 nodes in all, with a cavity colour, whose
// fingerprint the input may record. A solution read must leave one
// temperature per node, all finite (all 0 when it was refused), and change
// no colour unless it was read as the model's own results; the flux read
// one finite value per node. Any crash or sanitizer finding is a fault.
#include "fuzz/FuzzInput.h"
#include "parven/model/calc/ResultFiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

parven::ShapeModel Build()
{
    parven::ShapeModel m;
    for (int c : {1, 12, 13}) {
        m.colours[std::size_t(c)].inUse = 1;
        m.colours[std::size_t(c)].type = c == 1 ? parven::MATERIAL : parven::BC_FREE;
    }
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterOwnFolder();
    if (!fuzz::WriteInput("tmp.sol", data, size) || !fuzz::WriteInput("tmp.flx", data, size))
        return 0;
    parven::ShapeModel model = Build();
    const parven::ShapeModel before = model;
    parven::CalcArrays calc;
    calc.workFolder = common::RunFolder::Current();
    calc.gridNodeCount = 6;
    calc.nodeCount = 8;
    const std::string fingerprint = "0123456789abcdef";
    const parven::SolutionRead read = parven::ReadSolutionFile(model, calc, fingerprint);
    if (calc.temperature.size() != 8u)
        __builtin_trap();
    if (!std::all_of(calc.temperature.begin(), calc.temperature.end(), [&](double t) {
            return std::isfinite(t) && (read != parven::SolutionRead::None || t == 0);
        }))
        __builtin_trap();
    if (read != parven::SolutionRead::Results && !(model.colours == before.colours))
        __builtin_trap();
    parven::ReadFluxFile(model, calc, fingerprint);
    if (calc.flux.size() != 8u ||
        !std::all_of(calc.flux.begin(), calc.flux.end(), [](float q) { return std::isfinite(q); }))
        __builtin_trap();
    return 0;
}
