// The Grid table: the mesh widths of the model's grid, one column per axis
// in the grid unit, typed in place. An accepted width moves the grid lines
// above it; blocks and boundary conditions stay on their lines.
#pragma once
#include "novelk/app/NovelkTableView.h"
#include "novelk/model/editing/TableCommands.h"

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

    // Split: the selected meshes (the focus mesh when none is) cut by the
    // method chosen in "Split selected Mesh(es)".
    void OnSplit();
    // Merge: the runs of selected meshes, or the focus mesh and the next one
    // down the table when none is selected, become one mesh each.
    void OnMerge();
    void OnDeselectAll();
    // Switch Select: the focus mesh's selection flips; Downward and Upward
    // the run from it down or up the table as listed. Select All: every
    // mesh of the focus column's axis; (3x) of all three axes.
    void OnSwitchSelect();
    void OnSwitchSelectDown() { SwitchSelectRun(true); }
    void OnSwitchSelectUp() { SwitchSelectRun(false); }
    void OnSelectAll();
    void OnSelectAll3();
    // Create Minimum Grid: the axes checked keep only the lines on which a
    // block bound or node BC lies.
    void OnCreateMinimumGrid();
    // Auto Split: the axes switched on (those of more than one mesh at
    // first) cut by the model's Auto Split settings, which the dialog edits;
    // Set As Default also keeps them as the program's defaults.
    void OnAutoSplit();
    // Grid Unit: a new length of the grid unit; "Transform grid widths ?"
    // Yes keeps the grid's size in metres, No keeps its numbers.
    void OnGridUnit();

  protected:
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void OnInsertBefore() { InsertMeshAtFocus(false); }
    void OnInsertAfter() { InsertMeshAtFocus(true); }
    void OnUpdateInsert(CCmdUI* ui);
    void OnUpdateMerge(CCmdUI* ui);
    void OnUpdateSelectAll(CCmdUI* ui);
    void OnUpdateSelectAll3(CCmdUI* ui);
    void OnUpdateDeselectAll(CCmdUI* ui);
    void OnUpdateSplit(CCmdUI* ui);
    void SwitchSelectRun(bool down);
    // The focus row's mesh on the focus column's axis, -1 past its meshes.
    int FocusMesh() const;
    // The three axis columns again, with their selection tint.
    void RefillMeshColumns();
    // After a grid command: its message when refused; when done the
    // dependent tables, the focus cell, one undo record and the rules.
    void FinishGridCommand(CommandOutcome outcome, int row, int col);
};

// After the grid changed: the tables over the grid's lines refill, the
// areas and U values are computed again.
void RefreshGridDependents();

class CGridFrame : public common::CTableFrame {
  public:
    CGridFrame();
};

} // namespace novelk
