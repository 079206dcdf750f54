// The colour call-outs of the bitmap fill: each colour's number beyond the
// side of the bitmap nearest its largest square, at the square's height
// (or across, above and below the bitmap, written upwards), with a leader
// line to it; two labels that would overlap move apart; a side without room
// (60 pixels kept from its ends) takes none.
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/PictureOverlays.h"
#include "dralo/model/editing/Geometry.h"
#include "dralo/model/tests/ModelFixture.h"

#include <map>

namespace dralo::test {
namespace {

CPoint Centre(const CRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class ColourCalloutsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // 40 x 10 of colour 1 with: 2 and 3 one above the other in the left
        // column, 4 near the right, 5 on the bottom row, 6 on the top row.
        std::vector<std::string> rows(10, std::string(40, '1'));
        for (int y = 0; y < 10; ++y)
            rows[std::size_t(y)][0] = y < 2 ? '2' : '3';
        for (int y = 3; y < 6; ++y)
            rows[std::size_t(y)].replace(36, 3, "444");
        rows[8].replace(10, 5, "55555");
        rows[9].replace(10, 5, "55555");
        rows[0].replace(20, 5, "66666");
        rows[1].replace(20, 5, "66666");
        Draw(rows);
        FindColourLabelPositions(model);
    }

    // The call-outs on a white picture of the size over the whole bitmap
    // (the margin of the bitmap fill with its legend), by colour number.
    std::map<std::string, kernels::PictureText> Callouts(int width, int height)
    {
        raster = kernels::MemoryRaster(width, height);
        kernels::PictureCanvas canvas(raster.View());
        const CRect drawing(0, 0, width, height);
        PictureView view;
        ComputeMapping(view, model.width, model.height, 1.2, drawing, mapping);
        DrawColourCallouts(canvas, model, mapping, drawing, 8);
        std::map<std::string, kernels::PictureText> texts;
        for (const kernels::PictureText& t : canvas.Texts())
            texts[t.text] = t;
        return texts;
    }
    // The device point of a colour's label square centre.
    CPoint LabelPoint(int colour) const
    {
        const ColourRecord& c = model.colours[std::size_t(colour)];
        return mapping.Map(16 * (c.labelX + 0.5), 16 * (c.labelY + 0.5));
    }

    kernels::MemoryRaster raster{1, 1};
    PictureMapping mapping;
};

TEST_F(ColourCalloutsTest, EachColourIsNumberedBeyondItsNearestSide)
{
    const auto texts = Callouts(200, 300);
    const CPoint topLeft = mapping.Map(0, 0), bottomRight = mapping.Map(16 * 40, 16 * 10);
    // Each label's extent along its side: an 8-point line with its air.
    constexpr int kExtent = 13;
    for (const char* number : {"1", "2", "3", "4", "5", "6"})
        ASSERT_EQ(texts.count(number), 1u) << number;

    const kernels::PictureText& two = texts.at("2");
    EXPECT_TRUE(two.format & kernels::kTextRight);
    EXPECT_LE(two.rect.right, topLeft.x - 10);
    EXPECT_EQ(Centre(two.rect).y, LabelPoint(2).y) << "its ideal place";
    // The leader line runs level from the square to beyond the left side.
    EXPECT_EQ(raster.At(topLeft.x - 5, LabelPoint(2).y), kernels::kBlack);
    EXPECT_EQ(raster.At(topLeft.x - 5, LabelPoint(2).y - 3), kernels::kWhite);

    // Colour 3's square lies two pixels below 2's: its label moves down
    // until the two do not overlap.
    const kernels::PictureText& three = texts.at("3");
    EXPECT_GT(LabelPoint(3).y - LabelPoint(2).y, 0);
    EXPECT_LT(LabelPoint(3).y - LabelPoint(2).y, kExtent);
    EXPECT_EQ(Centre(three.rect).y - Centre(two.rect).y, kExtent);

    const kernels::PictureText& four = texts.at("4");
    EXPECT_FALSE(four.format & (kernels::kTextRight | kernels::kTextUpwards));
    EXPECT_GE(four.rect.left, bottomRight.x + 10);
    EXPECT_EQ(Centre(four.rect).y, LabelPoint(4).y);

    const kernels::PictureText& five = texts.at("5");
    EXPECT_TRUE(five.format & kernels::kTextUpwards);
    EXPECT_FALSE(five.format & kernels::kTextBottom) << "it hangs below the bitmap";
    EXPECT_GE(five.rect.top, bottomRight.y + 10);
    EXPECT_NEAR(Centre(five.rect).x, LabelPoint(5).x, 1);

    const kernels::PictureText& six = texts.at("6");
    EXPECT_EQ(six.format & (kernels::kTextUpwards | kernels::kTextBottom),
              kernels::kTextUpwards | kernels::kTextBottom);
    EXPECT_LE(six.rect.bottom, topLeft.y - 10);
    EXPECT_NEAR(Centre(six.rect).x, LabelPoint(6).x, 1);
}

TEST_F(ColourCalloutsTest, ASideWithoutRoomTakesNoLabel)
{
    // 100 pixels high: less than 60 free at either end of the left and the
    // right side.
    const auto texts = Callouts(300, 100);
    for (const char* number : {"2", "3", "4"})
        EXPECT_EQ(texts.count(number), 0u) << number;
    for (const char* number : {"5", "6"})
        EXPECT_EQ(texts.count(number), 1u) << number;
}

} // namespace
} // namespace dralo::test
