// The Areas table: the reference areas A1..A3 as index boxes flat on one
// axis and the area in m² the model computes for each, red where it
// repeats another area's box.
#pragma once
#include "novelk/app/IndexBoxView.h"

namespace novelk {

class CAreaView : public CIndexBoxView {
  public:
    CAreaView();
    // "Warning : Overlapping areas" while the focus row's area repeats another.
    std::string StatusHelp() const override;

  protected:
    std::array<AreaRecord, kAreaRecords>& Records() const override;
    bool Unset() const override;
    void FillValueHeaders() override;
    void FormatValueCell(int row, int col) override;
    void Recompute() override;
};

class CAreaFrame : public common::CTableFrame {
  public:
    CAreaFrame();
};

} // namespace novelk
