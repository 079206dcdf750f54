// The line layer: isolines of a linear field against the analytic lines,
// a level at a corner drawn once, the second-increment pen, hidden lines
// against a brute-force depth test along random segments, the edge list's
// crease merge and a box's outline, the plotting and edge-test rules of a
// segment, and lines drawn in bands of rows on a thread team.
#include "common/kernels/picture/Raster.h"
#include "common/testing/RasterChecks.h"
#include "parven/graphics/output/core/PictureLines.h"
#include "parven/graphics/output/core/tests/TriangleFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace parven {
namespace {

using testing::MakeTriangle;
using testing::RandomTriangles;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Two triangles covering the square 10..90 with T = 0.2 x + 0.1 y.
std::vector<PictureTriangle> LinearSquare(int w, int h)
{
    std::vector<PictureTriangle> ts(2);
    const double xa[3] = {10, 90, 10}, ya[3] = {10, 10, 90}, xb[3] = {90, 90, 10}, yb[3] = {10, 90, 90};
    const double z[3] = {0.5, 0.5, 0.5};
    EXPECT_TRUE(MakeTriangle(ts[0], xa, ya, z, 1, w, h));
    EXPECT_TRUE(MakeTriangle(ts[1], xb, yb, z, 1, w, h));
    for (PictureTriangle& t : ts)
        for (int k = 0; k < 3; ++k)
            t.temperature[k] = static_cast<float>(0.2 * t.sx[k] + 0.1 * t.sy[k]);
    return ts;
}

TEST(PictureLines, IsolinesOfALinearFieldLieOnTheAnalyticLines)
{
    const int w = 100, h = 100;
    const std::vector<PictureTriangle> ts = LinearSquare(w, h);
    PictureRanges ranges;
    ranges.temperature = {0, 30, 2, 10, {kRed, 1}, {kBlue, 1}};
    kernels::MemoryRaster raster(w, h);
    kernels::PictureCanvas canvas(raster.View());
    PictureLines lines(canvas, w, h, ts, {});
    DrawIsolines(lines, ranges, {});
    std::map<int, int> dotsOfLevel;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = raster.At(x, y);
            if (c == kernels::kWhite)
                continue;
            // The nearest level to the pixel, and its distance in pixels
            // (|grad T| = sqrt(0.05)).
            const double t = 0.2 * x + 0.1 * y;
            const double level = std::round(t / 2) * 2;
            EXPECT_LE(std::fabs(t - level) / std::sqrt(0.05), 1.5) << x << "," << y;
            // Every fifth level (the multiples of 10) in the second pen.
            EXPECT_EQ(c, std::fmod(level, 10) == 0 ? kBlue : kRed) << x << "," << y << " level " << level;
            ++dotsOfLevel[static_cast<int>(level)];
        }
    // Levels 4 .. 26 cross the square (3 and 27 at its corners).
    for (int level = 4; level <= 26; level += 2)
        EXPECT_GE(dotsOfLevel[level], 8) << level;
}

TEST(PictureLines, ALevelThroughCornersIsDrawnOnce)
{
    // A square split along its diagonal, whose both ends hold the level 10:
    // moved up by a ten-thousandth of the increment, the level crosses the
    // triangle with the higher corner only, once along the diagonal.
    const int w = 100, h = 100;
    std::vector<PictureTriangle> ts(2);
    const double xa[3] = {10, 90, 90}, ya[3] = {10, 10, 90}, xb[3] = {10, 90, 10}, yb[3] = {10, 90, 90};
    const double z[3] = {0.5, 0.5, 0.5};
    ASSERT_TRUE(MakeTriangle(ts[0], xa, ya, z, 1, w, h));
    ASSERT_TRUE(MakeTriangle(ts[1], xb, yb, z, 1, w, h));
    const float ta[3] = {10, 15, 10}, tb[3] = {10, 10, 5};
    std::copy(ta, ta + 3, ts[0].temperature);
    std::copy(tb, tb + 3, ts[1].temperature);
    PictureRanges ranges;
    ranges.temperature = {0, 30, 10, 100, {kRed, 1}, {kBlue, 1}};
    kernels::MemoryRaster raster(w, h);
    kernels::PictureCanvas canvas(raster.View());
    PictureLines lines(canvas, w, h, ts, {});
    DrawIsolines(lines, ranges, {});
    // Level 0 and 20 lie outside the values; level 10 gives one dot per column.
    const long long dots = raster.Count(kRed);
    EXPECT_GE(dots, 78);
    EXPECT_LE(dots, 81);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (raster.At(x, y) == kRed) {
                EXPECT_LE(std::abs(x - y), 1) << x << "," << y;
            }
}

