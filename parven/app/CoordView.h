// The Grid Coordinates table: the coordinate of every grid line of the
// three axes (axis origin plus the line's cumulative coordinate), read-only.
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

class CCoordView : public CParvenTableView {
  public:
    CCoordView() : CParvenTableView(3) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override;

  protected:
    void OnGridFocusChanged(int row, int col) override;
};

class CCoordFrame : public CParvenTableFrame {
  public:
    CCoordFrame();
};

} // namespace parven
