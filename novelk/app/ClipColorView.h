// The Clip Colours table: one row per colour in use with its swatch, type,
// rule and name, and whether the 3D view draws it ("Show", switched by a
// click). Switching is a view setting: no undo record, no modified mark.
#pragma once
#include "common/blockui/ClipColourTable.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/NovelkTableView.h"
#include "novelk/model/store/Records.h"

namespace novelk {

class CClipColorView : public common::CClipColourTable<CNovelkTableView, Engine, TheEngine,
                                                       &ColourRecord::show, &ColourRecord::displayColour> {
  public:
    CClipColorView();
    void OnSetFocus(CWnd* pOldWnd) override;
    // The focus row's colour outlined in the 3D view again (overlay kind 5),
    // as after the model changed under the table.
    void ShowFocusOutline();

  protected:
    const LOGFONT* ClipColourFont() const override { return TableFont(); }
    void AfterShowSwitch() override;
    void OnGridFocusChanged(int row, int col) override;

  private:
    void OutlineFocusColour();
};

class CClipColorFrame : public common::CTableFrame {
  public:
    CClipColorFrame();
};

} // namespace novelk
