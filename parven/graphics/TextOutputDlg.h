// CTextOutputDlg (dialog 152): Parven's text output window. Over the shared
// shell (caption, toolbar, Save As, Print, Copy, Decimals) it shows one of
// four listings: Input Data, Results, Interface Temperatures or View
// Factors, written by parven/graphics/core into the page's document.
#pragma once
#include "common/ui/TextOutputShell.h"

namespace parven {

// The listings (the engine's output settings keep the kind while the
// program runs).
enum TextListingKind : int {
    kListingInputData = 0,
    kListingResults = 1,
    kListingInterfaceTemperatures = 2,
    kListingViewFactors = 3,
};

// The kind the window opens on: without results Results and Interface
// Temperatures turn to Input Data; View Factors always does, as does a kind
// outside 0..3.
int OpeningListingKind(int remembered, bool results);

class CTextOutputDlg : public common::CTextOutputShell {
  public:
    explicit CTextOutputDlg(CWnd* pParent = nullptr);

  protected:
    common::CRtfDocument WriteListing(const ListingHandOver& handOver) override;
};

} // namespace parven
