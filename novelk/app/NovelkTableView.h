// What Novelk's table windows share beyond the block programs' table view:
// the axis columns of the model's grid, and the chain that follows every accepted edit (the results
// go, the undo record, the modified mark, the 3D view rebuilt).
#pragma once
#include "common/blockui/BlockTableView.h"
#include "common/ui/AxisColumns.h"
#include "platform/ui/App.h"

namespace novelk {

class CNovelkTableView : public common::CBlockTableView {
  protected:
    // How the axis tables draw: this view's colours, the table font and the
    // model's axis naming.
    common::AxisTableLook AxisLook() const;
    // One axis of the model's grid (the third listed from the top in R/C/L).
    static common::AxisColumn ModelAxisColumn(int axis);
};

// After an accepted table edit of the kind at the cell: the calculation's
// arrays and results go (a 3D view showing temperatures returns to the
// materials), the undo record is saved, the document is marked modified, the
// 3D view rebuilds and every view repaints.
void CommitTableEdit(int kind, int a1, int a2);
// The surface rules again after an edit; the Colours table refills when
// they changed a colour.
void ApplyRulesAfterEdit();
// Every open table fills itself again.
void RefillOpenTables();

// The open view of a class in the active document, or null.
template <class TView> TView* FindOpenView()
{
    CWinApp* app = AfxGetApp();
    return app ? app->FindView<TView>() : nullptr;
}

} // namespace novelk
