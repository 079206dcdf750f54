// The block model of Novelk's benchmarks: n x n x n cells of 1 cm, the two
// outer layers along x BC_SIMPL (20 °C with h 7.7 and 0 °C with h 25), the
// rest material of lambda 1 with an inner cube of lambda 0.01, one cycle with
// tight stop limits; its data-file path "bench.nvk".
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"

#include <algorithm>

namespace bench {

inline void BuildNovelkModel(novelk::ModelStore& m, const novelk::ProgramParameters& parameters, int n)
{
    using namespace novelk;
    ResetModel(m, parameters);
    GrowGridLineArrays(m, std::size_t(n) + 1);
    for (std::size_t a = 0; a < 3; ++a) {
        m.axes[a].n = std::uint16_t(n);
        std::fill(m.axes[a].widths.begin(), m.axes[a].widths.begin() + n, 10.0f);
        m.clipHi[a] = std::uint16_t(n);
    }
    ComputeGridCoordinates(m);
    m.gridUnit = 0.001f;
    auto colour = [&](int c, int type, float lambda, float t, float h) {
        ColourRecord& r = m.colours[std::size_t(c)];
        r.inUse = 1;
        r.type = type;
        r.lambda = lambda;
        r.temperature = t;
        r.hGlobal = h;
    };
    colour(1, MATERIAL, 1.0f, 0, 0);
    colour(2, MATERIAL, 0.01f, 0, 0);
    colour(10, BC_SIMPL, 1.0f, 20, 7.7f);
    colour(12, BC_SIMPL, 1.0f, 0, 25);
    const std::uint16_t e = std::uint16_t(n), q = std::uint16_t(n / 4), r = std::uint16_t(n - n / 4);
    const BlockRecord blocks[4] = {{1, 1, std::uint16_t(e - 1), 0, e, 0, e, {}, 0},
                                   {2, q, r, q, r, q, r, {}, 0},
                                   {10, 0, 1, 0, e, 0, e, {}, 0},
                                   {12, std::uint16_t(e - 1), e, 0, e, 0, e, {}, 0}};
    GrowBlockArray(m, 4);
    for (const BlockRecord& b : blocks)
        m.blocks[m.blocks.count++] = b;
    m.dataFilePath = "bench.nvk";
    m.calc.cycles = 1;
    m.calc.iterations = 20000;
    m.calc.maxDeltaT = 1e-11f;
    m.calc.maxObjectDivergence = 1e-8f;
    m.calc.maxNodeDivergence = 1e-6f;
}

} // namespace bench
