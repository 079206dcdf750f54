// Novelk's 3D view on the example wall (plaster, brick, insulation, brick
// along x between 20 °C inside and 0 °C outside), on a real OpenGL context:
// a right click on a block selects its rows in the Blocks and Colours tables
// and outlines its box, but not in the transparent view; the Colours table
// outlines its colour; the status bar reads the colour under the pointer
// and, after the calculation, the outside surface's temperature of the
// series resistances; moving over the view reads out by the kind shown; the iso-surface of a single temperature in cyan at the
// place of the series resistances; voxels drawn at the front and the back of
// a face; each table that selects something in the model shows its
// selection over the view when it takes the focus. A frame is read in its
// device pixels under the model's points, so that each check holds on a
// display of any scale (the executable's scaled run).
#include "novelk/app/GraphView.h"

#include "AppFixture.h"
#include "common/kernels/picture/BlockScene.h"
#include "common/kernels/picture/BlockScenePicks.h"
#include "common/testing/ScaledFrames.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/UView.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/editing/UndoRedo.h"
#include "platform/ui/OpenGL.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace novelk::test {
namespace {

class GraphViewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
        Main()->MoveWindow(0, 0, 1000, 800);
        Settle();
        view = TheWindows().graphView;
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
        ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(view->GetDevicePixelRatio()));
        ASSERT_GT(view->m_cx, 100);
        ASSERT_GT(view->m_cy, 100);
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Pixel of a model point (grid units) through the view's camera.
    CPoint Pixel(double x, double y, double z)
    {
        view->ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        view->PictureMatrix().Project(x, y, z, px, py, depth);
        return {static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))};
    }
    // The same, unrounded.
    std::array<double, 2> Place(double x, double y, double z)
    {
        view->ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        view->PictureMatrix().Project(x, y, z, px, py, depth);
        return {px, py};
    }
    // The pixel of a grabbed frame (device pixels, on a display of any
    // scale) under a model point.
    CPoint InFrame(double x, double y, double z)
    {
        const std::array<double, 2> p = Place(x, y, z);
        return common::testing::FramePixelAt(p[0], p[1], view->GetDevicePixelRatio());
    }
    void RightClick(CPoint p) { view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y)); }
    template <class TView> TView* Table() const { return m_app->FindView<TView>(); }

    CGraphView* view = nullptr;
};

// The inner brick (block 3, x 65..255 mm) seen from above.
constexpr double kBrickTop[3] = {160, 500, 1000};

TEST_F(GraphViewTest, ARightClickSelectsTheBlockInTheTablesAndOutlinesItsBox)
{
    CBlockView* blocks = Table<CBlockView>();
    CColorView* colours = Table<CColorView>();
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    CClipColorView* clipColours = Table<CClipColorView>();
    ASSERT_NE(clipColours, nullptr);
    clipColours->GoToCell(12, 1);
    Settle();
    const CPoint brick = Pixel(kBrickTop[0], kBrickTop[1], kBrickTop[2]);
    EXPECT_EQ(view->PickBlock(brick), 2);

    // Transparent: nothing is selected.
    view->SetKind(ViewKind::Transparent);
    RightClick(brick);
    EXPECT_EQ(blocks->FocusRow(), 1);
    EXPECT_NE(view->m_overlayKind, 2);

    view->SetKind(ViewKind::Materials);
    RightClick(brick);
    Settle();
    EXPECT_EQ(blocks->FocusRow(), 3);
    EXPECT_EQ(blocks->FocusColumn(), 2);
    EXPECT_EQ(colours->ColourFromRow(colours->FocusRow()), 2);
    // The brick is the first colour in use.
    EXPECT_EQ(clipColours->FocusRow(), 1);
    EXPECT_EQ(clipColours->FocusColumn(), 5);
    EXPECT_EQ(view->m_overlayKind, 2);
    // Outside the model nothing changes.
    RightClick({2, 2});
    EXPECT_EQ(blocks->FocusRow(), 3);
}

