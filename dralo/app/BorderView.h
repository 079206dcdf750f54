// The Borderline BCs table: one row per borderline boundary condition with
// the swatches and numbers of its two colours, its kind (TEMP or FLUX,
// toggled by a click) and its temperature or heat flux. Rows are inserted at
// the focus and deleted after a question.
#pragma once
#include "dralo/app/DraloTableView.h"

namespace dralo {

class CBorderView : public CDraloListView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void GoToCell(int row, int col) override;

  protected:
    int HighlightKind() const override { return 3; }
    bool CopiesCells() const override { return true; }
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    void FormatCell(int row, int col) override;

    ListSetup Setup() const override;
    int RecordCount() const override;
    bool InsertRecord(int k) override;
    bool DeleteRecord(int k) override;

  private:
    void FillRow(int row);
};

class CBorderFrame : public common::CTableFrame {
  public:
    CBorderFrame();
};

// The Measures and Colours tables move to a colour of a focused cell.
void MoveColourTablesTo(int colour);

} // namespace dralo
