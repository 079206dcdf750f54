// The Graphic Report Definition table: the eight pictures of the graphic
// report, each with its Create flag, the layers drawn on it and its fill.
// Nothing is typed: a click toggles a flag (the layers only while Create is
// set) or advances the fill.
#pragma once
#include "dralo/app/DraloTableView.h"

namespace dralo {

class CGrepView : public CDraloTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void GoToCell(int row, int col) override;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;

  private:
    void FillRow(int row);
};

class CGrepFrame : public common::CTableFrame {
  public:
    CGrepFrame();
};

} // namespace dralo
