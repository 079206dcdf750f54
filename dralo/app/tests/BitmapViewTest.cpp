// The bitmap window without a picture (Qt's offscreen platform has no
// OpenGL): the status pane names the pixel under the mouse, its colour and
// its place in metres, relative to the last press with Shift, and is empty
// off the bitmap; the zoom commands follow the viewport and their enabling;
// Ctrl+W is Zoom Window and closes no window; the window's Close is greyed.
#include "AppFixture.h"

#include "resources/dralo/DraloIds.h"

#include "common/testing/TableSupport.h"
#include "dralo/app/ThermView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdio>

namespace dralo::test {
namespace {

class BitmapViewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyModel("frame", m_work, "frame")}));
        QCoreApplication::processEvents();
        view = m_app->FindView<CBitmapView>();
        ASSERT_NE(view, nullptr);
        ASSERT_GT(view->View().clientW, 0);
        view->View().Fit();
    }
    // The client point at the centre of bitmap pixel (i, j).
    CPoint PointOf(int i, int j)
    {
        const Viewport& v = view->View();
        const auto px = static_cast<int>((i + 0.5 - v.current.cx) / (2 * v.scale) + v.clientW / 2);
        const auto py = static_cast<int>((j + 0.5 - v.current.cy) / (2 * v.scale) + v.clientH / 2);
        return {px, py};
    }
    CBitmapView* view = nullptr;
};

TEST_F(BitmapViewTest, TheStatusPaneNamesThePixelUnderTheMouse)
{
    const BitmapModel& m = m_app->GetEngine().model;
    const int i = m.width / 2, j = m.height / 3;
    char expected[200];
    std::snprintf(expected, sizeof expected, "(%d, %d) Col. %d   (%.4lf m, %.4lf m)", i, j,
                  GetPixelColour(m, i, j), i * double(m.pixs), j * double(m.pixs));
    EXPECT_EQ(view->PaneText(PointOf(i, j), false), expected);
    EXPECT_EQ(view->PixelColourAt(PointOf(i, j)), GetPixelColour(m, i, j));
    EXPECT_EQ(view->PaneText(CPoint(1, 1), false), "");
    EXPECT_EQ(view->PixelColourAt(CPoint(1, 1)), -1);
    // With Shift: offsets from the last press.
    view->OnLButtonDown(0, PointOf(2, 3));
    view->OnLButtonUp(0, PointOf(2, 3));
    std::snprintf(expected, sizeof expected, "(%d, %d) Col. %d   (%.4lf m, %.4lf m)", i - 2, j - 3,
                  GetPixelColour(m, i, j), (i - 2) * double(m.pixs), (j - 3) * double(m.pixs));
    EXPECT_EQ(view->PaneText(PointOf(i, j), true), expected);
}

// Moving the mouse over the active bitmap window writes the read-out of the
// pixel under it into the main window's status bar; off the bitmap the pane
// is emptied.
TEST_F(BitmapViewTest, MovingTheMouseShowsThePixelInTheStatusBar)
{
    const BitmapModel& m = m_app->GetEngine().model;
    auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    frame->MDIActivate();
    QApplication::processEvents();
    // Zoomed in so far that a pixel spans several client pixels.
    ASSERT_TRUE(view->View().ZoomTo(25, 35, 0, 10));
    view->View().Fit();
    const auto pane = [] { return common::GetMainFrame()->m_wndStatusBar.GetPaneText(0); };
    // Pixel (30, 4) of the frame example lies in the panel, colour 13.
    ASSERT_EQ(GetPixelColour(m, 30, 4), 13);
    view->OnMouseMove(0, PointOf(30, 4));
    char expected[200];
    std::snprintf(expected, sizeof expected, "(30, 4) Col. 13   (%.4lf m, %.4lf m)", 30 * double(m.pixs),
                  4 * double(m.pixs));
    EXPECT_EQ(pane(), expected);
    view->OnMouseMove(0, CPoint(1, 1));
    EXPECT_EQ(pane(), "");
}

