// Parven's 3D view on a real OpenGL context, over a box of 100 units filled
// to its surface triangles: a white background; a face in the lighting
// formula's colour of its material, pale yellow in the BCs mode and the
// below-range colour where the temperatures are missing; a hidden colour
// draws nothing; a pick at a corner's pixel finds the block and the corner;
// the read-out under a face's centre names that point; a drag moves a
// corner by resolution steps and Esc puts it back, a finished drag and Set
// Black Point are undo steps; Set Black Point and the pick by a face reach
// the tables through the view's seam; a model update asked for while the
// scene is built is applied once the build ends. A frame is read in its
// device pixels under the model's points, so that each check holds on a
// display of any scale (the executable's scaled run).
#include "parven/graphics/GraphView.h"

#include "AppFixture.h"
#include "parven/app/BpntView.h"
#include "common/core/ColourScale.h"
#include "common/testing/GlColours.h"
#include "common/testing/ScaledFrames.h"
#include "parven/graphics/ViewTables.h"
#include "parven/graphics/core/Wireframes.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/store/CoordinateText.h"
#include "platform/ui/OpenGL.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace parven::test {
namespace {

using Vec = std::array<double, 3>;

class GraphViewGlTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        Main()->MoveWindow(0, 0, 1000, 800);
        Settle();
        view = TheWindows().graphView;
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
        ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(view->GetDevicePixelRatio()));
        // One box of colour 1 from 0 to 100, filled to its surface.
        Engine& e = TheEngine();
        ColourRecord& c = e.model.colours[1];
        c.type = MATERIAL, c.inUse = 1, c.shown = 1;
        SetDisplayColour(c, 200, 40, 40);
        ASSERT_TRUE(GrowBlockArray(e.model, 1));
        e.model.blocks.count = 1;
        InitBlock(e.model, 0);
        BlockRecord& b = e.model.blocks[0];
        b.colour = 1;
        b.points[7][0] = b.points[7][1] = b.points[7][2] = 100;
        DeriveBlockCorners(b, false);
        ASSERT_TRUE(FillBlocks(e.model, e.mesh, e.host).Normal());
        ComputeModelBounds(e.model);
        view->ZoomTotal();
        view->UpdateModel();
        Settle();
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QImage Frame()
    {
        view->UpdateModel();
        Settle();
        return platform::GrabOpenGLFrame(view);
    }
    // The client pixel of a model point, as a pick takes it.
    CPoint Pixel(const Vec& p)
    {
        const std::array<double, 2> at = Place(p);
        return {static_cast<int>(std::floor(at[0])), static_cast<int>(std::floor(at[1]))};
    }
    // The same, unrounded.
    std::array<double, 2> Place(const Vec& p)
    {
        view->ComputeViewMatrixInverse(0);
        double x = 0, y = 0, depth = 0;
        view->PictureMatrix().Project(p[0], p[1], p[2], x, y, depth);
        return {x, y};
    }
    // The lit colour of a face of colour c with the model normal n.
    COLORREF Lit(COLORREF c, const Vec& n)
    {
        ModelSettings& s = TheEngine().model.settings;
        const ModelBounds& b = TheEngine().model.bounds;
        const kernels::ViewExtent extent{{b.centre[0], b.centre[1], b.centre[2]}, b.halfDiagonal};
        const kernels::GlMatrix m = kernels::CameraMatrix(*view, {s.viewAzimuth, s.viewAltitude}, extent, false);
        return common::testing::LitColour(c, m, n.data());
    }
    // The largest channel difference from a colour of the frame's pixel
    // (device pixels, on a display of any scale) under a model point.
    int Difference(const QImage& image, const Vec& p, COLORREF c)
    {
        const std::array<double, 2> at = Place(p);
        return common::testing::ColourDifference(
            image, common::testing::FramePixelAt(at[0], at[1], view->GetDevicePixelRatio()), c);
    }

    CGraphView* view = nullptr;
};

constexpr Vec kTopCentre = {50, 50, 100};
constexpr Vec kUp = {0, 0, 1};

