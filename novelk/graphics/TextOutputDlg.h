// CTextOutputDlg (dialog 158): Novelk's text output window. Over the shared
// shell (caption, toolbar, Save As, Print, Copy, Decimals) it shows one page
// at a time: Input Data, Results, Corner Nodes, Node BCs or View Factors,
// each the text of the matching report section (novelk/model/reports)
// written into the page's document.
#pragma once
#include "common/ui/TextOutputShell.h"

namespace novelk {

// The pages (the engine's output settings keep the kind between openings).
enum TextListingKind : int {
    kListingInputData = 0,
    kListingResults = 1,
    kListingCornerNodes = 2,
    kListingNodeBcs = 3,
    kListingViewFactors = 4,
};

class CTextOutputDlg : public common::CTextOutputShell {
  public:
    // Turns the remembered kind to a page that has data and gives the
    // Results page its areas and U values when none are set.
    explicit CTextOutputDlg(CWnd* pParent = nullptr);

  protected:
    common::CRtfDocument WriteListing(const ListingHandOver& handOver) override;
};

// The kind the window opens on: the remembered one, or one whose page has
// data (Input Data without results, Results without a POWER node BC or a
// view-factor file).
int OpeningListingKind(int remembered, bool results, bool powerNodeBcs, bool viewFactorFile);

} // namespace novelk
