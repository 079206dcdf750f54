// The fills of the picture triangles: the scan-line fill against a brute
// force nearest-plane choice per pixel (later triangle on equal depths; in
// stage 1 band fills the higher block within 0.0001), band pieces tiling
// their triangle, an empty range in the middle of the scale, boundary
// colours of Fill BCs, and the pixel-to-triangle map.
#include "common/kernels/picture/Raster.h"
#include "parven/graphics/output/core/PictureFills.h"
#include "parven/graphics/output/core/tests/TriangleFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace parven {
namespace {

using testing::DistinctScale;
using testing::NearAnEdge;
using testing::RandomTriangles;

ShapeModel ColouredModel()
{
    ShapeModel m;
    for (int c = 0; c < static_cast<int>(kColourCount); ++c)
        m.colours[static_cast<std::size_t>(c)].packed = RGB(c, 255 - c, (c * 37) % 256);
    return m;
}

// The front triangle of pixel (x, y) by brute force: the nearest plane,
// ties by wins(p, best). -1 when none covers it; ambiguous when another
// triangle of a different shape lies within 0.001 of the front depth (the
// box margins and the planes' push differ by that much at most).
template <class Wins>
int BruteFront(const std::vector<PictureTriangle>& ts, int x, int y, Wins&& wins, bool& ambiguous)
{
    int best = -1;
    ambiguous = false;
    for (std::size_t n = 0; n < ts.size(); ++n) {
        if (!PointInTriangleCCW(x, y, ts[n]))
            continue;
        if (best < 0 || wins(ts[n], ts[static_cast<std::size_t>(best)], x, y))
            best = static_cast<int>(n);
    }
    if (best < 0)
        return best;
    const PictureTriangle& b = ts[static_cast<std::size_t>(best)];
    for (const PictureTriangle& t : ts)
        if (&t != &b && PointInTriangleCCW(x, y, t) && std::fabs(t.DepthAt(x, y) - b.DepthAt(x, y)) < 0.001 &&
            !(t.sx[0] == b.sx[0] && t.sy[0] == b.sy[0] && t.sx[1] == b.sx[1] && t.sy[2] == b.sy[2]))
            ambiguous = true;
    return best;
}

bool NearAnyEdge(const std::vector<PictureTriangle>& ts, int x, int y)
{
    for (const PictureTriangle& t : ts)
        if (NearAnEdge(t, x, y, 1.0))
            return true;
    return false;
}

TEST(PictureFills, FlatFillsMatchTheNearestPlaneOfEveryPixel)
{
    const int w = 90, h = 70;
    const ShapeModel m = ColouredModel();
    std::mt19937 random(11);
    for (int round = 0; round < 8; ++round) {
        const std::vector<PictureTriangle> ts = RandomTriangles(random, 30, w, h);
        kernels::MemoryRaster raster(w, h);
        kernels::PictureCanvas canvas(raster.View());
        FillFaceColours(canvas, w, h, ts, m, kFillMaterials, {});
        int compared = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool ambiguous = false;
                const int front = BruteFront(
                    ts, x, y,
                    [](const PictureTriangle& p, const PictureTriangle& b, int px, int py) {
                        return p.DepthAt(px, py) <= b.DepthAt(px, py);
                    },
                    ambiguous);
                if (ambiguous || NearAnyEdge(ts, x, y))
                    continue;
                ++compared;
                const COLORREF expected =
                    front < 0 ? kernels::kWhite : m.colours[ts[static_cast<std::size_t>(front)].colour].packed;
                ASSERT_EQ(raster.At(x, y), expected) << "round " << round << " pixel " << x << "," << y;
            }
        EXPECT_GT(compared, w * h / 4);
    }
}

