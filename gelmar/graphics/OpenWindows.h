// The registry of Gelmar's windows that other windows and the engine's host
// reach while they are open: the 3D view, the function graph, the graphic
// output being printed, the progress windows of a run and the bar the engine
// steps. The application object owns it; it lives as long as the program's
// engine and is empty when no such window is open. With them, the settings
// the windows keep between their openings while the program runs.
#pragma once
#include "common/kernels/BlockRows.h"
#include "common/kernels/GridSplit.h"
#include "gelmar/graphics/GraphicOutputSettings.h"
#include "gelmar/graphics/core/FunctionGraphRange.h"
#include "platform/ui/Defs.h"

class CProgressCtrl;

namespace gelmar {

class CGraphView;
class CFuncGraphView;
class CGraphicOutputDlg;
class CCalcProgressDlg;
class CSolarFluxProgressDlg;
class CViewFactorProgressDlg;

struct OpenWindows {
    // The one 3D view and the open function graph, null while closed.
    CGraphView* graphView = nullptr;
    CFuncGraphView* funcGraphView = nullptr;
    // The graphic output window being printed by the 3D view's print loop;
    // null outside Print Image.
    CGraphicOutputDlg* printingOutput = nullptr;
    // The windows of the runs under way; null outside their own run.
    CCalcProgressDlg* calcProgress = nullptr;
    CSolarFluxProgressDlg* solarProgress = nullptr;
    CViewFactorProgressDlg* viewFactorProgress = nullptr;
    // The progress bar the engine steps; set for the duration of a run.
    CProgressCtrl* activeProgress = nullptr;
    // Set while an isoflux drawing pass of the graphic output is under way.
    bool isofluxActive = false;

    // The font of table headers and number columns (face "Arial Symbol1",
    // height -14, proof quality); filled once at start-up.
    LOGFONT tableFont{};
    // The last choices of the Transform Blocks and Arrange Blocks dialogs
    // (0 superposition, 1 juxtaposition) and of the Split dialog.
    kernels::TransformSettings transform;
    int arrangeChoice = 0;
    kernels::SplitSettings split;
    // The scales of the function graph's axis-scale dialogs and its time
    // label unit.
    FunctionGraphSettings funcGraphSettings;
    GraphicOutputSettings graphicOutput;
};

// The registry of the application object (reached only while it lives).
OpenWindows& TheWindows();

} // namespace gelmar
