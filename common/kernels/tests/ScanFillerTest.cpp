// The scan-line filler: its row and column rules, the nearest shape at each
// pixel, equal depths, white shapes, shapes tiling a rectangle (each pixel
// painted once, none left out), edges far outside the image, Esc, and the
// scan in bands of rows on a thread team.
#include "common/kernels/picture/ScanFiller.h"

#include "common/core/ErrorCode.h"
#include "common/kernels/Parallel.h"
#include "common/testing/RasterChecks.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace kernels {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Adds a polygon (corners turning as the picture polygons do) as one entry.
void AddPolygon(ScanFiller& f, std::initializer_list<std::pair<double, double>> corners, COLORREF colour,
                const DepthPlane& plane = {}, int tag = 0, int rank = 0)
{
    f.BeginEntry(plane, colour, tag, rank);
    std::vector<std::pair<double, double>> p(corners);
    for (std::size_t k = 0; k < p.size(); ++k) {
        const auto& a = p[(k + p.size() - 1) % p.size()];
        const auto& b = p[k];
        f.AddFillEdge(a.first, a.second, b.first, b.second);
    }
}

TEST(ScanFiller, RowsBelowTheTopDownToTheBottomAndColumnsAfterTheLeftEdge)
{
    MemoryRaster raster(20, 20);
    PictureCanvas canvas(raster.View());
    ScanFiller filler(20, 20);
    // Top vertex exactly on row 2, bottom exactly on row 6; left edge at
    // x = 3.5 and right edge at x = 8.2.
    AddPolygon(filler, {{3.5, 2.0}, {8.2, 2.0}, {8.2, 6.0}, {3.5, 6.0}}, kRed);
    filler.ScanFillEdges(canvas, {});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = y >= 3 && y <= 6 && x >= 4 && x <= 8;
            EXPECT_EQ(raster.At(x, y) == kRed, inside) << x << "," << y;
        }
}

TEST(ScanFiller, TheNearestShapeWinsAndEqualDepthsGoToTheLaterOne)
{
    MemoryRaster raster(30, 10);
    PictureCanvas canvas(raster.View());
    ScanFiller filler(30, 10);
    // Two overlapping squares on tilted planes that cross at x = 15.
    const DepthPlane rising{0.1, 0.0, 0.0, 0.0f, 3.0f}, falling{-0.1, 0.0, 3.0, 0.0f, 3.0f};
    AddPolygon(filler, {{0, 0}, {30, 0}, {30, 10}, {0, 10}}, kRed, rising);
    AddPolygon(filler, {{0, 0}, {30, 0}, {30, 10}, {0, 10}}, kBlue, falling);
    filler.ScanFillEdges(canvas, {});
    EXPECT_EQ(raster.At(5, 5), kRed);   // red is nearer on the left
    EXPECT_EQ(raster.At(25, 5), kBlue); // blue on the right
    EXPECT_EQ(raster.At(15, 5), kBlue); // equal depth: the later entry

    // A white shape is never painted, even in front.
    MemoryRaster r2(10, 10, RGB(1, 2, 3));
    PictureCanvas c2(r2.View());
    ScanFiller f2(10, 10);
    AddPolygon(f2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kWhite);
    f2.ScanFillEdges(c2, {});
    EXPECT_EQ(r2.Count(RGB(1, 2, 3)), 100);
}

