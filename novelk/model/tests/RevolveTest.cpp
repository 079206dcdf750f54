// Revolve 90° on a small wall one cell thick along Y, against block bounds
// worked out by hand.
#include "novelk/model/editing/Revolve.h"

#include "ModelFixture.h"

namespace novelk::test {
namespace {

using RevolveTest = ModelTest;

using RevolvedBounds = std::array<int, 7>; // colour, x1, x2, y1, y2, z1, z2

std::vector<RevolvedBounds> RevolvedBlockBounds(const ModelStore& m)
{
    std::vector<RevolvedBounds> out;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        out.push_back({b.colour, b.x1, b.x2, b.y1, b.y2, b.z1, b.z2});
    }
    return out;
}

TEST_F(RevolveTest, AWallThinInYTurnsIntoACornerAboutZ)
{
    struct Case {
        bool reverseX;
        std::vector<RevolvedBounds> blocks;
        float yWidths[2];
    };
    // Colour 1 stands over the whole height at x 0..1, colour 2 one cell high
    // at x 1..2. Each block becomes an L; a leg without thickness goes.
    const Case cases[] = {
        {false, {{1, 0, 1, 0, 1, 0, 2}, {2, 1, 2, 0, 2, 0, 1}, {2, 0, 1, 1, 2, 0, 1}}, {2, 3}},
        // Counted from the far end of X, the corner lies at x = 5.
        {true, {{1, 0, 1, 0, 2, 0, 2}, {1, 1, 2, 1, 2, 0, 2}, {2, 1, 2, 0, 1, 0, 1}}, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverseX);
        ResetModel(model, parameters);
        SetGrid({2, 3}, {1}, {0.5f, 1.5f});
        AddBlock(1, 0, 1, 0, 1, 0, 2);
        AddBlock(2, 1, 2, 0, 1, 0, 1);
        model.clipHi[0] = 1;
        RevolveModel90(model, run, host, 2, c.reverseX, false, false);
        EXPECT_EQ(RevolvedBlockBounds(model), c.blocks);
        ASSERT_EQ(model.axes[1].n, 2);
        EXPECT_FLOAT_EQ(model.axes[1].widths[0], c.yWidths[0]);
        EXPECT_FLOAT_EQ(model.axes[1].widths[1], c.yWidths[1]);
        EXPECT_FLOAT_EQ(model.axes[0].widths[0], 2);
        EXPECT_FLOAT_EQ(LineCoordinate(model, 1, 2), 5);
        EXPECT_FLOAT_EQ(model.extent[1], 5);
        EXPECT_EQ((std::array<int, 3>{model.clipHi[0], model.clipHi[1], model.clipHi[2]}),
                  (std::array<int, 3>{2, 2, 2}));
    }
}

TEST_F(RevolveTest, AboutTheThinAxisOnlyDropsBlocksWithoutThickness)
{
    SetGrid({2, 3}, {1}, {0.5f, 1.5f});
    AddBlock(1, 0, 1, 0, 1, 0, 2);
    AddBlock(2, 1, 1, 0, 1, 0, 1);
    RevolveModel90(model, run, host, 1, false, false, false);
    EXPECT_EQ(RevolvedBlockBounds(model), (std::vector<RevolvedBounds>{{1, 0, 1, 0, 1, 0, 2}}));
    EXPECT_EQ(model.axes[1].n, 1);
}

} // namespace
} // namespace novelk::test
