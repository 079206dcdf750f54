// The frame of an output picture: the picture pane cleared to white and the
// picture drawn with its origin at the pane's corner and clipped to it, the
// legend drawn only when shown into a pane that is not empty, and an Esc
// abort ending the drawing stopped with the texts drawn until then.
#include "common/kernels/picture/PictureFrame.h"

#include "common/core/EngineError.h"

#include <gtest/gtest.h>

namespace kernels {
namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFrameRed = RGB(255, 0, 0);
constexpr COLORREF kFrameBlue = RGB(0, 0, 255);

TEST(PictureFrame, BodyAtThePaneCornerAndClippedToIt)
{
    MemoryRaster raster(40, 20, kGrey);
    const CRect picture(0, 0, 30, 20), legend(30, 0, 40, 20);
    const PictureResult result = DrawPictureFrame(
        raster.View(), picture, legend, false, [](PictureCanvas&) { FAIL() << "legend not shown"; },
        [](PictureCanvas& canvas, PictureResult&) {
            // Over the whole raster: only the picture pane takes it.
            canvas.FillRect(CRect(0, 0, 40, 20), FillBrush::Solid(kFrameRed));
        });
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(raster.Count(kFrameRed), 30 * 20);
    EXPECT_EQ(raster.Count(kGrey), 10 * 20);
}

TEST(PictureFrame, PaneOffsetAndLegend)
{
    struct Case {
        const char* name;
        bool shown;
        CRect legend;
        bool drawn;
    };
    const Case cases[] = {
        {"shown", true, CRect(0, 0, 10, 20), true},
        {"hidden", false, CRect(0, 0, 10, 20), false},
        {"empty pane", true, CRect(10, 0, 10, 20), false},
    };
    for (const Case& c : cases) {
        MemoryRaster raster(40, 20, kGrey);
        const CRect picture(10, 5, 40, 20);
        bool legendDrawn = false;
        DrawPictureFrame(
            raster.View(), picture, c.legend, c.shown,
            [&](PictureCanvas& canvas) {
                legendDrawn = true;
                canvas.FillRect(c.legend, FillBrush::Solid(kFrameBlue));
            },
            [](PictureCanvas& canvas, PictureResult&) { canvas.SetPixel(0, 0, kFrameRed); });
        EXPECT_EQ(legendDrawn, c.drawn) << c.name;
        // The picture's (0, 0) at the pane's corner; the rest of the pane white.
        EXPECT_EQ(raster.At(10, 5), kFrameRed) << c.name;
        EXPECT_EQ(raster.Count(kFrameRed), 1) << c.name;
        EXPECT_EQ(raster.Count(kWhite), 30 * 15 - 1) << c.name;
        EXPECT_EQ(raster.Count(kFrameBlue), c.drawn ? 10 * 20 : 0) << c.name;
    }
}

TEST(PictureFrame, EscEndsItStoppedWithItsTexts)
{
    MemoryRaster raster(20, 20);
    const PictureResult result = DrawPictureFrame(
        raster.View(), CRect(0, 0, 20, 20), CRect(), false, [](PictureCanvas&) {},
        [](PictureCanvas& canvas, PictureResult& r) {
            canvas.AddText("before", CRect(0, 0, 5, 5), 0);
            r.profileEmpty = true;
            throw common::EscAbort{};
        });
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.profileEmpty);
    ASSERT_EQ(result.texts.size(), 1u);
    EXPECT_EQ(result.texts[0].text, "before");
}

} // namespace
} // namespace kernels
