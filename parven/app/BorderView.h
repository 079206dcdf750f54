// The Borderface BCs table: one row per boundary condition on the common
// faces of two colours in use, with their swatches and numbers, the type
// (TEMP or FLUX, switched by a click) and the temperature or heat flux.
// The colour tables follow the focused colour.
#pragma once
#include "parven/app/BcListView.h"
#include "parven/model/store/Records.h"

namespace parven {

class CBorderView : public CBcListView<BorderFaceBcRecord> {
  public:
    CBorderView();
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    // The focused colour (colour 1 in column 3, else colour 2) in the
    // Colours and Clip Colours tables.
    void SyncSelection();

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    void OnGridFocusChanged(int row, int col) override;
    // The 3D view marks the focused BC's interface.
    void OnSetFocus(CWnd* pOldWnd) override;

    common::RecordArray<BorderFaceBcRecord, std::uint32_t>& List() const override;
    void InitRecord(std::size_t at) override;
};

class CBorderFrame : public CParvenTableFrame {
  public:
    CBorderFrame();
};

} // namespace parven