TEST_F(GraphViewTest, TheColoursTableOutlinesItsColourAndHideSelectionOutlineTogglesIt)
{
    CColorView* colours = Table<CColorView>();
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(3, 2);
    colours->OnSetFocus(nullptr);
    EXPECT_EQ(view->m_overlayKind, 5);
    // The insulation layer's box: twelve edges, each in grid-line steps.
    EXPECT_GE(TheEngine().model.outlines.count, 12);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_HIDE_OUTLINE));
    EXPECT_TRUE(view->m_hideOutline);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_HIDE_OUTLINE));
    EXPECT_FALSE(view->m_hideOutline);
}

// The frame counts the device pixels of the window (also on a scaled
// display, where the test's scaled run puts it), and over the whole view a
// pick hits a block exactly where the frame shows the wall: the picture
// fills the view as the camera places it.
TEST_F(GraphViewTest, TheFrameFillsTheViewAndAPickHitsWhatItShowsUnderThePointer)
{
    view->m_overlayKind = 0;
    view->Invalidate(FALSE);
    Settle();
    const QImage frame = platform::GrabOpenGLFrame(view);
    common::testing::ExpectPicksHitWhatTheFrameShows(frame, {view->m_cx, view->m_cy}, view->GetDevicePixelRatio(),
                                                     [this](CPoint p) {
                                                         const std::int64_t block = view->PickBlock(p);
                                                         return block >= 0 && block != std::int64_t{kernels::kNoBlockName};
                                                     });
}

TEST_F(GraphViewTest, TheStatusBarReadsTheColourAndAfterTheCalculationTheSurfaceTemperature)
{
    const CPoint brick = Pixel(kBrickTop[0], kBrickTop[1], kBrickTop[2]);
    EXPECT_EQ(view->ReadColourAtPoint(brick), "Colour 2: Brick");
    EXPECT_EQ(view->ReadColourAtPoint({2, 2}), "");

    Engine& e = TheEngine();
    ASSERT_EQ(RunCalcSystem(e.model, e.run, e.history, e.host), CalcResult::Done);
    view->SetKind(ViewKind::Temperatures);
    // The outside face (x 505 mm): 0 °C + 20 K x U / 25 with
    // U = 1 / (1/7.7 + 0.015/0.57 + 0.19/0.9 + 0.1/0.035 + 0.1/0.9 + 1/25).
    const double u = 1 / (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9 + 0.1 / 0.035 + 0.1 / 0.9 + 1 / 25.0);
    const std::string text = view->ReadValueAtPoint(Pixel(505, 500, 500));
    ASSERT_FALSE(text.empty());
    EXPECT_NEAR(std::stod(text), 20 * u / 25, 0.006) << text;
    EXPECT_NE(text.find("\xC2\xB0" "C"), std::string::npos);
}

// The materials view reads the colour, the transparent view empties the
// text, the single temperature's kind leaves it as it is.
TEST_F(GraphViewTest, MovingOverTheViewReadsOutByTheKindShown)
{
    view->GetParentFrame()->ActivateFrame();
    Settle();
    const CPoint brick = Pixel(kBrickTop[0], kBrickTop[1], kBrickTop[2]);
    const struct {
        ViewKind kind;
        const char* text;
    } cases[] = {
        {ViewKind::Materials, "Colour 2: Brick"},
        {ViewKind::SingleTemperature, "Colour 2: Brick"},
        {ViewKind::Transparent, ""},
        {ViewKind::SingleTemperature, ""},
    };
    for (const auto& c : cases) {
        view->SetKind(c.kind);
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(brick.x, brick.y));
        EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(0), c.text) << static_cast<int>(c.kind);
    }
}

TEST_F(GraphViewTest, TheImageCommandsSetTheMouseModeAndTheShowKind)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_ZOOM_WINDOW));
    EXPECT_EQ(view->m_mouseMode, 1);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_ROTATE));
    EXPECT_EQ(view->m_mouseMode, 0);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_TRANSPARENT));
    EXPECT_EQ(view->Kind(), ViewKind::Transparent);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_BCS));
    EXPECT_EQ(view->Kind(), ViewKind::BoundaryConditions);
    // Without results the temperatures are not offered.
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_SINGLE_TEMPERATURE));
}

