// The Clip Colours table of the block programs: one row per colour in use,
// in increasing colour number, with its number, swatch, type, rule, name and
// "Show", whether the 3D view draws the colour. A click on a Show cell
// switches the flag; it is a view setting, so it makes no undo record and
// leaves the modified mark alone.
//
// A program's table base and its engine accessor are the template's
// parameters, and so are the record fields of the Show flag and of the
// swatch's colour. The rest is the program's, through virtual functions: its
// font, what follows a switch (its 3D view's rebuild), and where its tables
// differ in how they write a cell or move the focus. The 3D view's outline
// of the focus row's colour stays with each program's own overlay code.
#pragma once
#include "common/core/ColourTypeNames.h"
#include "common/kernels/ColourRows.h"
#include "common/ui/GridCtrl.h"
#include "platform/ui/App.h"

#include <iterator>
#include <string>
#include <utility>

namespace common {

template <class TBase, class Engine, Engine& (*TheColourEngine)(), auto ShowFlag, auto Swatch>
class CClipColourTable : public TBase {
  public:
    static constexpr int kColumns = 6;
    static constexpr int kShowColumn = 5;

    void OnInitialUpdate() override { this->InitialUpdateTable(kColumns, 1, 1, m_gridId, 1, kShowColumn); }
    void FillTable() override
    {
        if (!this->m_pGrid)
            return;
        const int rows = ColoursInUse() + 1;
        this->m_pGrid->SetRowCount(rows);
        for (int c = 0; c < kColumns; ++c)
            this->SetHeaderCell(c, ClipColourHeader(c), RGB(0, 0, 0), DT_LEFT, ClipColourFont());
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c)
                FormatCell(r, c);
        this->m_pGrid->Invalidate();
    }
    void FormatCell(int row, int col) override
    {
        const int k = ColourFromRow(row);
        if (!this->m_pGrid || k < 0 || row >= this->m_pGrid->GetRowCount() || col < 0 || col >= kColumns)
            return;
        const auto& c = Colours()[static_cast<std::size_t>(k)];
        switch (col) {
        case 0:
            FormatColourNumber(row, k);
            return;
        case 1:
            WriteClipColourCell(row, 1, "", GVIS_READONLY, c.*Swatch);
            return;
        case 2:
            WriteClipColourCell(row, 2, OrEmpty(common::ColourTypeName(c.type)), GVIS_READONLY,
                                this->m_crInfoBk);
            return;
        case 3:
            WriteClipColourCell(row, 3, OrEmpty(common::RuleName(c.type, c.rule)), GVIS_READONLY,
                                this->m_crInfoBk);
            return;
        case 4:
            WriteClipColourCell(row, 4, c.name, GVIS_READONLY, this->m_crInfoBk);
            return;
        default:
            WriteClipColourCell(row, kShowColumn, c.*ShowFlag ? "YES" : "NO", GVIS_READONLY,
                                this->m_crWindow);
            return;
        }
    }
    // Focus on the row of a colour: 1 + the number of colours in use below
    // it, kept inside the table (a colour past the last in use takes the
    // last row).
    void GoToCell(int colour, int col) override
    {
        FocusClipColourCell(kernels::RowOfListedItem(colour, ColourCount(), InUse), col);
    }
    // The row-th colour in use; -1 past the end.
    int ColourFromRow(int row) const { return kernels::ListedItemOfRow(row, ColourCount(), InUse, -1); }
    static int ColoursInUse() { return kernels::ListedItemCount(ColourCount(), InUse); }

  protected:
    template <class... BaseArgs>
    explicit CClipColourTable(UINT gridId, BaseArgs&&... baseArgs)
        : TBase(std::forward<BaseArgs>(baseArgs)...), m_gridId(gridId)
    {
        this->m_nFocusRow = 1;
        this->m_nFocusCol = kShowColumn;
    }

    // The program's side.
    virtual const LOGFONT* ClipColourFont() const = 0;
    // After a click switched a colour's Show flag (its cell is written and
    // drawn again already): the program's 3D view drawn without or with it.
    virtual void AfterShowSwitch() = 0;
    // A header text.
    virtual std::string ClipColourHeader(int col) const
    {
        static const char* const kHeaders[kColumns] = {
            "Col.", "   ", "Type", "CEN-rule", "Name                    \n", "Show"};
        return kHeaders[col];
    }
    // The number column's cell: digits on the button face in the table font.
    virtual void FormatColourNumber(int row, int colour)
    {
        this->SetBodyCell(row, 0, std::to_string(colour), GVIS_UNSIGNED, DT_LEFT, this->m_crButtonFace);
        this->m_pGrid->SetItemFont(row, 0, ClipColourFont());
    }
    // Writes a body cell, left-aligned.
    virtual void WriteClipColourCell(int row, int col, const std::string& text, UINT state,
                                     COLORREF background)
    {
        this->SetBodyCell(row, col, text, state, DT_LEFT, background);
    }
    // Puts the focus on a cell, row and column kept inside the table's body.
    virtual void FocusClipColourCell(int row, int col) { this->FocusBodyCell(row, col); }

    // A click on the Show column switches the row's colour.
    void OnGridBeginEdit(int row, int col, UINT) override
    {
        const int k = ColourFromRow(row);
        if (col != kShowColumn || k < 0)
            return;
        auto& c = Colours()[static_cast<std::size_t>(k)];
        c.*ShowFlag = !(c.*ShowFlag);
        FormatCell(row, col);
        // A cell's new text shows only when the grid is drawn again.
        this->m_pGrid->Invalidate();
        AfterShowSwitch();
    }

  private:
    static auto& Colours() { return TheColourEngine().model.colours; }
    static int ColourCount() { return static_cast<int>(std::size(Colours())); }
    static bool InUse(int colour) { return Colours()[static_cast<std::size_t>(colour)].inUse != 0; }
    static std::string OrEmpty(const char* text) { return text ? text : ""; }

    UINT m_gridId;
};

} // namespace common
