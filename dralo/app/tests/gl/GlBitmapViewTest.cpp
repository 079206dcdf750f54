// The bitmap window's picture, read back from its OpenGL frame: at the total
// view every sampled point on the bitmap shows the display colour of the
// pixel the viewport maps it to and the hatch shows outside (black or
// white); after a Zoom Window the same holds for the part shown; a zero
// client height draws nothing and maps nothing; a colour's highlight lies
// on exactly the pixel sides where the colour meets another. On a display of
// any scale (the executable's scaled run) the frame counts device pixels and
// shows the bitmap as the viewport maps the client area, and a pick and the
// Draw tool act on the pixel the frame shows under the pointer.
#include "AppFixture.h"

#include "common/testing/ScaledFrames.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "resources/dralo/DraloIds.h"
#include "platform/ui/OpenGL.h"

#include <QCoreApplication>
#include <QImage>
#include <cmath>

namespace dralo::test {
namespace {

class GlBitmapViewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyModel("frame", m_work, "frame")}));
        Settle();
        view = m_app->FindView<CBitmapView>();
        ASSERT_NE(view, nullptr);
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Samples a grid of client points away from the pixel edges; counts the
    // points that show a wrong colour and those that showed a bitmap pixel.
    void CheckPicture(int& wrong, int& onBitmap)
    {
        view->Invalidate(FALSE);
        Settle();
        const QImage frame = platform::GrabOpenGLFrame(view);
        ASSERT_FALSE(frame.isNull());
        Viewport& v = view->View();
        v.Fit();
        // The bitmap point at a frame pixel's centre, as the frame's
        // projection puts the fitted region over the whole client area.
        const double ratio = view->GetDevicePixelRatio();
        ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(ratio));
        ASSERT_EQ(frame.size(), common::testing::FrameSizeOf({v.clientW, v.clientH}, ratio));
        const auto mapX = [&v, ratio](int px) { return ((px + 0.5) / ratio - v.clientW / 2.0) * 2 * v.scale + v.current.cx; };
        const auto mapY = [&v, ratio](int py) { return ((py + 0.5) / ratio - v.clientH / 2.0) * 2 * v.scale + v.current.cy; };
        const BitmapModel& m = m_app->GetEngine().model;
        wrong = onBitmap = 0;
        for (int py = 3; py < frame.height() - 3; py += 7) {
            for (int px = 3; px < frame.width() - 3; px += 7) {
                const double x = mapX(px), y = mapY(py);
                const double fx = x - std::floor(x), fy = y - std::floor(y);
                const double edge = 0.5 * v.scale / ratio; // a quarter frame pixel in bitmap units
                if (fx < edge || fx > 1 - edge || fy < edge || fy > 1 - edge)
                    continue;
                const QRgb got = frame.pixel(px, py);
                const int c = GetPixelColour(m, std::int64_t(std::floor(x)), std::int64_t(std::floor(y)));
                if (c < 0 || x < 0 || y < 0) {
                    const bool hatch = got == qRgb(0, 0, 0) || got == qRgb(255, 255, 255);
                    wrong += hatch ? 0 : 1;
                    continue;
                }
                ++onBitmap;
                const ColourRecord& r = m.colours[c];
                wrong += got == qRgb(r.red, r.green, r.blue) ? 0 : 1;
            }
        }
    }

    CBitmapView* view = nullptr;
};

TEST_F(GlBitmapViewTest, EverySampledPointShowsThePixelItMapsToOrTheHatch)
{
    int wrong = 0, onBitmap = 0;
    CheckPicture(wrong, onBitmap);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(onBitmap, 100);
    Viewport& v = view->View();
    // A window over the middle of the bitmap: a third of its width, a tenth
    // of its height.
    v.Fit();
    const auto client = [&v](double x, double y) {
        return CPoint(static_cast<int>((x - v.current.cx) / (2 * v.scale) + v.clientW / 2),
                      static_cast<int>((y - v.current.cy) / (2 * v.scale) + v.clientH / 2));
    };
    const CPoint from = client(v.width / 3.0, 0.45 * v.height), to = client(2 * v.width / 3.0, 0.55 * v.height);
    v.ZoomWindow(from.x, from.y, to.x, to.y);
    CheckPicture(wrong, onBitmap);
    EXPECT_FALSE(v.total);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(onBitmap, 100);
}

