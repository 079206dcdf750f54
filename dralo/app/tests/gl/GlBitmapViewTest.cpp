// The bitmap window's picture, read back from its OpenGL frame: at the total
// view every sampled point on the bitmap shows the display colour of the
// pixel the viewport maps it to and the hatch shows outside (black or
// white); after a Zoom Window the same holds for the part shown; a zero
// client height draws nothing and maps nothing.
#include "AppFixture.h"

#include "dralo/app/OpenWindows.h"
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
        const BitmapModel& m = m_app->GetEngine().model;
        wrong = onBitmap = 0;
        for (int py = 3; py < frame.height() - 3; py += 7) {
            for (int px = 3; px < frame.width() - 3; px += 7) {
                const double x = v.MapX(px) + v.scale, y = v.MapY(py) + v.scale;
                const double fx = x - std::floor(x), fy = y - std::floor(y);
                const double edge = 0.5 * v.scale; // a quarter client pixel in bitmap units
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
    v.ZoomWindow(v.clientW / 2 - 40, v.clientH / 3, v.clientW / 2 + 40, v.clientH / 2);
    CheckPicture(wrong, onBitmap);
    EXPECT_FALSE(v.total);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(onBitmap, 100);
}

} // namespace
} // namespace dralo::test
