// The two tables that restrict what the 3D view shows: Clip Object, the
// lowest and highest grid line drawn on each axis (undo kind 9, the model
// stays unmodified), and Clip Colours, the colours in use with a Show flag
// each (neither an undo record nor the modified flag).
#pragma once
#include "common/blockui/ClipColourTable.h"
#include "common/blockui/ClipCoordTables.h"
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/model/store/Records.h"

namespace gelmar {

class CClipView : public common::CClipTable<CGelmarTableView, Engine, TheEngine> {
  public:
    CClipView();
    void OnSetFocus(CWnd* pOldWnd) override;

  protected:
    const LOGFONT* ClipFont() const override;
    void AfterClipEdit(int row, int col) override;
};

class CClipFrame : public CTableFrame {
  public:
    CClipFrame();
};

class CClipColorView
    : public common::CClipColourTable<CGelmarTableView, Engine, TheEngine, &ColourRecord::clipShow,
                                      &ColourRecord::displayColour> {
  public:
    CClipColorView();
    void OnSetFocus(CWnd* pOldWnd) override;

  protected:
    const LOGFONT* ClipColourFont() const override;
    void AfterShowSwitch() override;
    std::string ClipColourHeader(int col) const override;
    void OnGridFocusChanged(int row, int col) override;

  private:
    // The 3D view outlines the colour; nothing past the colours in use.
    static void OutlineColour(int colour);
};

class CClipColorFrame : public CTableFrame {
  public:
    CClipColorFrame();
};

} // namespace gelmar
