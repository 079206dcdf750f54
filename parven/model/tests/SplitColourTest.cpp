// Split Colour, Convert Void to Blocks, the free-colour search and the
// points of their POINT blocks, on grids filled from boxes; the new regions
// survive a later Fill Grid through their POINT blocks.
#include "parven/model/editing/SplitColour.h"

#include "parven/model/tests/FillFixture.h"

#include <algorithm>

namespace {

using namespace parven;
using namespace parven::testing;

class SplitColourTest : public FillTest {
  protected:
    std::vector<int> Colours() const
    {
        std::vector<int> out;
        const ShapeModel& m = engine.model;
        for (int i = 0; i < m.axes[0].n; ++i)
            for (int j = 0; j < m.axes[1].n; ++j)
                for (int k = 0; k < m.axes[2].n; ++k)
                    out.push_back(Cell(i, j, k));
        return out;
    }
    int CountCells(int colour) const
    {
        const std::vector<int> all = Colours();
        return int(std::count(all.begin(), all.end(), colour));
    }
    const BlockRecord& LastBlock() const { return engine.model.blocks[engine.model.blocks.count - 1]; }
    void ExpectPoint(const BlockRecord& b, const Vec& p) const
    {
        EXPECT_EQ(b.kind, POINT);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(b.points[0][k], p[k], 1e-6) << k;
    }
    // Two boxes of colour 1 apart: a 0.2 x 0.2 x 0.2 one at the origin and a
    // 0.3 x 0.3 x 0.3 one at (0.4, 0.4, 0.4), on a grid of 0.1 m cells.
    void TwoParts()
    {
        engine.model.blocks.count = 0;
        SetGrid(0, 0.1, 8);
        AddBoxes({{1, {0, 0, 0}, {0.2, 0.2, 0.2}}, {1, {0.4, 0.4, 0.4}, {0.7, 0.7, 0.7}}});
        engine.model.colours[1].lamb = 0.035f;
        engine.model.colours[1].name = "insulation";
        Fill();
    }
};

TEST_F(SplitColourTest, EveryPartGetsAColourOfItsOwnWithCsProperties)
{
    TwoParts();
    ShapeModel& m = engine.model;
    const ColourRecord display = m.colours[10];
    SplitColour(m, engine.mesh, host, 1, 10);
    EXPECT_EQ(CountCells(1), 0);
    EXPECT_EQ(CountCells(10), 8);
    EXPECT_EQ(CountCells(11), 27);
    ASSERT_EQ(m.blocks.count, 4u);
    EXPECT_EQ(m.blocks[2].colour, 10);
    EXPECT_EQ(m.blocks[3].colour, 11);
    // Each point is a cell centre of its part.
    for (std::size_t b = 2; b < 4; ++b) {
        const float* p = m.blocks[b].points[0];
        const int at[3] = {AxisCellAt(m, 0, p[0]), AxisCellAt(m, 1, p[1]), AxisCellAt(m, 2, p[2])};
        EXPECT_EQ(Cell(at[0], at[1], at[2]), m.blocks[b].colour);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(p[axis], Centre(axis, at[axis]), 1e-6);
    }
    const ColourRecord& c = m.colours[10];
    EXPECT_EQ(c.lamb, 0.035f);
    EXPECT_EQ(c.name, "insulation");
    EXPECT_EQ(c.inUse, 1);
    EXPECT_EQ(c.number, 10);
    EXPECT_EQ(c.packed, display.packed);
    EXPECT_EQ(c.red, display.red);
    EXPECT_TRUE(engine.mesh.working.columns.empty());
    // The POINT blocks carry the parts through a new fill.
    const std::vector<int> split = Colours();
    Fill();
    EXPECT_EQ(Colours(), split);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SplitColourTest, APartBelowTheMinimumVolumeKeepsCAndLeavesItsNumber)
{
    TwoParts();
    ShapeModel& m = engine.model;
    m.session.splitMinimumVolume = 0.01; // the first part holds 0.008
    SplitColour(m, engine.mesh, host, 1, 10);
    EXPECT_EQ(CountCells(1), 8);
    EXPECT_EQ(CountCells(10), 27);
    EXPECT_EQ(CountCells(-2), 0);
    ASSERT_EQ(m.blocks.count, 3u);
    EXPECT_EQ(LastBlock().colour, 10);
    EXPECT_EQ(m.colours[11].inUse, 0);
}

TEST_F(SplitColourTest, TheFreeColourSearchWrapsAndRunsOut)
{
    TwoParts();
    ShapeModel& m = engine.model;
    m.colours[0].inUse = 0; // the blocks were made with current colour 0
    for (int c = 250; c < 256; ++c)
        m.colours[std::size_t(c)].inUse = 1;
    EXPECT_EQ(FindFreeColour(m, host, 250), 0);
    EXPECT_EQ(FindFreeColour(m, host, 1), 2); // colour 1 is in use
    SplitColour(m, engine.mesh, host, 1, 250);
    EXPECT_EQ(CountCells(0), 8);
    EXPECT_EQ(CountCells(2), 27);

    // Every colour in use: the message, and the cells as they were.
    TwoParts();
    for (ColourRecord& c : m.colours)
        c.inUse = 1;
    const std::vector<int> before = Colours();
    SplitColour(m, engine.mesh, host, 1, 20);
    EXPECT_EQ(Colours(), before);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Not enough free colours");

    // One colour left: the first part takes it, the second keeps c.
    TwoParts();
    for (ColourRecord& c : m.colours)
        c.inUse = 1;
    m.colours[30].inUse = 0;
    SplitColour(m, engine.mesh, host, 1, 0);
    EXPECT_EQ(CountCells(30), 8);
    EXPECT_EQ(CountCells(1), 27);
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(SplitColourTest, NeitherCNorTheCurrentColourIsMarkedByTheSplit)
{
    // Colour 1 flagged unused (its blocks since recoloured): its parts still
    // take other numbers, and the flags of 1 and of the current colour 0
    // stay as they were.
    TwoParts();
    ShapeModel& m = engine.model;
    m.colours[0].inUse = 0;
    m.colours[1].inUse = 0;
    SplitColour(m, engine.mesh, host, 1, 1);
    EXPECT_EQ(CountCells(1), 0);
    EXPECT_EQ(CountCells(2), 8);
    EXPECT_EQ(CountCells(3), 27);
    EXPECT_EQ(m.colours[1].inUse, 0);
    EXPECT_EQ(m.colours[0].inUse, 0);
    EXPECT_EQ(m.colours[2].inUse, 1);
}

TEST_F(SplitColourTest, TwoVoidPocketsBecomeTwoPointBlocks)
{
    // Colour 3 with two closed pockets: one cell at (1, 1, 1) and two cells
    // (3, 4, 3..4), a narrow one (0.3..0.35) under a wide one (0.35..0.5).
    SetCells(6, 6, 6, [](int i, int j, int k) {
        return (i == 1 && j == 1 && k == 1) || (i == 3 && j == 4 && (k == 3 || k == 4)) ? -1 : 3;
    });
    std::vector<float> lines;
    for (double z : {0.0, 0.1, 0.2, 0.3, 0.35, 0.5, 0.6})
        AddGridCoordinate(lines, engine.model.settings, z);
    FinishGridAxis(engine.model, 2, lines);
    ShapeModel& m = engine.model;
    m.currentColour = 7;
    ConvertVoidToBlocks(m, engine.mesh);
    EXPECT_EQ(CountCells(-1), 0);
    EXPECT_EQ(CountCells(7), 3);
    ASSERT_EQ(m.blocks.count, 2u);
    EXPECT_EQ(m.blocks[0].colour, 7);
    ExpectPoint(m.blocks[0], {0.15, 0.15, 0.15});
    // The pocket's box centre lies at z 0.4; the wide cell is the largest.
    ExpectPoint(m.blocks[1], {0.35, 0.45, 0.425});
    EXPECT_EQ(m.colours[7].inUse, 1);
    EXPECT_TRUE(engine.mesh.working.columns.empty());

    // No void left: nothing is added.
    ConvertVoidToBlocks(m, engine.mesh);
    EXPECT_EQ(m.blocks.count, 2u);
}

} // namespace
