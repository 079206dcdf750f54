// The Graphic Report Definition table: the eight pictures that Make Report
// draws, one row each: created or not, projection, perspective angles,
// line families, fill and legend. Switches and choices change by a click,
// the angles are typed. Editing it keeps the calculated results and saves
// no undo record; Set As Default makes it the program's default.
#pragma once
#include "novelk/app/NovelkTableView.h"

namespace novelk {

class CGrepView : public CNovelkTableView {
  public:
    // Brings the entries in line with the model's axis naming and dimension.
    CGrepView();
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override { FillRow(row, col); }
    void FillRow(int row, int col);
    void GoToCell(int row, int col) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void OnSetAsDefault();

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void MarkModified();
    void OnEditCopy();
    void OnEditPaste();
};

class CGrepFrame : public common::CTableFrame {
  public:
    CGrepFrame();
};

} // namespace novelk