TEST(PictureFills, StageOneBandTiesWithinATenThousandthGoToTheHigherBlock)
{
    const int w = 90, h = 70;
    const common::ColourScale scale = DistinctScale();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> shift(-0.00009, 0.00009);
    for (int round = 0; round < 6; ++round) {
        std::vector<PictureTriangle> ts = RandomTriangles(random, 20, w, h);
        // Copies on the same plane but for less than the tolerance, of
        // other blocks.
        for (int k = 0; k < 6; ++k) {
            PictureTriangle copy = ts[static_cast<std::size_t>(k)];
            copy.c += shift(random);
            ts.push_back(copy);
        }
        // Each triangle one value (its own band and colour), its owner a
        // block of its own.
        std::vector<int> blocks(ts.size());
        std::iota(blocks.begin(), blocks.end(), 0);
        std::shuffle(blocks.begin(), blocks.end(), random);
        for (std::size_t n = 0; n < ts.size(); ++n) {
            std::fill(std::begin(ts[n].temperature), std::end(ts[n].temperature), static_cast<float>(n));
            ts[n].owner = blocks[n];
        }
        const LevelRange range{0, 40, 1, 5, {}, {}};
        kernels::MemoryRaster raster(w, h);
        kernels::PictureCanvas canvas(raster.View());
        FillValueBands(canvas, w, h, ts, range, false, true, scale, {});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool ambiguous = false;
                const int front = BruteFront(
                    ts, x, y,
                    [](const PictureTriangle& p, const PictureTriangle& b, int px, int py) {
                        const double zp = p.DepthAt(px, py), zb = b.DepthAt(px, py);
                        return zp + 0.0001 < zb || (std::fabs(zp - zb) <= 0.0001 && p.owner >= b.owner);
                    },
                    ambiguous);
                if (ambiguous || NearAnyEdge(ts, x, y))
                    continue;
                const COLORREF expected =
                    front < 0 ? kernels::kWhite : common::ValueToColour(scale, static_cast<float>(front / 40.0));
                ASSERT_EQ(raster.At(x, y), expected) << "round " << round << " pixel " << x << "," << y;
            }
    }
}

TEST(PictureFills, BandPiecesTileTheirTriangleWithinTheirBands)
{
    const common::ColourScale scale = DistinctScale();
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-5, 25);
    const LevelRange range{0, 20, 1.5, 5, {}, {}};
    for (int round = 0; round < 200; ++round) {
        PictureTriangle t = RandomTriangles(random, 1, 100, 100)[0];
        for (float& v : t.temperature)
            v = static_cast<float>(value(random));
        const double area = std::fabs((t.sx[1] - t.sx[0]) * (t.sy[2] - t.sy[0]) - (t.sx[2] - t.sx[0]) * (t.sy[1] - t.sy[0])) / 2;
        double sum = 0;
        TriangleBandPieces(
            t, range, false, scale,
            [&](const kernels::BandVertex& a, const kernels::BandVertex& b, const kernels::BandVertex& c, COLORREF) {
                sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
                // A piece's values lie in one band.
                const double lo = std::min({a.value, b.value, c.value}), hi = std::max({a.value, b.value, c.value});
                if (lo >= 0 && hi <= 20) {
                    EXPECT_LE(std::floor(hi / 1.5 - 1e-6) - std::floor(lo / 1.5 + 1e-6), 0) << lo << " " << hi;
                }
            },
            {});
        EXPECT_NEAR(sum, area, 1e-9 * std::max(1.0, area)) << round;
    }
}

