// Box models on grids through every block face: Parven's calculation on the
// fitted grid (which keeps every node on its grid point) against Novelk's
// calculation of the same blocks and grid, node by node. The models have no
// node that the corner smoothing changes (no material corner inside the
// grid has one material colour around it), so the values compared are the
// solved ones.
#include "novelk/model/Engine.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace parven::testing;

struct GridBox {
    int colour;
    std::uint16_t lo[3], hi[3]; // grid lines
};

struct ColourCase {
    int colour, type;
    float lambda, temperature, h;
};

struct BoxModel {
    std::array<std::vector<float>, 3> widths; // m
    std::vector<ColourCase> colours;
    std::vector<GridBox> boxes; // the later wins
};

class NovelkComparisonTest : public FillTest {
  protected:
    double Line(int axis, int line) const
    {
        double x = 0;
        for (int c = 0; c < line; ++c)
            x += model.widths[std::size_t(axis)][std::size_t(c)];
        return x;
    }
    void BuildParven()
    {
        engine.model.dataFilePath = "boxes.pvn";
        engine.model.settings.mxdt = 1e-11f, engine.model.settings.mxod = 1e-8f, engine.model.settings.mxnd = 1e-6f;
        engine.model.settings.iter = 20000;
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<float> lines;
            for (std::size_t i = 0; i <= model.widths[std::size_t(axis)].size(); ++i)
                parven::AddGridCoordinate(lines, engine.model.settings, Line(axis, int(i)));
            parven::FinishGridAxis(engine.model, axis, lines);
        }
        for (const ColourCase& c : model.colours) {
            SetColour(c.colour, 10.0f, c.type);
            parven::ColourRecord& r = engine.model.colours[std::size_t(c.colour)];
            r.lamb = c.lambda, r.temp = c.temperature, r.hglo = c.h;
        }
        for (const GridBox& b : model.boxes)
            AddBox(b.colour, {Line(0, b.lo[0]), Line(1, b.lo[1]), Line(2, b.lo[2])},
                   {Line(0, b.hi[0]), Line(1, b.hi[1]), Line(2, b.hi[2])});
    }
    void BuildNovelk(novelk::ModelStore& m)
    {
        const std::size_t most =
            std::max({model.widths[0].size(), model.widths[1].size(), model.widths[2].size()});
        novelk::GrowGridLineArrays(m, most + 1);
        m.gridUnit = 0.001f; // widths in mm
        for (std::size_t a = 0; a < 3; ++a) {
            m.axes[a].n = std::uint16_t(model.widths[a].size());
            for (std::size_t c = 0; c < model.widths[a].size(); ++c)
                m.axes[a].widths[c] = model.widths[a][c] * 1000;
            m.clipHi[a] = m.axes[a].n;
        }
        novelk::ComputeGridCoordinates(m);
        for (const ColourCase& c : model.colours) {
            novelk::ColourRecord& r = m.colours[std::size_t(c.colour)];
            r.inUse = 1, r.type = c.type, r.lambda = c.lambda, r.temperature = c.temperature, r.hGlobal = c.h;
        }
        novelk::GrowBlockArray(m, model.boxes.size());
        for (const GridBox& b : model.boxes)
            m.blocks[m.blocks.count++] = {std::uint8_t(b.colour), b.lo[0], b.hi[0], b.lo[1], b.hi[1], b.lo[2],
                                          b.hi[2], {}, 0};
        m.dataFilePath = "boxes.nvk";
        m.calc.cycles = 1;
        m.calc.iterations = 20000;
        m.calc.maxDeltaT = 1e-11f;
        m.calc.maxObjectDivergence = 1e-8f;
        m.calc.maxNodeDivergence = 1e-6f;
    }
    void Compare()
    {
        BuildParven();
        ASSERT_TRUE(parven::EnsureFitGrid(engine.model, engine.mesh, host).Normal());
        ASSERT_TRUE(parven::RunCalculation(engine.model, engine.mesh, engine.run, host).Normal());
        novelk::NullEngineHost novelkHost;
        novelk::Engine other(novelkHost);
        BuildNovelk(other.model);
        ASSERT_TRUE(novelk::RunCalculation(other.model, other.run, novelkHost).Normal());
        int compared = 0;
        for (int i = 0; i <= int(model.widths[0].size()); ++i)
            for (int j = 0; j <= int(model.widths[1].size()); ++j)
                for (int k = 0; k <= int(model.widths[2].size()); ++k) {
                    const std::int32_t p = parven::GetNodeIndex(engine.mesh.nodes, i, j, k);
                    const std::int32_t n = novelk::GetNodeIndex(other.run, i, j, k);
                    ASSERT_EQ(p >= 0, n >= 0) << i << " " << j << " " << k;
                    if (p < 0)
                        continue;
                    EXPECT_NEAR(engine.run.nodeTemperatures[std::size_t(p)], other.run.temperature[std::size_t(n)],
                                1e-5)
                        << i << " " << j << " " << k;
                    ++compared;
                }
        EXPECT_GT(compared, 50);
    }
    BoxModel model;
};

TEST_F(NovelkComparisonTest, BarThroughInsulation)
{
    // Insulation of λ 0.1 between warm (20 °C, h 7.7) and cold (0 °C, h 25)
    // air, a bar of λ 50 through it; every block face on grid lines.
    model.widths = {{{0.02f, 0.05f, 0.05f, 0.05f, 0.02f}, {0.1f, 0.05f, 0.02f, 0.05f, 0.1f}, {0.1f, 0.02f, 0.1f}}};
    model.colours = {{1, parven::MATERIAL, 0.1f, 0, 0},
                     {2, parven::MATERIAL, 50.0f, 0, 0},
                     {3, parven::BC_SIMPL, 0, 20, 7.7f},
                     {4, parven::BC_SIMPL, 0, 0, 25}};
    model.boxes = {{1, {1, 0, 0}, {4, 5, 3}}, {2, {1, 2, 1}, {4, 3, 2}}, {3, {0, 0, 0}, {1, 5, 3}},
                   {4, {4, 0, 0}, {5, 5, 3}}};
    Compare();
}

TEST_F(NovelkComparisonTest, CoreInABoxWithThreeBoundaryColours)
{
    // A box of λ 1 with a core of λ 0.01, warm air at -x, cold air at +x and
    // a third air of 5 °C with h 3 on top; the widths all differ.
    model.widths = {{{0.01f, 0.03f, 0.02f, 0.04f, 0.03f, 0.01f},
                     {0.02f, 0.05f, 0.03f, 0.04f, 0.06f},
                     {0.03f, 0.02f, 0.05f, 0.01f}}};
    model.colours = {{1, parven::MATERIAL, 1.0f, 0, 0},
                     {2, parven::MATERIAL, 0.01f, 0, 0},
                     {3, parven::BC_SIMPL, 0, 20, 7.7f},
                     {4, parven::BC_SIMPL, 0, 0, 25},
                     {5, parven::BC_SIMPL, 0, 5, 3}};
    model.boxes = {{1, {1, 0, 0}, {5, 5, 3}}, {2, {2, 1, 1}, {4, 4, 2}}, {3, {0, 0, 0}, {1, 5, 3}},
                   {4, {5, 0, 0}, {6, 5, 3}}, {5, {1, 0, 3}, {5, 5, 4}}};
    Compare();
}

} // namespace
