// The Material BCs table: one row per boundary condition imposed on the
// cells of a material colour, with its swatch and number, its type (known
// temperature or known power density, switched by a click) and the value
// the type uses.
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

class CMaterView : public CParvenTableView {
  public:
    CMaterView() : CParvenTableView(0) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override { ShowCell(row, col); }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void AfterCellEdit();
    void OnInsertAfter();
    void OnDelete();
    void OnUpdateDelete(CCmdUI* ui);
};

class CMaterFrame : public CParvenTableFrame {
  public:
    CMaterFrame();
};

} // namespace parven
