// The Blocks table: one row per block (or per block of one colour) with its
// colour and its grid-line bounds on the three axes, typed in place; blocks
// are inserted, deleted, copied, moved, transformed, read from another data
// file and recoloured, and selected for those commands.
#pragma once
#include "common/blockui/BlockListTable.h"
#include "common/kernels/BlockRows.h"
#include "novelk/app/NovelkTableView.h"
#include "novelk/model/store/ModelStore.h"

namespace novelk {

class CBlockView : public common::CBlockListTable<CNovelkTableView, RecordArray<BlockRecord, std::uint16_t>> {
  public:
    CBlockView();
    void OnInitialUpdate() override;
    // Focus on the row of a block (0-based), the column kept in 1..8.
    void GoToCell(int block, int col) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // Insert Before / Insert After: a new block of the current colour at or
    // after the focus block.
    void InsertBlockAtFocus(bool after) override;
    // Insert File: the blocks of the data file at path join after the focus
    // block, selected.
    void InsertFile(const std::string& path);
    // Arrange Blocks: the mode from the dialog (opened with the last choice,
    // which OK keeps), then the block list rebuilt from its cells with one
    // undo record; a refusal leaves the list as it was.
    void ArrangeBlockList();

    // Gaining the focus: a Minimum Grid table gives way to the Grid table
    // and the 3D view outlines the focus block (overlay kind 2).
    void OnSetFocus(CWnd* pOldWnd) override;
    // The other tables follow the focus block: the Colours and Clip Colours
    // tables its colour, the Grid and Coordinates tables its focused bound.
    void SyncSelection();
    void ShowInGridTable();
    void ShowInCoordTable();
    // The Colours table's focus colour: unless the focus block has it (or
    // there are no blocks), the one-colour list lists it and the focus goes
    // to its first block, column 2.
    void ShowColour(int colour);
    // "Block size" and the focus block's extent.
    std::string StatusHelp() const override;

  protected:
    void OnGridFocusChanged(int row, int col) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

    RecordArray<BlockRecord, std::uint16_t>& BlockList() const override;
    bool Rcl() const override;
    const LOGFONT* NumberFont() const override { return TableFont(); }
    COLORREF SwatchColour(int colour) const override;
    bool IsConductingColour(int colour) const override;
    int ShownBound(int b, int col) const override;
    std::size_t DeleteFromModel(std::size_t focus) override;
    void AfterBlocksDeleted() override { AfterListChange(); }
    void AfterBlocksMoved() override { AfterListChange(); }

  private:
    void OnInsertFile();
    void OnUpdateDelete(CCmdUI* ui);
    void OnCopyBlocks();
    void OnTransformCoordinates();
    void OnNewColour();
    void OnUpdateCopyBlocks(CCmdUI* ui);
    // After a command changed the block list: colours in use, the colour
    // tables, the undo record at the focus cell and the surface rules.
    void AfterListChange();
    // The colours in use from the blocks, and the Colours and Clip Colours
    // tables refilled.
    void MarkColoursInUse();

    // The colour of new blocks: the colour typed last, before any the focus
    // block's.
    int m_newColour = -1;
    // The Transform Coordinates dialog's last settings.
    kernels::TransformSettings m_transform;

    // The range of the numbers a bound column shows (R/C/L node numbers).
    void ShownBoundRange(int col, int& lo, int& hi) const;
    // The focused bound column's axis, its grid line counted as the tables
    // list the axis (the third from its far end in R/C/L naming) and
    // whether the column is an upper bound there; false off the bound
    // columns or without a focus block.
    bool FocusBound(int& axis, int& shownLine, bool& upper) const;
};

class CBlockFrame : public common::CTableFrame {
  public:
    CBlockFrame();
};

} // namespace novelk
