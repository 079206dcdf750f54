// The Blocks table of the block programs whose blocks are a colour and six
// grid-line bounds (Gelmar, Novelk): one row per block, or in the one-colour
// list mode per block of the listed colour, with its number, swatch, colour
// and bounds (the bounds of a conducting block tinted by axis, a selected
// block tinted as selected); the selection commands (Switch Select, its runs
// down and up, Select All, Deselect All), the two list modes, the grid's copy
// and paste, Move Selection To the focus block, and Delete of the selected
// blocks (or the focus block) after the question with the focus row
// following the blocks deleted above it.
//
// A program's table base and its store's block array are the template's
// parameters; the model's side (colours, bounds, deleting, what follows an
// edit) is the program's, through the virtual functions, and its own
// commands (insert, copy, transform, ...) stay in its table. The
// columns are: 0 "No.", 1 the swatch, 2 the colour, 3..8 the bounds
// (minimum and maximum on each axis).
#pragma once
#include "common/kernels/BlockListEdits.h"
#include "common/kernels/BlockRows.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/GridCell.h"
#include "platform/ui/App.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace common {

struct BlockTableShape {
    std::string numberHeader, colourHeader; // the headers of columns 0 and 2
    // A colour or bound cell formatted again keeps its other state bits
    // (selection, marks) instead of only its focus mark.
    bool keepsCellState;
    UINT deleteQuestion; // string id of Delete's Yes/No question
    // The program's command ids.
    UINT deleteId, moveSelectionId, switchSelectId, switchSelectDownId, switchSelectUpId, deselectAllId,
        listAllId, listSameColourId, insertBeforeId, insertAfterId;
};