// Zoom Numbers shows the wall's unit and takes the camera over, from the 3D
// view or from a table.
TEST_F(GraphViewTest, ZoomNumbersShowsTheGridUnitAndTakesTheViewAngleOver)
{
    std::string label;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        label = d.GetDlgItemText(IDC_ZOOM_FOCUS_UNIT);
        d.SetDlgItemText(IDC_ZOOM_AZIMUTH_FIELD + 2, "20");
        d.SetDlgItemText(IDC_ZOOM_AZIMUTH_FIELD, "75");
        d.ClickButton(IDOK);
    });
    common::testing::Activate(Main());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_ZOOM_NUMBERS));
    EXPECT_EQ(label, "[mm]");
    EXPECT_FLOAT_EQ(view->m_viewAngle, 20.0f);
    EXPECT_FLOAT_EQ(TheEngine().model.output.viewAzimuth, 75.0f);
    EXPECT_EQ(view->m_totalView, 0);
}

// The arrow keys in the Pan mode of a 400 x 300 view move the picture by an
// eighth of its smaller side, 37 pixels: the point that was at the centre
// goes against the key with Drag Mode on and with it when off.
TEST_F(GraphViewTest, TheArrowKeysPanByAnEighthOfTheSmallerSide)
{
    view->MoveWindow(0, 0, 400, 300);
    Settle();
    ASSERT_EQ(view->m_cx, 400);
    ASSERT_EQ(view->m_cy, 300);
    // Pan is offered once the view is zoomed in.
    view->m_totalView = 0;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_PAN));
    ASSERT_EQ(view->m_mouseMode, 2);
    const struct {
        UINT key;
        bool dragMode;
        double dx, dy; // where the centre's point goes
    } cases[] = {
        {VK_RIGHT, true, -37, 0}, {VK_RIGHT, false, 37, 0}, {VK_LEFT, true, 37, 0},
        {VK_UP, true, 0, 37},     {VK_DOWN, false, 0, 37},  {VK_DOWN, true, 0, -37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " drag " << c.dragMode);
        TheEngine().parameters.drag = c.dragMode ? 1 : 0;
        // Zoomed in about the model's centre, so that the focus is free to move.
        const kernels::ViewExtent extent = ModelViewExtent(TheEngine().model);
        view->m_totalView = 0;
        view->m_viewAngle = 30;
        std::copy(extent.centre, extent.centre + 3, view->m_focus);
        const double f[3] = {view->m_focus[0], view->m_focus[1], view->m_focus[2]};
        const auto before = Place(f[0], f[1], f[2]);
        EXPECT_NEAR(before[0], 200, 0.5);
        EXPECT_NEAR(before[1], 150, 0.5);
        view->SendMessage(WM_KEYDOWN, c.key, 0);
        const auto after = Place(f[0], f[1], f[2]);
        EXPECT_NEAR(after[0] - before[0], c.dx, 1.0);
        EXPECT_NEAR(after[1] - before[1], c.dy, 1.0);
    }
}

