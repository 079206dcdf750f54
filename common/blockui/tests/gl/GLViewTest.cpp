// The shared 3D view base with a second user: a test-only block model of two
// blocks side by side (red x 0..1, blue x 1..2, both 1 x 1 high and deep)
// drawn through the shared block scene. The camera is checked against a
// projection computed here by hand, the frame read back against the fixed-
// function lighting formula, a pick at a known pixel against the block
// there, and a mouse drag against the rotation it must give. The frame
// and the picks are checked on a display of any scale (the executable's
// scaled run): the frame counts device pixels and shows the picture where
// the camera puts it in the client area, and a pick names what it shows.
#include "common/kernels/VisibleFaces.h"
#include "common/kernels/picture/BlockScene.h"
#include "common/kernels/picture/BlockScenePicks.h"
#include "common/testing/ScaledFrames.h"
#include "common/ui/GLView.h"

#include "platform/ui/OpenGL.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <array>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace common {
namespace {

constexpr COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 220);

class TwoBlockView : public CGLView {
  public:
    TwoBlockView() : CGLView(1)
    {
        const float widths[3][2] = {{1, 1}, {1, 0}, {1, 0}};
        for (int a = 0; a < 3; ++a) {
            kernels::GridAxis& axis = m_axes[static_cast<std::size_t>(a)];
            axis.n = a == 0 ? 2 : 1;
            float at = 0;
            for (int k = 0; k < axis.n; ++k) {
                axis.widths.push_back(widths[a][k]);
                at += widths[a][k];
                axis.coords.push_back(at);
            }
            axis.flags.assign(axis.n + 1u, 0);
        }
        const kernels::FaceBlock blocks[2] = {{1, {0, 0, 0}, {1, 1, 1}}, {2, {1, 0, 0}, {2, 1, 1}}};
        const kernels::FaceClip clip{{0, 0, 0}, {2, 1, 1}};
        kernels::CollectBlockFacePieces(blocks, clip, m_faces);
        kernels::KeepVisibleFacePieces(blocks, clip, true, m_faces);
    }

    float azimuth = 270.0f, altitude = 20.0f;
    bool dragMode = true;

    std::int64_t PickBlock(CPoint point)
    {
        const auto collect = [this](const kernels::PickRegionFilter& filter, std::vector<kernels::NamedQuad>& quads) {
            kernels::CollectBlockNames(Scene(), kernels::BlockPickKind::Solids, &filter, m_faces, quads);
        };
        return PickQuads(point, collect, 99999, true, 8, true);
    }

  protected:
    kernels::ViewAngles Angles() override { return {azimuth, altitude}; }
    kernels::ViewExtent Extent() const override
    {
        kernels::ViewExtent e;
        e.centre[0] = 1.0f, e.centre[1] = 0.5f, e.centre[2] = 0.5f;
        e.size = static_cast<float>(std::sqrt(6.0) / 2);
        return e;
    }
    bool DragMode() const override { return dragMode; }
    std::string GridUnitLabel() const override { return "[m]"; }
    void EmitDisplayList(kernels::TriangleMesh& mesh) override
    {
        kernels::EmitBlockFaces(Scene(), false, {}, 255, {}, m_faces, mesh);
    }
    void DrawFrame() override
    {
        CallDisplayList();
        std::this_thread::sleep_for(std::chrono::milliseconds(frameMs));
    }

  public:
    // The milliseconds a frame takes beyond its drawing.
    int frameMs = 0;

  private:
    kernels::BlockSceneModel Scene() const
    {
        return {m_axes, [](std::int32_t block) { return block == 0 ? 1 : block == 1 ? 2 : -1; },
                [](int colour) { return colour == 1 || colour == 2; }, [](int) { return true; },
                [](int colour) { return colour == 1 ? kRed : kBlue; }};
    }

    kernels::GridAxes m_axes;
    std::vector<kernels::BlockFacePiece> m_faces;
};

using Vec = std::array<double, 3>;

Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Unit(const Vec& a)
{
    const double l = std::sqrt(Dot(a, a));
    return {a[0] / l, a[1] / l, a[2] / l};
}

class GLViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 440, 340), nullptr, 0);
        view = new TwoBlockView;
        ASSERT_TRUE(view->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 100));
        view->OnInitialUpdate();
        view->ResetView(1);
        Settle();
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
        ASSERT_EQ(view->m_cx, 400);
        ASSERT_EQ(view->m_cy, 300);
    }
    void TearDown() override { host.DestroyWindow(); }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QImage Frame()
    {
        view->BuildDisplayList();
        view->Invalidate(FALSE);
        Settle();
        return platform::GrabOpenGLFrame(view);
    }

    // The camera by hand: the eye 2 x size from the centre at the view's
    // angles, looking at the centre with z up, 60 degrees across the
    // smaller (vertical) side of the 400 x 300 window.
    struct Camera {
        Vec eye, s, u, f;
        double tanHalf, aspect;
    };
    Camera HandCamera() const
    {
        const double size = std::sqrt(6.0) / 2, az = view->azimuth * M_PI / 180, alt = view->altitude * M_PI / 180;
        const Vec centre{1.0, 0.5, 0.5};
        Camera c;
        c.eye = {centre[0] + 2 * size * std::cos(alt) * std::cos(az), centre[1] + 2 * size * std::cos(alt) * std::sin(az),
                 centre[2] + 2 * size * std::sin(alt)};
        c.f = Unit(Sub(centre, c.eye));
        const Vec up{std::cos(alt + M_PI / 2) * std::cos(az), std::cos(alt + M_PI / 2) * std::sin(az),
                     std::sin(alt + M_PI / 2)};
        c.s = Unit(Cross(c.f, up));
        c.u = Cross(c.s, c.f);
        c.tanHalf = std::tan(30 * M_PI / 180);
        c.aspect = 400.0 / 300.0;
        return c;
    }
    CPoint HandPixel(const Vec& p, double* px = nullptr, double* py = nullptr) const
    {
        const Camera c = HandCamera();
        const Vec d = Sub(p, c.eye);
        const double depth = Dot(d, c.f);
        const double x = 200 * (1 + Dot(d, c.s) / (depth * c.tanHalf * c.aspect));
        const double y = 150 * (1 - Dot(d, c.u) / (depth * c.tanHalf));
        if (px)
            *px = x, *py = y;
        return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    }
    // The frame's device pixel at a model point.
    CPoint FramePoint(const Vec& p) const
    {
        double x = 0, y = 0;
        HandPixel(p, &x, &y);
        const double ratio = view->GetDevicePixelRatio();
        return {static_cast<int>(std::floor(x * ratio)), static_cast<int>(std::floor(y * ratio))};
    }
    // The fixed-function lighting of a face of colour c with model normal n:
    // ambient 0.2 + 0.6, diffuse 0.3 times the cosine to the light (-1, 2, 2)
    // in eye coordinates.
    COLORREF Lit(COLORREF c, const Vec& n) const
    {
        const Camera cam = HandCamera();
        const Vec eye{Dot(n, cam.s), Dot(n, cam.u), -Dot(n, cam.f)};
        const double cosine = (-eye[0] + 2 * eye[1] + 2 * eye[2]) / 3;
        const double k = 0.8 + 0.3 * std::max(0.0, cosine);
        auto channel = [k](int v) { return static_cast<int>(std::lround(std::min(255.0, v * k))); };
        return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
    }
    static int Difference(const QImage& image, CPoint p, COLORREF c)
    {
        const QColor q = image.pixelColor(p.x, p.y);
        return std::max({std::abs(q.red() - GetRValue(c)), std::abs(q.green() - GetGValue(c)),
                         std::abs(q.blue() - GetBValue(c))});
    }

    CWnd host;
    TwoBlockView* view = nullptr;
};

