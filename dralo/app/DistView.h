// The Distances table: one row per distance with its mode, direction,
// extent and state (each changed by a click), its length in pixels and
// metres, its end pixels (typed, or picked in the bitmap window), and its U
// value and enforced U value. Rows are inserted at the focus and deleted
// after a question.
#pragma once
#include "dralo/app/DraloTableView.h"

namespace dralo {

class CDistView : public CDraloListView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void GoToCell(int row, int col) override;

  protected:
    int HighlightKind() const override { return 4; }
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
    void AfterToggle(int row, int col);
};

class CDistFrame : public common::CTableFrame {
  public:
    CDistFrame();
};

} // namespace dralo