TEST(PictureFills, EmptyRangesMissingValuesAndFluxlessTrianglesTakeOneColour)
{
    const common::ColourScale scale = DistinctScale();
    std::mt19937 random(8);
    PictureTriangle t = RandomTriangles(random, 1, 50, 50)[0];
    const float values[3] = {3, 9, 14};
    std::copy(values, values + 3, t.temperature);
    auto colours = [&](const LevelRange& r, bool flux) {
        std::vector<COLORREF> out;
        TriangleBandPieces(
            t, r, flux, scale,
            [&](const kernels::BandVertex&, const kernels::BandVertex&, const kernels::BandVertex&, COLORREF c) {
                out.push_back(c);
            },
            {});
        return out;
    };
    // Tmax <= Tmin: the middle of the scale, never 0/0.
    EXPECT_EQ(colours({10, 10, 1, 5, {}, {}}, false), std::vector<COLORREF>{common::ValueToColour(scale, 0.5f)});
    EXPECT_EQ(colours({12, 4, 1, 5, {}, {}}, false), std::vector<COLORREF>{common::ValueToColour(scale, 0.5f)});
    // No values: one out-of-range piece.
    std::fill(std::begin(t.temperature), std::end(t.temperature), kNoPictureValue);
    EXPECT_EQ(colours({0, 20, 1, 5, {}, {}}, false), std::vector<COLORREF>{common::kOutsideScaleColour});
    // No flux at any corner.
    EXPECT_EQ(colours({0, 50, 1, 5, {}, {}}, true), std::vector<COLORREF>{common::kOutsideScaleColour});
}

TEST(PictureFills, FillBcsPaintsFacesWithoutABoundaryPaleYellow)
{
    const int w = 40, h = 40;
    ShapeModel m = ColouredModel();
    PictureTriangle a, b;
    const double xa[3] = {2, 30, 2}, ya[3] = {2, 2, 30}, xb[3] = {38, 38, 10}, yb[3] = {10, 38, 38};
    const double z[3] = {0.5, 0.5, 0.5};
    ASSERT_TRUE(testing::MakeTriangle(a, xa, ya, z, 1, w, h));
    ASSERT_TRUE(testing::MakeTriangle(b, xb, yb, z, 2, w, h));
    b.boundaryColour = 9;
    kernels::MemoryRaster raster(w, h);
    kernels::PictureCanvas canvas(raster.View());
    FillFaceColours(canvas, w, h, {a, b}, m, kFillBcs, {});
    EXPECT_EQ(raster.At(6, 6), kNoBoundaryColour);
    EXPECT_EQ(raster.At(33, 33), m.colours[9].packed);
}

// A triangle whose middle corner lies a few millionths of a pixel above a
// row (599.999995): its two edges on that side meet there, and the row is
// filled between the triangle's edges only, never on to the picture's
// border.
TEST(PictureFills, ACornerJustAboveARowFillsThatRowOnlyInsideTheTriangle)
{
    const int w = 800, h = 800;
    const ShapeModel m = ColouredModel();
    PictureTriangle t;
    const double x[3] = {300, 400, 200}, y[3] = {540.5, 700.5, 599.999995}, z[3] = {0.5, 0.5, 0.5};
    ASSERT_TRUE(testing::MakeTriangle(t, x, y, z, 1, w, h));
    kernels::MemoryRaster raster(w, h);
    kernels::PictureCanvas canvas(raster.View());
    FillFaceColours(canvas, w, h, {t}, m, kFillMaterials, {});
    ASSERT_EQ(raster.At(300, 600), m.colours[1].packed);
    // Row 600 ends at the long edge's x there (about 337).
    for (int px : {360, 600, 799})
        EXPECT_EQ(raster.At(px, 600), kernels::kWhite) << px;
    EXPECT_EQ(raster.At(600, 599), kernels::kWhite);
}

TEST(PictureFills, ThePixelMapHoldsTheFrontTriangleOfEachPixel)
{
    const int w = 60, h = 50;
    const ShapeModel m = ColouredModel();
    std::mt19937 random(2);
    const std::vector<PictureTriangle> ts = RandomTriangles(random, 30, w, h);
    kernels::MemoryRaster raster(w, h);
    kernels::PictureCanvas canvas(raster.View());
    FillFaceColours(canvas, w, h, ts, m, kFillMaterials, {});
    const PixelTriangleMap map = FillPixelPolygonMap(w, h, ts, {});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int n = map.At(x, y);
            EXPECT_EQ(raster.At(x, y), n < 0 ? kernels::kWhite : m.colours[ts[static_cast<std::size_t>(n)].colour].packed);
        }
    EXPECT_EQ(map.At(-1, 0), -1);
    EXPECT_EQ(map.At(w, 0), -1);
}

} // namespace
} // namespace parven