// Over the whole client area, the colour a pick finds under the pointer is
// the one the frame shows there (the hatch off the bitmap), and a click of
// the Draw tool paints the pixel the frame shows under the pointer.
TEST_F(GlBitmapViewTest, APickAndTheDrawToolActOnThePixelTheFrameShowsUnderThePointer)
{
    const BitmapModel& m = m_app->GetEngine().model;
    Viewport& v = view->View();
    const auto rgbOf = [&m](int c) {
        const ColourRecord& r = m.colours[c];
        return qRgb(r.red, r.green, r.blue);
    };
    // The hatch's black and white, and the colours drawn in them, count alike.
    const auto shown = [](QRgb c) {
        c |= 0xFF000000u;
        return c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255) ? -1 : static_cast<int>(c & 0xFFFFFF);
    };
    const auto picked = [&](CPoint p) {
        const int c = view->PixelColourAt(p);
        return c < 0 ? -1 : shown(rgbOf(c));
    };
    view->Invalidate(FALSE);
    Settle();
    QImage frame = platform::GrabOpenGLFrame(view);
    const double ratio = view->GetDevicePixelRatio();
    ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(ratio));
    ASSERT_EQ(frame.size(), common::testing::FrameSizeOf({v.clientW, v.clientH}, ratio));
    const common::testing::PickAgreement a =
        common::testing::ComparePicksWithFrame(frame, {v.clientW, v.clientH}, ratio, 9, shown, picked);
    EXPECT_GT(a.Sampled(-1), 20);
    EXPECT_GT(static_cast<int>(a.sampled.size()), 2);
    EXPECT_EQ(a.disagreeing, 0);

    // Draw in the middle of the client area, zoomed in until a bitmap pixel
    // spans some client pixels, at the centre of the pixel there, in a colour
    // other than its own.
    Command(ID_COLOURS);
    auto* colours = m_app->FindView<CThermView>();
    ASSERT_NE(colours, nullptr);
    for (int n = 0; n < 20 && (v.Fit(), 2 * v.scale > 0.2); ++n)
        v.ZoomAt(v.clientW / 2, v.clientH / 2);
    const double cx = std::floor(v.MapX(v.clientW / 2)) + 0.5, cy = std::floor(v.MapY(v.clientH / 2)) + 0.5;
    const CPoint p(static_cast<int>((cx - v.current.cx) / (2 * v.scale) + v.clientW / 2),
                   static_cast<int>((cy - v.current.cy) / (2 * v.scale) + v.clientH / 2));
    const int before = view->PixelColourAt(p);
    ASSERT_GE(before, 0);
    int colour = -1;
    for (int c = 1; c < kColourCount && colour < 0; ++c)
        if (shown(rgbOf(c)) != -1 && rgbOf(c) != rgbOf(before))
            colour = c;
    ASSERT_GE(colour, 0);
    colours->GoToCell(colour, 2);
    Command(ID_DRAW);
    ASSERT_EQ(view->DrawingColour(), colour);
    view->OnLButtonDown(0, p);
    view->OnLButtonUp(0, p);
    EXPECT_EQ(view->PixelColourAt(p), colour);
    view->Invalidate(FALSE);
    Settle();
    frame = platform::GrabOpenGLFrame(view);
    const QPoint under = common::testing::FramePixel(p, ratio);
    EXPECT_EQ(frame.pixel(under) | 0xFF000000u, rgbOf(colour));
}

