// The lines along the picture polygons' faces: every grid line of a face is
// drawn across it and nothing between them, and an object line is drawn
// where the solids round the edge show an outer or inner corner or a change
// of colour, never along a flat stretch of one colour.
#include "common/kernels/picture/FaceLines.h"

#include "common/kernels/picture/Raster.h"

#include "common/kernels/tests/TensGrid.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace kernels {
namespace {

TEST(FaceLines, EveryGridLineOfAFaceIsDrawnAcrossIt)
{
    // Grid lines 1..4 at 10, 20, 30, 40 (line 0 at 0).
    const GridAxes axes = test::TensGrid();
    // A z face over grid lines x 0..2, y 0..3, seen in section 6, which shows
    // (x, -y): grid line (i, j) at pixel (10 i, 40 - 10 j).
    PicturePolygon p;
    p.face.flags = 5;
    const std::uint16_t bounds[6] = {0, 2, 0, 3, 1, 1};
    std::copy(bounds, bounds + 6, p.face.bounds);
    PictureProjection projection;
    projection.SetSection(6, SectionTransform{1.0, 0.5, 40.5}, {p});
    MemoryRaster raster(60, 60);
    PictureCanvas canvas(raster.View());
    LinePlotter plotter(canvas);
    DrawFaceGridLines(projection, axes, plotter, {kBlack, 1});
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(raster.At(10 * i, 25), kBlack) << "x line " << i;
    for (int j = 0; j <= 3; ++j)
        EXPECT_EQ(raster.At(5, 40 - 10 * j), kBlack) << "y line " << j;
    // Between the lines and beyond the face: nothing.
    EXPECT_EQ(raster.At(5, 25), kWhite);
    EXPECT_EQ(raster.At(15, 15), kWhite);
    EXPECT_EQ(raster.At(30, 25), kWhite);
    EXPECT_EQ(raster.At(5, 50), kWhite);
}

TEST(FaceLines, AnObjectLineShowsACornerOrAChangeOfColour)
{
    // The edge along z at (1, 1): the cells round it are (0, 0), (0, 1),
    // (1, 1) and (1, 0) in x, y (z = 0).
    struct Case {
        std::set<std::tuple<int, int, int>> colour1, colour2; // solid cells (i, j, z = 0)
        bool drawn;
    };
    const Case cases[] = {
        {{}, {}, false},                                           // no solid
        {{{0, 0, 0}}, {}, true},                                   // an outer corner
        {{{0, 0, 0}, {1, 0, 0}}, {}, false},                       // a flat side
        {{{0, 0, 0}}, {{1, 0, 0}}, true},                          // a change of colour
        {{{0, 0, 0}, {1, 1, 0}}, {}, true},                        // two cells touching at the edge
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, true},             // an inner corner
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {}, false}, // inside the solid
    };
    for (const Case& c : cases) {
        const SolidCellColour colour = [&](int i, int j, int k) {
            return c.colour1.count({i, j, k}) ? 1 : c.colour2.count({i, j, k}) ? 2 : -1;
        };
        EXPECT_EQ(ObjectEdgeShown({1, 1, 0}, {1, 1, 1}, colour), c.drawn)
            << c.colour1.size() << " + " << c.colour2.size();
    }
    // The same edge along x and along y: their cells turn about that axis.
    // The edge from p spans the cells at p's index along it.
    const SolidCellColour corner = [](int i, int j, int k) { return i == 0 && j == 0 && k == 0 ? 1 : -1; };
    EXPECT_TRUE(ObjectEdgeShown({0, 1, 1}, {1, 1, 1}, corner));  // along x: cells (j, k) round (1, 1)
    EXPECT_FALSE(ObjectEdgeShown({1, 2, 2}, {1, 3, 2}, corner)); // along y, away from the cell
}

} // namespace
} // namespace kernels
