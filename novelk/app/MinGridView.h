// The Minimum Grid table: the coarsest grid that still carries every block
// face and node boundary condition, one column per axis. Typing a width
// stretches that minimum mesh: every grid mesh inside it scales with it.
#pragma once
#include "common/kernels/MinimumGrid.h"
#include "novelk/app/NovelkTableView.h"

#include <array>

namespace novelk {

class CMinGridView : public CNovelkTableView {
  public:
    void OnInitialUpdate() override;
    // Computes the minimum grid, then fills the three axis columns.
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override;
    // The span the 3D view outlines: the grid lines of the focus row's
    // minimum-grid mesh on the focus column's axis, every line on the others
    // (lower and upper line per axis); false off the axis's meshes.
    bool FocusSpan(std::uint16_t span[6], int& axis) const;
    void OnSetFocus(CWnd* pOldWnd) override;
    // Copy: the focus cell's text to the clipboard.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    void OnGridFocusChanged(int row, int col) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    int MeshOfRow(int row, int axis) const;
    int LargestCount() const;

    std::array<kernels::MinimumGridAxis, 3> m_axes;
};

class CMinGridFrame : public common::CTableFrame {
  public:
    CMinGridFrame();
};

} // namespace novelk
