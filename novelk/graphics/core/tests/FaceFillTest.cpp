// The scan fill of a face's band where a corner lies a hair above a row of
// the picture: the row is filled inside the face only.
#include "PictureFixture.h"

namespace novelk::test {
namespace {

using FaceFill = PictureTest;

// Fill Temperatures on a face whose left corner projects a few millionths of
// a pixel above a row (599.999995): the two left edges of the band there
// meet on that corner, and the row is filled between the band's left and
// right edges only, never on to the picture's border.
TEST_F(FaceFill, ACornerJustAboveARowFillsThatRowOnlyInsideTheFace)
{
    ThreeCellWall();
    Tight();
    ASSERT_EQ(Calculate(), "");
    // From straight above: the material's top face a parallelogram with its
    // corners at (300, 539.999995), (400, 595.299995), (200, 599.999995) and
    // (300, 655.299995).
    const double fromAbove[16] = {100, -100, 0, 200, 55.3, 60, 0, 539.999995 - 55.3, 0, 0, -1, 10, 0, 0, 0, 1};
    Picture p;
    p.settings = Bare(FillMode::Temperatures);
    p.SetViewMatrix(fromAbove);
    kernels::MemoryRaster raster(800, 800);
    PictureTest::Draw(p, raster);
    ASSERT_NE(raster.At(300, 600), kernels::kWhite);
    // Row 600 ends at the right edge's x there (about 392).
    for (int x : {420, 600, 799})
        EXPECT_EQ(raster.At(x, 600), kernels::kWhite) << x;
    EXPECT_EQ(raster.At(600, 599), kernels::kWhite);
}

} // namespace
} // namespace novelk::test
