// The shared File Open preview over a test-only block model (one box of one
// colour): a model that reads is drawn, centred, with the whole box in view;
// one that does not leaves the window white; the camera stands on the
// program's view angles. On a display of any scale (the executable's scaled
// run) the frame counts device pixels and the box stands in the same place.
#include "common/blockui/PreviewWnd.h"

#include "common/testing/ScaledFrames.h"
#include "platform/ui/OpenGL.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace common {
namespace {

// A unit box about the origin, red, seen from azimuth 30 and altitude 20.
class BoxPreview : public CPreviewWnd {
  public:
    bool readable = true;
    float azimuth = 30.0f, altitude = 20.0f;

  protected:
    bool ReadPreviewModel() override { return readable; }
    kernels::ViewExtent PreviewExtent() const override
    {
        kernels::ViewExtent e;
        e.size = 0.866f; // half the diagonal of the unit box
        return e;
    }
    kernels::ViewAngles PreviewAngles() override { return {azimuth, altitude}; }
    void EmitPreviewFaces(kernels::TriangleMesh& mesh) const override
    {
        const std::uint8_t red[4] = {220, 0, 0, 255};
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-0.5f, 0.5f}) {
                float c[4][3];
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                const float uv[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                for (int n = 0; n < 4; ++n) {
                    c[n][axis] = side;
                    c[n][u] = uv[n][0];
                    c[n][v] = uv[n][1];
                }
                float normal[3] = {};
                normal[axis] = side > 0 ? 1.0f : -1.0f;
                // Front faces are clockwise: the positive sides turn the other way.
                if (side > 0)
                    mesh.AddQuad(c[0], c[3], c[2], c[1], normal, red);
                else
                    mesh.AddQuad(c[0], c[1], c[2], c[3], normal, red);
            }
    }
};

class PreviewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        ASSERT_TRUE(preview.Create("Preview", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 210), &host, 100));
        Settle();
        ASSERT_NE(preview.m_hRC, nullptr) << "no OpenGL context";
    }
    void TearDown() override
    {
        preview.DestroyWindow();
        host.DestroyWindow();
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QImage Frame()
    {
        preview.Invalidate();
        Settle();
        return platform::GrabOpenGLFrame(&preview);
    }
    // Pixels that are not white, and the mean column and row of them.
    static int Drawn(const QImage& image, double& meanX, double& meanY)
    {
        int count = 0;
        meanX = meanY = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++count, meanX += x, meanY += y;
        if (count)
            meanX /= count, meanY /= count;
        return count;
    }

    CWnd host;
    BoxPreview preview;
};

TEST_F(PreviewTest, AModelThatReadsIsDrawnCentredAndOneThatDoesNotLeavesItWhite)
{
    double x = 0, y = 0;
    const QImage drawn = Frame();
    const double ratio = preview.GetDevicePixelRatio();
    ASSERT_TRUE(testing::DrawsAtTheRunsScale(ratio));
    ASSERT_EQ(drawn.size(), QSize(200, 200) * ratio);
    const int pixels = Drawn(drawn, x, y);
    // The box stands well inside the 60-degree view, about the centre.
    const double all = 200 * 200 * ratio * ratio;
    EXPECT_GT(pixels, all / 20);
    EXPECT_LT(pixels, all / 2);
    EXPECT_NEAR(x, 100 * ratio, 10 * ratio);
    EXPECT_NEAR(y, 100 * ratio, 10 * ratio);

    preview.readable = false;
    EXPECT_EQ(Drawn(Frame(), x, y), 0);
}

TEST_F(PreviewTest, TheEyeStandsOnTheModelsAngles)
{
    Frame();
    // Eye = centre + 2 x size x (cos alt cos az, cos alt sin az, sin alt).
    const double r = 2 * 0.866, az = 30 * M_PI / 180, alt = 20 * M_PI / 180;
    EXPECT_NEAR(preview.m_eye[0], r * std::cos(alt) * std::cos(az), 1e-4);
    EXPECT_NEAR(preview.m_eye[1], r * std::cos(alt) * std::sin(az), 1e-4);
    EXPECT_NEAR(preview.m_eye[2], r * std::sin(alt), 1e-4);
    preview.azimuth = 200.0f;
    Frame();
    EXPECT_NEAR(preview.m_eye[0], r * std::cos(alt) * std::cos(200 * M_PI / 180), 1e-4);
}

} // namespace
} // namespace common
