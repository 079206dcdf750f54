// The marks of the bitmap window's highlights on a small section: a colour's
// outline is exactly the pixel sides where it meets another colour or the
// outside, a borderline BC's marks exactly the sides between its two
// colours, the whole bitmap its border, a distance its segment or, inverse,
// the two pieces out to the border.
#include "dralo/app/core/Highlights.h"

#include "dralo/model/store/BoundaryEdges.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <vector>

namespace dralo::test {
namespace {

// One pixel side: its two corners, the smaller first.
using Side = std::tuple<double, double, double, double>;

// The unit sides that axis-parallel segments between whole corners cover.
std::set<Side> SidesOf(const std::vector<HighlightSegment>& segments)
{
    std::set<Side> sides;
    for (const HighlightSegment& s : segments) {
        const double x0 = std::min(s.x1, s.x2), x1 = std::max(s.x1, s.x2);
        const double y0 = std::min(s.y1, s.y2), y1 = std::max(s.y1, s.y2);
        for (double x = x0; x < x1; ++x)
            sides.insert({x, y0, x + 1, y0});
        for (double y = y0; y < y1; ++y)
            sides.insert({x0, y, x0, y + 1});
    }
    return sides;
}

// A 5 x 4 section: colour 7 around, colour 3 a 2 x 2 block touching the top,
// colour 9 one pixel beside it.
//   7 3 3 7 7
//   7 3 3 9 7
//   7 7 7 7 7
//   7 7 7 7 7
BitmapModel Section()
{
    BitmapModel m;
    std::vector<std::uint8_t> p = {7, 3, 3, 7, 7, 7, 3, 3, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    AdoptPixels(m, 5, 4, std::move(p));
    BuildColourBoundaryEdges(m);
    return m;
}

// By brute force: every side of a pixel for which the test of its colour
// and its neighbour's (-1 outside) holds.
template <typename Test> std::set<Side> SidesWhere(const BitmapModel& m, Test test)
{
    std::set<Side> sides;
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            const int c = GetPixelColour(m, i, j);
            const struct {
                int di, dj;
                Side side;
            } around[] = {{0, -1, {double(i), double(j), i + 1.0, double(j)}},
                          {0, 1, {double(i), j + 1.0, i + 1.0, j + 1.0}},
                          {-1, 0, {double(i), double(j), double(i), j + 1.0}},
                          {1, 0, {i + 1.0, double(j), i + 1.0, j + 1.0}}};
            for (const auto& a : around)
                if (test(c, GetPixelColour(m, i + a.di, j + a.dj)))
                    sides.insert(a.side);
        }
    return sides;
}

TEST(HighlightsTest, OutlinesAndBorderlinesAreTheSidesWhereTheirColoursMeet)
{
    BitmapModel m = Section();
    m.nbor = 2;
    m.borderlineBcs[0].bor1 = 9;
    m.borderlineBcs[0].bor2 = 3;
    m.borderlineBcs[1].bor1 = 3;
    m.borderlineBcs[1].bor2 = -1;
    auto outline = [&m](int colour) {
        return SidesWhere(m, [colour](int a, int b) { return a == colour && b != colour; });
    };
    const std::set<Side> border = {SidesWhere(m, [](int, int b) { return b < 0; })};
    const struct Case {
        const char* name;
        int kind, target;
        std::set<Side> expected;
    } cases[] = {
        {"Measures row 2: the bitmap's border", kHighlightMeasures, 2, border},
        {"Measures row 3: the first present colour (3)", kHighlightMeasures, 3, outline(3)},
        {"Measures row 5: the third present colour (9)", kHighlightMeasures, 5, outline(9)},
        {"Measures row 6: past the present colours", kHighlightMeasures, 6, {}},
        {"Measures row 1", kHighlightMeasures, 1, {}},
        {"Colours: colour 7 with the border", kHighlightColours, 7, outline(7)},
        {"Colours: colour 3", kHighlightColours, 3, outline(3)},
        {"Colours: a colour not present", kHighlightColours, 8, {}},
        {"Borderline 9 | 3", kHighlightBorderline, 0,
         SidesWhere(m, [](int a, int b) { return a == 3 && b == 9; })},
        {"Borderline with an unset colour", kHighlightBorderline, 1, {}},
        {"Borderline past the list", kHighlightBorderline, 2, {}},
        {"No highlight", kHighlightNone, 3, {}},
    };
    for (const Case& c : cases) {
        const HighlightMarks marks = HighlightMarksOf(m, c.kind, c.target);
        EXPECT_EQ(SidesOf(marks.segments), c.expected) << c.name;
        EXPECT_TRUE(marks.withPoints) << c.name;
    }
    // The hand-counted sizes, so that the brute force itself is checked.
    EXPECT_EQ(outline(3).size(), 8u);
    EXPECT_EQ(outline(9).size(), 4u);
    EXPECT_EQ(border.size(), 18u);
    EXPECT_EQ(SidesWhere(m, [](int a, int b) { return a == 3 && b == 9; }).size(), 1u);
}

TEST(HighlightsTest, ADistanceIsMarkedByItsSegmentOrItsOuterPieces)
{
    BitmapModel m = Section();
    m.ndis = 1;
    DistanceRecord& d = m.distances[0];
    const struct Case {
        const char* name;
        std::uint8_t direction, side;
        std::int16_t x1, y1, x2, y2;
        std::vector<HighlightSegment> expected;
    } cases[] = {
        {"X across the middle of row 1", kDistanceX, 0, 3, 1, 1, 1, {{1, 1.5, 4, 1.5}}},
        {"X without its end takes the start", kDistanceX, 0, 2, 2, -1, -1, {{2, 2.5, 3, 2.5}}},
        {"Y down column 4", kDistanceY, 0, 4, 0, 4, 2, {{4.5, 0, 4.5, 3}}},
        {"ANY steep: the lower end reaches its pixel's outer side",
         kDistanceAny,
         0,
         1,
         0,
         2,
         3,
         {{1.5, 0, 2.5, 4}}},
        {"ANY flat: the right end reaches its pixel's outer side",
         kDistanceAny,
         0,
         0,
         3,
         4,
         1,
         {{0, 3.5, 5, 1.5}}},
        {"X inverse: out to both sides", kDistanceX, 1, 1, 2, 3, 2, {{0, 2.5, 1, 2.5}, {4, 2.5, 5, 2.5}}},
        {"X inverse reaching the left side", kDistanceX, 1, 0, 2, 3, 2, {{4, 2.5, 5, 2.5}}},
        {"Y inverse: up and down", kDistanceY, 1, 2, 1, 2, 2, {{2.5, 0, 2.5, 1}, {2.5, 3, 2.5, 4}}},
        {"Not placed", kDistanceX, 0, -1, -1, -1, -1, {}},
    };
    for (const Case& c : cases) {
        d.disd = c.direction;
        d.diss = c.side;
        d.x1 = c.x1;
        d.y1 = c.y1;
        d.x2 = c.x2;
        d.y2 = c.y2;
        const HighlightMarks marks = HighlightMarksOf(m, kHighlightDistance, 0);
        EXPECT_EQ(marks.segments, c.expected) << c.name;
        EXPECT_FALSE(marks.withPoints) << c.name;
    }
    EXPECT_TRUE(HighlightMarksOf(m, kHighlightDistance, 1).segments.empty());
    EXPECT_TRUE(HighlightMarksOf(m, kHighlightDistance, -1).segments.empty());
}

} // namespace
} // namespace dralo::test
