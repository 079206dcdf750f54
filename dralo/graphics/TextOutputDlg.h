// CTextOutputDlg (dialog 157): Dralo's text output window. Over the shared
// shell (caption, toolbar, Save As, Print, Copy, Decimals) it shows the Input
// Data or the Calculation Results page, each the text of the matching report
// ("_DAT", "_RES") written into the page's document.
#pragma once
#include "common/ui/TextOutputShell.h"
#include "dralo/model/results/MeshResults.h"

namespace dralo {

class CTextOutputDlg : public common::CTextOutputShell {
  public:
    // Reads the results when a calculation left them; without them (or
    // when they cannot be read, which the reader's message says) the window
    // shows the Input Data page.
    explicit CTextOutputDlg(CWnd* pParent = nullptr);

    bool HasResults() const { return m_hasResults; }

  protected:
    common::CRtfDocument WriteListing(const ListingHandOver& handOver) override;

  private:
    MeshResults m_results;
    bool m_hasResults = false;
};

} // namespace dralo
