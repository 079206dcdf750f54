// The Borderface BCs table: one row per boundary condition on the common
// faces of two colours in use, with their swatches and numbers, the type
// (TEMP or FLUX, switched by a click) and the temperature or heat flux, on
// the block programs' shared table. The colour tables follow the focused
// colour; the 3D view marks the focused BC's interface.
#pragma once
#include "common/blockui/BorderBcTable.h"
#include "parven/app/BcListView.h"
#include "parven/model/store/Records.h"

namespace parven {

class CBorderView : public CBcListView<BorderFaceBcRecord, common::CBorderBcTable<CParvenTableView>> {
  public:
    CBorderView();

  protected:
    void FillHeader() override;
    // A colour is a number of the colour range, a value a finite number.
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    void OnGridFocusChanged(int row, int col) override;
    void OnSetFocus(CWnd* pOldWnd) override;

    common::RecordArray<BorderFaceBcRecord, std::uint32_t>& List() const override;
    void InitRecord(std::size_t at) override;
    BorderFaceBcRecord& BorderRecord(std::size_t n) override;
    COLORREF SwatchColour(int colour) const override;
    // A colour not in use, or the row's other colour, leaves the cell empty.
    bool StoreColour(std::size_t n, int which, const std::string& text) override;
    void ShowColourInTables(int colour) override;
};

class CBorderFrame : public CParvenTableFrame {
  public:
    CBorderFrame();
    // Closing it switches the outline of its BC off.
    void OnClose() override;
};

} // namespace parven