TEST(PictureLines, TheSingleValueIsDrawnForTemperaturesOnly)
{
    const int w = 100, h = 100;
    const std::vector<PictureTriangle> ts = LinearSquare(w, h);
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    PictureRanges ranges;
    ranges.temperature = {0, 30, 100, 500, {kRed, 0}, {kBlue, 0}}; // no level lines
    ranges.flux = ranges.temperature;
    ranges.singleValue = 15;
    ranges.singlePen = {kGreen, 1};
    std::vector<PictureTriangle> flux = ts;
    for (PictureTriangle& t : flux)
        std::copy(std::begin(t.temperature), std::end(t.temperature), t.flux);
    for (bool isoflux : {false, true}) {
        kernels::MemoryRaster raster(w, h);
        kernels::PictureCanvas canvas(raster.View());
        PictureLines lines(canvas, w, h, flux, {});
        if (isoflux) {
            const IsofluxDrawing guard(ranges);
            DrawIsolines(lines, ranges, {});
        } else {
            DrawIsolines(lines, ranges, {});
        }
        EXPECT_EQ(raster.Count(kGreen) > 0, !isoflux);
    }
    EXPECT_FALSE(ranges.isoflux); // the guard exchanged the ranges back
}

TEST(PictureLines, HiddenLinesMatchABruteForceDepthTest)
{
    const int w = 120, h = 100;
    std::mt19937 random(4);
    std::uniform_real_distribution<double> px(0, w), py(0, h), pz(-0.2, 1.2);
    int checked = 0;
    for (int round = 0; round < 6; ++round) {
        const std::vector<PictureTriangle> ts = RandomTriangles(random, 25, w, h);
        for (int s = 0; s < 30; ++s) {
            const double x0 = px(random), y0 = py(random), z0 = pz(random);
            const double x1 = px(random), y1 = py(random), z1 = pz(random);
            kernels::MemoryRaster raster(w, h);
            kernels::PictureCanvas canvas(raster.View());
            PictureLines lines(canvas, w, h, ts, {});
            lines.BuildPolygonRectTree();
            lines.SetPen({kRed, 1});
            lines.DrawHiddenLineSegment(x0, y0, z0, x1, y1, z1);
            // Visible where no triangle holding the point lies in front.
            auto hidden = [&](double f, bool& unsure) {
                const double x = x0 + f * (x1 - x0), y = y0 + f * (y1 - y0), z = z0 + f * (z1 - z0);
                bool h = false;
                for (const PictureTriangle& t : ts) {
                    if (testing::NearAnEdge(t, x, y, 1.5))
                        unsure = true;
                    if (PointInTriangleCCW(x, y, t)) {
                        const double d = t.DepthAt(x, y);
                        if (std::fabs(d - z) < 0.01)
                            unsure = true;
                        h = h || d < z;
                    }
                }
                return h;
            };
            const double length = std::hypot(x1 - x0, y1 - y0);
            for (double f = 0.05; f < 0.95; f += 1.0 / std::max(length, 1.0)) {
                const double x = x0 + f * (x1 - x0), y = y0 + f * (y1 - y0);
                bool unsure = false;
                const bool isHidden = hidden(f, unsure);
                // Neighbours along the segment agree, away from the ends of
                // hidden parts.
                const double step = 2.0 / std::max(length, 1.0);
                bool u2 = false;
                if (unsure || hidden(f - step, u2) != isHidden || hidden(f + step, u2) != isHidden || u2)
                    continue;
                int drawn = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = static_cast<int>(x) + dx, qy = static_cast<int>(y) + dy;
                        if (qx >= 0 && qy >= 0 && qx < w && qy < h)
                            drawn += raster.At(qx, qy) == kRed;
                    }
                if (isHidden)
                    EXPECT_EQ(raster.At(static_cast<int>(x), static_cast<int>(y)), kernels::kWhite)
                        << round << "/" << s << " at " << x << "," << y;
                else
                    EXPECT_GT(drawn, 0) << round << "/" << s << " at " << x << "," << y;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 500);
}

// Triangles in world space (screen = world x, y; depth z) for the edge list.
PictureTriangle WorldTriangle(std::array<std::array<double, 3>, 3> p, int owner)
{
    PictureTriangle t;
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a)
            t.world[k][a] = p[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)];
    t.owner = owner;
    return t;
}

