// The Colours table: the 256 colours of the model, each with its type, its
// surface rule, its name, its hatch pattern and the values its type uses.
// Types and rules change by a click (cycling), names and values are typed.
#pragma once
#include "novelk/app/NovelkTableView.h"
#include "novelk/model/store/Records.h"

namespace novelk {

class CColorView : public CNovelkTableView {
  public:
    // The colours listed: all 256, those in use, or those that differ from
    // the default record.
    enum ListMode { kListAll = 0, kListPresent = 1, kListDefined = 2 };

    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override { FillRow(row, col); }
    void FillRow(int row, int col);
    // Focus on the row of a colour.
    void GoToCell(int colour, int col) override;
    // The colour of a table row, 0 past the list.
    int ColourFromRow(int row) const;
    void SetListMode(ListMode mode);
    ListMode GetListMode() const { return m_listMode; }

    // Gaining the focus outlines the focus row's colour in the 3D view and
    // shows it in the Blocks table.
    void OnSetFocus(CWnd* pOldWnd) override;
    // The open Blocks table goes to the first block of the focus row's
    // colour (CBlockView::ShowColour).
    void ShowInBlockTable();
    // The focus row's colour outlined in the 3D view again (overlay kind 5),
    // as after the model changed under the table.
    void OutlineFocusColour();
    // In the type column the description of the focus row's type.
    std::string StatusHelp() const override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Load Material: the material chosen in the database becomes the focus
    // colour. Split Zones: each face-connected region of the focus colour
    // gets a colour of its own, from the colour the dialog gives on.
    void OnLoadMaterial();
    void OnSplitZones();
    // The surface rules again over the present results (no undo record).
    void OnRecalcCenValues();
    void OnUpdateRecalcCenValues(CCmdUI* ui);
    // Copy Row keeps the focus colour; Paste Row gives the focus colour its
    // properties after a question.
    void OnCopyRow();
    void OnPasteRow();
    void OnUpdatePasteRow(CCmdUI* ui);
    // The two emissivities of an EQUIMAT cavity, kept in its name.
    void OnCavityEmissivities();
    void OnUpdateCavityEmissivities(CCmdUI* ui);

  protected:
    // Another row, while the 3D view outlines a colour, outlines its colour
    // and shows it in the Blocks table.
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    bool Listed(int colour) const;
    void PickColour(int row, int colour);
    void PickPattern(int row, int colour);
    void FillPatternCell(int row, const ColourRecord& c);
    // The undo record of an edit of the colour (the focus row's when -1) in
    // the focus column, and what follows every accepted edit.
    void CommitEdit(int colour = -1);

    ListMode m_listMode = kListAll;
    int m_copiedColour = -1; // Copy Row's colour, -1 before the first
};

class CColorFrame : public common::CTableFrame {
  public:
    CColorFrame();
};

} // namespace novelk
