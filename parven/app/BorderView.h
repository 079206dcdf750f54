// The Borderface BCs table: one row per boundary condition on the common
// faces of two colours in use, with their swatches and numbers, the type
// (TEMP or FLUX, switched by a click) and the temperature or heat flux.
// The colour tables follow the focused colour.
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

class CBorderView : public CParvenTableView {
  public:
    CBorderView() : CParvenTableView(0) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override;
    // The focused colour (colour 1 in column 3, else colour 2) in the
    // Colours and Clip Colours tables.
    void SyncSelection();
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    void OnGridFocusChanged(int row, int col) override;

  private:
    void AfterCellEdit();
    void OnInsertAfter();
    void OnDelete();
    void OnUpdateDelete(CCmdUI* ui);
};

class CBorderFrame : public CParvenTableFrame {
  public:
    CBorderFrame();
};

} // namespace parven