template <class TBase, class Blocks> class CBlockListTable : public TBase {
  public:
    static constexpr int kColumns = 9;

    void FillTable() override
    {
        if (!this->m_pGrid)
            return;
        const int rows = ListedCount();
        this->m_pGrid->SetRowCount(rows + 1);
        static const char* const kBounds[2][6] = {{"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"},
                                                  {"Rmin", "Rmax", "Cmin", "Cmax", "Lmin", "Lmax"}};
        for (int c = 0; c < kColumns; ++c) {
            const std::string text = c == 0   ? m_shape.numberHeader
                                     : c == 1 ? std::string("   ")
                                     : c == 2 ? m_shape.colourHeader
                                              : std::string(kBounds[Rcl() ? 1 : 0][c - 3]);
            this->SetHeaderCell(c, text, c < 3 ? RGB(0, 0, 0) : AxisTextColour((c - 3) / 2),
                                c < 3 ? DT_LEFT : DT_RIGHT, NumberFont());
        }
        for (int r = 1; r <= rows; ++r)
            FormatRow(r);
        if (this->m_nFocusRow > rows)
            this->m_nFocusRow = std::max(rows, 1);
        this->m_pGrid->Invalidate();
    }
    void FormatCell(int row, int col) override
    {
        const int b = BlockFromRow(row);
        if (!this->m_pGrid || b < 0 || row >= this->m_pGrid->GetRowCount() || col < 0 || col >= kColumns)
            return;
        const auto& block = BlockList()[static_cast<std::size_t>(b)];
        if (col == 0) {
            this->SetBodyCell(row, 0, std::to_string(b + 1), GVIS_READONLY, DT_LEFT, this->m_crButtonFace);
            this->m_pGrid->SetItemFont(row, 0, NumberFont());
            return;
        }
        if (col == 1) {
            this->SetBodyCell(row, 1, "", GVIS_READONLY, DT_LEFT, SwatchColour(block.colour));
            return;
        }
        const UINT kept = m_shape.keepsCellState
                              ? this->m_pGrid->GetItemState(row, col) & ~(GVIS_READONLY | GVIS_KIND_MASK | GVIS_FOCUSED)
                              : 0;
        const bool conducting = IsConductingColour(block.colour);
        COLORREF background = col >= 3 && conducting ? AxisBandColour((col - 3) / 2) : this->m_crWindow;
        UINT state = kept | GVIS_UNSIGNED;
        if (col == 2 && m_listMode == 1) {
            // The colour is the list's and cannot be typed.
            state = kept | GVIS_READONLY;
            background = this->m_crInfoBk;
        }
        if (kernels::IsBlockMarked(block))
            background = conducting ? RGB(145, 225, 225) : RGB(115, 185, 185);
        const std::string text = std::to_string(col == 2 ? static_cast<int>(block.colour) : ShownBound(b, col));
        this->SetBodyCell(row, col, text, state, col <= 2 ? DT_LEFT : DT_RIGHT, background);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override
    {
        using Self = CBlockListTable<TBase, Blocks>;
        const CommandMap map = {
            ::OnCommand(m_shape.insertBeforeId, &Self::OnInsertBefore),
            ::OnUpdate(m_shape.insertBeforeId, &Self::OnUpdateListModeZero),
            ::OnCommand(m_shape.insertAfterId, &Self::OnInsertAfter),
            ::OnUpdate(m_shape.insertAfterId, &Self::OnUpdateListModeZero),
            ::OnCommand(m_shape.deleteId, &Self::DeleteBlocksAtFocus),
            ::OnCommand(m_shape.moveSelectionId, &Self::OnMoveSelection),
            ::OnUpdate(m_shape.moveSelectionId, &Self::OnUpdateMoveSelection),
            ::OnCommand(ID_EDIT_COPY, &Self::CopyGridCells),
            ::OnCommand(ID_EDIT_PASTE, &Self::PasteGridCells),
            ::OnCommand(m_shape.switchSelectId, &Self::OnSwitchSelect),
            ::OnUpdate(m_shape.switchSelectId, &Self::OnUpdateSwitchSelect),
            ::OnCommand(m_shape.switchSelectDownId, &Self::OnSwitchSelectDown),
            ::OnUpdate(m_shape.switchSelectDownId, &Self::OnUpdateFocusBlock),
            ::OnCommand(m_shape.switchSelectUpId, &Self::OnSwitchSelectUp),
            ::OnUpdate(m_shape.switchSelectUpId, &Self::OnUpdateFocusBlock),
            ::OnCommand(ID_EDIT_SELECT_ALL, &Self::OnSelectAll),
            ::OnUpdate(ID_EDIT_SELECT_ALL, &Self::OnUpdateSelectAll),
            ::OnCommand(m_shape.deselectAllId, &Self::OnDeselectAll),
            ::OnUpdate(m_shape.deselectAllId, &Self::OnUpdateDeselectAll),
            ::OnCommand(m_shape.listAllId, &Self::OnListAll),
            ::OnUpdate(m_shape.listAllId, &Self::OnUpdateListAll),
            ::OnCommand(m_shape.listSameColourId, &Self::OnListSameColour),
            ::OnUpdate(m_shape.listSameColourId, &Self::OnUpdateListSameColour),
        };
        return map.Dispatch(this, nID, nCode, pCmdUI) || TBase::OnCmdMsg(nID, nCode, pCmdUI);
    }

    // The block of a 1-based row (all blocks, or in the one-colour list mode
    // the row-th block of the listed colour); -1 when there is none.
    int BlockFromRow(int row) const
    {
        const Blocks& blocks = BlockList();
        return kernels::BlockFromRow(row, blocks.count, m_listMode == 1, m_listedColour,
                                     [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
    }
    // The block of the focus row; -1 when there is none.
    int FocusBlock() const { return BlockFromRow(this->m_nFocusRow); }
    // 0 all blocks, 1 only the blocks of the listed colour.
    int ListMode() const { return m_listMode; }
    int ListedColour() const { return m_listedColour; }
    // Switches the list mode (refilling the table) and keeps the focus on
    // the block `block` where it is listed.
    void SetListMode(int mode, int colour, int block)
    {
        m_listMode = mode;
        m_listedColour = colour;
        FillTable();
        this->GoToCell(block < 0 ? 0 : block, 2);
        this->Invalidate(FALSE);
    }
    // Delete: the selected blocks (or else the focus block), after the
    // question; in the one-colour list mode nothing.
    void DeleteBlocksAtFocus()
    {
        const int focus = FocusBlock();
        if (!this->m_pGrid || focus < 0 || m_listMode != 0)
            return;
        BeforeDeleteQuestion(focus);
        this->MarkRow(this->m_nFocusRow, 2, 8, true);
        if (AfxMessageBox(m_shape.deleteQuestion, MB_YESNO) != IDYES) {
            this->MarkRow(this->m_nFocusRow, 2, 8, false);
            return;
        }
        // The focus row moves up by the deleted blocks above it.
        int row = this->m_nFocusRow;
        for (int b = 0; b < focus; ++b)
            row -= kernels::IsBlockMarked(BlockList()[static_cast<std::size_t>(b)]) ? 1 : 0;
        if (DeleteFromModel(static_cast<std::size_t>(focus)) == 0) {
            this->MarkRow(this->m_nFocusRow, 2, 8, false);
            return;
        }
        FillTable();
        this->SetGridFocus(std::clamp(row, 1, std::max(1, static_cast<int>(BlockList().count))), 2);
        AfterBlocksDeleted();
    }

  protected:
    explicit CBlockListTable(BlockTableShape shape) : m_shape(std::move(shape)) {}

    // The store's block array.
    virtual Blocks& BlockList() const = 0;
    // The blocks' bounds are named R, C and L (else X, Y and Z).
    virtual bool Rcl() const = 0;
    // The font of the headers and the block numbers.
    virtual const LOGFONT* NumberFont() const = 0;
    virtual COLORREF SwatchColour(int colour) const = 0;
    // A colour whose blocks conduct heat (their bounds are tinted).
    virtual bool IsConductingColour(int colour) const = 0;
    // The number bound column col (3..8) shows for block b.
    virtual int ShownBound(int b, int col) const = 0;
    // Insert Before and After: a new block before or after the focus block.
    virtual void InsertBlockAtFocus(bool after) = 0;
    // Before Delete's question about block focus.
    virtual void BeforeDeleteQuestion(int focus) { (void)focus; }
    // Removes the selected blocks, or block focus when none is selected; the
    // number removed.
    virtual std::size_t DeleteFromModel(std::size_t focus) = 0;
    // After Delete changed the block list and filled the table.
    virtual void AfterBlocksDeleted() = 0;
    // After Move Selection To changed the block order and filled the table.
    virtual void AfterBlocksMoved() = 0;

    int ListedCount() const
    {
        const Blocks& blocks = BlockList();
        return kernels::ListedBlockCount(static_cast<int>(blocks.count), m_listMode == 1, m_listedColour,
                                         [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
    }
    void FormatRow(int row)
    {
        for (int c = 0; c < kColumns; ++c)
            FormatCell(row, c);
    }

    void OnInsertBefore() { InsertBlockAtFocus(false); }
    void OnInsertAfter() { InsertBlockAtFocus(true); }
    void OnUpdateListModeZero(CCmdUI* ui) { ui->Enable(m_listMode == 0); }
    void OnUpdateFocusBlock(CCmdUI* ui) { ui->Enable(FocusBlock() >= 0); }

    int m_listMode = 0;
    int m_listedColour = 0;

  private:
    void OnMoveSelection()
    {
        const int focus = FocusBlock();
        if (focus < 0 || m_listMode != 0 || !kernels::MoveMarkedRun(BlockList(), static_cast<std::size_t>(focus)))
            return;
        FillTable();
        AfterBlocksMoved();
    }
    void OnUpdateMoveSelection(CCmdUI* ui)
    {
        ui->Enable(m_listMode == 0 && kernels::CanMoveMarkedRun(BlockList(), FocusBlock()));
    }
    void OnSwitchSelect()
    {
        const int b = FocusBlock();
        if (b < 0)
            return;
        BlockList()[static_cast<std::size_t>(b)].flags ^= kernels::kBlockSelectedMark;
        FormatRow(this->m_nFocusRow);
        this->Invalidate(FALSE);
    }
    void OnSwitchSelectDown() { SwitchSelectRun(+1); }
    void OnSwitchSelectUp() { SwitchSelectRun(-1); }
    void SwitchSelectRun(int step)
    {
        const int b = FocusBlock();
        if (b < 0)
            return;
        kernels::ToggleMarkedRun(BlockList(), static_cast<std::size_t>(b), step, m_listMode == 1, m_listedColour);
        FillTable();
    }
    void OnSelectAll()
    {
        kernels::MarkAllBlocks(BlockList(), m_listMode == 1, m_listedColour);
        FillTable();
    }
    void OnDeselectAll()
    {
        kernels::ClearBlockMarks(BlockList());
        FillTable();
    }
    void OnListAll() { SetListMode(0, m_listedColour, FocusBlock()); }
    void OnListSameColour()
    {
        const int b = FocusBlock();
        if (b >= 0)
            SetListMode(1, BlockList()[static_cast<std::size_t>(b)].colour, b);
    }
    void OnUpdateSwitchSelect(CCmdUI* ui)
    {
        const int b = FocusBlock();
        ui->Enable(b >= 0);
        ui->SetCheck(b >= 0 && kernels::IsBlockMarked(BlockList()[static_cast<std::size_t>(b)]));
    }
    void OnUpdateSelectAll(CCmdUI* ui)
    {
        bool any = false, all = true;
        const Blocks& blocks = BlockList();
        for (std::size_t b = 0; b < blocks.count; ++b) {
            if (m_listMode == 1 && blocks[b].colour != m_listedColour)
                continue;
            any = true;
            all = all && kernels::IsBlockMarked(blocks[b]);
        }
        ui->Enable(any && !all);
        ui->SetCheck(any && all);
    }
    void OnUpdateDeselectAll(CCmdUI* ui) { ui->Enable(!kernels::MarkedBlockRange(BlockList()).Empty()); }
    void OnUpdateListAll(CCmdUI* ui)
    {
        ui->Enable(m_listMode != 0);
        ui->SetCheck(m_listMode == 0);
    }
    void OnUpdateListSameColour(CCmdUI* ui)
    {
        ui->Enable(m_listMode != 1 && FocusBlock() >= 0);
        ui->SetCheck(m_listMode == 1);
    }

    BlockTableShape m_shape;
};

} // namespace common
