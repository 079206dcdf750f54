// The read-out of the last picture: nothing before the first picture; after
// a section is kept, the value under a pixel of a linear field is the
// field's value there (worked out by hand) and off the face there is none.
#include "common/kernels/picture/PictureReadout.h"

#include "common/kernels/tests/TensGrid.h"

#include <gtest/gtest.h>

namespace kernels {
namespace {

TEST(PictureReadout, ASectionsValueIsReadWhereItWasDrawn)
{
    // Grid lines 1..4 at 10, 20, 30, 40 (line 0 at 0).
    const GridAxes axes = test::TensGrid();
    // A z face of block 0 (colour 2) over grid lines x 0..2, y 0..3, seen in
    // section 6, (x, -y): grid line (i, j) at pixel (10 i, 40 - 10 j).
    PicturePolygon p;
    p.face.flags = 5;
    p.face.block = 0;
    p.colour = 2;
    const std::uint16_t bounds[6] = {0, 2, 0, 3, 1, 1};
    std::copy(bounds, bounds + 6, p.face.bounds);
    p.shape.xmax = 20;
    p.shape.ymin = 10;
    p.shape.ymax = 40;
    // The value is the point's x, so at pixel column c it is c.
    const FacePointValue value = [&](const GridPoint& g, int) { return GridLineCoordinate(axes, 0, g.i); };
    const BlockColourOf blockColour = [](std::int32_t block) { return block == 0 ? 2 : -1; };
    const PictureMatrix matrix;

    PictureReadout readout;
    std::string label;
    EXPECT_FALSE(readout.ValueLabelAt(15, 25, axes, matrix, blockColour, value, false, 2, 2, label));

    PictureProjection projection;
    projection.SetSection(6, SectionTransform{1.0, 0.5, 40.5}, {p});
    readout.Keep(projection);
    ASSERT_EQ(readout.Polygons().size(), 1u);
    ASSERT_TRUE(readout.ValueLabelAt(15, 25, axes, matrix, blockColour, value, false, 2, 2, label));
    EXPECT_EQ(label, "15.00°C");
    ASSERT_TRUE(readout.ValueLabelAt(4, 12, axes, matrix, blockColour, value, true, 2, 1, label));
    EXPECT_EQ(label, "4.0 W/m²");
    EXPECT_FALSE(readout.ValueLabelAt(30, 25, axes, matrix, blockColour, value, false, 2, 2, label));
    EXPECT_EQ(readout.FrontPolygonAt(30, 25), nullptr);
}

} // namespace
} // namespace kernels
