// What Parven's two boundary-condition tables (Borderface BCs, Material BCs)
// add to the block programs' list tables: the rows are a record list of the
// shape model, grown by its own step and started with the model's initial
// values; the cells are written keeping their other state bits, the record
// numbers in the grid's font; every change ends in the undo record of the
// table's kind; and a cell put in focus by the program does what a click
// does.
#pragma once
#include "common/core/RecordArray.h"
#include "parven/app/ParvenTableView.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace parven {

// TTable: the shared list table over Parven's table base.
template <class Record, class TTable> class CBcListView : public TTable {
  public:
    int RecordCount() const override { return static_cast<int>(List().count); }
    void GoToCell(int row, int col) override { this->ShowCell(row, col); }

  protected:
    // undoKind: the undo record of the table's kind; growBy: the records
    // added when the list is full; tableArgs: the shared table's own.
    template <class... TTableArgs>
    CBcListView(int undoKind, std::size_t growBy, TTableArgs&&... tableArgs)
        : TTable(std::forward<TTableArgs>(tableArgs)...), m_undoKind(undoKind), m_growBy(growBy)
    {
    }

    virtual common::RecordArray<Record, std::uint32_t>& List() const = 0;
    // A new record at index at (the model's own initial values).
    virtual void InitRecord(std::size_t at) = 0;

    const LOGFONT* NumberFont() const override { return nullptr; }
    void WriteBodyCell(int row, int col, const std::string& text, UINT state, UINT format,
                       COLORREF background) override
    {
        this->WriteCell(row, col, text, state, format, background);
    }
    void RecordEdit() override { this->CommitEdit(m_undoKind, false, false); }
    bool InsertIntoModel(std::size_t at) override
    {
        if (!List().InsertAt(at, m_growBy))
            return false;
        InitRecord(at);
        return true;
    }
    bool DeleteFromModel(std::size_t at) override
    {
        List().EraseAt(at);
        return true;
    }

  private:
    int m_undoKind;
    std::size_t m_growBy;
};

} // namespace parven
