// What Novelk's table windows share beyond the block programs' table view:
// the axis columns of the model's grid, and the chain that follows every accepted edit (the results
// go, the undo record, the modified mark, the 3D view rebuilt).
#pragma once
#include "common/blockui/BlockTableView.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/KeepActiveWindow.h"
#include "platform/ui/App.h"

#include <string>

namespace novelk {

class CNovelkDoc;

class CNovelkTableView : public common::CBlockTableView {
  public:
    // The status bar's help while the table is active: empty by default.
    virtual std::string StatusHelp() const { return {}; }

  protected:
    // Copy and Paste: the focus cell's text to the clipboard, and the
    // clipboard's text into the focus cell as if typed there.
    void OnEditCopy();
    void OnEditPaste();
    // How the axis tables draw: this view's colours, the table font and the
    // model's axis naming.
    common::AxisTableLook AxisLook() const;
    // One axis of the model's grid (the third listed from the top in R/C/L).
    static common::AxisColumn ModelAxisColumn(int axis);
};

// The active document, or null.
CNovelkDoc* ActiveDoc();

// The areas and element U values from the model as it stands, shown again
// in the open Areas, U Values, Node BCs and Clip Object tables.
void RefreshDerivedTables();
// After an accepted table edit of the kind at the cell: the derived values
// again (RefreshDerivedTables), the calculation's
// arrays and results go (a 3D view showing temperatures returns to the
// materials), the undo record is saved, the document is marked modified, the
// 3D view rebuilds and every view repaints.
void CommitTableEdit(int kind, int a1, int a2);
// An edit that leaves the calculation's arrays: the undo record of the kind
// at the cell and the modified mark; the results go unless kept, and then a
// 3D view showing temperatures returns to the materials.
void MarkTableEdit(int kind, int a1, int a2, bool keepResults = false);
// The results are gone: a 3D view that showed them (temperatures or a single
// temperature) draws the materials; its display list and iso-surface would
// keep the old ones.
void ShowMaterialsForFreedResults();
// The 3D view, when open, draws the overlay of the kind: its display list
// is rebuilt unless it shows temperatures, then it repaints.
void LinkGraphOverlay(int kind);
// The overlay kind the 3D view draws; -1 without the view.
int GraphOverlayKind();
// After the span of the table whose overlay the 3D view shows moved: the
// faces it tints are drawn again (the display list, unless the view shows
// temperatures or draws its faces each frame), and the view repainted.
void RetintGraphOverlay();
// A table that works on the model's grid lines leaves the Minimum Grid
// table for the Grid table.
void LeaveMinimumGrid();
// The surface rules again after an edit; the Colours table refills when
// they changed a colour.
void ApplyRulesAfterEdit();
// Every open table fills itself again.
void RefillOpenTables();
// The Coordinates table, when open, on a grid line of the axis as the
// tables list it (the third axis from its far end in R/C/L naming).
void ShowLineInCoordTable(int axis, int shownLine);

using common::KeepActiveWindow;

// The open view of a class in the active document, or null.
template <class TView> TView* FindOpenView()
{
    CWinApp* app = AfxGetApp();
    return app ? app->FindView<TView>() : nullptr;
}

} // namespace novelk