// The colour of a face's centre in each display mode against the
// fixed-function lighting formula: the face colour is the material's
// ambient and diffuse colour; the scene's ambient 0.2 and the light's 0.6
// add to 0.8, the light's diffuse 0.3 falls by the cosine between the
// normal in eye space and the light's direction (-1, 2, 2) / 3; a channel
// saturates at 255. The transparent modes draw the front face with alpha
// 128 and 16 over the white background; the iso-surface lies in the
// insulation, off the ray to the brick's top. The BCs and the temperatures
// show on the outer brick's face towards the exterior (x 455 mm).
TEST_F(GraphViewTest, EachDisplayModeLightsItsFacesByTheFixedFunctionFormula)
{
    Engine& e = TheEngine();
    ASSERT_EQ(RunCalcSystem(e.model, e.run, e.history, e.host), CalcResult::Done);
    e.model.output.tsin = 10;
    const auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    ASSERT_NE(app, nullptr);
    enum class Source { Materials, Bcs, Results };
    const struct {
        ViewKind kind;
        double point[3];
        int axis;    // of the outward normal
        float sign;  // its direction
        Source colours;
        int alpha;
    } cases[] = {
        {ViewKind::Materials, {kBrickTop[0], kBrickTop[1], kBrickTop[2]}, 2, 1, Source::Materials, 255},
        {ViewKind::Transparent, {kBrickTop[0], kBrickTop[1], kBrickTop[2]}, 2, 1, Source::Materials, 128},
        {ViewKind::BoundaryConditions, {455, 500, 500}, 0, 1, Source::Bcs, 255},
        {ViewKind::Temperatures, {455, 500, 500}, 0, 1, Source::Results, 255},
        {ViewKind::SingleTemperature, {kBrickTop[0], kBrickTop[1], kBrickTop[2]}, 2, 1, Source::Materials, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        view->SetKind(c.kind);
        Settle();
        const QImage frame = platform::GrabOpenGLFrame(view);
        // The face's colour where the point lies, from the scene's triangles.
        kernels::TriangleMesh mesh;
        const kernels::BlockSceneModel scene = SceneModelOf(e.model);
        if (c.colours == Source::Results)
            kernels::EmitResultSurfaces(scene, NodeTemperatures(e.model, e.run), TemperatureRange(e.model),
                                        app->GetColourScale(), view->Faces().faces, mesh,
                                        kernels::BandRule::ClampedToRange);
        else
            kernels::EmitBlockFaces(scene, c.colours == Source::Bcs, {}, 255, {}, view->Faces().faces, mesh);
        const int u = (c.axis + 1) % 3, v = (c.axis + 2) % 3;
        int found = -1;
        for (std::size_t t = 0; t + 3 <= mesh.VertexCount() && found < 0; t += 3) {
            const float* p = &mesh.positions[3 * t];
            if (std::abs(p[c.axis] - c.point[c.axis]) > 1e-3 || std::abs(p[3 + c.axis] - c.point[c.axis]) > 1e-3 ||
                std::abs(p[6 + c.axis] - c.point[c.axis]) > 1e-3)
                continue;
            // Barycentric test in the face's plane.
            const double ax = p[u], ay = p[v], bx = p[3 + u], by = p[3 + v], cx = p[6 + u], cy = p[6 + v];
            const double px = c.point[u], py = c.point[v];
            const double d = (by - cy) * (ax - cx) + (cx - bx) * (ay - cy);
            if (std::abs(d) < 1e-12)
                continue;
            const double l1 = ((by - cy) * (px - cx) + (cx - bx) * (py - cy)) / d;
            const double l2 = ((cy - ay) * (px - cx) + (ax - cx) * (py - cy)) / d;
            if (l1 >= 0 && l2 >= 0 && l1 + l2 <= 1)
                found = static_cast<int>(t);
        }
        ASSERT_GE(found, 0) << "no triangle at the point";
        const float* n = &mesh.normals[3 * static_cast<std::size_t>(found)];
        EXPECT_FLOAT_EQ(n[c.axis], c.sign);
        const std::uint8_t* rgb = &mesh.colours[4 * static_cast<std::size_t>(found)];
        // The normal in eye space through the camera's look-at frame.
        double f[3], up[3] = {view->m_up[0], view->m_up[1], view->m_up[2]};
        for (int k = 0; k < 3; ++k)
            f[k] = static_cast<double>(view->m_focus[k]) - view->m_eye[k];
        const auto normalise = [](double* a) {
            const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            for (int k = 0; k < 3; ++k)
                a[k] /= l;
        };
        const auto cross = [](const double* a, const double* b, double* r) {
            r[0] = a[1] * b[2] - a[2] * b[1];
            r[1] = a[2] * b[0] - a[0] * b[2];
            r[2] = a[0] * b[1] - a[1] * b[0];
        };
        normalise(f);
        double side[3], top[3];
        cross(f, up, side);
        normalise(side);
        cross(side, f, top);
        double world[3] = {0, 0, 0};
        world[c.axis] = c.sign;
        const double eye[3] = {side[0] * world[0] + side[1] * world[1] + side[2] * world[2],
                               top[0] * world[0] + top[1] * world[1] + top[2] * world[2],
                               -(f[0] * world[0] + f[1] * world[1] + f[2] * world[2])};
        const double lambert = std::max(0.0, (-eye[0] + 2 * eye[1] + 2 * eye[2]) / 3);
        const double alpha = c.alpha / 255.0;
        const CPoint at = InFrame(c.point[0], c.point[1], c.point[2]);
        const QColor got = frame.pixelColor(at.x, at.y);
        const int channels[3] = {got.red(), got.green(), got.blue()};
        for (int k = 0; k < 3; ++k) {
            const double lit = std::min(1.0, rgb[k] / 255.0 * (0.8 + 0.3 * lambert));
            const double expected = 255 * (lit * alpha + (1 - alpha));
            EXPECT_NEAR(channels[k], expected, 2.0) << "channel " << k << " colour " << int(rgb[k]);
        }
    }
}

// The temperatures at the range's upper limit: node BCs hold the outside
// face (x 455 mm) at 20 °C, the top of a range of 0..20 °C in steps of 2. The
// face shows as it does in a range that ends just above it (0..20.01 °C),
// in the scale's colour of its band, not in the out-of-range grey that it
// shows in a range that ends below it (0..19 °C).
TEST_F(GraphViewTest, AFaceAtTheRangesUpperLimitTakesTheScalesColour)
{
    Engine& e = TheEngine();
    ModelStore& m = e.model;
    ASSERT_TRUE(GrowNodeBcArray(m, 4));
    for (std::size_t n = 0; n < 4; ++n) {
        InitNodeBc(m, n);
        NodeBcRecord& r = m.nodeBcs[n];
        r.i = 10;
        r.j = static_cast<std::uint16_t>(n % 2);
        r.k = static_cast<std::uint16_t>(n / 2);
        r.temperature = 20;
    }
    m.nodeBcs.count = 4;
    ASSERT_EQ(RunCalcSystem(m, e.run, e.history, e.host), CalcResult::Done);
    ASSERT_EQ(GetNodeValueAt(m, e.run, 10, 0, 0), 20.0);
    m.output.tmin = 0;
    m.output.tin1 = 2;
    const auto facePixel = [&](float tmax) {
        m.output.tmax = tmax;
        view->SetKind(ViewKind::Materials);
        view->SetKind(ViewKind::Temperatures);
        Settle();
        const CPoint at = InFrame(455, 500, 500);
        return platform::GrabOpenGLFrame(view).pixelColor(at.x, at.y);
    };
    const QColor inside = facePixel(20.01f), atLimit = facePixel(20.0f), beyond = facePixel(19.0f);
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    EXPECT_LE(distance(atLimit, inside), 6) << atLimit.name().toStdString() << " " << inside.name().toStdString();
    EXPECT_GT(distance(beyond, inside), 30) << beyond.name().toStdString();
}

// Show Single Temperature: the surface of 10 °C crosses the insulation
// where the series resistances put it. Seen from the eye's side (larger x)
// through the faintly drawn faces, the top face is cyan just beyond that
// place and not just before it.
TEST_F(GraphViewTest, TheSingleTemperatureShowsItsSurfaceInCyanWhereTheSeriesResistancesPutIt)
{
    Engine& e = TheEngine();
    ASSERT_EQ(RunCalcSystem(e.model, e.run, e.history, e.host), CalcResult::Done);
    e.model.output.tsin = 10;
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_SINGLE_TEMPERATURE));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_SINGLE_TEMPERATURE));
    ASSERT_EQ(view->Kind(), ViewKind::SingleTemperature);
    ASSERT_EQ(view->IsoSurface().Count(), 2);
    Settle();
    const QImage frame = platform::GrabOpenGLFrame(view);
    // Where the insulation (x 255..355 mm) is at 10 °C.
    const double u = 1 / (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9 + 0.1 / 0.035 + 0.1 / 0.9 + 1 / 25.0);
    const double q = 20 * u;
    const double start = 20 - q * (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9);
    const double x = 255 + (start - 10) * 0.035 / q * 1000;
    const auto cyan = [&](CPoint p) {
        const QColor c = frame.pixelColor(p.x, p.y);
        return c.red() < 60 && c.green() > 120 && c.blue() > 120 && std::abs(c.green() - c.blue()) < 40;
    };
    EXPECT_TRUE(cyan(InFrame(x, 500, 500)));
    EXPECT_TRUE(cyan(InFrame(x + 30, 500, 1000)));
    EXPECT_FALSE(cyan(InFrame(x - 30, 500, 1000)));
    // Another show command drops the surface.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_MATERIALS));
    EXPECT_EQ(view->IsoSurface().Count(), 0);
    // 0 °C, the outside air, lies below every node of the wall (its outside
    // surface resistance keeps the outer brick warmer): no surface, only
    // the faintly drawn faces.
    e.model.output.tsin = 0;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_SINGLE_TEMPERATURE));
    ASSERT_EQ(view->Kind(), ViewKind::SingleTemperature);
    EXPECT_EQ(view->IsoSurface().Count(), 0);
    Settle();
    const QImage empty = platform::GrabOpenGLFrame(view);
    int cyanPixels = 0, faint = 0;
    for (int py = 0; py < empty.height(); ++py)
        for (int px = 0; px < empty.width(); ++px) {
            const QColor c = empty.pixelColor(px, py);
            cyanPixels += c.red() < 60 && c.green() > 120 && c.blue() > 120 ? 1 : 0;
            faint += c != QColor(Qt::white) && c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
        }
    EXPECT_EQ(cyanPixels, 0);
    EXPECT_GT(faint, 1000);
}