TEST_F(BitmapViewTest, ZoomInZoomOutAndPreviousViewWithTheirEnabling)
{
    EXPECT_FALSE(CommandEnabled(ID_ZOOM_OUT));
    EXPECT_FALSE(CommandEnabled(ID_PAN));
    Command(ID_ZOOM_IN);
    EXPECT_EQ(view->Tool(), BitmapTool::ZoomIn);
    const CPoint centre = PointOf(31, 130);
    view->OnLButtonDown(0, centre);
    view->OnLButtonUp(0, centre);
    view->View().Fit();
    EXPECT_FALSE(view->IsTotalView());
    EXPECT_TRUE(CommandEnabled(ID_ZOOM_OUT));
    EXPECT_TRUE(CommandEnabled(ID_PREVIOUS_VIEW));
    EXPECT_NEAR(view->View().current.cy, 130.5, 1.0);
    // The right button zooms out in Zoom In: past the bitmap it snaps back;
    // Previous View goes back to the zoomed view.
    view->OnRButtonDown(0, centre);
    view->View().Fit();
    EXPECT_TRUE(view->IsTotalView());
    Command(ID_PREVIOUS_VIEW);
    view->View().Fit();
    EXPECT_FALSE(view->IsTotalView());
    Command(ID_ZOOM_TOTAL);
    view->View().Fit();
    EXPECT_TRUE(view->IsTotalView());
}

// Ctrl+W typed in the bitmap window or in a table chooses Zoom Window; the
// window with the keyboard stays open.
TEST_F(BitmapViewTest, CtrlWChoosesZoomWindowAndClosesNoWindow)
{
    common::testing::Activate(Main());
    Command(ID_COLOURS);
    CView* colours = m_app->FindView<CThermView>();
    ASSERT_NE(colours, nullptr);
    for (CView* target : {static_cast<CView*>(view), colours}) {
        Command(ID_SELECT);
        auto* frame = dynamic_cast<CMDIChildWnd*>(target->GetParentFrame());
        ASSERT_NE(frame, nullptr);
        frame->MDIActivate();
        target->SetFocus();
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(view->Tool(), BitmapTool::ZoomWindow);
        ASSERT_NE(m_app->FindView<CBitmapView>(), nullptr);
        ASSERT_NE(m_app->FindView<CThermView>(), nullptr);
        EXPECT_TRUE(frame->GetSubWindow()->isVisible());
    }
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// Esc during a Zoom Window band ends it: the button's release then zooms
// nothing. In Pan an arrow key's step is taken back by Previous View.
TEST_F(BitmapViewTest, EscEndsAZoomWindowBandAndArrowStepsCanBeTakenBack)
{
    Command(ID_ZOOM_WINDOW);
    view->OnLButtonDown(0, PointOf(10, 10));
    view->OnMouseMove(MK_LBUTTON, PointOf(40, 60));
    view->OnKeyDown(VK_ESCAPE, 1, 0);
    view->OnLButtonUp(0, PointOf(40, 60));
    view->View().Fit();
    EXPECT_TRUE(view->IsTotalView()) << "the band was ended";
    EXPECT_FALSE(CommandEnabled(ID_PREVIOUS_VIEW));

    // A zoomed view, then an arrow step in Pan and back.
    Command(ID_ZOOM_IN);
    view->OnLButtonDown(0, PointOf(31, 130));
    view->OnLButtonUp(0, PointOf(31, 130));
    view->View().Fit();
    Command(ID_PAN);
    const ViewRegion before = view->View().current;
    view->OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_GT(view->View().current.cx, before.cx);
    ASSERT_TRUE(CommandEnabled(ID_PREVIOUS_VIEW));
    Command(ID_PREVIOUS_VIEW);
    EXPECT_EQ(view->View().current.cx, before.cx);
    EXPECT_EQ(view->View().current.cy, before.cy);
}

// The bitmap window goes with the model, never by itself: its system-menu
// Close and close button are greyed, and a close request leaves it open.
TEST_F(BitmapViewTest, TheBitmapWindowsCloseIsGreyedAndItStaysOpen)
{
    auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsSystemMenuCloseEnabled());
    auto* sub = qobject_cast<QMdiSubWindow*>(frame->GetOuterWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    sub->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app->FindView<CBitmapView>(), view);
    EXPECT_NE(Doc(), nullptr);
}

} // namespace
} // namespace dralo::test
