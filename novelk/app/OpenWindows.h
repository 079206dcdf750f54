// The registry of Novelk's windows that other windows and the engine's host
// reach while they are open: the 3D view and the progress windows of a run
// with the bar the engine steps; and what the graphic output window keeps
// between its openings. The application object owns it; its windows are
// null when no such window is open.
#pragma once
#include "common/kernels/GridSplit.h"
#include "novelk/graphics/core/Picture.h"

#include <string>

class CProgressCtrl;

namespace common {
class CViewFactorWindow;
}

namespace novelk {

class CGraphView;
class CCalcProgressDlg;

struct OpenWindows {
    // The one 3D view, null while closed.
    CGraphView* graphView = nullptr;
    // The windows of the run under way; null outside their own run.
    CCalcProgressDlg* calcProgress = nullptr;
    common::CViewFactorWindow* viewFactorProgress = nullptr;
    // The progress bar the engine steps; set for the duration of a run.
    CProgressCtrl* activeProgress = nullptr;
    // The graphic output window's settings between its openings.
    PictureMemory graphicOutput;
    // Where Save As proposes its figure: the data file's folder at each
    // opening of the graphic output window, then the file last saved.
    std::string imageSavePath;
    // The Grid table's Split settings between its commands.
    kernels::SplitSettings split;
    // The Arrange Blocks dialog's last choice: 0 superposition, 1 juxtaposition.
    int arrangeMode = 0;
    // The colour Convert Void to Blocks last gave the void cells.
    int voidColour = 0;
};

// The registry of the application object (reached only while it lives).
OpenWindows& TheWindows();

} // namespace novelk