TEST_F(GLViewTest, ThePictureMatrixProjectsAsTheHandComputedCamera)
{
    for (const auto& [azimuth, altitude] : {std::pair{270.0f, 20.0f}, {30.0f, 30.0f}, {145.0f, -40.0f}}) {
        view->azimuth = azimuth, view->altitude = altitude;
        view->ComputeViewMatrixInverse(0);
        for (const Vec& p : {Vec{0, 0, 0}, Vec{2, 1, 1}, Vec{0.5, 0, 0.5}, Vec{1, 0.5, 0.5}, Vec{2, 0, 1}}) {
            double hx = 0, hy = 0, px = 0, py = 0, depth = 0;
            HandPixel(p, &hx, &hy);
            view->PictureMatrix().Project(p[0], p[1], p[2], px, py, depth);
            EXPECT_NEAR(px, hx, 1e-3) << azimuth << " " << p[0] << p[1] << p[2];
            EXPECT_NEAR(py, hy, 1e-3) << azimuth << " " << p[0] << p[1] << p[2];
        }
    }
}

TEST_F(GLViewTest, TheFrameShowsEachBlockLitWhereTheCameraPutsIt)
{
    const QImage frame = Frame();
    const double ratio = view->GetDevicePixelRatio();
    ASSERT_TRUE(testing::DrawsAtTheRunsScale(ratio));
    ASSERT_EQ(frame.size(), testing::FrameSizeOf({400, 300}, ratio));
    // Seen from -y: the front faces of both blocks, red on the left.
    const Vec front{0, -1, 0};
    EXPECT_LE(Difference(frame, FramePoint({0.5, 0, 0.5}), Lit(kRed, front)), 2);
    EXPECT_LE(Difference(frame, FramePoint({1.5, 0, 0.5}), Lit(kBlue, front)), 2);
    EXPECT_LE(Difference(frame, FramePoint({1.5, 0.5, 1}), Lit(kBlue, {0, 0, 1})), 2);
    EXPECT_LE(Difference(frame, {3, 3}, RGB(255, 255, 255)), 0);
    // The blocks span the frame as the camera puts their corners in the
    // client area.
    const QRect drawn = testing::DrawnExtent(frame, qRgb(255, 255, 255));
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int k = 0; k < 8; ++k) {
        double x = 0, y = 0;
        HandPixel({2.0 * (k & 1), double((k >> 1) & 1), double(k >> 2)}, &x, &y);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_NEAR(drawn.left(), left * ratio, 2 * ratio);
    EXPECT_NEAR(drawn.right(), right * ratio, 2 * ratio);
    EXPECT_NEAR(drawn.top(), top * ratio, 2 * ratio);
    EXPECT_NEAR(drawn.bottom(), bottom * ratio, 2 * ratio);
}

// Over the whole client area, a pick names the block whose colour the frame
// shows under the pointer, and no block where it shows the background.
TEST_F(GLViewTest, APickNamesTheBlockTheFrameShowsUnderThePointer)
{
    const QImage frame = Frame();
    ASSERT_TRUE(testing::DrawsAtTheRunsScale(view->GetDevicePixelRatio()));
    const auto classOf = [](QRgb c) {
        return c == qRgb(255, 255, 255) ? -1 : qRed(c) > 2 * qBlue(c) ? 0 : qBlue(c) > 2 * qRed(c) ? 1 : -2;
    };
    const testing::PickAgreement a = testing::ComparePicksWithFrame(
        frame, {400, 300}, view->GetDevicePixelRatio(), 9, classOf, [this](CPoint p) { return static_cast<int>(view->PickBlock(p)); });
    EXPECT_GT(a.Sampled(0), 50);
    EXPECT_GT(a.Sampled(1), 50);
    EXPECT_GT(a.Sampled(-1), 200);
    EXPECT_EQ(a.disagreeing, 0);
    EXPECT_TRUE(testing::DrawnWherePicked(frame, qRgb(255, 255, 255), a, view->GetDevicePixelRatio(), 9));
}

TEST_F(GLViewTest, APickAtAKnownPixelNamesTheBlockThere)
{
    Frame();
    EXPECT_EQ(view->PickBlock(HandPixel({0.5, 0, 0.5})), 0);
    EXPECT_EQ(view->PickBlock(HandPixel({1.5, 0, 0.5})), 1);
    EXPECT_EQ(view->PickBlock(HandPixel({1.9, 0.5, 1})), 1);
    EXPECT_EQ(view->PickBlock({3, 3}), -1);
}

