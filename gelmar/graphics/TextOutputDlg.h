// CTextOutputDlg (dialog 158): Gelmar's text output window. Over the shared
// shell (caption, toolbar, Save As, Print, Copy, Decimals) it shows one
// listing of the model or its results at a time (input data, time-step
// results, corner nodes, node BCs, the report file, view factors) and steps
// through the saved time steps.
#pragma once
#include "common/ui/TextOutputShell.h"

namespace gelmar {

// The listings the window shows (the application keeps the kind).
enum TextListingKind : int {
    kListingInputData = 0,
    kListingResults = 1,
    kListingCornerNodes = 2,
    kListingNodeBcs = 3,
    kListingReportOutput = 4,
    kListingViewFactors = 5,
};

class CTextOutputDlg : public common::CTextOutputShell {
  public:
    // Loads the results of the current time when step solutions are saved
    // and turns the listing kind to one that has data.
    explicit CTextOutputDlg(CWnd* pParent = nullptr);

    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    void OnFirstTimeStep();
    void OnNextTimeStep();
    void OnPreviousTimeStep();
    void OnGoToTimeStep();

    void OnUpdateTimeStepCommands(CCmdUI* pCmdUI);
    void OnUpdateReportOutput(CCmdUI* pCmdUI);

  protected:
    common::CRtfDocument WriteListing(const ListingHandOver& handOver) override;

  private:
    // Loads the time step of the current time; when it cannot be read the
    // time goes back to the one before (and its results are loaded again).
    void ReloadTimeStep(long long previous);
};

} // namespace gelmar
