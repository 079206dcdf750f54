// Inserting a file and rebuilding the grid from the coordinates.
#include "ModelFixture.h"
#include "novelk/model/editing/GridLines.h"

namespace novelk::test {
namespace {

using EditingTest = ModelTest;

TEST_F(EditingTest, AnInsertedFileJoinsTheGrid)
{
    // A model of 1 m cells in metres; the inserted file is in millimetres.
    ASSERT_EQ(Read("nxwi=2\nxwid=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                   "nblk=1\nblok=0 1 0 2 0 1 0 1\n"),
              "");
    // Insert File: the coordinates of the model's items, the file's blocks
    // placed at the origin, then every axis rebuilt.
    for (int axis = 0; axis < 3; ++axis)
        StoreAxisCoordinates(model, axis);
    model.insertionOrigin[0] = 0.5f;
    ASSERT_EQ(Read("grun=0.001\nnxwi=2\nxwid=250\nxwid=250\nnywi=1\nywid=1000\nnzwi=1\nzwid=1000\n"
                   "colr=2\nnblk=1\nblok=0 2 1 2 0 1 0 1\n",
                   ReadMode::Insert, "insert.nvk"),
              "");
    for (int axis = 0; axis < 3; ++axis)
        CreateMinimumGrid(model, axis);
    // Lines at 0, 0.75, 1, 2 on x: the inserted block spans 0.75..1.
    ASSERT_EQ(model.axes[0].n, 3);
    EXPECT_FLOAT_EQ(model.axes[0].coords[0], 0.75f);
    EXPECT_FLOAT_EQ(model.axes[0].coords[1], 1.0f);
    EXPECT_FLOAT_EQ(model.axes[0].coords[2], 2.0f);
    const BlockRecord& b = model.blocks[1];
    EXPECT_EQ(b.colour, 2);
    EXPECT_EQ((std::array<int, 6>{b.x1, b.x2, b.y1, b.y2, b.z1, b.z2}),
              (std::array<int, 6>{1, 2, 0, 1, 0, 1}));
    EXPECT_EQ(model.blocks[0].x2, 3);
}

} // namespace
} // namespace novelk::test
