// The Clip Colours table: one row per colour in use with its swatch, type,
// rule and name, and whether the 3D view draws it ("Show", switched by a
// click). Switching is a view setting: no undo record, no modified mark.
#pragma once
#include "novelk/app/NovelkTableView.h"

namespace novelk {

class CClipColorView : public CNovelkTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override { FillRow(row, col); }
    void FillRow(int row, int col);
    // Focus on the row of a colour (the first row after the colours in use
    // below it).
    void GoToCell(int colour, int col) override;
    // The row-th colour in use; -1 past the end.
    int ColourFromRow(int row) const;
    void OnSetFocus(CWnd* pOldWnd) override;
    // The focus row's colour outlined in the 3D view again (overlay kind 5),
    // as after the model changed under the table.
    void ShowFocusOutline();

  protected:
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;

  private:
    void OutlineFocusColour();
};

class CClipColorFrame : public common::CTableFrame {
  public:
    CClipColorFrame();
};

} // namespace novelk
