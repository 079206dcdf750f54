// The checks every program's graphic and text output windows pass, written
// once and run by each program's window tests inside its own open window
// (common/ must not know the programs): the frame inside the screen's
// available area, the end by a close request from outside as the window
// manager sends it, Esc (during a drawing, after a menu), the read-out
// under the pointer as a move brings it
// (no idle message sent by hand), and the mouse modes' check marks with the
// drags they give. Header-only.
#pragma once
#include "common/testing/WindowScripts.h"
#include "common/ui/GraphicOutputShell.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace common::testing {

// The mouse mode commands of a program's graphic output window (0: the
// program has none).
struct MouseModeCommands {
    UINT rotate = 0;
    UINT zoomWindow = 0;
    UINT pan = 0;
    UINT zoomIn = 0;
};

// Lets the events a test caused run, the idle moments they bring included.
inline void RunPendingEvents()
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
}

// The window's frame, title bar included, lies inside the available area of
// its screen, and so does the main window it opened over.
inline void ExpectFrameInsideAvailableArea(CWnd& window)
{
    QWidget* widget = window.GetOuterWidget()->window();
    ASSERT_NE(widget->screen(), nullptr);
    const QRect available = widget->screen()->availableGeometry();
    const QRect frame = widget->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " outside " << available.width() << "x" << available.height();
    EXPECT_GT(frame.height(), available.height() / 2);
}

// A close request from outside the program, as the window manager sends it
// for the title bar's button or Alt+F4, ends the modal window.
inline void ExpectClosedByCloseRequest(CDialog& window)
{
    window.GetOuterWidget()->window()->close();
    RunPendingEvents();
    EXPECT_TRUE(window.IsEnded());
}

// Esc pressed in the window (no drag under way): it ends the window when
// `closes`, else the window stays.
inline void ExpectEsc(CDialog& window, bool closes)
{
    QWidget* widget = window.GetOuterWidget()->window();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    RunPendingEvents();
    EXPECT_EQ(window.IsEnded(), closes);
}

// An Esc pressed while the window draws its picture (the key waiting when
// the drawing polls for it) stops the picture, which is not shown, and does
// nothing more; the next picture is drawn whole, and the next Esc closes the
// window.
inline void ExpectEscStopsADrawingThenCloses(CGraphicOutputShell& window)
{
    QWidget* widget = window.GetOuterWidget()->window();
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(window.Refresh());
    EXPECT_TRUE(window.StopFlag());
    RunPendingEvents();
    EXPECT_FALSE(window.IsEnded());
    EXPECT_TRUE(window.Refresh());
    EXPECT_FALSE(window.StopFlag());
    ExpectEsc(window, true);
}

// Opens the window's menu at the place on its bar as a click on its title
// does and leaves it by Esc: the keys are the window's again at once, not
// the menu bar's. The widget that has them.
inline QWidget* LeaveAMenuByEsc(CDialog& window, int place)
{
    QMenuBar* bar = window.GetMenuBar();
    QWidget* top = window.GetOuterWidget()->window();
    QApplication::setActiveWindow(top);
    RunPendingEvents();
    QAction* title = bar->actions().value(place);
    if (!title || !title->menu()) {
        ADD_FAILURE() << "no menu at " << place;
        return nullptr;
    }
    bar->setActiveAction(title);
    RunPendingEvents();
    EXPECT_TRUE(title->menu()->isVisible());
    QTest::keyClick(title->menu(), Qt::Key_Escape);
    RunPendingEvents();
    EXPECT_FALSE(title->menu()->isVisible());
    EXPECT_FALSE(bar->hasFocus());
    QWidget* keys = QApplication::focusWidget();
    EXPECT_TRUE(keys && keys->window() == top);
    return keys;
}

// A menu of the window left by Esc, then one Esc closes the window.
inline void ExpectOneEscClosesAfterAMenu(CDialog& window, int place)
{
    QWidget* keys = LeaveAMenuByEsc(window, place);
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_TRUE(window.IsEnded());
}

// The same in the text output window that the main window's command opens.
template <class TextDlg, class Frame>
void ExpectOneEscClosesTheTextOutputAfterAMenu(Frame& main, UINT textCommand, int place)
{
    bool ran = false;
    PushWindowScript<TextDlg>([place](TextDlg& dlg) { ExpectOneEscClosesAfterAMenu(dlg, place); }, IDCANCEL, &ran);
    ASSERT_TRUE(main.ExecuteCommand(textCommand));
    EXPECT_TRUE(ran);
}

// The main window made larger than its screen's available area and lower
// than its top, as a window maximised on a larger screen leaves it.
inline void OverhangAvailableArea(CWnd& main)
{
    QWidget* window = main.GetOuterWidget()->window();
    const QRect available = window->screen()->availableGeometry();
    window->setGeometry(available.x(), available.y() + 20, available.width() + 300, available.height() + 40);
}

// What Esc does in a window: not pressed, the window stays as it was, or
// it closes.
enum class EscEffect { NotPressed, Stays, Closes };

