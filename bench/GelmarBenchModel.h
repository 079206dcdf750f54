// The block model of Gelmar's benchmarks: n x n x n cells of 1 cm between
// two layers of one cell along x, BC_SIMPL (20 °C with h = 7.7 and 0 °C with
// h = 25), material of lambda 1 with an inner cube of lambda 0.01, a time
// step of an hour; about n³ nodes. Also the run prepared for its
// assemblies, at its steady start and at a later step.
#pragma once
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace bench {

inline void AddGelmarBlock(gelmar::ModelStore& m, int colour, int x1, int x2, int y1, int y2, int z1, int z2)
{
    using namespace gelmar;
    const std::size_t n = m.blocks.count;
    GrowBlockArray(m, n + 1);
    BlockRecord& b = m.blocks[n];
    b = BlockRecord{};
    b.colour = static_cast<std::uint8_t>(colour);
    b.x1 = static_cast<std::uint16_t>(x1);
    b.x2 = static_cast<std::uint16_t>(x2);
    b.y1 = static_cast<std::uint16_t>(y1);
    b.y2 = static_cast<std::uint16_t>(y2);
    b.z1 = static_cast<std::uint16_t>(z1);
    b.z2 = static_cast<std::uint16_t>(z2);
    m.blocks.count = static_cast<std::uint16_t>(n + 1);
}

inline void BuildGelmarModel(gelmar::Engine& engine, int n)
{
    using namespace gelmar;
    ResetModel(engine);
    ModelStore& m = engine.model;
    GrowGridLineArrays(m, n + 3);
    for (int a = 0; a < 3; ++a) {
        const int cells = a == 0 ? n + 2 : n;
        m.axes[a].n = static_cast<std::uint16_t>(cells);
        std::fill(m.axes[a].widths.begin(), m.axes[a].widths.begin() + cells, 0.01f);
    }
    ComputeGridCoordinates(m);
    auto colour = [&](int c, ColourType type, float lambda) -> ColourRecord& {
        ColourRecord& r = m.colours[c];
        r = ColourRecord{};
        r.inUse = 1;
        r.type = type;
        r.lambda = lambda;
        return r;
    };
    colour(1, MATERIAL, 1.0f);
    colour(2, MATERIAL, 0.01f);
    ColourRecord& warm = colour(3, BC_SIMPL, 1.0f);
    warm.temperature = 20.0f;
    warm.hGlobal = 7.7f;
    ColourRecord& cold = colour(4, BC_SIMPL, 1.0f);
    cold.temperature = 0.0f;
    cold.hGlobal = 25.0f;
    AddGelmarBlock(m, 3, 0, 1, 0, n, 0, n);
    AddGelmarBlock(m, 1, 1, n + 1, 0, n, 0, n);
    AddGelmarBlock(m, 2, 1 + n / 4, 1 + n - n / 4, n / 4, n - n / 4, n / 4, n - n / 4);
    AddGelmarBlock(m, 4, n + 1, n + 2, 0, n, 0, n);
    m.timeStep = 3600;
}

// The model of BuildGelmarModel prepared as a run prepares it for its
// assemblies: raster, functions, conductivities, node numbers, matrix
// pattern and the values of its first step. Returns the seconds the node
// numbers and the pattern took.
inline double PrepareGelmarRun(gelmar::Engine& engine, int n)
{
    using namespace gelmar;
    BuildGelmarModel(engine, n);
    engine.run = RunState{};
    RasteriseBlocks(engine.model, engine.run);
    ResolveFunctionReferences(engine.model, engine.run.functions);
    PrepareConductivities(engine.model, engine.run);
    const auto start = std::chrono::steady_clock::now();
    BuildNodeNumbering(engine.model, engine.run, engine.host);
    BuildMatrixPattern(engine.model, engine.run, engine.host);
    const double pattern = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EvaluateColourFunctions(engine.model, engine.run.functions, FunctionClockOf(engine.run), true);
    return pattern;
}

// After a solve of the steady start: the run moved on to its third step
// (capacities and both earlier time levels), its values evaluated.
inline void MoveToALaterStep(gelmar::Engine& engine)
{
    using namespace gelmar;
    engine.run.work.previous = engine.run.work.solution;
    engine.run.work.previous2 = engine.run.work.solution;
    engine.run.work.keptRhs = engine.run.work.rhs;
    engine.run.step = 2;
    engine.run.stepLength = engine.model.timeStep;
    EvaluateColourFunctions(engine.model, engine.run.functions, FunctionClockOf(engine.run), true);
}

} // namespace bench
