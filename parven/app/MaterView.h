// The Material BCs table: one row per boundary condition imposed on the
// cells of a material colour, with its swatch and number, its type (known
// temperature or known power density, switched by a click) and the value
// the type uses, on the block programs' shared list table.
#pragma once
#include "common/blockui/ListTable.h"
#include "parven/app/BcListView.h"
#include "parven/model/store/Records.h"

namespace parven {

class CMaterView : public CBcListView<MaterialBcRecord, common::CListTable<CParvenTableView>> {
  public:
    CMaterView();
    void FormatCell(int row, int col) override;

  protected:
    void FillHeader() override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    // The 3D view marks the outline of the focused row's colour.
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnGridFocusChanged(int row, int col) override;

    common::RecordArray<MaterialBcRecord, std::uint32_t>& List() const override;
    void InitRecord(std::size_t at) override;

  private:
    // The colour of a row, -1 without one.
    int RowColour(int row) const;
};

class CMaterFrame : public CParvenTableFrame {
  public:
    CMaterFrame();
    // Closing it switches the outline of its BC off.
    void OnClose() override;
};

} // namespace parven