TEST(PictureLines, CoplanarTrianglesOfOneOwnerLoseTheirSharedEdgeACreaseKeepsIt)
{
    const std::array<double, 3> a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0}, up{0, 1, 1}, down{0, 1, -1};
    struct Case {
        const char* name;
        std::vector<PictureTriangle> triangles;
        std::size_t edges;
        int creases;
    };
    const Case cases[] = {
        {"coplanar, one owner", {WorldTriangle({a, b, c}, 1), WorldTriangle({a, c, d}, 1)}, 4, 0},
        {"coplanar, two owners", {WorldTriangle({a, b, c}, 1), WorldTriangle({a, c, d}, 2)}, 5, 0},
        {"folded by 45 degrees", {WorldTriangle({a, b, c}, 1), WorldTriangle({a, c, up}, 1)}, 5, 1},
        {"folded by 20 degrees",
         {WorldTriangle({a, b, c}, 1), WorldTriangle({a, c, {0, 1, std::tan(20 * 3.14159265358979 / 180) * 0.70710678}}, 1)},
         4,
         0},
        {"same direction", {WorldTriangle({a, b, c}, 1), WorldTriangle({a, d, c}, 1)}, 5, 0},
        {"three on one edge",
         {WorldTriangle({a, b, c}, 1), WorldTriangle({a, c, d}, 1), WorldTriangle({a, c, down}, 1)},
         7,
         0},
    };
    for (const Case& k : cases) {
        const std::vector<ObjectEdge> edges = ObjectLineEdges(k.triangles, 30.0f);
        EXPECT_EQ(edges.size(), k.edges) << k.name;
        int creases = 0;
        for (const ObjectEdge& e : edges)
            creases += e.crease;
        EXPECT_EQ(creases, k.creases) << k.name;
    }
}

// The surface of a box of n[0] x n[1] x n[2] cells, each face square split
// into two triangles, all turning outwards, listed in a shuffled order;
// with negativeZeros every other triangle writes its zero coordinates as
// -0; with twoOwners the triangles beyond the middle of x belong to a
// second owner.
std::vector<PictureTriangle> BoxSurface(const int n[3], bool negativeZeros, bool twoOwners)
{
    std::vector<PictureTriangle> ts;
    const double size[3] = {1.0, 0.7, 0.4};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int i = 0; i < n[u]; ++i)
                for (int j = 0; j < n[v]; ++j) {
                    // Grid line k of an axis, the same number on every face.
                    auto line = [&](int a, int k) { return k * size[a] / n[a]; };
                    auto corner = [&](int di, int dj) {
                        std::array<double, 3> p{};
                        p[static_cast<std::size_t>(axis)] = line(axis, side * n[axis]);
                        p[static_cast<std::size_t>(u)] = line(u, i + di);
                        p[static_cast<std::size_t>(v)] = line(v, j + dj);
                        return p;
                    };
                    // u x v points along +axis: the upper side keeps the
                    // order, the lower one turns it round.
                    std::array<std::array<double, 3>, 3> halves[2] = {
                        {corner(0, 0), corner(1, 0), corner(1, 1)}, {corner(0, 0), corner(1, 1), corner(0, 1)}};
                    for (auto& h : halves) {
                        if (side == 0)
                            std::swap(h[1], h[2]);
                        if (negativeZeros && ts.size() % 2 == 1)
                            for (auto& p : h)
                                for (double& c : p)
                                    c = c == 0.0 ? -0.0 : c;
                        const double cx = (h[0][0] + h[1][0] + h[2][0]) / 3;
                        ts.push_back(WorldTriangle(h, twoOwners && cx > size[0] / 2 ? 2 : 1));
                    }
                }
        }
    std::mt19937 random(7);
    std::shuffle(ts.begin(), ts.end(), random);
    return ts;
}

