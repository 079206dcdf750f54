// The two clip tables of the 3D view: Clip Object (the index box of the
// grid the view shows, typed as grid-line numbers) and Clip Colours (which
// colours in use the view shows, switched by a click on "Show").
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

class CClipView : public CParvenTableView {
  public:
    CClipView() : CParvenTableView(0) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override;

  protected:
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
};

class CClipFrame : public CParvenTableFrame {
  public:
    CClipFrame();
};

class CClipColorView : public CParvenTableView {
  public:
    CClipColorView() : CParvenTableView(-1) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    // Focus on the row of colour n among the colours in use.
    void GoToCell(int colour, int col) override;
    // The colour of a row, -1 past the list.
    int ColourFromRow(int row) const;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    // As in the Colours table, the 3D view marks the focused colour's
    // outline once the grid is filled.
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnGridFocusChanged(int row, int col) override;
};

class CClipColorFrame : public CParvenTableFrame {
  public:
    CClipColorFrame();
};

} // namespace parven
