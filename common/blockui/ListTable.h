// The list tables of the block programs (boundary conditions and the other
// lists a model keeps row by row): one row per record below the header row,
// the record number in the fixed first column, Insert Before, Insert After
// and Delete (the row tinted while its question is open), the grid's copy
// and paste, and the focus kept on a record. A program's table base is the
// template's parameter, so its tables keep their own links to its windows
// (the base's own constructor arguments follow the shape); the model's side
// (counting, inserting, deleting, the undo record) and the way a body cell
// is written are the program's, through the virtual functions.
#pragma once
#include "common/ui/TableView.h"
#include "platform/ui/App.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace common {

struct ListTableShape {
    int columns;
    int fixedColumns;
    UINT gridId;
    int focusColumn;             // where the focus goes after an insert or a delete
    int firstMarked, lastMarked; // the columns a delete question tints
    UINT deleteQuestion;         // string id of the Yes/No question
    bool insertBefore;           // the table offers Insert Before
    UINT insertBeforeId, insertAfterId, deleteId; // the program's command ids
    UINT deleteQuestionStyle = MB_YESNO;           // the question's buttons and icon
};

template <class TBase> class CListTable : public TBase {
  public:
    void OnInitialUpdate() override
    {
        const bool made = this->m_pGrid != nullptr;
        this->InitialUpdateTable(m_list.columns, 1, m_list.fixedColumns, m_list.gridId, 1, m_list.focusColumn);
        // An empty list still takes the focus column its first insert uses.
        if (!made && this->m_pGrid)
            this->SetGridFocus(1, m_list.focusColumn);
    }
    void FillTable() override
    {
        if (!this->m_pGrid)
            return;
        const int rows = RecordCount();
        this->m_pGrid->SetRowCount(rows + 1);
        FillHeader();
        for (int r = 1; r <= rows; ++r)
            FormatRow(r);
        this->m_pGrid->Invalidate();
    }
    // Focus on the cell; the row is clamped to the records, without any the
    // first row.
    void GoToCell(int row, int col) override
    {
        if (!this->m_pGrid)
            return;
        const int count = RecordCount();
        if (count == 0)
            this->SetGridFocus(1, 1);
        else
            this->SetGridFocus(std::clamp(row, 1, count), std::clamp(col, 1, m_list.columns - 1));
    }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override
    {
        using Self = CListTable<TBase>;
        const CommandMap map = {
            ::OnCommand(m_list.insertAfterId, &Self::OnInsertAfter),
            ::OnUpdate(m_list.insertAfterId, &Self::OnUpdateInsert),
            ::OnCommand(m_list.deleteId, &Self::OnDelete),
            ::OnUpdate(m_list.deleteId, &Self::OnUpdateDelete),
            ::OnCommand(ID_EDIT_COPY, &Self::CopyGridCells),
            ::OnCommand(ID_EDIT_PASTE, &Self::PasteGridCells),
        };
        if (m_list.insertBefore) {
            const CommandMap before = {::OnCommand(m_list.insertBeforeId, &Self::OnInsertBefore),
                                       ::OnUpdate(m_list.insertBeforeId, &Self::OnUpdateInsert)};
            if (before.Dispatch(this, nID, nCode, pCmdUI))
                return TRUE;
        }
        return map.Dispatch(this, nID, nCode, pCmdUI) || TBase::OnCmdMsg(nID, nCode, pCmdUI);
    }

    virtual int RecordCount() const = 0;
    // The record of a 1-based row; -1 when there is none.
    int RecordFromRow(int row) const { return row >= 1 && row <= RecordCount() ? row - 1 : -1; }
    // The record of the focus row; -1 when there is none.
    int FocusRecord() const { return RecordFromRow(this->m_nFocusRow); }
    // Tints the focus row's deletable columns while the question is open
    // (mark), or formats them again.
    void MarkRow(bool mark) { TBase::MarkRow(this->m_nFocusRow, m_list.firstMarked, m_list.lastMarked, mark); }

  protected:
    template <class... TBaseArgs>
    explicit CListTable(const ListTableShape& shape, TBaseArgs&&... baseArgs)
        : TBase(std::forward<TBaseArgs>(baseArgs)...), m_list(shape)
    {
    }

    // The header row (row 0).
    virtual void FillHeader() = 0;
    // The font of the record numbers; null keeps the grid's font.
    virtual const LOGFONT* NumberFont() const = 0;
    // Saves the undo record of the table's kind with the focus cell and marks
    // the document modified; the tables add their own refreshes.
    virtual void RecordEdit() = 0;
    // The model's side of an insert at record index `at` and of a delete;
    // false when nothing changed.
    virtual bool InsertIntoModel(std::size_t at) = 0;
    virtual bool DeleteFromModel(std::size_t at) = 0;
    // Insert Before / After may be offered.
    virtual bool CanInsert() const { return true; }
    // After an insert or a delete changed the list and the table.
    virtual void AfterListChange() {}
    // Every body cell the list formats goes through here: the table view's
    // body cell unless the program keeps more of a cell's state.
    virtual void WriteBodyCell(int row, int col, const std::string& text, UINT state, UINT format,
                               COLORREF background)
    {
        this->SetBodyCell(row, col, text, state, format, background);
    }

    void FormatRow(int row)
    {
        for (int c = 0; c < m_list.columns; ++c)
            this->FormatCell(row, c);
    }
    // The record number in column 0.
    void FormatNumberCell(int row)
    {
        WriteBodyCell(row, 0, std::to_string(row), GVIS_READONLY, DT_LEFT, this->m_crButtonFace);
        if (const LOGFONT* font = NumberFont())
            this->m_pGrid->SetItemFont(row, 0, font);
    }
    // A cell that does not apply: empty, read-only, with the disabled tint.
    void FormatDisabledCell(int row, int col, UINT format)
    {
        WriteBodyCell(row, col, "", GVIS_READONLY, format, this->m_crInfoBk);
    }
    // A colour swatch: no text, the colour as background.
    void FormatSwatch(int row, int col, COLORREF colour)
    {
        WriteBodyCell(row, col, "", GVIS_READONLY, DT_LEFT, colour);
    }

    void OnInsertBefore() { InsertRecord(false); }
    void OnInsertAfter() { InsertRecord(true); }
    void InsertRecord(bool after)
    {
        if (!this->m_pGrid)
            return;
        const int focus = FocusRecord();
        const std::size_t at = focus < 0 ? 0 : static_cast<std::size_t>(after ? focus + 1 : focus);
        if (!InsertIntoModel(at))
            return;
        const int row = static_cast<int>(at) + 1;
        if (RecordCount() == 1) {
            FillTable();
        } else {
            this->m_pGrid->InsertRow(std::string(), std::min(row, this->m_pGrid->GetRowCount()));
            this->m_pGrid->SetRowHeight(row, this->m_pGrid->GetRowHeight(row == 1 ? 2 : row - 1));
            // The new row and the numbers of the rows after it.
            for (int r = row; r < this->m_pGrid->GetRowCount(); ++r)
                r == row ? FormatRow(r) : FormatNumberCell(r);
        }
        this->SetGridFocus(row, m_list.focusColumn);
        AfterListChange();
        RecordEdit();
    }
    void OnDelete()
    {
        const int focus = FocusRecord();
        if (!this->m_pGrid || focus < 0)
            return;
        MarkRow(true);
        if (AfxMessageBox(m_list.deleteQuestion, m_list.deleteQuestionStyle) != IDYES) {
            MarkRow(false);
            return;
        }
        if (!DeleteFromModel(static_cast<std::size_t>(focus)))
            return;
        const int row = focus + 1;
        this->m_pGrid->DeleteRow(row);
        for (int r = row; r < this->m_pGrid->GetRowCount(); ++r)
            FormatNumberCell(r);
        const int count = RecordCount();
        this->SetGridFocus(count == 0 ? 1 : std::min(row, count), m_list.focusColumn);
        this->m_pGrid->Invalidate();
        AfterListChange();
        RecordEdit();
    }
    void OnUpdateInsert(CCmdUI* ui) { ui->Enable(CanInsert()); }
    void OnUpdateDelete(CCmdUI* ui) { ui->Enable(RecordCount() > 0); }
    // The table is the active view of the main window.
    bool IsActiveTable() const
    {
        auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
        return child && child->GetActiveView() == this;
    }

    ListTableShape m_list;
};

} // namespace common