// Draw Voxel on the face between the outer brick and the exterior (x 455
// mm, cell 9 | cell 10): at the back over the picked cell, at the front in
// the cell beyond the face; the new block is the Blocks table's row.
TEST_F(GraphViewTest, VoxelsAreDrawnOverThePickedCellAtTheBackAndBeyondTheFaceAtTheFront)
{
    CColorView* colours = Table<CColorView>();
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(3, 2);
    const ModelStore& m = TheEngine().model;
    const int blocks = m.blocks.count;
    const CPoint face = Pixel(455, 500, 500);
    const auto click = [&](UINT command) {
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(face.x, face.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(face.x, face.y));
        Settle();
    };
    click(ID_DRAW_VOXEL_BACK);
    EXPECT_EQ(view->m_mouseMode, 5);
    ASSERT_EQ(m.blocks.count, blocks + 1);
    const BlockRecord& back = m.blocks[static_cast<std::size_t>(blocks)];
    EXPECT_EQ(back.colour, 3);
    EXPECT_EQ(back.x1, 9);
    EXPECT_EQ(back.x2, 10);
    EXPECT_EQ(back.z1, 0);
    click(ID_DRAW_VOXEL_FRONT);
    EXPECT_EQ(view->m_mouseMode, 4);
    ASSERT_EQ(m.blocks.count, blocks + 2);
    EXPECT_EQ(m.blocks[static_cast<std::size_t>(blocks + 1)].x1, 10);
    EXPECT_EQ(m.blocks[static_cast<std::size_t>(blocks + 1)].colour, 3);
    CBlockView* table = Table<CBlockView>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FocusRow(), blocks + 2);
    // Outside the model nothing is added.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(m.blocks.count, blocks + 2);
    // Each voxel is one blocks undo record.
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBlocks);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(m.blocks.count, blocks + 1);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(m.blocks.count, blocks);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(m.blocks.count, blocks + 1);
}

