// The temperature profile's position axis: a mark under every grid line the
// line crosses, its number centred under the mark (plain index, or with the
// index names R, C and L, L counted from the top), and the caption half way
// between the axis and the pane's bottom, on an uneven grid whose pixel
// positions are worked out here from the widths.
#include "PictureFixture.h"

#include <cmath>

namespace novelk::test {
namespace {

class ProfileNumbers : public PictureTest {
  protected:
    static constexpr int kWidth = 800, kHeight = 600;

    // A bar of widths 100, 300, 200, 400 mm along x and 250, 500, 250 mm
    // along z, held at 20 C on x = 0 and 0 C on its far end.
    void SetUp() override
    {
        PictureTest::SetUp();
        SetGrid({100, 300, 200, 400}, {1000}, {250, 500, 250});
        model.gridUnit = 0.001f;
        Material(1, 1.0f);
        AddBlock(1, 0, 4, 0, 1, 0, 3);
        for (int j = 0; j <= 1; ++j)
            for (int k = 0; k <= 3; ++k) {
                AddNodeBc(NODE_TEMP, 0, j, k, 20.0f);
                AddNodeBc(NODE_TEMP, 4, j, k, 0.0f);
            }
        Tight();
        ASSERT_EQ(Calculate(), "");
    }
    // The profile's texts, its pixels in `raster`.
    std::vector<kernels::PictureText> Draw(const kernels::ProfileLine& line, kernels::MemoryRaster& raster)
    {
        kernels::PictureCanvas canvas(raster.View());
        EXPECT_TRUE(DrawTemperatureProfile(canvas, kWidth, kHeight, {}, Source(), Bare(FillMode::Off), line));
        return canvas.Texts();
    }
    // The pixel column of a position (mm) on a line from p1 to p2: p1 at
    // 12 % of the width, p2 at 92 %.
    static double Column(double position, double p1, double p2)
    {
        return 0.12 * kWidth + (position - p1) * 0.8 * kWidth / (p2 - p1);
    }
    // The row of the lower temperature limit: 88 % of the height.
    static constexpr double kAxisRow = 0.88 * kHeight;

    // Checks the numbers under the axis against the expected numbers and the
    // grid-line positions (mm) in order, and the mark above each.
    static void ExpectNumbers(const std::vector<kernels::PictureText>& texts,
                              const kernels::MemoryRaster& raster, const std::vector<std::string>& numbers,
                              const std::vector<double>& positions)
    {
        std::vector<const kernels::PictureText*> below;
        for (const kernels::PictureText& t : texts)
            if (t.rect.top > kAxisRow && t.text.find_first_not_of("0123456789") == std::string::npos)
                below.push_back(&t);
        ASSERT_EQ(below.size(), numbers.size());
        const double p1 = positions.front(), p2 = positions.back();
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            const kernels::PictureText& t = *below[n];
            EXPECT_EQ(t.text, numbers[n]);
            const double column = Column(positions[n], p1, p2);
            EXPECT_NEAR((t.rect.left + t.rect.right) / 2.0, column, 1.0) << t.text;
            EXPECT_EQ(t.format & kernels::kTextCenter, kernels::kTextCenter) << t.text;
            // The number's box starts where the mark, 10 pixels long, ends.
            EXPECT_NEAR(t.rect.top, kAxisRow + 10, 1.0) << t.text;
            const int x = (t.rect.left + t.rect.right) / 2;
            const int axis = static_cast<int>(kAxisRow);
            EXPECT_EQ(raster.At(x, axis + 8), kernels::kBlack) << t.text;
            EXPECT_EQ(raster.At(x, axis + 11), kernels::kWhite) << t.text;
        }
    }
    static const kernels::PictureText* Find(const std::vector<kernels::PictureText>& texts,
                                            const std::string& s)
    {
        for (const kernels::PictureText& t : texts)
            if (t.text == s)
                return &t;
        return nullptr;
    }
};

TEST_F(ProfileNumbers, EveryGridLineOfTheLineIsMarkedAndNumbered)
{
    kernels::MemoryRaster raster(kWidth, kHeight);
    const std::vector<kernels::PictureText> texts = Draw({{0, 0, 0}, {4, 0, 0}}, raster);
    ExpectNumbers(texts, raster, {"0", "1", "2", "3", "4"}, {0, 100, 400, 600, 1000});
    // Between the marks the strip under the axis stays white.
    const int between = static_cast<int>(Column(250, 0, 1000));
    EXPECT_EQ(raster.At(between, static_cast<int>(kAxisRow) + 5), kernels::kWhite);

    // The caption stands below the numbers, centred on the height half way
    // from the axis to the pane's bottom.
    const kernels::PictureText* caption = Find(texts, "From (0,0,0) to (4,0,0)");
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR((caption->rect.top + caption->rect.bottom) / 2.0, (kAxisRow + kHeight) / 2, 1.0);
    EXPECT_EQ(caption->format & kernels::kTextVCenter, kernels::kTextVCenter);
}

TEST_F(ProfileNumbers, IndexNamesNumberTheLinesAndLRunsFromTheTop)
{
    model.rcl = 1;
    kernels::MemoryRaster raster(kWidth, kHeight);
    // Down along z from the top: L = 2 (nz - k) + 1 counts 1, 3, 5, 7; the
    // positions run from 1000 mm down to 0.
    const std::vector<kernels::PictureText> texts = Draw({{0, 0, 3}, {0, 0, 0}}, raster);
    ExpectNumbers(texts, raster, {"1", "3", "5", "7"}, {1000, 750, 250, 0});
    EXPECT_NE(Find(texts, "From (1,1,1) to (1,1,7)"), nullptr);

    // Along x, R = 2 i + 1.
    kernels::MemoryRaster along(kWidth, kHeight);
    const std::vector<kernels::PictureText> x = Draw({{1, 1, 2}, {3, 1, 2}}, along);
    ExpectNumbers(x, along, {"3", "5", "7"}, {100, 400, 600});
    EXPECT_NE(Find(x, "From (3,3,3) to (7,3,3)"), nullptr);
}

// A line kept from a larger model (the graphic output window keeps it
// between models) is drawn within this grid, and named by the points drawn;
// one whose points then coincide draws nothing.
TEST_F(ProfileNumbers, ALineBeyondTheGridIsHeldWithinIt)
{
    kernels::MemoryRaster raster(kWidth, kHeight);
    const std::vector<kernels::PictureText> texts = Draw({{0, 0, 0}, {11, 0, 0}}, raster);
    ExpectNumbers(texts, raster, {"0", "1", "2", "3", "4"}, {0, 100, 400, 600, 1000});
    EXPECT_NE(Find(texts, "From (0,0,0) to (4,0,0)"), nullptr);
    EXPECT_GT(raster.Count(0xFF0000), 500);

    kernels::MemoryRaster empty(kWidth, kHeight);
    kernels::PictureCanvas canvas(empty.View());
    EXPECT_FALSE(DrawTemperatureProfile(canvas, kWidth, kHeight, {}, Source(), Bare(FillMode::Off),
                                        {{6, 0, 0}, {9, 0, 0}}));
    EXPECT_EQ(empty.Count(kernels::kWhite), kWidth * kHeight);
}

} // namespace
} // namespace novelk::test
