// The width cells of a block program's Grid table, over the program's table
// base: a width's editor starts from the full width, not the rounded one
// shown, and an entry in a width cell must be a positive number within the
// accepted range. A program gives the editor's text of a width cell (none
// for a cell that is not a width) and the message of a width that is not
// positive (NotPositive; 0: the range message says it).
#pragma once
#include "common/ui/CellEntryCheck.h"
#include "platform/ui/Defs.h"

#include <optional>
#include <string>

namespace common {

template <class Base, UINT NotPositive> class CAxisWidthTable : public Base {
  public:
    using Base::Base;

  protected:
    virtual std::optional<std::string> WidthEditText(int row, int col) const = 0;

    void OnGridBeginEdit(int row, int col, UINT) override
    {
        if (const std::optional<std::string> text = WidthEditText(row, col))
            this->m_pGrid->SetItemText(row, col, *text);
    }

    std::string CheckGridEntry(int row, int col, const std::string& text) override
    {
        if (!WidthEditText(row, col))
            return {};
        if constexpr (NotPositive != 0)
            return CheckWidthEntry(text, NotPositive);
        else
            return CheckNumberEntry(text, kSmallestPositive, kLargestEntry);
    }
};

} // namespace common
