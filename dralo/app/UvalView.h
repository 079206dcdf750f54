// The Border U Values table: the four borders of the bitmap with the U value
// computed along each and the enforced U value typed for it.
#pragma once
#include "dralo/app/DraloTableView.h"

namespace dralo {

class CUvalView : public CDraloTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void GoToCell(int row, int col) override;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void FillRow(int row);
};

class CUvalFrame : public common::CTableFrame {
  public:
    CUvalFrame();
};

} // namespace dralo
