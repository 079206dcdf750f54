// The Measures table: one pixel, the whole bitmap and every present colour
// with its width and height in pixels and metres, its area, zones and mesh
// size. A length typed in metres sets the pixel size; a mesh size typed on
// the "All" row sets every colour's.
#pragma once
#include "dralo/app/DraloTableView.h"

namespace dralo {

class CMeasureView : public CDraloTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void GoToCell(int row, int col) override;
    // Focus on the row of a present colour.
    void GoToColour(int colour);
    // The colour of a row (rows from 3), -1 for the first two.
    int RowToColour(int row) const;

  protected:
    int HighlightKind() const override { return 1; }
    bool CopiesCells() const override { return true; }
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    void FillRow(int row);
    bool MeshEditable(int row) const;
};

class CMeasureFrame : public common::CTableFrame {
  public:
    CMeasureFrame();
};

} // namespace dralo