// 180 degrees across the smaller window side: a drag of 100 px in a 300 px
// high view turns the azimuth by 60 degrees, the other way without Drag Mode.
TEST_F(GLViewTest, AMouseDragInRotateModeTurnsTheModel)
{
    const auto drag = [this](int dx) {
        const float before = view->azimuth;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150 + dx, 150));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150 + dx, 150));
        return std::remainder(static_cast<double>(view->azimuth) - before, 360.0);
    };
    ASSERT_EQ(view->m_mouseMode, 0);
    const double with = drag(100);
    EXPECT_NEAR(std::fabs(with), 60.0, 1e-3);
    view->dragMode = false;
    EXPECT_NEAR(drag(100), -with, 1e-3);
    EXPECT_FALSE(view->m_drag.dragging);
}

// A frame's times as the platform records them: when its paint began, when
// the window showed it, and the time it kept this thread busy (its paint of
// 30 ms at least, and no more than passed between the two); a later
// composition of the window for another widget leaves them as they are.
// The pacing of a long run's frames goes by them: the next frame begins no
// sooner than 50 ms after this one began and three times its cost after it
// was shown.
TEST_F(GLViewTest, AFramesTimesSayWhenItBeganWhenItWasShownAndWhatItCost)
{
    view->frameMs = 30;
    const long long before = platform::SteadyMs();
    view->Invalidate(FALSE);
    Settle();
    const long long after = platform::SteadyMs();
    const platform::OpenGLFrameTimes t = platform::LastOpenGLFrame(view);
    EXPECT_GE(t.paintedMs, before);
    EXPECT_GE(t.shownMs, t.paintedMs + 30);
    EXPECT_LE(t.shownMs, after);
    EXPECT_GE(t.busyMs, 30);
    EXPECT_LE(t.busyMs, t.shownMs - t.paintedMs);

    host.Invalidate(TRUE);
    Settle();
    const platform::OpenGLFrameTimes again = platform::LastOpenGLFrame(view);
    EXPECT_EQ(again.paintedMs, t.paintedMs);
    EXPECT_EQ(again.shownMs, t.shownMs);
    EXPECT_EQ(again.busyMs, t.busyMs);

    const long long due = std::max(t.paintedMs + 50, t.shownMs + 3 * t.busyMs);
    EXPECT_FALSE(NextFrameDue(t, due - 1));
    EXPECT_TRUE(NextFrameDue(t, due));
}

// What Qt says while a view is made, on standard error in a session.
std::vector<std::string>* g_qtMessages = nullptr;

void KeepQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (g_qtMessages)
        g_qtMessages->push_back(text.toStdString());
}

// A view made inside a window already shown gets the pixel format it asks
// for (24 depth bits, double buffered) in the frame Qt draws it with, and
// Qt has nothing to say about a format set too late.
TEST(GLViewFormat, AViewInAShownWindowDrawsWithItsPixelFormatAndQtStaysSilent)
{
    std::vector<std::string> messages;
    g_qtMessages = &messages;
    const QtMessageHandler before = qInstallMessageHandler(KeepQtMessage);
    CWnd host;
    host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 440, 340), nullptr, 0);
    auto* view = new TwoBlockView;
    ASSERT_TRUE(view->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 100));
    view->OnInitialUpdate();
    for (int n = 0; n < 8; ++n)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    qInstallMessageHandler(before);
    g_qtMessages = nullptr;

    EXPECT_NE(view->m_hRC, nullptr);
    for (const std::string& m : messages)
        EXPECT_EQ(m.find("setting the format has no effect"), std::string::npos) << m;
    const auto* surface = dynamic_cast<QOpenGLWidget*>(view->GetWidget());
    ASSERT_NE(surface, nullptr);
    EXPECT_GE(surface->format().depthBufferSize(), 24);
    EXPECT_EQ(surface->format().swapBehavior(), QSurfaceFormat::DoubleBuffer);
    host.DestroyWindow();
}

} // namespace
} // namespace common
