// What the Areas and U Values tables share: three index boxes (rows 1..3)
// with their six grid-line bounds in columns 1..6, typed in the model's axis
// numbering, and the value columns after them. An accepted bound recomputes
// the table's values; the Grid table follows the focused bound while the 3D
// view shows the table's boxes. Every edit saves an undo record of the
// table's kind.
#pragma once
#include "novelk/app/NovelkTableView.h"
#include "novelk/model/store/ModelStore.h"

#include <array>

namespace novelk {

class CIndexBoxView : public CNovelkTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // The focused bound's grid line in the Grid and Coordinates tables.
    void ShowInGridTable();
    // The index box of the focus row, or null off the boxes' rows.
    const AreaRecord* FocusBox() const;

  protected:
    struct Shape {
        UINT gridId;
        int columns;
        int undoKind;
        int overlayKind;
    };
    explicit CIndexBoxView(const Shape& shape) : m_shape(shape) {}

    virtual std::array<AreaRecord, kAreaRecords>& Records() const = 0;
    // Nothing set yet: the window proposes the boxes when it opens.
    virtual bool Unset() const = 0;
    virtual void FillValueHeaders() = 0;
    virtual void FormatValueCell(int row, int col) = 0;
    // The values again after a bound changed.
    virtual void Recompute() = 0;
    // A typed value column; the bound columns are the base's.
    virtual void StoreValue(int row, int col, const std::string& text) { (void)row, (void)col, (void)text; }

    void OnGridFocusChanged(int row, int col) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    void CommitEdit();
    AreaRecord& Record(int row) const { return Records()[static_cast<std::size_t>(row - 1)]; }

  private:
    // The Grid table on the bound and the 3D view redrawn.
    void FollowBound();

    Shape m_shape;
};

} // namespace novelk
