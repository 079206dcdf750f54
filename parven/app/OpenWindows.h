// The registry of Parven's windows that other windows and the engine's host
// reach while they are open: the 3D view and the progress windows of a run
// with the bar the engine steps. The application object owns it; it is empty
// when no such window is open.
#pragma once

class CProgressCtrl;

namespace common {
class CViewFactorWindow;
}

namespace parven {

class CGraphView;
class CCalcProgressDlg;
class CCalcFillDlg;
struct MeshState;

struct OpenWindows {
    // The one 3D view, null while closed.
    CGraphView* graphView = nullptr;
    // The windows of the run under way; null outside their own run.
    CCalcProgressDlg* calcProgress = nullptr;
    CCalcFillDlg* calcFill = nullptr;
    common::CViewFactorWindow* viewFactorProgress = nullptr;
    // The progress bar the engine steps; set for the duration of a run.
    CProgressCtrl* activeProgress = nullptr;
    // The mesh a Calc Fill run works on: its bar moves only once the
    // surface has enough triangles.
    const MeshState* fillMesh = nullptr;
};

// The registry of the application object (reached only while it lives).
OpenWindows& TheWindows();

} // namespace parven
