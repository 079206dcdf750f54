// Insert File of a model written in another grid unit: its coordinates
// spread by the ratio of the units land on the model's grid unit exactly,
// so that the insert adds no sliver of a cell, the saved widths are the
// widths of the shape, and the calculation sees the shape and nothing more.
#include "CalcFixture.h"
#include "novelk/model/editing/TableCommands.h"
#include "novelk/model/files/DataFile.h"

#include <numeric>

namespace novelk::test {
namespace {

class InsertFileUnitsTest : public CalcTest {};

// The layered wall (grid unit 1 mm, 505 mm across, 1000 x 1000 mm) with a
// block of 10 x 100 x 100 cm inserted at its origin behind all its blocks:
// the block covers the inside air, the plaster and 35 mm of the brick, over
// the whole height and depth.
TEST_F(InsertFileUnitsTest, ABlockOfAnotherUnitLandsOnTheModelsGrid)
{
    ASSERT_EQ(ReadFile(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"), "");
    ASSERT_EQ(model.gridUnit, 0.001f);
    WriteBytes("block.nvk", "grun=0.01\nnxwi=1\nxwid=10\nnywi=1\nywid=100\nnzwi=1\nzwid=100\n"
                            "colr=5\ntype=0\nlamb=1\nnblk=1\nblok=0 5 0 1 0 1 0 1\n");
    ASSERT_EQ(InsertFileBlocks(model, run, parameters, "block.nvk", model.blocks.count - 1u, host,
                               common::WorkFolder()),
              1u);

    // Its grid, rebuilt on the faces of the blocks: the wall's layers at 0,
    // 50, 65, 255, 355, 455 and 505 mm and the block's face at 100 mm; and
    // no line beside the ends of the height and the depth.
    const std::vector<float> x(model.axes[0].widths.begin(), model.axes[0].widths.begin() + model.axes[0].n);
    EXPECT_EQ(x, (std::vector<float>{50, 15, 35, 155, 100, 100, 50}));
    EXPECT_EQ(model.axes[1].n, 1);
    EXPECT_EQ(model.axes[1].widths[0], 1000.0f);
    EXPECT_EQ(model.axes[2].n, 1);
    EXPECT_EQ(model.axes[2].widths[0], 1000.0f);
    const BlockRecord& inserted = model.blocks[model.blocks.count - 1u];
    EXPECT_EQ(inserted.colour, 5);
    EXPECT_EQ(inserted.x1, 0);
    EXPECT_EQ(inserted.x2, 3);
    EXPECT_EQ(inserted.y2, 1);
    EXPECT_EQ(inserted.z2, 1);

    // Saved, its widths are these numbers.
    const std::string saved = FormatDataFile(model);
    EXPECT_NE(saved.find("xwid=35\r\n"), std::string::npos);
    EXPECT_NE(saved.find("ywid=1000\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("ywid=6"), std::string::npos);
    EXPECT_EQ(saved.find("999.9"), std::string::npos);

    // Nothing of the inside air is left: the outside air's 0 °C is the only
    // temperature the wall meets, so every temperature is 0 and no heat
    // flows anywhere.
    Tight();
    ASSERT_EQ(Calculate(), "");
    for (int i = 0; i <= model.axes[0].n; ++i)
        EXPECT_NEAR(T(i, 0, 0), 0.0, 1e-9) << i;
    EXPECT_NEAR(model.colours[12].flowIn, 0.0, 1e-9);
    EXPECT_NEAR(model.colours[12].flowOut, 0.0, 1e-9);
}

// The ratio of two units is taken from the decimals they are written as.
TEST_F(InsertFileUnitsTest, TheRatioOfTheUnitsIsTheirDecimalsRatio)
{
    struct Case {
        float from, to;
        double scale;
    };
    for (const Case& c : {Case{0.01f, 0.001f, 10}, Case{0.001f, 0.01f, 0.1}, Case{0.1f, 0.001f, 100},
                          Case{1.0f, 0.001f, 1000}, Case{0.0254f, 0.001f, 25.4}})
        EXPECT_DOUBLE_EQ(kernels::GridUnitScale(c.from, c.to), c.scale) << c.from << " in " << c.to;
}

} // namespace
} // namespace novelk::test
