// The place of the output windows (see OutputWindowPlace.h).
#include "common/ui/OutputWindowPlace.h"

#include "platform/ui/App.h"
#include "platform/ui/Wnd.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace common {

QRect OutputWindowFrame(const QRect& mainFrame, const QRect& available)
{
    // Less than this of the main window on the screen: the whole area.
    constexpr int kLeast = 100;
    const QRect frame = mainFrame.intersected(available);
    if (frame.width() < kLeast || frame.height() < kLeast)
        return available;
    return frame;
}

void PlaceOverMainWindow(CWnd& window)
{
    QWidget* own = window.GetOuterWidget();
    if (!own)
        return;
    const CWnd* main = AfxGetMainWnd();
    const QWidget* mainWidget = main && main->GetOuterWidget() ? main->GetOuterWidget()->window() : nullptr;
    QScreen* screen = mainWidget ? mainWidget->screen() : nullptr;
    if (!screen)
        return;
    const QRect mainFrame = mainWidget->frameGeometry();
    const QRect client = mainWidget->geometry();
    const QMargins decoration(client.left() - mainFrame.left(), client.top() - mainFrame.top(),
                              mainFrame.right() - client.right(), mainFrame.bottom() - client.bottom());
    const QRect frame = OutputWindowFrame(mainFrame, screen->availableGeometry());
    // The size is the client area's; the position is the frame's.
    own->resize(frame.marginsRemoved(decoration).size());
    own->move(frame.topLeft());
}

} // namespace common
