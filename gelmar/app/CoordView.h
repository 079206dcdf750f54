// The Coordinates table: the coordinate of every grid line relative to the
// axis origin, one column per axis, read-only; Set Origin moves the origin to
// the focused line (no undo record, no modified flag).
#pragma once
#include "common/blockui/ClipCoordTables.h"
#include "gelmar/app/GelmarTableView.h"

namespace gelmar {

class CCoordView : public common::CCoordTable<CGelmarTableView> {
  public:
    CCoordView();
    void OnSetFocus(CWnd* pOldWnd) override;

    void FillTable() override;
    // Lines 0 to the focused line on its axis (from it to the last line on
    // the third axis listed from the top), the whole grid on the others.
    void GetSelectedSpan(GridSpan& span) const;

  protected:
    void OnGridFocusChanged(int row, int col) override;

    bool CoordRcl() const override;
    int CoordAxisCount(int axis) const override;
    common::AxisColumn CoordColumn(int axis) const override;
    common::AxisTableLook CoordLook() const override;
    float CoordOrigin(int axis) const override;
    void SetCoordOrigin(int axis, float origin) override;
    float LineCoordinate(int axis, int line) const override;
    void AfterSetOrigin() override;
};

class CCoordFrame : public CTableFrame {
  public:
    CCoordFrame();
};

} // namespace gelmar
