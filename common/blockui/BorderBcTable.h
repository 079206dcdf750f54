// The Borderface BCs table of the block programs whose border-face BCs hold
// plain numbers (Novelk, Parven): one row per BC with the swatches and the
// numbers of its two colours, its type (TEMP or FLUX, switched by a click
// once both colours are set) and its temperature or heat flux. Typing the
// number of a colour in use sets a colour; the colour tables follow the
// focused colour. The model's side is the program's, through the virtual
// functions, and so is the alignment of the two value columns; the columns
// are:
//   0 "No.", 1 and 2 the swatches, 3 "Col.1", 4 "Col.2", 5 "Type",
//   6 the temperature, 7 the heat flux.
#pragma once
#include "common/blockui/ListTable.h"
#include "common/core/BoundaryRecords.h"
#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"

#include <cstddef>
#include <string>
#include <utility>

namespace common {

template <class TBase> class CBorderBcTable : public CListTable<TBase> {
  public:
    static constexpr int kColumns = 8;

    void FormatCell(int row, int col) override
    {
        const int n = this->RecordFromRow(row);
        if (!this->m_pGrid || n < 0 || col < 0 || col >= kColumns)
            return;
        const BorderFaceBcRecord& r = BorderRecord(static_cast<std::size_t>(n));
        const bool both = BothSet(r);
        const int colour = col == 1 || col == 3 ? r.colour1 : r.colour2;
        switch (col) {
        case 0:
            this->FormatNumberCell(row);
            return;
        case 1:
        case 2:
            this->FormatSwatch(row, col, colour >= 0 ? SwatchColour(colour) : this->m_crButtonFace);
            return;
        case 3:
        case 4:
            this->WriteBodyCell(row, col, colour >= 0 ? std::to_string(colour) : std::string(), GVIS_UNSIGNED,
                                DT_LEFT, this->m_crWindow);
            return;
        case 5:
            if (both)
                this->WriteBodyCell(row, col, r.type == BORDER_TEMP ? "TEMP" : "FLUX", GVIS_READONLY, DT_LEFT,
                                    this->m_crWindow);
            else
                this->FormatDisabledCell(row, col, DT_LEFT);
            return;
        default: {
            const bool shown = both && (col == 6) == (r.type == BORDER_TEMP);
            if (shown)
                this->WriteBodyCell(row, col, FormatCellValue("%g", col == 6 ? r.temperature : r.flux), GVIS_REAL,
                                    m_valueFormat, this->m_crWindow);
            else
                this->FormatDisabledCell(row, col, m_valueFormat);
            return;
        }
        }
    }

    // A click on the type of a BC with both colours: TEMP and FLUX switch,
    // the row is written again and the edit recorded.
    void OnCellClick(int row, int col)
    {
        const int n = this->RecordFromRow(row);
        if (n < 0 || col != 5)
            return;
        BorderFaceBcRecord& r = BorderRecord(static_cast<std::size_t>(n));
        if (!BothSet(r))
            return;
        r.type = r.type == BORDER_TEMP ? BORDER_FLUX : BORDER_TEMP;
        this->FillTable();
        this->m_pGrid->Invalidate();
        this->RecordEdit();
    }

    // While this table is the active one: the Colours and Clip Colours
    // tables go to the focus row's first colour (focus on "Col.1") or its
    // second (any other column), when that colour is set.
    void SyncSelection()
    {
        const int n = this->FocusRecord();
        if (n < 0 || !this->IsActiveTable())
            return;
        const BorderFaceBcRecord& r = BorderRecord(static_cast<std::size_t>(n));
        const int colour = this->m_nFocusCol == 3 ? r.colour1 : r.colour2;
        if (colour >= 0)
            ShowColourInTables(colour);
    }

  protected:
    // valueFormat: the alignment of the temperature and heat flux columns
    // (DT_LEFT or DT_RIGHT); baseArgs go to the program's table base.
    template <class... TBaseArgs>
    CBorderBcTable(const ListTableShape& shape, UINT valueFormat, TBaseArgs&&... baseArgs)
        : CListTable<TBase>(shape, std::forward<TBaseArgs>(baseArgs)...), m_valueFormat(valueFormat)
    {
    }

    virtual BorderFaceBcRecord& BorderRecord(std::size_t n) = 0;
    virtual COLORREF SwatchColour(int colour) const = 0;
    // The colour typed into "Col.1" (which 0) or "Col.2", read as atoi reads
    // it (an emptied cell is 0); false when the colour stays as it was.
    virtual bool StoreColour(std::size_t n, int which, const std::string& text) = 0;
    // The Colours table on the colour's type column and the Clip Colours
    // table on its Show column, when open.
    virtual void ShowColourInTables(int colour) = 0;

    static bool BothSet(const BorderFaceBcRecord& r) { return r.colour1 >= 0 && r.colour2 >= 0; }

    void OnGridBeginEdit(int row, int col, UINT) override
    {
        const int n = this->RecordFromRow(row);
        if (n < 0)
            return;
        if (col == 5) {
            OnCellClick(row, col);
        } else if (col == 6 || col == 7) {
            // The editor starts from the full value, not the one shown.
            const BorderFaceBcRecord& r = BorderRecord(static_cast<std::size_t>(n));
            if (!(this->m_pGrid->GetItemState(row, col) & GVIS_READONLY))
                this->m_pGrid->SetItemText(row, col, ExactFloatText(col == 6 ? r.temperature : r.flux));
        }
    }
    std::string CheckGridEntry(int, int col, const std::string& text) override
    {
        if (col != 6 && col != 7)
            return {};
        return CheckNumberEntry(text, -kLargestEntry, kLargestEntry);
    }
    void OnGridEndEdit(int row, int col, bool modified) override
    {
        const int n = this->RecordFromRow(row);
        if (n < 0)
            return;
        const std::string text = this->m_pGrid->GetItemText(row, col);
        double value = 0;
        if (!modified || (col != 3 && col != 4 && col != 6 && col != 7) ||
            ((col == 3 || col == 4) && !StoreColour(static_cast<std::size_t>(n), col - 3, text)) ||
            ((col == 6 || col == 7) && !ReadWholeNumber(text, value))) {
            this->FormatCell(row, col);
            return;
        }
        if (col == 3 || col == 4) {
            this->FillTable();
            SyncSelection();
            this->m_pGrid->Invalidate();
        } else {
            float& field = col == 6 ? BorderRecord(static_cast<std::size_t>(n)).temperature
                                    : BorderRecord(static_cast<std::size_t>(n)).flux;
            const bool changed = field != static_cast<float>(value);
            field = static_cast<float>(value);
            this->FormatCell(row, col);
            if (!changed)
                return;
        }
        this->RecordEdit();
    }

  private:
    UINT m_valueFormat;
};

} // namespace common
