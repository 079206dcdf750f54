// The Blocks table: one row per block (or per block of one colour), with its
// colour and its six grid-line bounds, edited in place; rows are inserted,
// deleted, duplicated, moved, transformed, read from another data file,
// recoloured and arranged anew. Every edit runs the refresh chain with an
// undo record of kind 2.
#pragma once
#include "common/blockui/BlockListTable.h"
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

class CBlockView : public common::CBlockListTable<CGelmarTableView, RecordArray<BlockRecord, std::uint16_t>> {
  public:
    std::string StatusInfo() const override;
    CBlockView();
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Focus on the row of block `block` (clamped to the last block).
    void GoToCell(int block, int col) override;
    // Focus moves to the focused block's colour in the colour tables and to
    // its bound in the Grid and Coordinates tables.
    void SyncLinkedViews();

  protected:
    void OnGridEndEdit(int row, int col, bool modified) override;
    void OnGridFocusChanged(int row, int col) override;

    RecordArray<BlockRecord, std::uint16_t>& BlockList() const override;
    bool Rcl() const override;
    const LOGFONT* NumberFont() const override;
    COLORREF SwatchColour(int colour) const override;
    bool IsConductingColour(int colour) const override;
    int ShownBound(int b, int col) const override;
    // With no block selected, the focus block is selected for the question.
    void BeforeDeleteQuestion(int focus) override;
    std::size_t DeleteFromModel(std::size_t focus) override;
    void AfterBlocksDeleted() override;
    void AfterBlocksMoved() override { RefreshChain(true); }

  private:
    void RefreshChain(bool syncLinked);
    void ClearMarks();
    void InsertBlockAtFocus(bool after) override;
    void RefillAxisTables();

    // Commands.
    void OnDuplicate();
    void OnTransformCoordinates();
    void OnInsertFile();
    void OnArrangeBlocks();
    void OnNewColour();
    void OnUpdateDelete(CCmdUI* ui);
    void OnUpdateDuplicate(CCmdUI* ui);
};

class CBlockFrame : public CTableFrame {
  public:
    CBlockFrame();
};

} // namespace gelmar
