// The colour of a fraction of the scale, the heat-flow band colours, the
// level ranges of a triangle and the legend's boxes and labels.
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/Contours.h"
#include "dralo/graphics/core/PictureLegend.h"

#include <gtest/gtest.h>

namespace dralo {
namespace {

common::ColourScale Scale(std::initializer_list<std::array<std::uint8_t, 3>> entries)
{
    common::ColourScale s;
    s.entries = entries;
    return s;
}

TEST(ScaleColour, TakesTheEntriesInterpolatesBetweenThemAndHoldsTheEnds)
{
    const common::ColourScale s = Scale({{0, 0, 200}, {100, 0, 100}, {200, 0, 0}});
    struct Case {
        double f;
        COLORREF colour;
    } cases[] = {
        {0.0, RGB(0, 0, 200)},      {1.0 / 3, RGB(100, 0, 100)}, {0.5, RGB(150, 0, 50)},
        {0.9, RGB(200, 0, 0)},      {1.0, RGB(200, 0, 0)},       {1.5, RGB(200, 0, 0)},
        {-0.25, RGB(0, 0, 200)},    {1.0 / 6, RGB(50, 0, 150)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleColour(s, c.f), c.colour) << c.f;
    EXPECT_EQ(ScaleColour(common::ColourScale{}, 0.5), RGB(0, 0, 0));
}

TEST(FlowBands, AlternateFourColoursBelowAndAboveZero)
{
    // First increment 1, second 2: bands ... -2 -1 0 1 2 3 ...
    struct Case {
        double v;
        COLORREF colour;
    } cases[] = {{0, RGB(0, 255, 0)},     {1, RGB(0, 255, 255)}, {2, RGB(255, 0, 0)},
                 {3, RGB(255, 0, 255)},   {4, RGB(0, 255, 0)},   {-1, RGB(255, 0, 255)},
                 {-2, RGB(255, 0, 0)},    {-1e9, RGB(0, 255, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(FlowBandColour(c.v, 1, 2), c.colour) << c.v;
}

// Increments 2 and 3 (a second increment of one and a half first ones):
// below zero a value is raised by steps of twice the second increment, so
// the colours there are not those of the bands above zero shifted by whole
// cycles: [-4, -2) is magenta and [-2, 0) red (rounding down would make them
// red and magenta).
TEST(FlowBands, BelowZeroRaisedByTwiceTheSecondIncrement)
{
    const COLORREF green = RGB(0, 255, 0), cyan = RGB(0, 255, 255), red = RGB(255, 0, 0),
                   magenta = RGB(255, 0, 255);
    struct Case {
        double v;
        COLORREF colour;
    } cases[] = {{0, green},   {2, magenta},  {4, red},      {6, cyan},   {8, red},
                 {-2, red},    {-4, magenta}, {-6, green},   {-8, red},   {-10, magenta},
                 {-12, green}, {-14, red},    {-600002, red}};
    for (const Case& c : cases)
        EXPECT_EQ(FlowBandColour(c.v, 2, 3), c.colour) << c.v;
}

TEST(Levels, StayInTheRangeAndGiveUpBeyondTheLimit)
{
    LevelRange l = RangeLevels(3.2, 7.9, 0, 20, 1, false);
    EXPECT_DOUBLE_EQ(l.first, 3);
    EXPECT_EQ(l.count, 5); // 3 .. 7
    l = RangeLevels(-5, 25, 0, 20, 5, true);
    EXPECT_DOUBLE_EQ(l.first, 0);
    EXPECT_EQ(l.count, 4); // bands from 0, 5, 10, 15
    l = RangeLevels(-5, 25, 0, 20, 5, false);
    EXPECT_EQ(l.count, 5); // lines at 0 .. 20
    l = FlowLevels(-0.35, 0.35, 0.1);
    EXPECT_NEAR(l.first, -0.4, 1e-12);
    EXPECT_EQ(l.count, 8);
    EXPECT_TRUE(FlowLevels(0, 1, 1e-5).tooMany);
    EXPECT_EQ(FlowLevels(0, 1, 1e-5).count, 0);
}

TEST(Levels, ALevelThroughACornerIsNudgedOffIt)
{
    const ContourTriangle t{{{0, 0, 1}, {160, 0, 3}, {0, 160, 2}}};
    PictureMapping map;
    map.scale = 0.1;
    CPoint a, b;
    // Level 2 meets the third corner: nudged, it still crosses the triangle
    // as a segment of non-zero length.
    ASSERT_TRUE(LevelSegment(t, 2, 1, map, a, b));
    EXPECT_NE(a, b);
}

TEST(Legend, BoxesLabelsAndColoursOfTheRange)
{
    const common::ColourScale s = Scale({{0, 0, 255}, {0, 255, 0}, {255, 0, 0}});
    const ValueLegend v = RangeLegend(s, 0, 20, 5);
    ASSERT_EQ(v.colours.size(), 4u);
    EXPECT_EQ(v.colours[0], ScaleColour(s, 0));
    EXPECT_EQ(v.colours[3], ScaleColour(s, 0.75));

    BitmapModel model;
    model.display.tmin = 0;
    model.display.tmax = 20;
    model.display.tin1 = 5;
    const MeshResults results;
    const common::CPatternList patterns;
    kernels::MemoryRaster raster(180, 460);
    kernels::PictureCanvas canvas(raster.View());
    DrawPictureLegend(canvas, {model, results, s, patterns}, kFillTemp, CRect(0, 0, 180, 460));
    std::vector<std::string> texts;
    for (const kernels::PictureText& t : canvas.Texts())
        texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "5", "10", "15", "20", "[°C]"}));
    // The boxes stand upwards from near the bottom, in their colours.
    const kernels::PictureText& zero = canvas.Texts()[0];
    const kernels::PictureText& five = canvas.Texts()[1];
    EXPECT_LT(five.rect.top, zero.rect.top);
    const int boxX = 180 * 8 / 30, boxY = (zero.rect.top + zero.rect.bottom) / 2 - 5;
    EXPECT_EQ(raster.At(boxX, boxY), v.colours[0]);
}

TEST(Legend, AnEmptyRangeTakesTheMiddleColourAndAnEmptyScaleBlack)
{
    const common::ColourScale s = Scale({{0, 0, 255}, {0, 255, 0}, {255, 0, 0}});
    const ValueLegend v = RangeLegend(s, 10, 10, 1);
    ASSERT_EQ(v.colours.size(), 1u);
    EXPECT_EQ(v.colours[0], ScaleColour(s, 0.5));
    const ValueLegend black = RangeLegend(common::ColourScale{}, 0, 20, 5);
    ASSERT_EQ(black.colours.size(), 4u);
    for (COLORREF c : black.colours)
        EXPECT_EQ(c, RGB(0, 0, 0));
    const ValueLegend flows = FlowLegend(0.1, 0.5);
    EXPECT_EQ(flows.colours.size(), 10u);
}

} // namespace
} // namespace dralo
