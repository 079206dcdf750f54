// The fills the programs' pictures share: a section face piece fills the
// whole rectangle between its first and last grid lines whichever axis it
// faces, in the brush of its colour; a pattern brush shows the pattern's
// first colour on its 1 bits; a memory shortage leaves as the program's
// error.
#include "common/kernels/picture/PictureFills.h"

#include "common/kernels/picture/Raster.h"

#include "common/kernels/tests/TensGrid.h"

#include <gtest/gtest.h>
#include <new>

namespace kernels {
namespace {

TEST(PictureFills, ASectionFacePieceFillsItsWholeRectangle)
{
    // Grid lines 1..4 at 10, 20, 30, 40 (line 0 at 0).
    const GridAxes axes = test::TensGrid();
    struct Case {
        int orientation, section;
        std::uint16_t bounds[6];
    };
    // Each face spans grid lines 0..2 and 0..3 in its plane; sections 1, 3
    // and 6 show (-y, -z), (x, -z) and (x, -y), so with the offsets 40.5 the
    // rectangle is 20 x 30 pixels, its corners at multiples of 10.
    const Case cases[] = {
        {0, 1, {1, 1, 0, 2, 0, 3}},
        {2, 3, {0, 2, 1, 1, 0, 3}},
        {5, 6, {0, 2, 0, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        PicturePolygon p;
        p.face.flags = static_cast<std::uint8_t>(c.orientation);
        std::copy(c.bounds, c.bounds + 6, p.face.bounds);
        p.colour = 7;
        PictureProjection projection;
        const double x0 = c.section == 1 ? 40.5 : 0.5;
        projection.SetSection(c.section, SectionTransform{1.0, x0, 40.5}, {p});
        MemoryRaster raster(60, 60);
        PictureCanvas canvas(raster.View());
        int asked = -1;
        FillSectionFaces(projection, axes, canvas, [&](int colour) {
            asked = colour;
            return FillBrush::Solid(RGB(255, 0, 0));
        });
        EXPECT_EQ(asked, 7);
        const int left = c.section == 1 ? 20 : 0;
        const int top = 10;
        // Near every corner and in the middle: filled; beside it: not.
        for (const CPoint at :
             {CPoint(left + 2, top + 2), CPoint(left + 18, top + 2), CPoint(left + 2, top + 28),
              CPoint(left + 18, top + 28), CPoint(left + 10, top + 15)})
            EXPECT_EQ(raster.At(at.x, at.y), RGB(255, 0, 0)) << c.orientation << ": " << at.x << "," << at.y;
        EXPECT_EQ(raster.At(left + 25, top + 15), kWhite) << c.orientation;
        EXPECT_EQ(raster.At(left + 10, top + 35), kWhite) << c.orientation;
    }
}

TEST(PictureFills, APatternShowsItsFirstColourOnItsOneBits)
{
    // Without a list: the default pattern, whose top row is 1000 0111, in
    // black on white.
    const FillBrush brush = PatternFillBrush(nullptr, 3);
    const COLORREF row0[8] = {kBlack, kWhite, kWhite, kWhite, kWhite, kBlack, kBlack, kBlack};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(brush.At(x, 0), row0[x]) << x;
}

struct TestError {
    static TestError Memory() { return {}; }
};

TEST(PictureFills, AMemoryShortageLeavesAsTheProgramsError)
{
    EXPECT_THROW(WithFillMemoryError<TestError>([] { throw std::bad_alloc(); }), TestError);
    int ran = 0;
    WithFillMemoryError<TestError>([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

} // namespace
} // namespace kernels
