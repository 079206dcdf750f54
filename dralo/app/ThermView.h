// The Colours table: the colours of the listing mode (all 256, the present
// ones or the defined ones) with their display colour, type, rule, name,
// pattern and the twelve property values. Type and rule change by a click
// in their cycles, the swatch and pattern through their dialogs, names and
// values are typed; Load Material, Copy and Paste Row and Cavity
// Emissivities act on the focused row.
#pragma once
#include "dralo/app/DraloTableView.h"

namespace dralo {

class CThermView : public CDraloTableView {
  public:
    enum ListMode { kListAll = 0, kListPresent = 1, kListDefined = 2 };

    void OnInitialUpdate() override;
    void FillTable() override;
    // Focus on the row of a colour (the nearest listed one).
    void GoToCell(int colour, int col) override;
    int RowToColour(int row) const;
    void SetListMode(ListMode mode);
    // A colour that List Defined would list.
    static bool HasDefinedColour();
    ListMode GetListMode() const { return m_listMode; }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    int HighlightKind() const override { return 2; }
    bool CopiesCells() const override { return true; }
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    bool Listed(int colour) const;
    void FillRow(int row);
    void PickColour(int colour);
    bool PickPattern(int colour);
    // After a change of the focused colour's properties: the rules, the
    // table and the other tables, the undo record.
    void AfterPropertyChange(int colour);
    void OnLoadMaterial();
    void OnCopyRow();
    void OnPasteRow();
    void OnUpdateLoadMaterial(CCmdUI* ui);
    void OnUpdatePasteRow(CCmdUI* ui);
    void OnCavityEmissivities();
    void OnUpdateCavityEmissivities(CCmdUI* ui);

    ListMode m_listMode = kListAll;
    int m_copiedColour = -1;
};

class CThermFrame : public common::CTableFrame {
  public:
    CThermFrame();
};

} // namespace dralo
