// Where the graphic and text output windows open: over the main window, as
// large as it is, but always inside the available area of its screen (the
// screen less the task bars), frame and title bar included, so that their
// status bars and the foot of their pictures stay on the screen.
#pragma once

class CWnd;
class QRect;

namespace common {

// The frame rectangle an output window takes: the main window's frame
// rectangle within the available area; the whole area when too little of
// the main window lies on it.
QRect OutputWindowFrame(const QRect& mainFrame, const QRect& available);

// Places the output window (before it is shown) over the main window, its
// frame inside the available area of the main window's screen. The window
// manager's decoration is taken to be the main window's. Without a main
// window the window keeps its own size.
void PlaceOverMainWindow(CWnd& window);

} // namespace common