TEST_F(GraphViewGlTest, FacesTakeTheLitColourOfTheirModeOnAWhiteBackground)
{
    ASSERT_EQ(TheEngine().mesh.fillStage, 1);
    QImage frame = Frame();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(common::testing::ColourDifference(frame, {2, 2}, RGB(255, 255, 255)), 0);
    EXPECT_LE(Difference(frame, kTopCentre, Lit(RGB(200, 40, 40), kUp)), 2);
    EXPECT_LE(Difference(frame, {100, 50, 50}, Lit(RGB(200, 40, 40), {1, 0, 0})), 2);

    view->colourMode = ColourMode::BoundaryConditions;
    frame = Frame();
    EXPECT_LE(Difference(frame, kTopCentre, Lit(kNoBcColour, kUp)), 2);

    // Temperatures without values: the colour below the range everywhere.
    view->colourMode = ColourMode::Temperatures;
    for (SurfaceVertex& v : TheEngine().mesh.surface.vertices)
        v.temperature = -1000;
    frame = Frame();
    const COLORREF below = common::ValueToColour(TheEngine().colourScale, -1);
    EXPECT_LE(Difference(frame, kTopCentre, Lit(below, kUp)), 2);

    // A hidden colour draws neither faces nor lines; the Blocks table's
    // current block keeps its outline while the view marks that table.
    view->colourMode = ColourMode::Materials;
    TheEngine().model.colours[1].shown = 0;
    ASSERT_EQ(view->OverlayKind(), 1);
    frame = Frame();
    EXPECT_EQ(Difference(frame, kTopCentre, RGB(255, 255, 255)), 0);
    EXPECT_GT(Difference(frame, {100, 100, 100}, RGB(255, 255, 255)), 0);
    view->SetOverlay(0);
    frame = Frame();
    EXPECT_EQ(Difference(frame, kTopCentre, RGB(255, 255, 255)), 0);
    EXPECT_EQ(Difference(frame, {100, 100, 100}, RGB(255, 255, 255)), 0);
}

// A view that opens again starts on the blocks alone: the fill stage back to
// 0 and no block keeping the mark that hid it in the mesh views.
TEST_F(GraphViewGlTest, OpeningTheViewClearsTheHiddenMarksAndTheFillStage)
{
    Engine& e = TheEngine();
    ASSERT_EQ(e.mesh.fillStage, 1);
    ASSERT_EQ(e.model.blocks[0].filled, 1);
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
    ASSERT_EQ(TheWindows().graphView, nullptr);
    e.model.blocks[0].edited = 1;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMAGE));
    Settle();
    view = TheWindows().graphView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(e.mesh.fillStage, 0);
    EXPECT_EQ(e.model.blocks[0].filled, 0);
    EXPECT_FALSE(BlockHidden(e.model.blocks[0], e.mesh.fillStage));
    // The block's outline is drawn again: its top corner is not background.
    const QImage frame = Frame();
    EXPECT_GT(Difference(frame, {100, 100, 100}, RGB(255, 255, 255)), 0);
}

TEST_F(GraphViewGlTest, AnUpdateAskedForDuringTheSceneBuildIsApplied)
{
    // The box filled to a grid of 40 cells a side: a scene long enough for
    // its build to pump events.
    Engine& e = TheEngine();
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<float> lines;
        for (int n = 0; n <= 40; ++n)
            AddGridCoordinate(lines, e.model.settings, 2.5 * n);
        FinishGridAxis(e.model, axis, lines);
        e.model.clipLo[axis] = 0, e.model.clipHi[axis] = 40;
    }
    ASSERT_TRUE(FillGridFromBlocks(e.model, e.mesh, e.host).Normal());
    ASSERT_EQ(e.mesh.fillStage, 2);
    view->colourMode = ColourMode::Materials;
    const QImage materials = Frame();
    ASSERT_LE(Difference(materials, kTopCentre, Lit(RGB(200, 40, 40), kUp)), 2);

    // The colour mode changes, and the view is told, while the scene of the
    // materials is being built.
    bool asked = false, building = false;
    QTimer::singleShot(0, [&] {
        asked = true;
        building = view->SceneBuilding();
        view->colourMode = ColourMode::BoundaryConditions;
        view->UpdateModel();
    });
    view->UpdateModel();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(building) << "the request came after the build";
    Settle();
    const QImage interrupted = platform::GrabOpenGLFrame(view);
    EXPECT_LE(Difference(interrupted, kTopCentre, Lit(kNoBcColour, kUp)), 2);
    // The same picture as a build begun in the new mode.
    EXPECT_EQ(interrupted, Frame());
    EXPECT_NE(interrupted, materials);
}

// The frame counts the device pixels of the window (also on a scaled
// display, where the test's scaled run puts it), and over the whole view the
// read-out finds the surface exactly where the frame shows the box: the
// picture fills the view as the camera places it.
TEST_F(GraphViewGlTest, TheFrameFillsTheViewAndAPickHitsWhatItShowsUnderThePointer)
{
    TheEngine().model.settings.viewAzimuth = 35, TheEngine().model.settings.viewAltitude = 25;
    // The faces and their wireframe alone, without the tables' marks.
    view->SetOverlay(0);
    view->m_hideOutline = true;
    const QImage frame = Frame();
    common::testing::ExpectPicksHitWhatTheFrameShows(frame, {view->m_cx, view->m_cy}, view->GetDevicePixelRatio(),
                                                     [this](CPoint p) { return !view->FormatPointValue(p).empty(); });
}