TEST(ScanFiller, WithATieToleranceNearDepthsGoToTheHigherRank)
{
    // Two overlapping squares 0.00005 apart in depth (within the tolerance),
    // the earlier one of the higher rank and slightly behind; a third square
    // nearer by more than the tolerance wins whatever its rank.
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    const DepthPlane back{0.0, 0.0, 1.00005, 0.9f, 1.1f}, front{0.0, 0.0, 1.0, 0.9f, 1.1f};
    const DepthPlane nearer{0.0, 0.0, 0.9998, 0.9f, 1.1f};
    for (bool tolerance : {true, false}) {
        MemoryRaster raster(30, 10);
        PictureCanvas canvas(raster.View());
        ScanFiller filler(30, 10);
        if (tolerance)
            filler.SetTieTolerance(0.0001);
        AddPolygon(filler, {{0, 0}, {30, 0}, {30, 10}, {0, 10}}, kRed, back, 0, 7);
        AddPolygon(filler, {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, kBlue, front, 1, 3);
        AddPolygon(filler, {{0, 0}, {8, 0}, {8, 10}, {0, 10}}, kGreen, nearer, 2, 0);
        filler.ScanFillEdges(canvas, {});
        EXPECT_EQ(raster.At(4, 5), kGreen);                         // nearer beyond the tolerance
        EXPECT_EQ(raster.At(12, 5), tolerance ? kRed : kBlue) << tolerance; // the tie
        EXPECT_EQ(raster.At(25, 5), kRed);
    }
}

TEST(ScanFiller, TrianglesTilingARectanglePaintEachPixelOnce)
{
    // A jittered grid split into triangles over the rectangle 10..190 x
    // 10..140 moved by (dx, dy); the shadow test is asked once for every
    // pixel painted. Moved across the image's edges, many edges start
    // above the first row and some below the last.
    struct Case {
        double dx, dy;
        int w, h;
    };
    const Case cases[] = {{0.0, 0.0, 200, 150}, {-40.0, -60.0, 120, 60}, {25.0, 30.0, 200, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> jitter(-4.0, 4.0);
        const int n = 8, w = c.w, h = c.h;
        std::vector<std::pair<double, double>> p((n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const bool border = i == 0 || j == 0 || i == n || j == n;
                p[j * (n + 1) + i] = {c.dx + 10.0 + 22.5 * i + (border ? 0 : jitter(rng)),
                                      c.dy + 10.0 + 16.25 * j + (border ? 0 : jitter(rng))};
            }
        MemoryRaster raster(w, h);
        PictureCanvas canvas(raster.View());
        ScanFiller filler(w, h);
        int tag = 0;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const auto a = p[j * (n + 1) + i], b = p[j * (n + 1) + i + 1], d = p[(j + 1) * (n + 1) + i + 1],
                           e = p[(j + 1) * (n + 1) + i];
                AddPolygon(filler, {a, b, d}, RGB(tag % 200, 10, 10), {}, tag);
                ++tag;
                AddPolygon(filler, {a, d, e}, RGB(tag % 200, 10, 10), {}, tag);
                ++tag;
            }
        std::map<std::pair<int, int>, int> painted;
        filler.ScanFillEdges(canvas, {}, [&](int x, int y, const ScanFiller::Entry&) {
            ++painted[{x, y}];
            return false;
        });
        for (const auto& [pixel, times] : painted)
            EXPECT_EQ(times, 1) << pixel.first << "," << pixel.second;
        // By the rules rows floor(top) + 1 .. floor(bottom) and columns
        // trunc(left) + 1 .. trunc(right), within the image.
        const int top = std::max(0, int(std::floor(c.dy + 10.0)) + 1),
                  bottom = std::min(h - 1, int(std::floor(c.dy + 140.0)));
        const int left = std::max(0, int(std::trunc(c.dx + 10.0)) + 1),
                  right = std::min(w - 1, int(std::trunc(c.dx + 190.0)));
        EXPECT_EQ(painted.size(), static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                EXPECT_TRUE(painted.count({x, y})) << x << "," << y;
    }
}

TEST(ScanFiller, ShadowedPixelsTakeTheLightenedColourAndFarEdgesCostNoWalk)
{
    EXPECT_EQ(ShadowTint(RGB(0, 255, 100)), RGB(159, 255, 196));
    MemoryRaster raster(10, 10);
    PictureCanvas canvas(raster.View());
    ScanFiller filler(10, 10);
    // An edge from 1e12 pixels above the image.
    AddPolygon(filler, {{0.0, -1e12}, {10.0, -1e12}, {10.0, 10.0}, {0.0, 10.0}}, kRed, {}, 7);
    filler.ScanFillEdges(canvas, {},
                         [](int x, int, const ScanFiller::Entry& e) { return e.tag == 7 && x < 5; });
    EXPECT_EQ(raster.At(2, 0), ShadowTint(kRed));
    EXPECT_EQ(raster.At(7, 9), kRed);
}

TEST(ScanFiller, EscStopsTheScanBetweenRows)
{
    MemoryRaster raster(10, 100);
    PictureCanvas canvas(raster.View());
    ScanFiller filler(10, 100);
    AddPolygon(filler, {{0, 0}, {10, 0}, {10, 100}, {0, 100}}, kRed);
    int polls = 0;
    EXPECT_THROW(filler.ScanFillEdges(canvas,
                                      [&] {
                                          ++polls;
                                          return polls == 2;
                                      }),
                 common::EngineException);
    EXPECT_EQ(common::ErrorCode(), 0);
    // The poll runs every eleventh row: rows 1..21 were painted.
    EXPECT_EQ(raster.Count(kRed), 10 * 21);
}

// A scene for the scan in bands: a jittered grid of triangles (pieces of one
// plane meeting along shared edges) with smaller triangles cut out of some
// of them, overlapping shapes on crossing planes, two shapes added twice
// (equal x on every row they span, one of them over every row), ranks for
// the tie tolerance, white shapes, and shapes from far above to far below
// the image.
void AddBandScene(ScanFiller& f, int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4), unit(0.0, 1.0);
    const int nx = 23, ny = 17;
    auto corner = [&](int i, int j) {
        const bool border = i == 0 || j == 0 || i == nx || j == ny;
        return std::pair<double, double>{-5.0 + (w + 10.0) * (i + (border ? 0 : jitter(rng))) / nx,
                                         -5.0 + (h + 10.0) * (j + (border ? 0 : jitter(rng))) / ny};
    };
    std::vector<std::pair<double, double>> p;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            p.push_back(corner(i, j));
    int tag = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const auto a = p[j * (nx + 1) + i], b = p[j * (nx + 1) + i + 1], d = p[(j + 1) * (nx + 1) + i + 1],
                       e = p[(j + 1) * (nx + 1) + i];
            AddPolygon(f, {a, b, d}, RGB(tag % 250, 40, 90), {}, tag, tag % 3);
            ++tag;
            AddPolygon(f, {a, d, e}, tag % 17 == 0 ? kWhite : RGB(30, tag % 250, 60), {}, tag, tag % 3);
            ++tag;
            if (unit(rng) < 0.2) {
                const std::pair<double, double> m{(a.first + d.first) / 2, (a.second + d.second) / 2};
                AddPolygon(f, {a, b, m}, RGB(200, 200, tag % 250), {}, tag);
                ++tag;
            }
        }
    for (int k = 0; k < 40; ++k) {
        const double x = unit(rng) * w, y = unit(rng) * h, r = 5.0 + 40.0 * unit(rng);
        const DepthPlane plane{unit(rng) - 0.5, unit(rng) - 0.5, 100.0 * unit(rng) - 50.0, -200.0f, 200.0f};
        AddPolygon(f, {{x, y - r}, {x + r, y + r / 2}, {x - r, y + r}}, RGB(k, 250, k * 5), plane, tag, k % 2);
        ++tag;
    }
    const std::pair<double, double> tall[4] = {{w * 0.3, -1e9}, {w * 0.35, -1e9}, {w * 0.4, 1e9}, {w * 0.2, 1e9}};
    for (int twice = 0; twice < 2; ++twice) {
        AddPolygon(f, {tall[0], tall[1], tall[2], tall[3]}, RGB(0, 0, 120 + twice), {}, tag);
        AddPolygon(f, {{w * 0.6, h * 0.3}, {w * 0.9, h * 0.35}, {w * 0.7, h * 0.6}}, RGB(120 + twice, 0, 0), {},
                   tag + 1);
        tag += 2;
    }
}

// Equal x of different histories: two shapes of one plane whose right edges
// run upright at one x, the one added first starting lower down, so that
// on the rows they share the scan holds them in the reverse of the order
// added. Both end left of two wider shapes of the plane, which take turns
// pixel by pixel in the order the ends leave them in. No band may start on
// those rows.
void AddTieScene(ScanFiller& f, int w, int h, unsigned)
{
    const double right = w * 0.5, top = -10.0, bottom = h + 10.0;
    AddPolygon(f, {{w * 0.25, h * 0.3}, {right, h * 0.3}, {right, h * 0.6}, {w * 0.25, h * 0.6}}, RGB(0, 60, 60));
    AddPolygon(f, {{w * 0.2, top}, {right, top}, {right, bottom}, {w * 0.2, bottom}}, RGB(60, 60, 0));
    AddPolygon(f, {{w * 0.3, top}, {w * 0.7, top}, {w * 0.7, bottom}, {w * 0.3, bottom}}, kRed);
    AddPolygon(f, {{w * 0.3, top}, {w * 0.7, top}, {w * 0.7, bottom}, {w * 0.3, bottom}}, kBlue);
}

TEST(ScanFiller, BandsOnAThreadTeamPaintWhatTheScanFromTheTopPaints)
{
    // Scenes of several sizes and seeds on one thread and on teams of 2, 3
    // and 8, each picture pixel for pixel; with and without a tie tolerance
    // and on a canvas with an origin and a clip.
    ThreadTeam teams[] = {ThreadTeam(2), ThreadTeam(3), ThreadTeam(8)};
    struct Case {
        void (*scene)(ScanFiller&, int, int, unsigned);
        int w, h;
        unsigned seed;
        bool tolerance, clipped;
    };
    const Case cases[] = {{AddBandScene, 200, 150, 1, false, false}, {AddBandScene, 317, 401, 2, true, false},
                          {AddBandScene, 640, 96, 3, false, true},   {AddBandScene, 90, 700, 4, true, true},
                          {AddBandScene, 120, 40, 5, false, false},  {AddTieScene, 100, 200, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " seed " << c.seed);
        auto draw = [&](ThreadTeam* team) {
            MemoryRaster raster(c.w + 20, c.h + 20, RGB(9, 9, 9));
            PictureCanvas canvas(raster.View());
            if (c.clipped) {
                canvas.SetOrigin(10, 10);
                canvas.SetClip(CRect(25, 5, c.w - 15, c.h + 12));
            }
            ScanFiller filler(c.w, c.h);
            if (c.tolerance)
                filler.SetTieTolerance(0.5);
            c.scene(filler, c.w, c.h, c.seed);
            filler.ScanFillEdges(canvas, {}, {}, team);
            return raster;
        };
        const MemoryRaster alone = draw(nullptr);
        const int pixels = (c.w + 20) * (c.h + 20);
        EXPECT_GT(pixels - alone.Count(RGB(9, 9, 9)), pixels / 4);
        for (ThreadTeam& team : teams) {
            const MemoryRaster banded = draw(&team);
            EXPECT_EQ(common::testing::PixelsApart(banded, alone), 0) << team.Size() << " threads";
        }
    }
}

TEST(ScanFiller, EscStopsTheBandsOnATeam)
{
    ThreadTeam team(4);
    MemoryRaster raster(10, 1000);
    PictureCanvas canvas(raster.View());
    ScanFiller filler(10, 1000);
    AddPolygon(filler, {{0, 0}, {10, 0}, {10, 1000}, {0, 1000}}, kRed);
    int polls = 0;
    EXPECT_THROW(filler.ScanFillEdges(canvas, [&] { return ++polls == 3; }, {}, &team), common::EngineException);
    EXPECT_EQ(common::ErrorCode(), 0);
    EXPECT_LT(raster.Count(kRed), 10 * 1000);
}

} // namespace
} // namespace kernels
