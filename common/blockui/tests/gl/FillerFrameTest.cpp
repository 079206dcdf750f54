// The shared 3D view against the shared scan-line filler: the test
// program's model drawn by OpenGL without lighting (each face in its flat
// colour, hidden faces by the depth buffer) and read back must be, pixel for
// pixel, the picture the filler paints of the same faces through the view's
// picture matrix (hidden faces by its depth planes). Two independent
// routes, the GL pipeline and our own projection and fill, agree on at least
// 99 % of the pixels from every side; only pixels on a face's border may
// differ, where the two round differently. The filler paints the frame's
// device pixels, so the two agree on a display of any scale.
#include "common/blockui/tests/gl/TestBlockProgram.h"
#include "common/kernels/picture/Raster.h"
#include "common/testing/ScaledFrames.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace common::blocktest {
namespace {

constexpr int kWidth = 400, kHeight = 300;

class FillerFrameTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 440, 340), nullptr, 0);
        view = new TestBlockView(model);
        ASSERT_TRUE(view->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 100));
        view->OnInitialUpdate();
        view->ResetView(1);
        view->Rebuild();
        Settle();
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
        ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(view->GetDevicePixelRatio()));
        ASSERT_EQ(view->m_cx, kWidth);
        ASSERT_EQ(view->m_cy, kHeight);
    }
    void TearDown() override { host.DestroyWindow(); }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QImage Frame()
    {
        view->Invalidate(FALSE);
        Settle();
        return platform::GrabOpenGLFrame(view);
    }
    // The filler's picture of the view's faces through its picture matrix,
    // in the frame's device pixels (pixel x and y scaled by the window's
    // device pixel ratio).
    kernels::MemoryRaster FilledPicture(QSize size)
    {
        view->ComputeViewMatrixInverse(0);
        const double ratio = view->GetDevicePixelRatio();
        double forward[16];
        std::copy(view->PictureMatrix().Forward(), view->PictureMatrix().Forward() + 16, forward);
        for (int k = 0; k < 8; ++k)
            forward[k] *= ratio;
        kernels::PictureMatrix device;
        EXPECT_TRUE(device.SetForward(forward));
        kernels::MemoryRaster raster(size.width(), size.height());
        FillModelPicture(model, view->Faces(), device, raster.View());
        return raster;
    }

    TestModel model = TestModel::Make();
    CWnd host;
    TestBlockView* view = nullptr;
};

TEST_F(FillerFrameTest, TheUnlitFrameIsTheFillersPictureOfTheSameCamera)
{
    view->lit = false;
    const std::pair<float, float> angles[] = {{30, 30}, {270, 20}, {145, -40}, {200, 60}, {300, 10}, {90, -75}};
    for (const auto& [azimuth, altitude] : angles) {
        SCOPED_TRACE("azimuth " + std::to_string(azimuth) + ", altitude " + std::to_string(altitude));
        view->azimuth = azimuth, view->altitude = altitude;
        const QImage frame = Frame();
        ASSERT_EQ(frame.size(), common::testing::FrameSizeOf({kWidth, kHeight}, view->GetDevicePixelRatio()));
        const int w = frame.width(), h = frame.height();
        const kernels::MemoryRaster filled = FilledPicture(frame.size());

        int agree = 0, drawn = 0;
        int seen[4] = {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF f = filled.At(x, y);
                const QColor g = frame.pixelColor(x, y);
                const int difference = std::max({std::abs(g.red() - GetRValue(f)), std::abs(g.green() - GetGValue(f)),
                                                 std::abs(g.blue() - GetBValue(f))});
                agree += difference <= 2;
                drawn += f != kernels::kWhite;
                for (int c = 1; c <= 3; ++c)
                    seen[c] += f == kColours[c];
            }
        // A picture worth comparing: the model fills a good part of the
        // window, and only in the colours of its blocks.
        EXPECT_GT(drawn, w * h / 10);
        EXPECT_EQ(seen[1] + seen[2] + seen[3], drawn);
        EXPECT_GE(agree, w * h * 99 / 100) << agree << " of " << w * h << " pixels agree";
        // The pixels that differ lie on the faces' borders: a few of those drawn.
        EXPECT_LE(w * h - agree, drawn * 3 / 100);
    }
}

} // namespace
} // namespace common::blocktest