TEST_F(GraphViewGlTest, PicksFindTheCornerAndTheReadoutTheFacePoint)
{
    Frame(); // the view drawn at its present size
    for (int c : {0, 1, 4, 7}) {
        const float* p = TheEngine().model.blocks[0].points[c];
        const auto hit = view->PickBlockPoint(Pixel({p[0], p[1], p[2]}), true);
        ASSERT_TRUE(hit.has_value()) << c;
        EXPECT_EQ(hit->block, 0u);
        EXPECT_EQ(hit->corner, c);
    }
    EXPECT_FALSE(view->PickBlockPoint({2, 2}, true).has_value());
    // While the mesh is not current the status bar reads the block point
    // under the pointer, at every move alike.
    ASSERT_TRUE(Doc()->Flags().blocksChanged);
    EXPECT_EQ(view->HoverText(Pixel({100, 100, 100})), "100.00  100.00  100.00");
    EXPECT_EQ(view->HoverText(Pixel({100, 100, 100})), "100.00  100.00  100.00");
    // The read-out at the top face's centre: within three pixels' width of it
    // (the model units one pixel spans along the top face's edge).
    const CPoint a = Pixel({0, 0, 100}), b = Pixel({100, 0, 100});
    const double pixel = 100 / std::hypot(double(b.x - a.x), double(b.y - a.y));
    const std::string text = view->FormatPointValue(Pixel(kTopCentre));
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%lf %lf %lf", &x, &y, &z), 3) << text;
    EXPECT_NEAR(x, 50, 3 * pixel);
    EXPECT_NEAR(y, 50, 3 * pixel);
    EXPECT_NEAR(z, 100, 1e-3);
    EXPECT_EQ(view->FormatPointValue({2, 2}), "");
    // The surface freed behind the view's back: nothing stale is read.
    TheEngine().mesh.surface = SurfaceMesh{};
    EXPECT_EQ(view->FormatPointValue(Pixel(kTopCentre)), "");
    EXPECT_FALSE(view->PickBlockBySurface(Pixel(kTopCentre)));
}

// The tables as the view sees them: a Blocks table that records what the
// view selects in it.
class FakeTables : public ViewTables {
  public:
    bool BlocksOpen() const override { return true; }
    std::int64_t CurrentBlock() const override { return current; }
    void SelectBlockCorner(std::uint32_t block, int corner) override { selected = {std::int64_t(block), corner}; }
    bool SelectPickedBlock(std::uint32_t block) override
    {
        picked = block;
        return true;
    }
    Highlight FocusedLine() const override { return {}; }
    int SelectedRow() const override { return -1; }

    std::int64_t current = -1;
    std::pair<std::int64_t, int> selected{-1, -1};
    std::int64_t picked = -1;
};

