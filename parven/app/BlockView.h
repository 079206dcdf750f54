// The Blocks table: one row per block in model order with its colour
// swatch and number, its kind and shape (cycled by a click) and its STL
// file; inserting, deleting, copying and moving blocks, Transform
// Coordinates, Insert File, and the block selection. The focused block's points show in the Block Points table.
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

class CBlockView : public CParvenTableView {
  public:
    CBlockView();
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    // Focus on block n (1-based, clamped); a point p (0..7, or -1) of a SOLID
    // block becomes its current point when its form has it, and the Block
    // Points table shows it.
    void GoToCell(int block, int col) override { GoToPoint(block, col, -1); }
    void GoToPoint(int block, int col, int point);
    // The Colours and Clip Colours tables show the focused block's colour;
    // Block Points refills.
    void SyncLinkedViews();
    // The colours in use from the blocks; the colour tables refill.
    static void UpdateColourUsage();
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    // Block Points, which shows the focused block's points, empties.
    void OnDestroy() override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    void OnGridFocusChanged(int row, int col) override;
    void AfterPaste() override;

  private:
    // The Colours and Clip Colours tables fill again.
    static void RefillColourTables();
    std::size_t FocusBlock() const { return static_cast<std::size_t>(m_nFocusRow - 1); }
    // The after-edit tail of the Blocks table (no undo record while undo is
    // suspended).
    void CommitBlocks();
    void AfterListChange();
    void InsertRow(bool after);
    void OnInsertBefore() { InsertRow(false); }
    void OnInsertAfter() { InsertRow(true); }
    void OnDelete();
    void OnCopyRun();
    void OnMoveRun();
    void OnTransform();
    void OnInsertFile();
    void OnSwitchDown();
    void OnSwitchUp();
    void OnDeselectAll();
    void OnSelectAll();
    void OnSwitchSelect();
    void OnUpdateDelete(CCmdUI* ui);
    void OnUpdateCopy(CCmdUI* ui);
    void OnUpdateMove(CCmdUI* ui);
    void OnUpdateDeselectAll(CCmdUI* ui);
    void OnUpdateSelectAll(CCmdUI* ui);
    void OnUpdateSwitchSelect(CCmdUI* ui);
};

class CBlockFrame : public CParvenTableFrame {
  public:
    CBlockFrame();
};

} // namespace parven