// A box's object lines are its twelve edges, each cell's piece once and a
// crease, whatever the order of the triangles or the sign of their zeros;
// a second owner adds the line where the owners meet on the four faces it
// crosses.
TEST(PictureLines, TheObjectLinesOfABoxAreItsEdgesOnce)
{
    struct Case {
        int n[3];
        bool negativeZeros, twoOwners;
    };
    const Case cases[] = {
        {{1, 1, 1}, false, false}, {{3, 2, 4}, false, false}, {{4, 3, 2}, true, false}, {{4, 3, 2}, false, true},
        {{6, 5, 3}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n[0] << "x" << c.n[1] << "x" << c.n[2] << " -0 " << c.negativeZeros
                                        << " owners " << c.twoOwners);
        const std::vector<PictureTriangle> ts = BoxSurface(c.n, c.negativeZeros, c.twoOwners);
        const std::vector<ObjectEdge> edges = ObjectLineEdges(ts, 30.0f);
        std::size_t expected = 4u * static_cast<std::size_t>(c.n[0] + c.n[1] + c.n[2]);
        if (c.twoOwners)
            expected += 2u * static_cast<std::size_t>(c.n[1] + c.n[2]);
        EXPECT_EQ(edges.size(), expected);
        std::set<std::array<long, 6>> pieces;
        int creases = 0;
        for (const ObjectEdge& e : edges) {
            const PictureTriangle& t = ts[static_cast<std::size_t>(e.triangle)];
            const double* a = t.world[e.edge];
            const double* b = t.world[(e.edge + 1) % 3];
            std::array<long, 6> key{};
            for (int k = 0; k < 3; ++k) {
                key[static_cast<std::size_t>(k)] = std::lround(1000 * std::min(a[k], b[k]));
                key[static_cast<std::size_t>(k + 3)] = std::lround(1000 * std::max(a[k], b[k]));
            }
            pieces.insert(key);
            creases += e.crease;
        }
        EXPECT_EQ(pieces.size(), edges.size()); // no piece twice
        EXPECT_EQ(creases, 4 * (c.n[0] + c.n[1] + c.n[2]));
    }
}

TEST(PictureLines, SegmentsStepAlongTheLongerAxisAndTheEdgeTestKeepsOutlines)
{
    const int w = 40, h = 40;
    kernels::MemoryRaster raster(w, h);
    kernels::PictureCanvas canvas(raster.View());
    std::vector<PictureTriangle> none;
    PictureLines lines(canvas, w, h, none, {});
    lines.SetPen({kRed, 1});
    lines.PlotSegment(2, 5, 12, 7); // flat: one dot per column 2..11
    EXPECT_EQ(raster.Count(kRed), 10);
    lines.PlotSegment(30, 30, 31, 10); // steep, given bottom first: rows 10..29
    EXPECT_EQ(raster.Count(kRed), 30);
    lines.DrawHiddenLineSegment(5, 20, 0, 5.004, 20.004, 0); // shorter than 0.01
    EXPECT_EQ(raster.Count(kRed), 30);

    // The edge test over a map of one square: its outline passes, a line
    // across its inside does not.
    std::vector<PictureTriangle> square(2);
    const double xa[3] = {10, 30, 10}, ya[3] = {10, 10, 30}, xb[3] = {30, 30, 10}, yb[3] = {10, 30, 30};
    const double z[3] = {0.5, 0.5, 0.5};
    ASSERT_TRUE(MakeTriangle(square[0], xa, ya, z, 1, w, h));
    ASSERT_TRUE(MakeTriangle(square[1], xb, yb, z, 1, w, h));
    const PixelTriangleMap map = FillPixelPolygonMap(w, h, square, {});
    kernels::MemoryRaster r2(w, h);
    kernels::PictureCanvas c2(r2.View());
    PictureLines edged(c2, w, h, square, {});
    edged.SetPen({kRed, 1});
    edged.SetEdgeTest(&map);
    edged.PlotSegment(15, 20, 25, 20);
    EXPECT_EQ(r2.Count(kRed), 0);
    edged.PlotSegment(11, 30, 29, 30);
    EXPECT_GT(r2.Count(kRed), 0);
}