// Each table's selection over the view: the table, focused on a row, sets
// its overlay kind, and two selections of the table give frames that differ
// at the place of each (the grid planes and axis crosses are the same in
// both). The places come from the model's grid: the far upper edge of a
// Grid or Minimum Grid mesh's slab (x hi, y hi, z middle; the grid planes lie
// on the lower sides), the end of the Coordinates span from line 0 to the
// focus line, the node through which the marker's lines run, the edge of
// the focused area or U element box. Where neither selection reaches, the
// frames agree.
TEST_F(GraphViewTest, EachTableShowsItsSelectionOverTheView)
{
    ModelStore& m = TheEngine().model;
    const auto line = [&m](int axis, int n) {
        return static_cast<double>(LineCoordinate(m, axis, static_cast<std::size_t>(n)));
    };
    const int nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    ASSERT_GE(nx, 8);
    const double yHi = line(1, ny), zMid = line(2, nz) / 2;
    // The minimum grid's lines on x: every block's x bounds, and the model's ends.
    std::set<int> kept = {0, nx};
    for (std::int32_t b = 0; b < m.blocks.count; ++b) {
        kept.insert(m.blocks[static_cast<std::size_t>(b)].x1);
        kept.insert(m.blocks[static_cast<std::size_t>(b)].x2);
    }
    ASSERT_GE(kept.size(), 4u);
    // The second box of the Areas and U Values tables: the plane at line 5 of x.
    const auto setSecond = [&](AreaRecord& a) {
        a.x1 = a.x2 = 5;
        a.y1 = a.z1 = 0;
        a.y2 = static_cast<std::uint16_t>(ny);
        a.z2 = static_cast<std::uint16_t>(nz);
    };
    const auto boxEdge = [&](const AreaRecord& a) {
        return std::array<double, 3>{line(0, std::max(a.x1, a.x2)), line(1, std::max(a.y1, a.y2)),
                                     (line(2, a.z1) + line(2, a.z2)) / 2};
    };

    struct Case {
        const char* name;
        UINT command;
        int overlay;
        // Focuses the table on its first (0) or second (1) selection;
        // returns the model point where that selection shows.
        std::function<std::array<double, 3>(int)> focus;
        // Whether neither selection reaches the upper far edge between
        // lines 4 and 5 of x, where the frames then agree.
        bool apartBetween;
    };
    const Case cases[] = {
        {"Grid", ID_GRID, 1,
         [&](int which) {
             // Rows 3 and 7: meshes 2 and 6 on x.
             auto* t = Table<CGridView>();
             t->GoToCell(which ? 7 : 3, 1);
             t->OnSetFocus(nullptr);
             return std::array<double, 3>{line(0, which ? 7 : 3), yHi, zMid};
         },
         true},
        {"Minimum Grid", ID_MIN_GRID, 4,
         [&](int which) {
             auto* t = Table<CMinGridView>();
             t->GoToCell(which ? 3 : 2, 0);
             t->OnSetFocus(nullptr);
             return std::array<double, 3>{line(0, *std::next(kept.begin(), which ? 3 : 2)), yHi, zMid};
         },
         false},
        {"Coordinates", ID_COORDINATES, 6,
         [&](int which) {
             // Rows 4 and 8: lines 3 and 7.
             auto* t = Table<CCoordView>();
             t->GoToCell(which ? 8 : 4, 1);
             t->OnSetFocus(nullptr);
             return std::array<double, 3>{line(0, which ? 7 : 3), yHi, zMid};
         },
         false},
        {"Node BCs", ID_NODE_BCS, 3,
         [&](int which) {
             if (m.nodeBcs.count == 0)
                 EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
             auto* t = Table<CNodeView>();
             EXPECT_GE(t->FocusRecord(), 0);
             NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(std::max(t->FocusRecord(), 0))];
             r.i = static_cast<std::uint16_t>(which ? nx / 4 : 3 * nx / 4);
             r.j = static_cast<std::uint16_t>(which ? ny / 4 : ny / 2);
             r.k = static_cast<std::uint16_t>(which ? nz / 4 : nz / 2);
             t->OnSetFocus(nullptr);
             return std::array<double, 3>{line(0, r.i), line(1, r.j), line(2, r.k)};
         },
         true},
        {"Areas", ID_AREAS, 7,
         [&](int which) {
             auto* t = Table<CAreaView>();
             setSecond(m.areas[1]);
             t->GoToCell(which + 1, 1);
             t->OnSetFocus(nullptr);
             return boxEdge(m.areas[static_cast<std::size_t>(which)]);
         },
         true},
        {"U Values", ID_U_VALUES, 8,
         [&](int which) {
             auto* t = Table<CUView>();
             setSecond(m.elements[1]);
             t->GoToCell(which + 1, 1);
             t->OnSetFocus(nullptr);
             return boxEdge(m.elements[static_cast<std::size_t>(which)]);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        Settle();
        QImage frames[2];
        CPoint places[2];
        for (int which = 0; which < 2; ++which) {
            const std::array<double, 3> at = c.focus(which);
            EXPECT_EQ(view->m_overlayKind, c.overlay);
            view->Invalidate(FALSE);
            Settle();
            frames[which] = platform::GrabOpenGLFrame(view);
            places[which] = InFrame(at[0], at[1], at[2]);
        }
        // Three client pixels about each place, in the frame's pixels.
        const int reach = static_cast<int>(std::ceil(3 * view->GetDevicePixelRatio()));
        for (const CPoint& p : places) {
            int differing = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (frames[0].valid(p.x + dx, p.y + dy) &&
                        frames[0].pixel(p.x + dx, p.y + dy) != frames[1].pixel(p.x + dx, p.y + dy))
                        ++differing;
            EXPECT_GT(differing, 0) << "at " << p.x << ", " << p.y;
        }
        if (!c.apartBetween)
            continue;
        const CPoint q = InFrame((line(0, 4) + line(0, 5)) / 2, yHi, line(2, nz));
        const int near = static_cast<int>(std::ceil(view->GetDevicePixelRatio()));
        for (int dy = -near; dy <= near; ++dy)
            for (int dx = -near; dx <= near; ++dx)
                EXPECT_EQ(frames[0].pixel(q.x + dx, q.y + dy), frames[1].pixel(q.x + dx, q.y + dy))
                    << "at " << q.x << ", " << q.y;
    }
}

// The Grid, Minimum Grid and Coordinates tables tint the faces inside their
// span: with the outline hidden, the top of the wall over a piece that one
// focus's span covers and the other's does not is lighter in that focus's
// frame, and where both spans or neither cover the wall the frames agree.
// The Grid's span is the focused mesh, the Minimum Grid's the grid meshes of
// the focused minimum mesh, the Coordinates' the lines from 0 to the focused
// one.
TEST_F(GraphViewTest, TheGridTablesTintTheFacesInsideTheirSpan)
{
    ModelStore& m = TheEngine().model;
    const auto line = [&m](int n) { return static_cast<double>(LineCoordinate(m, 0, static_cast<std::size_t>(n))); };
    const auto mid = [&line](int a, int b) { return (line(a) + line(b)) / 2; };
    const double yHi = LineCoordinate(m, 1, m.axes[1].n), zMid = LineCoordinate(m, 2, m.axes[2].n) / 2;
    const int nx = m.axes[0].n;
    ASSERT_EQ(nx, 11);
    const double none = -1;
    struct Case {
        const char* name;
        UINT command;
        int col;
        int rows[2];
        double lighter[2]; // x of a point tinted in that focus's frame only (none: no such point)
        std::vector<double> same; // x of points both frames draw alike
    };
    const Case cases[] = {
        // Rows 3 and 7: meshes 2 and 6 on x, both in the brick.
        {"Grid", ID_GRID, 1, {3, 7}, {mid(2, 3), mid(6, 7)}, {mid(9, 10), mid(1, 2)}},
        // Rows 3 and 4: the inner brick (meshes 2..5) and the insulation
        // (meshes 6 and 7); the plaster and the outer brick in neither.
        {"Minimum Grid", ID_MIN_GRID, 0, {3, 4}, {mid(2, 6), mid(6, 8)}, {mid(8, 10), mid(1, 2)}},
        // Rows 8 and 4: lines 0..7 and 0..3; the plaster and the first brick
        // mesh in both, the outer brick in neither.
        {"Coordinates", ID_COORDINATES, 1, {8, 4}, {mid(4, 7), none}, {mid(1, 3), mid(8, 10)}},
    };
    // Seen nearly square to the y-max face, where the thinnest layer, the
    // plaster, is several pixels wide.
    m.output.viewAzimuth = 80;
    m.output.viewAltitude = 20;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_HIDE_OUTLINE));
    const auto brightness = [](const QImage& frame, CPoint p) {
        const QRgb c = frame.pixel(p.x, p.y);
        return qRed(c) + qGreen(c) + qBlue(c);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        Settle();
        auto* table = dynamic_cast<CNovelkTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(table, nullptr);
        QImage frames[2];
        for (int which = 0; which < 2; ++which) {
            table->GoToCell(c.rows[which], c.col);
            table->OnSetFocus(nullptr);
            view->Invalidate(FALSE);
            Settle();
            frames[which] = platform::GrabOpenGLFrame(view);
        }
        for (int which = 0; which < 2; ++which) {
            if (c.lighter[which] == none)
                continue;
            const CPoint p = InFrame(c.lighter[which], yHi, zMid);
            ASSERT_TRUE(frames[0].valid(p.x, p.y));
            EXPECT_GT(brightness(frames[which], p), brightness(frames[1 - which], p) + 30)
                << "at " << p.x << ", " << p.y << " span " << which;
        }
        for (double x : c.same) {
            const CPoint q = InFrame(x, yHi, zMid);
            EXPECT_EQ(frames[0].pixel(q.x, q.y), frames[1].pixel(q.x, q.y)) << "at x " << x;
        }
    }
}

} // namespace
} // namespace novelk::test