// The marks of highlight 2 (white under a dotted black line) on the
// midpoint of every side where the Colours row's colour meets another, and
// none on the pixels of the bitmap farther than the marks' width from them.
TEST_F(GlBitmapViewTest, AColoursHighlightMarksTheColoursBoundaryEdges)
{
    const BitmapModel& m = m_app->GetEngine().model;
    Command(ID_COLOURS);
    auto* colours = m_app->FindView<CThermView>();
    ASSERT_NE(colours, nullptr);
    // The colour of the middle of the bitmap.
    const int colour = GetPixelColour(m, m.width / 2, m.height / 2);
    colours->GoToCell(colour, 2);
    view->SetHighlightKind(kHighlightColours);
    view->Invalidate(FALSE);
    Settle();
    const QImage frame = platform::GrabOpenGLFrame(view);
    ASSERT_FALSE(frame.isNull());
    Viewport& v = view->View();
    v.Fit();
    // The frame pixel of a bitmap point.
    const double ratio = view->GetDevicePixelRatio();
    auto client = [&v, ratio](double x, double y) {
        return QPoint(int(std::floor(((x - v.current.cx) / (2 * v.scale) + v.clientW / 2.0) * ratio)),
                      int(std::floor(((y - v.current.cy) / (2 * v.scale) + v.clientH / 2.0) * ratio)));
    };
    auto marked = [&frame](QPoint p) {
        const QRgb got = frame.pixel(p);
        return got == qRgb(255, 255, 255) || got == qRgb(0, 0, 0);
    };
    // Each side of a pixel of the colour whose neighbour differs.
    int sides = 0, unmarked = 0;
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            if (GetPixelColour(m, i, j) != colour)
                continue;
            const struct {
                int di, dj;
                double x, y;
            } around[] = {{0, -1, i + 0.5, double(j)}, {0, 1, i + 0.5, j + 1.0}, {-1, 0, double(i), j + 0.5},
                          {1, 0, i + 1.0, j + 0.5}};
            for (const auto& a : around)
                if (GetPixelColour(m, i + a.di, j + a.dj) != colour) {
                    ++sides;
                    unmarked += marked(client(a.x, a.y)) ? 0 : 1;
                }
        }
    EXPECT_GT(sides, 10);
    EXPECT_EQ(unmarked, 0);
    // Sampled points well inside pixels far from the colour's sides (over
    // 3 client pixels) show their pixel's colour.
    int far = 0, wrong = 0;
    const int r = int(std::ceil(3 * 2 * v.scale + 0.5));
    for (int py = 3; py < frame.height() - 3; py += 5)
        for (int px = 3; px < frame.width() - 3; px += 5) {
            const double x = ((px + 0.5) / ratio - v.clientW / 2.0) * 2 * v.scale + v.current.cx;
            const double y = ((py + 0.5) / ratio - v.clientH / 2.0) * 2 * v.scale + v.current.cy;
            const double edge = 0.5 * v.scale / ratio;
            if (x < 0 || y < 0 || x - std::floor(x) < edge || x - std::floor(x) > 1 - edge ||
                y - std::floor(y) < edge || y - std::floor(y) > 1 - edge)
                continue;
            const int i = int(std::floor(x)), j = int(std::floor(y));
            if (GetPixelColour(m, i, j) < 0)
                continue;
            bool nearSide = false;
            for (int dj = -r; dj <= r && !nearSide; ++dj)
                for (int di = -r; di <= r && !nearSide; ++di) {
                    const int c = GetPixelColour(m, i + di, j + dj);
                    nearSide = c == colour || c < 0;
                }
            if (nearSide)
                continue;
            ++far;
            const ColourRecord& c = m.colours[GetPixelColour(m, i, j)];
            wrong += frame.pixel(px, py) == qRgb(c.red, c.green, c.blue) ? 0 : 1;
        }
    EXPECT_GT(far, 100);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace dralo::test
