// The registry of Novelk's windows that other windows and the engine's host
// reach while they are open: the 3D view and the progress windows of a run
// with the bar the engine steps. The application object owns it; it is empty
// when no such window is open.
#pragma once

class CProgressCtrl;

namespace novelk {

class CGraphView;
class CCalcProgressDlg;
class CViewFactorProgressDlg;

struct OpenWindows {
    // The one 3D view, null while closed.
    CGraphView* graphView = nullptr;
    // The windows of the run under way; null outside their own run.
    CCalcProgressDlg* calcProgress = nullptr;
    CViewFactorProgressDlg* viewFactorProgress = nullptr;
    // The progress bar the engine steps; set for the duration of a run.
    CProgressCtrl* activeProgress = nullptr;
};

// The registry of the application object (reached only while it lives).
OpenWindows& TheWindows();

} // namespace novelk
