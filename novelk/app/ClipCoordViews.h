// The Clip Object table, the index box to which the 3D view is clipped (undo
// kind 9, the model's modified mark left as it is), and the Coordinates
// table, the coordinate of every grid line relative to the axis origin
// (read-only; Set Origin moves the origin to the focused line, with neither
// an undo record nor the modified mark).
#pragma once
#include "common/blockui/ClipCoordTables.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/NovelkTableView.h"

namespace novelk {

class CClipView : public common::CClipTable<CNovelkTableView, Engine, TheEngine> {
  public:
    CClipView();
    void OnSetFocus(CWnd* pOldWnd) override;

  protected:
    const LOGFONT* ClipFont() const override { return TableFont(); }
    void AfterClipEdit(int row, int col) override;
};

class CClipFrame : public common::CTableFrame {
  public:
    CClipFrame();
};

class CCoordView : public common::CCoordTable<CNovelkTableView> {
  public:
    CCoordView();
    void FillTable() override;
    void OnSetFocus(CWnd* pOldWnd) override;

  protected:
    void OnGridFocusChanged(int row, int col) override;

    bool CoordRcl() const override;
    int CoordAxisCount(int axis) const override;
    common::AxisColumn CoordColumn(int axis) const override { return ModelAxisColumn(axis); }
    common::AxisTableLook CoordLook() const override { return AxisLook(); }
    float CoordOrigin(int axis) const override;
    void SetCoordOrigin(int axis, float origin) override;
    float LineCoordinate(int axis, int line) const override;
    void AfterSetOrigin() override;
};

class CCoordFrame : public common::CTableFrame {
  public:
    CCoordFrame();
};

} // namespace novelk
