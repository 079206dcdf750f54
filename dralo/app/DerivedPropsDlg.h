// The Derived Thermal Properties dialog: which derived results the reports
// give (temperature factor f; psi and Ueq; the frame's Uf) and where the U
// values of the flanking elements and panels are taken (a border of the
// bitmap or a distance) with the distances giving their widths. An element
// whose border cannot give a U value opens on the first one that can.
#pragma once
#include "dralo/model/store/BitmapModel.h"
#include "platform/ui/Dialog.h"

namespace dralo {

class CDerivedPropsDlg : public CDialog {
  public:
    explicit CDerivedPropsDlg(const BitmapModel& m);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // The settings shown, and those of OK.
    ReportSettings m_report;

    // The four elements in the dialog's order: 1st and 2nd flanking element,
    // 1st and 2nd panel.
    struct Element {
        int used = 0, choice = 0, sideDistance = 1, width = 1;
    };
    Element m_elements[4];
    int m_f = 0, m_psi = 0, m_uf = 0, m_frameWidth = 1;

  private:
    void OnUpdateControl(CCmdUI* ui);
    int m_distances;
};

// The command: rufr off with fewer than two distances, pan2 with fewer than
// three; a change on OK is stored with its undo record and marks the
// document. True when the model changed.
bool EditDerivedProperties(BitmapModel& m, CWnd* parent);

} // namespace dralo
