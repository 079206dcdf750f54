// The two clip tables of the 3D view: Clip Object (the index box of the
// grid the view shows, typed as grid-line numbers) and Clip Colours (which
// colours in use the view shows, switched by a click on "Show").
#pragma once
#include "common/blockui/ClipColourTable.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/ParvenTableView.h"
#include "parven/model/store/Records.h"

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

class CClipColorView : public common::CClipColourTable<CParvenTableView, Engine, TheEngine,
                                                       &ColourRecord::shown, &ColourRecord::packed> {
  public:
    CClipColorView();

  protected:
    const LOGFONT* ClipColourFont() const override { return TableFont(); }
    void AfterShowSwitch() override;
    std::string ClipColourHeader(int col) const override;
    // The number column is a label in the grid's own font.
    void FormatColourNumber(int row, int colour) override;
    // The cells keep their other state bits.
    void WriteClipColourCell(int row, int col, const std::string& text, UINT state,
                             COLORREF background) override;
    // The focus put on a row does what a click on it does.
    void FocusClipColourCell(int row, int col) override { ShowCell(row, col); }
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
