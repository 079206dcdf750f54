// The shape model of Parven's benchmarks: n x n x n cells over a cube of
// 1 m, a box of lambda 1 with a cylinder of lambda 100 along z in its middle,
// the two outer layers along x BC_SIMPL (20 °C with h 7.7 and 0 °C with
// h 25), tight stop limits; n = 100 gives about a million nodes. Its
// data-file path is "bench.pvn".
#pragma once
#include "parven/model/editing/GridOperations.h"
#include "parven/model/store/ShapeModel.h"

#include <vector>

namespace bench {

inline void AddParvenBox(parven::ShapeModel& m, int colour, int shape, const float lo[3], const float hi[3])
{
    const std::size_t b = m.blocks.count;
    parven::GrowBlockArray(m, b + 1);
    m.blocks.count = b + 1;
    parven::InitBlock(m, b);
    parven::BlockRecord& r = m.blocks[b];
    r.colour = std::uint8_t(colour);
    r.shape = std::uint8_t(shape);
    for (int k = 0; k < 3; ++k) {
        r.points[0][k] = lo[k];
        r.points[7][k] = hi[k];
    }
    parven::DeriveBlockCorners(r, false);
}

inline void BuildParvenModel(parven::ShapeModel& m, int n)
{
    m.settings.scal = 1.0f;
    m.settings.reso = 0.0001f;
    m.settings.mxdt = 1e-9f, m.settings.mxod = 1e-7f, m.settings.mxnd = 1e-5f;
    m.dataFilePath = "bench.pvn";
    const float w = 1.0f / float(n);
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<float> lines;
        for (int i = 0; i <= n; ++i)
            parven::AddGridCoordinate(lines, m.settings, double(w) * i);
        parven::FinishGridAxis(m, axis, lines);
    }
    const struct {
        int colour, type;
        float lamb, temp, hglo;
    } colours[] = {{1, parven::MATERIAL, 1, 0, 0}, {2, parven::MATERIAL, 100, 0, 0},
                   {3, parven::BC_SIMPL, 0, 20, 7.7f}, {4, parven::BC_SIMPL, 0, 0, 25}};
    for (const auto& c : colours) {
        parven::ColourRecord& r = m.colours[std::size_t(c.colour)];
        r.type = c.type, r.lamb = c.lamb, r.temp = c.temp, r.hglo = c.hglo, r.inUse = 1, r.meshSize = 0.05f;
    }
    const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    const float warmHi[3] = {2 * w, 1, 1}, coldLo[3] = {1 - 2 * w, 0, 0};
    const float cylLo[3] = {0.3f, 0.3f, 0}, cylHi[3] = {0.7f, 0.7f, 1};
    AddParvenBox(m, 1, parven::RECT, lo, hi);
    AddParvenBox(m, 2, parven::CYL, cylLo, cylHi);
    AddParvenBox(m, 3, parven::RECT, lo, warmHi);
    AddParvenBox(m, 4, parven::RECT, coldLo, hi);
}

} // namespace bench
