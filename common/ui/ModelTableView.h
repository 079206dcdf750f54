// What every program's table windows share beyond the common table view:
// the fill and go-to-cell operations that undo, redo and the calculations
// call, the repaint on the document's update, the start of a table (windows
// retiled, grid made, filled, sized, focused), and the table frame whose
// caption is the table's name and whose closing retiles the other windows.
#pragma once
#include "common/ui/TableView.h"
#include "platform/ui/App.h"

namespace common {

class CModelTableView : public CTableView {
  public:
    // Fills the whole table from the model.
    virtual void FillTable() = 0;
    // Puts the focus on the cell an undo record names (a table's own pair:
    // row and column, or item and column).
    virtual void GoToCell(int a1, int a2) = 0;
    // The refill after undo, redo and whole-model changes.
    virtual void Refill() { FillTable(); }
    // Repaints only: the document's update of all views.
    void OnUpdate(CView* pSender, LPARAM lHint, void* pHint) override;

  protected:
    // The first initial update of every table: the windows retiled, the grid
    // made with its columns, fixed rows and columns and id, filled, sized to
    // its texts, and the focus put on its first cell (when the table has one).
    void InitialUpdateTable(int cols, int fixedRows, int fixedCols, UINT id, int focusRow, int focusCol);
    // Puts the focus on body row `row` and column `col`, each kept inside
    // the table's body (columns from 1); nothing while it has no body row.
    void FocusBodyCell(int row, int col);
};

// Every table frame: the caption is the table's name from the string table;
// closing it retiles the other windows.
class CTableFrame : public CMDIChildWnd {
  public:
    explicit CTableFrame(UINT titleId) : m_titleId(titleId) {}
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnClose() override;

  private:
    UINT m_titleId;
};

} // namespace common
