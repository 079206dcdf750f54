// Novelk's File Open preview on a real OpenGL context: the example wall's
// material faces in their lit colours from the file's view angles, the place
// of a boundary-condition block left white, and a missing, broken or
// blockless file leaving the whole window white, on a display of any scale
// (the executable's scaled run).
#include "AppFixture.h"
#include "common/kernels/picture/ViewMatrices.h"
#include "common/testing/GlColours.h"
#include "common/testing/ScaledFrames.h"
#include "novelk/app/PreviewWnd.h"
#include "novelk/app/core/SceneModel.h"
#include "platform/ui/OpenGL.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace novelk::test {
namespace {

class PreviewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({}));
        host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr, 0);
        ASSERT_TRUE(preview.Create("Preview", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kSize, 10 + kSize), &host,
                                   100));
        Settle();
        ASSERT_NE(preview.m_hRC, nullptr) << "no OpenGL context";
        ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(preview.GetDevicePixelRatio()));
        savedPath = TheEngine().model.dataFilePath;
    }
    void TearDown() override
    {
        TheEngine().model.dataFilePath = savedPath;
        preview.DestroyWindow();
        host.DestroyWindow();
        AppFixture::TearDown();
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The picture of a file as File Open shows it (the dialog names the file
    // through the data-file path).
    QImage Show(const std::string& path)
    {
        TheEngine().model.dataFilePath = path;
        preview.Invalidate();
        Settle();
        return platform::GrabOpenGLFrame(&preview);
    }
    // The preview's camera on its model: the model-view matrix, and the
    // frame's pixel (device pixels, on a display of any scale) of a model
    // point (grid units) through it and the projection.
    kernels::GlMatrix ModelView(bool projected = false)
    {
        kernels::ViewCamera camera;
        camera.m_cx = camera.m_cy = kSize;
        ModelStore& m = const_cast<ModelStore&>(preview.PreviewModel());
        const kernels::GlMatrix look = kernels::CameraMatrix(camera, ModelViewAngles(m), ModelViewExtent(m), false);
        return projected
                   ? kernels::MultiplyMatrices(kernels::ProjectionMatrix(camera, ModelViewExtent(m), false), look)
                   : look;
    }
    CPoint Pixel(double x, double y, double z)
    {
        const kernels::GlMatrix all = ModelView(true);
        double clip[4];
        const double p[4] = {x, y, z, 1.0};
        for (int r = 0; r < 4; ++r)
            clip[r] = all.m[r] * p[0] + all.m[4 + r] * p[1] + all.m[8 + r] * p[2] + all.m[12 + r] * p[3];
        const double nx = clip[0] / clip[3], ny = clip[1] / clip[3];
        return common::testing::FramePixelAt((nx + 1.0) * 0.5 * kSize, (1.0 - ny) * 0.5 * kSize,
                                             preview.GetDevicePixelRatio());
    }
    static bool White(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return false;
        return true;
    }

    static constexpr int kSize = 240;
    CWnd host;
    CPreviewWnd preview;
    std::string savedPath;
};

TEST_F(PreviewTest, MaterialFacesTakeTheirLitColourAndBoundaryBlocksStayWhite)
{
    const QImage frame = Show(CopyExample("wall.nvk", "wall.nvk"));
    ASSERT_EQ(frame.size(), common::testing::FrameSizeOf({kSize, kSize}, preview.GetDevicePixelRatio()));
    const ModelStore& m = preview.PreviewModel();
    ASSERT_EQ(m.blocks.count, 6);
    // The tops of the inner brick (x 65..255 mm) and the insulation (x
    // 255..355 mm) and the outer brick's face to the exterior block (x = 505
    // mm, towards the eye), each in its colour lit along its normal.
    const kernels::GlMatrix look = ModelView();
    struct Face {
        double point[3];
        double normal[3];
        int colour;
    };
    const Face faces[] = {{{160, 500, 1000}, {0, 0, 1}, 2}, {{305, 500, 1000}, {0, 0, 1}, 3}, {{505, 500, 500}, {1, 0, 0}, 2}};
    for (const Face& face : faces) {
        SCOPED_TRACE(face.colour);
        const CPoint p = Pixel(face.point[0], face.point[1], face.point[2]);
        ASSERT_TRUE(frame.rect().contains(p.x, p.y));
        const COLORREF lit = common::testing::LitColour(m.colours[face.colour].displayColour, look, face.normal);
        EXPECT_LE(common::testing::ColourDifference(frame, p, lit), 2);
    }
    // The interior boundary block (x 0..50 mm) is not drawn: the middle of
    // its top is white, as is a corner of the window.
    const CPoint boundary = Pixel(25, 500, 1000);
    EXPECT_EQ(frame.pixel(boundary.x, boundary.y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(frame.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PreviewTest, MissingBrokenAndBlocklessFilesLeaveTheWindowWhite)
{
    ASSERT_FALSE(White(Show(CopyExample("wall.nvk", "wall.nvk"))));
    const std::string work = ScratchFolder() + "/work/";
    WriteBytes(work + "broken.nvk", "nxwi=1\r\nxwid=abc\r\n");
    WriteBytes(work + "empty.nvk", "nxwi=1\r\nxwid=1\r\nnywi=1\r\nywid=1\r\nnzwi=1\r\nzwid=1\r\n");
    for (const std::string name : {"missing.nvk", "broken.nvk", "empty.nvk"})
        EXPECT_TRUE(White(Show(work + name))) << name;
}

} // namespace
} // namespace novelk::test
