// The projection of an output picture: grid points land where the matrix or
// the section's transform puts them (worked out by hand), lines behind a
// face of the perspective are hidden while the same line in a section is
// drawn whole, and a polygon's quads are seen from its solid side.
#include "common/kernels/picture/PictureProjection.h"

#include "common/kernels/picture/QuadReadout.h"
#include "common/kernels/picture/Raster.h"

#include "common/kernels/tests/TensGrid.h"

#include <gtest/gtest.h>

namespace kernels {
namespace {

using test::TensGrid;

// A face over pixels 0..30 x 0..30 at depth 10, its plane pushed a little
// away from the eye and its depth range widened as the polygon builder does.
PicturePolygon FrontSquare()
{
    PicturePolygon p;
    p.shape.c = 10.0 + 1e-6;
    const float corners[4][2] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    for (int n = 0; n < 4; ++n) {
        p.shape.corners[n][0] = corners[n][0];
        p.shape.corners[n][1] = corners[n][1];
    }
    p.shape.xmax = p.shape.ymax = 30;
    p.shape.zmin = 10 - 1e-5f;
    p.shape.zmax = 10 + 1e-5f;
    return p;
}

TEST(PictureProjection, TheMatrixPlacesAndHidesTheLinesOfThePerspective)
{
    const GridAxes axes = TensGrid();
    MemoryRaster raster(100, 100);
    PictureCanvas canvas(raster.View());
    LinePlotter plotter(canvas);
    PictureProjection projection;
    // The identity matrix: model x, y, z are pixel x, y and depth.
    projection.SetPerspective(PictureMatrix(), {FrontSquare()}, 100, 100);
    ASSERT_TRUE(projection.Perspective());
    double x = 0, y = 0, z = 0;
    projection.Project(axes, {1, 2, 3}, x, y, z);
    EXPECT_DOUBLE_EQ(x, 10.0);
    EXPECT_DOUBLE_EQ(y, 20.0);
    EXPECT_DOUBLE_EQ(z, 30.0);

    struct Case {
        GridPoint p, q;
        long long pixels; // black pixels the segment adds (its last point is not plotted)
    };
    const Case cases[] = {
        {{1, 1, 1}, {2, 1, 1}, 10}, // on the face: stays
        {{1, 2, 2}, {2, 2, 2}, 0},  // behind the face: hidden
        {{4, 1, 2}, {4, 3, 2}, 20}, // beside it: whole
    };
    long long before = 0;
    for (const Case& c : cases) {
        projection.DrawGridSegment(axes, plotter, c.p, c.q);
        const long long now = raster.Count(kBlack);
        EXPECT_EQ(now - before, c.pixels) << c.p.i << c.p.j << c.p.k;
        before = now;
    }
}

TEST(PictureProjection, ASectionPlacesWholePixelsAndHidesNothing)
{
    const GridAxes axes = TensGrid();
    MemoryRaster raster(100, 100);
    PictureCanvas canvas(raster.View());
    LinePlotter plotter(canvas);
    PictureProjection projection;
    // Section 3 shows (x, -z): pixel x = trunc(2 x + 0.5), y = trunc(-2 z + 100.5).
    projection.SetSection(3, SectionTransform{2.0, 0.5, 100.5}, {FrontSquare()});
    ASSERT_FALSE(projection.Perspective());
    double x = 0, y = 0, z = 1;
    projection.Project(axes, {1, 2, 3}, x, y, z);
    EXPECT_DOUBLE_EQ(x, 20.0);
    EXPECT_DOUBLE_EQ(y, 40.0);
    EXPECT_DOUBLE_EQ(z, 0.0);
    // The line the perspective hid: from (20, 60) up to (40, 60).
    projection.DrawGridSegment(axes, plotter, {1, 2, 2}, {2, 2, 2});
    EXPECT_EQ(raster.Count(kBlack), 20);
    EXPECT_EQ(raster.At(20, 60), kBlack);
    EXPECT_EQ(raster.At(39, 60), kBlack);
}

TEST(PictureProjection, AQuadIsSeenFromItsSolidSide)
{
    struct Case {
        int orientation, blockColour, seen;
    };
    // The polygon's colour is 3; block colour -1: no block.
    const Case cases[] = {{4, 3, 4}, {4, 7, 5}, {4, -1, 5}, {1, 3, 1}, {1, 7, 0}, {2, 7, 3}};
    for (const Case& c : cases) {
        PicturePolygon p;
        p.face.flags = static_cast<std::uint8_t>(c.orientation);
        p.face.block = 6;
        p.colour = 3;
        const int seen =
            SolidSideOrientation(p, [&](std::int32_t block) { return block == 6 ? c.blockColour : -2; });
        EXPECT_EQ(seen, c.seen) << c.orientation << " " << c.blockColour;
    }
}

} // namespace
} // namespace kernels