TEST_F(GraphViewGlTest, DragPointMovesByResolutionStepsAndEscPutsItBack)
{
    FakeTables tables;
    view->SetTables(&tables);
    Engine& e = TheEngine();
    e.model.settings.reso = 1;
    Doc()->SetModifiedFlag(FALSE); // the fill of the set-up marked it
    view->m_mouseMode = kModeDragPoint;
    const CPoint from = Pixel({100, 100, 100});
    const CPoint to = Pixel({110, 100, 100});
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    EXPECT_EQ(tables.selected, (std::pair<std::int64_t, int>{0, 7}));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    const float* p = e.model.blocks[0].points[7];
    EXPECT_NEAR(p[0], 110, 1.0f);
    EXPECT_EQ(p[0], std::round(p[0])); // whole steps of the resolution
    EXPECT_EQ(p[1], 100.0f);
    EXPECT_EQ(e.model.blocks[0].points[5][0], p[0]); // the box's corners follow
    // Esc: back where the drag began.
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(p[0], 100.0f);
    EXPECT_EQ(e.model.blocks[0].points[5][0], 100.0f);
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_EQ(p[0], 100.0f);
    EXPECT_FALSE(Doc()->Flags().modified);

    // A drag to the end: the model is modified, and the drag is one undo
    // step (the Esc above none).
    ASSERT_TRUE(SaveUndoRecord(e.history, e.model, kUndoBlocks, 1, 2, e.host));
    const std::size_t records = e.history.Count();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    const float dragged = e.model.blocks[0].points[7][0];
    EXPECT_NEAR(dragged, 110, 1.0f);
    EXPECT_TRUE(Doc()->Flags().modified);
    EXPECT_EQ(e.history.Count(), records + 1);
    view->SetTables(nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(e.model.blocks[0].points[7][0], 100.0f);
    EXPECT_EQ(e.model.blocks[0].points[5][0], 100.0f);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(e.model.blocks[0].points[7][0], dragged);
}

// With Blocks open the pick of a drag opens Block Points at the corner, and
// the 3D view keeps the keyboard while it holds the mouse: Esc pressed as the
// user presses it (to the window with the keyboard) puts the corner back.
TEST_F(GraphViewGlTest, EscFromTheKeyboardEndsADragWithBlocksOpen)
{
    Engine& e = TheEngine();
    e.model.settings.reso = 1;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    Main()->MDIActivate(view->GetParentFrame());
    view->SetFocus();
    Settle();
    view->m_mouseMode = kModeDragPoint;
    const CPoint from = Pixel({100, 100, 100});
    const CPoint to = Pixel({110, 100, 100});
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    Settle();
    const float* p = e.model.blocks[0].points[7];
    ASSERT_NEAR(p[0], 110, 1.0f);
    // Block Points shows the dragged corner (P8, the box's second row).
    CBpntView* points = nullptr;
    for (CView* v : Doc()->GetViews())
        if (auto* b = dynamic_cast<CBpntView*>(v))
            points = b;
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->FocusRow(), 2);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(p[0], 100.0f);
    EXPECT_EQ(e.model.blocks[0].points[5][0], 100.0f);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_EQ(p[0], 100.0f);
}

TEST_F(GraphViewGlTest, SetBlackPointAndTheSurfacePickReachTheTables)
{
    FakeTables tables;
    view->SetTables(&tables);
    Engine& e = TheEngine();
    const float corner4[3] = {e.model.blocks[0].points[4][0], e.model.blocks[0].points[4][1],
                              e.model.blocks[0].points[4][2]};
    const std::size_t records = e.history.Count();
    view->SetBlackPoint(Pixel({100, 100, 0}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.model.blocks[0].points[0][k], corner4[k]);
    EXPECT_EQ(e.history.Count(), records + 1); // an undo step of its own
    EXPECT_EQ(tables.selected, (std::pair<std::int64_t, int>{0, 0}));
    // Fill the new corners' block again and pick it by a face.
    ASSERT_TRUE(FillBlocks(e.model, e.mesh, e.host).Normal());
    view->UpdateModel();
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(Pixel(kTopCentre).x, Pixel(kTopCentre).y));
    EXPECT_EQ(tables.picked, 0);
    view->SetTables(nullptr);
}

TEST_F(GraphViewGlTest, ZoomCommandsKeepTheirRules)
{
    view->m_viewAngle = 40, view->m_totalView = 0;
    view->m_focus[0] = 1;
    view->ZoomOut();
    EXPECT_EQ(view->m_viewAngle, 60.0f);
    EXPECT_EQ(view->m_totalView, 1);
    view->m_viewAngle = 20, view->m_totalView = 0;
    view->m_focus[0] = 1, view->m_focus[1] = 2, view->m_focus[2] = 3;
    view->ZoomOut();
    EXPECT_EQ(view->m_viewAngle, 40.0f);
    EXPECT_EQ(view->m_totalView, 0);
    EXPECT_EQ(view->m_focus[0], 1.0f);
    EXPECT_EQ(view->m_focus[2], 3.0f);

    // Zoom Numbers on Parven's own dialog: 60 degrees with the focus off the
    // centre keeps the typed focus; an angle of 0 is refused.
    std::string unit;
    bool refused = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        unit = d.GetDlgItemText(IDC_ZOOM_UNIT_FIRST + 1);
        d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 2, "0");
        d.ClickButton(IDOK);
        refused = !d.IsEnded();
        d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 2, "60");
        d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 3, "7");
        d.ClickButton(IDOK);
    });
    view->OnZoomNumbers();
    EXPECT_EQ(unit, FormatGridUnitLabel(TheEngine().model.settings));
    EXPECT_TRUE(refused);
    EXPECT_EQ(view->m_viewAngle, 60.0f);
    EXPECT_EQ(view->m_totalView, 0);
    EXPECT_EQ(view->m_focus[0], 7.0f);

    // The main window's View menu offers the same dialog.
    EXPECT_TRUE(MenuItemEnabled(ID_ZOOM_NUMBERS));
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 3, "9");
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_ZOOM_NUMBERS));
    EXPECT_EQ(view->m_focus[0], 9.0f);
}

} // namespace
} // namespace parven::test
