// What every table window of Gelmar shares beyond the block programs' table
// view: the frame's repaint of the 3D view when it closes, the table font,
// the axis tables, the focus rules towards the 3D view (which list it
// outlines) and the function graph, and the chain of refreshes that follows
// every model edit.
#pragma once
#include "common/blockui/BlockTableView.h"
#include "common/ui/AxisColumns.h"
#include "gelmar/app/ModelSeams.h"
#include "platform/ui/App.h"

#include <string>

namespace gelmar {

void InitDefaultLogFont();

// The linked-table kinds by which a table tells the 3D view what to outline.
enum LinkedTable : int {
    kLinkNone = 0,
    kLinkGrid = 1,
    kLinkBlocks = 2,
    kLinkNodeBcs = 3,
    kLinkMinGrid = 4,
    kLinkColourOutline = 5,
    kLinkCoordinates = 6,
    kLinkOutputNodes = 7,
    kLinkOutputBlocks = 8,
};

class CGelmarTableView : public common::CBlockTableView {
  public:
    // What the document's status pane shows about the focused cell: empty
    // where the table has nothing to say.
    virtual std::string StatusInfo() const { return {}; }

  protected:
    // How the axis tables draw: this view's colours, the table font and the
    // model's axis naming.
    common::AxisTableLook AxisLook() const;
    // One axis of the model's grid as the axis tables show it (the third axis
    // listed from the top in the R/C/L naming).
    static common::AxisColumn ModelAxisColumn(int axis);
    // Fills a table of a number column and the three axis columns (the Grid
    // and Coordinates tables): rows 1..m+1 for the largest interval count m,
    // every cell through FormatCell.
    void FillAxisTable(const char* numberHeader);

    // Focus rules shared by the tables.
    static void CloseFunctionGraph();
    // The document's Grid command, when the Minimum Grid table is open.
    void LeaveMinimumGrid();
    // The 3D view outlines this table's list; its display list is rebuilt
    // (unless it shows results) when rebuild is set.
    static void LinkGraphView(int kind, bool rebuild);
    static int LinkedTableKind();
    // Rebuilds and repaints the 3D view when it outlines `kind`.
    static void RepaintLinkedGraph(int kind);
};

// Every table frame of Gelmar: closing it also repaints the 3D view.
class CTableFrame : public common::CTableFrame {
  public:
    using common::CTableFrame::CTableFrame;
    void OnClose() override;
};

// The refresh chain of a model edit, in its order.
// The results of an earlier calculation go; a 3D view showing them returns
// to the materials and is drawn again.
void InvalidateResults();
// The colours' in-use flags and the surface rules, then the Colours and Clip
// Colours tables when open.
void UpdateUsedColoursAndTables();
// The 3D view rebuilds from the model.
void UpdateModelView();
// The undo record of the edit, then the document's modified flag.
void RecordTableEdit(int kind, int a1, int a2);
// The document repaints its views.
void UpdateAllViews();
// Every open table fills itself again.
void RefillOpenTables();
// The document's modified flag alone.
void SetDocumentModified();

// The open view of a class in the active document, or null.
template <class TView> TView* FindOpenView()
{
    CWinApp* app = AfxGetApp();
    return app ? app->FindView<TView>() : nullptr;
}
// Fills the table of that class again when it is open.
template <class TView> void RefillIfOpen()
{
    if (auto* table = dynamic_cast<CGelmarTableView*>(static_cast<CView*>(FindOpenView<TView>())))
        table->FillTable();
}

} // namespace gelmar
