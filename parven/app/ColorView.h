// The Colours table: one row per listed colour with its display colour,
// type and rule (cycled by a click), name, hatch pattern, mesh size, raster
// mode and the values its type uses; the list modes, Make Property Global,
// Load Material and Recalc CEN Values.
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

struct ColourRecord;

class CColorView : public CParvenTableView {
  public:
    CColorView() : CParvenTableView(-1) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    // Focus on the row of colour n in the list mode.
    void GoToCell(int colour, int col) override;
    // The colour of a row in the list mode, -1 past the list.
    int ColourFromRow(int row) const;
    // The current list mode lists the colour.
    bool Listed(int colour) const;
    int ListMode() const { return m_listMode; }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    // The 3D view marks the focused colour's outline.
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnGridFocusChanged(int row, int col) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void FormatPatternCell(int row, const ColourRecord& c);
    void CommitColours(bool changed);
    void PickColour(int row, int colour);
    void PickPattern(int row, int colour);
    void OnListMode(UINT nID);
    void OnUpdateListMode(CCmdUI* ui);
    void OnMakeGlobal();
    void OnUpdateMakeGlobal(CCmdUI* ui);
    void OnLoadMaterial();
    void OnRecalcCen();
    void OnUpdateRecalcCen(CCmdUI* ui);
    void OnSplitColour();
    void OnUpdateSplitColour(CCmdUI* ui);

    int m_listMode = 1;
};

class CColorFrame : public CParvenTableFrame {
  public:
    CColorFrame();
};

} // namespace parven
