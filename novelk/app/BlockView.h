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
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // The block of the focus row; -1 when there is none.
    int FocusBlock() const;
    // Insert Before / Insert After: a new block of the current colour at or
    // after the focus block.
    void InsertBlockAtFocus(bool after);
    // Delete: the selected blocks (or else the focus block), after the
    // question.
    void DeleteBlocksAtFocus();
    // Insert File: the blocks of the data file at path join after the focus
    // block, selected.
    void InsertFile(const std::string& path);

  protected:
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void OnInsertBefore() { InsertBlockAtFocus(false); }
    void OnInsertAfter() { InsertBlockAtFocus(true); }
    void OnDelete() { DeleteBlocksAtFocus(); }
    void OnInsertFile();
    void OnUpdateDelete(CCmdUI* ui);
    // After a command changed the block list: colours in use, the colour
    // tables, the undo record at the focus cell and the surface rules.
    void AfterListChange();

    // The colour of new blocks: the colour typed last, before any the focus
    // block's.
    int m_newColour = -1;

    // The range of the numbers a bound column shows (R/C/L node numbers).
    void ShownBoundRange(int col, int& lo, int& hi) const;
};

class CBlockFrame : public common::CTableFrame {
  public:
    CBlockFrame();
};

} // namespace novelk
