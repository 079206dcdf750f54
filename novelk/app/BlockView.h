// The Blocks table: one row per block (or per block of one colour) with its
// colour and its grid-line bounds on the three axes, typed in place; blocks
// are inserted, deleted, copied, moved, transformed, read from another data
// file and recoloured, and selected for those commands.
#pragma once
#include "common/kernels/BlockRows.h"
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
    // The block of a 1-based row (all blocks, or in the one-colour list mode
    // the row-th block of the listed colour); -1 when there is none.
    int BlockFromRow(int row) const;
    // The block of the focus row; -1 when there is none.
    int FocusBlock() const { return BlockFromRow(m_nFocusRow); }
    // 0 all blocks, 1 only the blocks of the listed colour.
    int ListMode() const { return m_listMode; }
    int ListedColour() const { return m_listedColour; }
    // Switches the list mode (refilling the table) and keeps the focus on
    // the block `block` where it is listed.
    void SetListMode(int mode, int colour, int block);
    // Insert Before / Insert After: a new block of the current colour at or
    // after the focus block.
    void InsertBlockAtFocus(bool after);
    // Delete: the selected blocks (or else the focus block), after the
    // question.
    void DeleteBlocksAtFocus();
    // Insert File: the blocks of the data file at path join after the focus
    // block, selected.
    void InsertFile(const std::string& path);
    // Arrange Blocks: the mode from the dialog (opened with the last choice,
    // which OK keeps), then the block list rebuilt from its cells with one
    // undo record; a refusal leaves the list as it was.
    void ArrangeBlockList();

  protected:
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    int ListedCount() const;
    void OnInsertBefore() { InsertBlockAtFocus(false); }
    void OnInsertAfter() { InsertBlockAtFocus(true); }
    void OnDelete() { DeleteBlocksAtFocus(); }
    void OnInsertFile();
    void OnUpdateDelete(CCmdUI* ui);
    void OnUpdateListModeZero(CCmdUI* ui);
    void OnEditCopy();
    void OnEditPaste();
    void OnCopyBlocks();
    void OnMoveSelection();
    void OnTransformCoordinates();
    void OnSwitchSelect();
    void OnSwitchSelectDown() { SwitchSelectRun(+1); }
    void OnSwitchSelectUp() { SwitchSelectRun(-1); }
    void SwitchSelectRun(int step);
    void OnSelectAll();
    void OnDeselectAll();
    void OnNewColour();
    void OnListAll();
    void OnListSameColour();
    void OnUpdateCopyBlocks(CCmdUI* ui);
    void OnUpdateMoveSelection(CCmdUI* ui);
    void OnUpdateSwitchSelect(CCmdUI* ui);
    void OnUpdateFocusBlock(CCmdUI* ui);
    void OnUpdateSelectAll(CCmdUI* ui);
    void OnUpdateDeselectAll(CCmdUI* ui);
    void OnUpdateListAll(CCmdUI* ui);
    void OnUpdateListSameColour(CCmdUI* ui);
    // After a command changed the block list: colours in use, the colour
    // tables, the undo record at the focus cell and the surface rules.
    void AfterListChange();

    // The colour of new blocks: the colour typed last, before any the focus
    // block's.
    int m_newColour = -1;
    int m_listMode = 0;
    int m_listedColour = 0;
    // The Transform Coordinates dialog's last settings.
    kernels::TransformSettings m_transform;

    // The range of the numbers a bound column shows (R/C/L node numbers).
    void ShownBoundRange(int col, int& lo, int& hi) const;
};

class CBlockFrame : public common::CTableFrame {
  public:
    CBlockFrame();
};

} // namespace novelk
