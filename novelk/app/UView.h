// The U Values table: the flanking-element lines U1..U3 as index boxes that
// run along one axis, the U = 1/R the model computes for each and the U the
// user enforces in its place (none when 0 or less).
#pragma once
#include "novelk/app/IndexBoxView.h"

namespace novelk {

class CUView : public CIndexBoxView {
  public:
    CUView();

  protected:
    std::array<AreaRecord, kAreaRecords>& Records() const override;
    bool Unset() const override;
    void FillValueHeaders() override;
    void FormatValueCell(int row, int col) override;
    void Recompute() override;
    void StoreValue(int row, int col, const std::string& text) override;
    // The editor of an enforced U starts from its full value.
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
};

class CUFrame : public common::CTableFrame {
  public:
    CUFrame();
};

} // namespace novelk