TEST(PictureLines, SegmentsAlongARowOrAColumnKeepTheStepRuleAndTheClip)
{
    // A segment along a row covers columns trunc(start) up to before its
    // end, one along a column rows alike, the other coordinate truncated;
    // only pixels within the visible rectangle are written. The canvas is
    // shifted by an origin and clipped to a smaller rectangle.
    struct Case {
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {2, 5, 12, 5},          {12.5, 7.25, 2.5, 7.25}, {-3.5, 9, 4.2, 9},   {30.7, 11, 1e12, 11},
        {6.9, 2, 6.9, 18},      {8, 19.5, 8, -40},       {33, 3.2, 33, 3.9},  {-1e12, 14.5, 1e12, 14.5},
        {10, -5, 10, -1},       {3, 40, 30, 40},         {4, 4, 4, 4},        {-0.5, 1, -0.5, 30},
    };
    const int w = 40, h = 40;
    const CPoint origin(3, 2);
    const CRect clip(5, 4, 38, 36); // raster pixels
    for (const Case& c : cases) {
        kernels::MemoryRaster raster(w + 5, h + 5);
        kernels::PictureCanvas canvas(raster.View());
        canvas.SetOrigin(origin.x, origin.y);
        canvas.SetClip(clip);
        std::vector<PictureTriangle> none;
        PictureLines lines(canvas, w, h, none, {});
        lines.SetPen({kRed, 1});
        lines.PlotSegment(c.x0, c.y0, c.x1, c.y1);

        std::set<std::pair<int, int>> expected;
        const bool alongRow = c.y0 == c.y1 && c.x0 != c.x1;
        const double from = std::clamp(alongRow ? std::min(c.x0, c.x1) : std::min(c.y0, c.y1), -1e9, 1e9);
        const double to = std::clamp(alongRow ? std::max(c.x0, c.x1) : std::max(c.y0, c.y1), -1e9, 1e9);
        const int fixed = static_cast<int>(std::trunc(alongRow ? c.y0 : c.x0));
        for (double k = std::max(std::trunc(from), -100.0); k < to && k < 100; ++k) {
            const int px = (alongRow ? static_cast<int>(k) : fixed) + origin.x;
            const int py = (alongRow ? fixed : static_cast<int>(k)) + origin.y;
            if (px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom)
                expected.insert({px, py});
        }
        std::set<std::pair<int, int>> drawn;
        for (int y = 0; y < h + 5; ++y)
            for (int x = 0; x < w + 5; ++x)
                if (raster.At(x, y) == kRed)
                    drawn.insert({x, y});
        EXPECT_EQ(drawn, expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST(PictureLines, ThickLinesDrawnInBandsReachAcrossTheBandEdges)
{
    // Flat triangles whose lower edge lies at every height across the first
    // bands of rows (a team of 8 over 320 rows), some just above the edge
    // between two bands, drawn with pens up to 9 pixels wide: each band draws
    // the dots that reach into it from the triangles above, so the picture
    // is the one drawn on one thread. Grid lines and isotherms, on a canvas
    // with an origin.
    constexpr int kW = 640, kH = 320;
    kernels::ThreadTeam team(8);
    for (double bottom = 20.25; bottom < 100; bottom += 1.3) {
        for (int width : {1, 4, 9}) {
            SCOPED_TRACE(::testing::Message() << "bottom " << bottom << ", width " << width);
            std::vector<PictureTriangle> ts(2);
            const double x[3] = {20, 600, 20}, y[3] = {bottom - 5, bottom, bottom}, z[3] = {0.5, 0.5, 0.5};
            const double x2[3] = {40, 500, 300}, y2[3] = {bottom - 20, bottom - 18, bottom - 1};
            ASSERT_TRUE(MakeTriangle(ts[0], x, y, z, 1, kW, kH));
            ASSERT_TRUE(MakeTriangle(ts[1], x2, y2, z, 1, kW, kH));
            for (PictureTriangle& t : ts)
                for (int k = 0; k < 3; ++k)
                    t.temperature[k] = static_cast<float>(0.05 * t.sx[k]);
            PictureRanges ranges;
            ranges.temperature = {0, 30, 1, 5, {kBlue, width}, {kRed, width}};
            auto draw = [&](kernels::ThreadTeam* on) {
                kernels::MemoryRaster raster(kW + 10, kH + 10);
                kernels::PictureCanvas canvas(raster.View());
                canvas.SetOrigin(5, 5);
                canvas.SetClip(CRect(5, 5, kW + 5, kH + 5));
                DrawLinesInBands(canvas, kW, kH, ts, 2 + width, {}, on, [&](PictureLines& lines) {
                    DrawFaceGridLines(lines, 3, {RGB(0, 160, 0), width});
                    DrawIsolines(lines, ranges, lines.Esc());
                });
                return raster;
            };
            const kernels::MemoryRaster one = draw(nullptr), banded = draw(&team);
            EXPECT_GT(one.Count(RGB(0, 160, 0)), 0);
            EXPECT_EQ(common::testing::PixelsApart(one, banded), 0);
        }
    }
}

} // namespace
} // namespace parven
