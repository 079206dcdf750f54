// What the table windows of the block-grid programs share beyond the
// programs' model table view: the table font of headers and number columns
// ("Arial Symbol1", whose Greek letters the headers use), the grid's copy and
// paste as commands, and the look and columns of the axis tables over a
// model's grid.
#pragma once
#include "common/core/PatternFile.h"
#include "common/kernels/GridAxes.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/ModelTableView.h"
#include "platform/ui/App.h"

namespace common {

class CBlockTableView : public CModelTableView {
  public:
    CBlockTableView();

  protected:
    const LOGFONT* TableFont() const { return &m_font; }
    // Copy and Paste of the grid's selected cells.
    void CopyGridCells()
    {
        if (m_pGrid)
            m_pGrid->OnEditCopy();
    }
    void PasteGridCells()
    {
        if (m_pGrid)
            m_pGrid->OnEditPaste();
    }
    // How the axis tables draw: this view's colours, the table font and the
    // model's axis naming.
    AxisTableLook AxisLook(const LOGFONT* font, bool rcl) const;

  private:
    LOGFONT m_font{};
};

// The hatch pattern a colour table draws for a colour's pattern number (a
// number the application's pattern list does not hold draws pattern 1), or
// null when there is no pattern list to draw from.
const CPattern* PatternToDraw(int pattern);

// One axis of a model's grid as the axis tables show it (the third axis
// listed from the top in the R/C/L naming).
AxisColumn AxisColumnOf(const kernels::GridAxis& a, int axis, bool rcl);

} // namespace common
