// The Grid table: the mesh widths of the model's grid, one column per axis
// in the grid unit, typed in place. An accepted width moves the grid lines
// above it; blocks and boundary conditions stay on their lines.
#pragma once
#include "novelk/app/NovelkTableView.h"

#include <cstdint>

namespace novelk {

class CGridView : public CNovelkTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    // Focus on a row of the axis column (limited to the axis's meshes).
    void GoToCell(int row, int col) override;
    // The mesh a row shows on an axis (the third axis mirrored in R/C/L),
    // -1 past the axis's meshes.
    int MeshOfRow(int row, int axis) const;
    // The span the 3D view outlines: the focus row's mesh on the focus
    // column's axis, every line on the others (lower and upper line per
    // axis); false off the axis's meshes.
    bool FocusSpan(std::uint16_t span[6], int& axis) const;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // Insert Before / Insert After: a mesh of width 1 beside the focus
    // row's mesh of the focus column's axis (as listed: the third axis runs
    // from the top in R/C/L); the items above it move with their lines.
    void InsertMeshAtFocus(bool after);

  protected:
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void OnInsertBefore() { InsertMeshAtFocus(false); }
    void OnInsertAfter() { InsertMeshAtFocus(true); }
    void OnUpdateInsert(CCmdUI* ui);
};

// After the grid changed: the tables over the grid's lines refill, the
// areas and U values are computed again.
void RefreshGridDependents();

class CGridFrame : public common::CTableFrame {
  public:
    CGridFrame();
};

} // namespace novelk
