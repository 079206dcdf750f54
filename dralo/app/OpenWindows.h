// The registry of Dralo's windows that other windows and the engine's host
// reach while they are open: the bitmap window and the calculation window of
// a run with the bar the engine steps. The application object owns it; it is
// empty when no such window is open.
#pragma once

class CProgressCtrl;

namespace dralo {

class CBitmapView;
class CCalcProgressDlg;

struct OpenWindows {
    // The bitmap window's view, null while closed.
    CBitmapView* bitmapView = nullptr;
    // The calculation window of the run under way; null outside it.
    CCalcProgressDlg* calcProgress = nullptr;
    // The progress bar the engine steps; set for the duration of a run.
    CProgressCtrl* activeProgress = nullptr;
};

// The registry of the application object (reached only while it lives).
OpenWindows& TheWindows();

} // namespace dralo
