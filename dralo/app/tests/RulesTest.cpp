// The Qt-free rules of Dralo's windows: the bitmap window's viewport (fit,
// mapping, zoom steps, previous view, degenerate client sizes), the main
// title, when Calc System is offered and the list that ends a batch.
#include "dralo/app/core/DocumentRules.h"
#include "dralo/app/core/Viewport.h"
#include "dralo/model/store/ColourQueries.h"

#include <gtest/gtest.h>

namespace dralo::test {
namespace {

// Sets only the bitmap and client sizes on a default Viewport; each test then calls Fit to derive
// the view.
Viewport View(int w, int h, int cw, int ch)
{
    Viewport v;
    v.width = w;
    v.height = h;
    v.clientW = cw;
    v.clientH = ch;
    return v;
}

TEST(ViewportTest, TheTotalViewShowsTheWholeBitmapWithAMarginInTheClientsProportions)
{
    Viewport v = View(200, 100, 400, 400);
    EXPECT_TRUE(v.Fit());
    EXPECT_DOUBLE_EQ(v.current.cx, 100);
    EXPECT_DOUBLE_EQ(v.current.cy, 50);
    // The half width of 100 plus a margin of 5 gives 105.
    EXPECT_DOUBLE_EQ(v.fittedHw, 105);
    // A square client: the height grows to the width's scale.
    EXPECT_DOUBLE_EQ(v.fittedHh, 105);
    // The scale is half a client pixel in bitmap pixels: 210 bitmap pixels over 400 client pixels
    // gives 0.525 each, and half of that is 105/400.
    EXPECT_DOUBLE_EQ(v.scale, 105.0 / 400);
    // Client x 200 maps to -5 + 200 * 0.525 = 100, the centre.
    EXPECT_DOUBLE_EQ(v.MapX(200), 100);
    EXPECT_DOUBLE_EQ(v.MapY(200), 50);
    // The client's left edge lies in the margin, left of the bitmap.
    EXPECT_LT(v.MapX(0), 0);
    // The columns are clamped to the bitmap, though the view spans -5 to 205.
    EXPECT_EQ(v.FirstColumn(), 0);
    EXPECT_EQ(v.LastColumn(), 199);
}

TEST(ViewportTest, AZeroClientOrHalfSizeNeverDivides)
{
    for (auto [cw, ch] : {std::pair{0, 300}, {300, 0}, {0, 0}}) {
        Viewport v = View(50, 40, cw, ch);
        v.Fit();
        // With no client area the scale stays 0, so every client pixel maps to the centre, 50 / 2
        // = 25.
        EXPECT_EQ(v.scale, 0);
        EXPECT_DOUBLE_EQ(v.MapX(10), 25);
    }
    Viewport v = View(50, 40, 300, 300);
    v.total = false;
    v.current = {10, 10, 0, 0};
    // A current region with zero half sizes cannot be shown, so Fit falls back to the total view
    // centred at 25.
    EXPECT_TRUE(v.Fit());
    EXPECT_DOUBLE_EQ(v.current.cx, 25);
}

TEST(ViewportTest, ZoomInHalvesAroundThePointAndZoomingOutPastTheBitmapSnapsBack)
{
    Viewport v = View(1000, 1000, 500, 500);
    v.Fit();
    v.ZoomAt(250, 250);
    EXPECT_FALSE(v.Fit());
    // The fitted half width 525 is halved to 262.5, and client (250, 250) maps to the centre 500.
    EXPECT_DOUBLE_EQ(v.current.hw, 262.5);
    EXPECT_DOUBLE_EQ(v.current.cx, 500);
    v.ZoomAt(0, 0); // the top left corner of the picture
    v.Fit();
    // Client (0, 0) maps to 500 - 262.5 = 237.5, which becomes the new centre.
    EXPECT_DOUBLE_EQ(v.current.cx, 500 - 262.5);
    v.ZoomOut();
    v.ZoomOut();
    // Two zoom-outs double 131.25 back to 525, the fitted half width, so the view snaps to total.
    EXPECT_TRUE(v.Fit());
    EXPECT_TRUE(v.total);
}

TEST(ViewportTest, PreviousViewSwapsAndResizeKeepsTheScale)
{
    Viewport v = View(400, 400, 200, 200);
    v.Fit();
    v.ZoomWindow(80, 80, 120, 140);
    v.Fit();
    const ViewRegion zoomed = v.current;
    EXPECT_FALSE(v.total);
    v.PreviousView();
    EXPECT_TRUE(v.Fit());
    v.PreviousView();
    v.Fit();
    EXPECT_DOUBLE_EQ(v.current.cx, zoomed.cx);
    EXPECT_DOUBLE_EQ(v.current.hh, zoomed.hh);
    const double scale = v.scale;
    // A resize changes the half sizes but not the bitmap pixels per client pixel.
    v.Resize(300, 100);
    v.Fit();
    EXPECT_DOUBLE_EQ(v.scale, scale);
}

TEST(ViewportTest, PanMovesTheCentreByTwiceTheScalePerClientPixel)
{
    Viewport v = View(1000, 1000, 100, 100);
    v.Fit();
    v.ZoomAt(50, 50);
    v.Fit();
    const double cx = v.current.cx, s = v.scale;
    v.PanBy(10, -4);
    // Ten client pixels are twenty half-pixel scales.
    EXPECT_DOUBLE_EQ(v.current.cx, cx + 20 * s);
}

TEST(DocumentRulesTest, MainTitle)
{
    EXPECT_EQ(DraloMainTitle("", true), "DRALO");
    EXPECT_EQ(DraloMainTitle("/a/wall.drl", false), "DRALO - wall.drl");
    // The title uses the file's base name, lowercases its extension and adds " *" when modified.
    // An empty path gives the bare name even when modified.
    EXPECT_EQ(DraloMainTitle("/a/Wall.DRL", true), "DRALO - Wall.drl *");
}

TEST(DocumentRulesTest, CalcSystemNeedsSolidMatterAndABoundary)
{
    BitmapModel m;
    m.colours[1].present = 1;
    m.colours[1].type = MATERIAL;
    // An empty refusal means Calc System is allowed. rfind at 0 checks only the message's start.
    EXPECT_EQ(CalcSystemRefusal(m).rfind("The model has no boundary colour: Calc System needs", 0), 0u);
    m.colours[2].present = 1;
    m.colours[2].type = BC_SIMPL;
    EXPECT_EQ(CalcSystemRefusal(m), "");
    m.colours[1].type = BC_FREE;
    EXPECT_EQ(CalcSystemRefusal(m).rfind("The model has no colour of type MATERIAL or EQUIMAT: Calc System needs", 0), 0u);
    m.colours[3].type = EQUIMAT; // not present
    // A colour's type counts only while the colour is present.
    EXPECT_NE(CalcSystemRefusal(m), "");
}

TEST(DocumentRulesTest, TheBatchListNamesOnlyTheFilesNotCalculated)
{
    const std::vector<std::string> texts = {"unreadable", "failed", "stopped"};
    // Only non-Calculated outcomes are listed, after the header, each with its text in the order
    // Unreadable, Failed, Stopped.
    EXPECT_EQ(BatchFailureList("H", {{"a", BatchOutcome::Calculated}}, texts), "");
    EXPECT_EQ(BatchFailureList("H",
                               {{"a", BatchOutcome::Calculated},
                                {"b", BatchOutcome::Unreadable},
                                {"c", BatchOutcome::Failed},
                                {"d", BatchOutcome::Stopped}},
                               texts),
              "H\nb: unreadable\nc: failed\nd: stopped");
}

} // namespace
} // namespace dralo::test
