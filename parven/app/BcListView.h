// What the two boundary-condition tables (Borderface BCs, Material BCs)
// share: one row per record of the model's list, Insert After and Delete
// with the row tinted while its question is open, and the undo record of
// the table's kind after every change.
#pragma once
#include "common/core/RecordArray.h"
#include "parven/app/ParvenTableView.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
#include <cstdint>

namespace parven {

template <class Record> class CBcListView : public CParvenTableView {
  public:
    struct Shape {
        int undoKind;
        std::size_t growBy;   // records added when the list is full
        int focusColumn;      // after an insert or a delete
        int firstMarked, lastMarked;
        UINT deleteQuestion;
    };
    explicit CBcListView(const Shape& shape) : CParvenTableView(0), m_shape(shape) {}
    void GoToCell(int row, int col) override { ShowCell(row, col); }

    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override
    {
        static const CommandMap map = {
            ::OnCommand(ID_INSERT_AFTER, &CBcListView::OnInsertAfter),
            ::OnCommand(ID_DELETE, &CBcListView::OnDelete),
            ::OnUpdate(ID_DELETE, &CBcListView::OnUpdateDelete),
        };
        return map.Dispatch(this, nID, nCode, pCmdUI) || CParvenTableView::OnCmdMsg(nID, nCode, pCmdUI);
    }

  protected:
    virtual common::RecordArray<Record, std::uint32_t>& List() const = 0;
    // A new record at index at (the model's own initial values).
    virtual void InitRecord(std::size_t at) = 0;
    int Count() const { return static_cast<int>(List().count); }
    void AfterCellEdit() { CommitEdit(m_shape.undoKind, false, false); }

  private:
    void OnInsertAfter()
    {
        const std::size_t count = List().count;
        const std::size_t at = count == 0 ? 0 : std::min<std::size_t>(std::size_t(m_nFocusRow), count);
        if (!List().InsertAt(at, m_shape.growBy))
            return;
        InitRecord(at);
        FillTable();
        m_pGrid->AutoSizeRow(static_cast<int>(at) + 1);
        SetGridFocus(static_cast<int>(at) + 1, m_shape.focusColumn);
        AfterCellEdit();
    }
    void OnDelete()
    {
        if (m_nFocusRow < 1 || m_nFocusRow > Count() ||
            !ConfirmRowDelete(m_shape.firstMarked, m_shape.lastMarked, m_shape.deleteQuestion))
            return;
        List().EraseAt(static_cast<std::size_t>(m_nFocusRow - 1));
        FillTable();
        if (Count() > 0)
            SetGridFocus(std::min(m_nFocusRow, Count()), m_shape.focusColumn);
        AfterCellEdit();
    }
    void OnUpdateDelete(CCmdUI* ui) { ui->Enable(Count() > 0); }

    Shape m_shape;
};

} // namespace parven