// Opens the next window, a `Dlg`, through `open` and checks it: its frame
// inside the available area; Esc as `esc` says (where it stays,
// `afterEsc` checks the window is as it was); then, when it is still open,
// the close request from outside ends it.
template <class Dlg>
void ExpectOpensInsideAndCloses(const std::function<void()>& open, EscEffect esc,
                                const std::function<void(Dlg&)>& afterEsc = nullptr)
{
    bool ran = false;
    PushWindowScript<Dlg>(
        [esc, afterEsc](Dlg& dlg) {
            ExpectFrameInsideAvailableArea(dlg);
            if (esc != EscEffect::NotPressed)
                ExpectEsc(dlg, esc == EscEffect::Closes);
            if (esc == EscEffect::Stays && afterEsc)
                afterEsc(dlg);
            if (esc != EscEffect::Closes)
                ExpectClosedByCloseRequest(dlg);
        },
        IDCANCEL, &ran);
    open();
    EXPECT_TRUE(ran);
}

// The graphic and text output windows that the main window's commands open
// over it, while it overhangs the screen: each inside the available area,
// the graphic output closed by Esc or left by it as it was (in the
// perspective), as `graphicEsc` says, and each still open closed by the
// close request from outside.
template <class GraphicDlg, class TextDlg, class Frame>
void ExpectOutputWindowsInsideAndClosable(Frame& main, UINT graphicCommand, UINT textCommand,
                                          EscEffect graphicEsc = EscEffect::Stays)
{
    OverhangAvailableArea(main);
    ExpectOpensInsideAndCloses<GraphicDlg>([&] { main.ExecuteCommand(graphicCommand); }, graphicEsc,
                                           [](GraphicDlg& dlg) { EXPECT_EQ(dlg.Projection(), 0); });
    ExpectOpensInsideAndCloses<TextDlg>([&] { main.ExecuteCommand(textCommand); }, EscEffect::NotPressed);
}

// The status bar's read-out after the pointer moved to the pane point (one
// pixel aside first, so that the point is a new one): what the idle moment
// after the move shows.
inline std::string ReadoutAfterMove(CGraphicOutputShell& window, CPoint point)
{
    window.PaneMouseMove(CPoint(point.x + 1, point.y));
    RunPendingEvents();
    window.PaneMouseMove(point);
    RunPendingEvents();
    return window.StatusBar().GetPaneText(0);
}

// Each mode command checks its own menu item and no other mode's.
inline void ExpectMouseModeChecks(CGraphicOutputShell& window, const MouseModeCommands& modes)
{
    const UINT all[] = {modes.rotate, modes.zoomWindow, modes.pan, modes.zoomIn};
    for (UINT chosen : all) {
        if (chosen == 0)
            continue;
        window.SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
        for (UINT id : all) {
            if (id == 0)
                continue;
            QAction* item = WindowMenuItem(window, id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->isChecked(), id == chosen) << "mode " << chosen << ", item " << id;
        }
    }
}

// Where the section lies in the pane after a drag across its middle, from
// a quarter of the pane left of its centre (and above, `diagonal`) to a
// quarter right (and below).
inline kernels::SectionTransform SectionAfterDrag(CGraphicOutputShell& window, bool diagonal)
{
    window.Refresh();
    const CRect pane = window.PicturePaneRect();
    const CPoint centre((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
    const CPoint from(centre.x - pane.Width() / 4, diagonal ? centre.y - pane.Height() / 4 : centre.y);
    const CPoint to(centre.x + pane.Width() / 4, diagonal ? centre.y + pane.Height() / 4 : centre.y);
    window.PaneLButtonDown(from);
    window.PaneMouseMove(to);
    window.PaneLButtonUp(to);
    window.Refresh();
    return window.ShownSectionTransform();
}

// In a section: a drag in Zoom Window over half the pane's width and height
// shows that half over the whole pane (twice the scale); a drag in Pan keeps
// the scale and moves the picture by the drag (which way is the program's
// Drag Mode). `checked` is the mode command whose item is checked as the
// drag begins.
inline void ExpectSectionDragFollowsCheckedMode(CGraphicOutputShell& window, UINT checked, bool zooms)
{
    QAction* item = WindowMenuItem(window, checked);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    window.Refresh();
    const kernels::SectionTransform before = window.ShownSectionTransform();
    const kernels::SectionTransform after = SectionAfterDrag(window, zooms);
    if (zooms) {
        EXPECT_NEAR(after.scale / before.scale, 2.0, 0.2) << "a Zoom Window drag did not zoom";
    } else {
        EXPECT_NEAR(after.scale, before.scale, 1e-6 * before.scale) << "a Pan drag changed the scale";
        const double half = window.PicturePaneRect().Width() / 2.0;
        EXPECT_NEAR(std::fabs(after.x0 - before.x0), half, 0.1 * half)
            << "a Pan drag did not move by the drag";
    }
}

// The mouse modes of a window with a perspective: each mode command checks
// its own item alone; then in the section that `section` selects, a drag in
// Zoom Window zooms and one in Pan pans.
inline void ExpectMouseModesAndTheirDrags(CGraphicOutputShell& window, const MouseModeCommands& modes,
                                          UINT section)
{
    ExpectMouseModeChecks(window, modes);
    for (UINT id : {section, modes.zoomWindow})
        window.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    ExpectSectionDragFollowsCheckedMode(window, modes.zoomWindow, true);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(modes.pan, 0), 0);
    ExpectSectionDragFollowsCheckedMode(window, modes.pan, false);
}

} // namespace common::testing
