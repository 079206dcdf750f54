// The Blocks table: one row per block with its colour and its grid-line
// bounds on the three axes, typed in place.
#pragma once
#include "novelk/app/NovelkTableView.h"

namespace novelk {

class CBlockView : public CNovelkTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override { FillCell(row, col); }
    void FillCell(int row, int col);
    // Focus on the row of a block (0-based), the column kept in 1..8.
    void GoToCell(int block, int col) override;

  protected:
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    // The range of the numbers a bound column shows (R/C/L node numbers).
    void ShownBoundRange(int col, int& lo, int& hi) const;
};

class CBlockFrame : public common::CTableFrame {
  public:
    CBlockFrame();
};

} // namespace novelk
