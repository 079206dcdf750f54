// The Grid table: the mesh widths of the three axes in the coordinate unit,
// typed in place, with the "Sum" row of each axis's length; the mesh
// selection and the mesh commands whose rules the engine has (Insert
// Before and After, Delete, Split, Merge, Minimum Grid, Auto Split, Auto
// Merge, Auto Mesh Generation, Insert STL Coordinates, Merge Small Meshes).
// Every change of the grid discards the fill and the results.
#pragma once
#include "common/blockui/AxisWidthTable.h"
#include "parven/app/ParvenTableView.h"
#include "parven/model/editing/GridCommands.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

// The data file takes only positive finite widths.
class CGridView : public common::CAxisWidthTable<CParvenTableView, UINT(IDS_WIDTH_NOT_POSITIVE)> {
  public:
    CGridView();
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    // Focus on mesh `row` (1-based, clamped to the axis's count) of axis col.
    void GoToCell(int row, int col) override;
    // Every axis's clip range to all its lines; the Clip Object table refills.
    static void ResetClipRange();
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    // The width of a mesh's cell.
    std::optional<std::string> WidthEditText(int row, int col) const override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    void OnGridFocusChanged(int row, int col) override;

  private:
    int FocusAxis() const { return m_nFocusCol >= 1 && m_nFocusCol <= 3 ? m_nFocusCol - 1 : 0; }
    bool FocusOnMesh() const;
    // The focused axis and mesh (0-based).
    GridFocus Focus() const;
    // The after-edit tail of a grid change.
    void RecordEdit();
    void OnSwitchDown() { SwitchRun(1); }
    void OnSwitchUp() { SwitchRun(-1); }
    void SwitchRun(int step);
    void OnDeselectAll();
    void OnSelectAll();
    void OnSelectAll3x();
    void OnSwitchSelect();
    void OnInsertBefore() { InsertMeshAt(false); }
    void OnInsertAfter() { InsertMeshAt(true); }
    void InsertMeshAt(bool after);
    void OnDelete();
    void OnSplit();
    void OnAutoSplit();
    void OnAutoMesh();
    // A command that changed the meshes around the focus: its message, then
    // with a change the table, the focus on the row, the 3D view's whole
    // model and the after-edit tail.
    void AfterMeshEdit(const EditResult& result, int row, int col);
    void OnMerge();
    void OnMinimumGrid();
    void OnLinkToBlockPoints();
    void OnUpdateLinkToBlockPoints(CCmdUI* ui);
    void OnAutoMerge();
    // A command that built the axes again: its message, then with a change
    // the table from the top and the after-edit tail.
    void AfterRebuild(const EditResult& result);
    void OnInsertStlCoordinates();
    void OnMergeSmallMeshes();
    void OnUpdateOnMesh(CCmdUI* ui);
    void OnUpdateSelectAll(CCmdUI* ui);
    void OnUpdateSelectAll3x(CCmdUI* ui);
    void OnUpdateSwitchSelect(CCmdUI* ui);
    void OnUpdateMerge(CCmdUI* ui);
    void OnUpdateDelete(CCmdUI* ui);
    void OnUpdateSplit(CCmdUI* ui);
};

class CGridFrame : public CParvenTableFrame {
  public:
    CGridFrame();
};

} // namespace parven
