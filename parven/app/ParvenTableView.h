// What Parven's table windows share beyond the block programs' table view:
// the cell write that keeps a cell's other state bits, the after-edit tail
// (the undo record of the table's kind at the focus cell, the document's
// after-edit hook with what the edit changed, every view updated), the 3D
// view's overlay kind taken when the table gets the focus, the grid's copy
// and paste, and the look-up and refill of the open tables.
#pragma once
#include "common/blockui/BlockTableView.h"
#include "common/ui/GridCell.h"
#include "platform/ui/App.h"

#include <string>

namespace parven {

class CParvenDoc;
class CGraphView;
struct ShapeModel;

// The tint of selected meshes and blocks.
constexpr COLORREF kSelectionTint = RGB(115, 185, 185);
// The state bits a cell write replaces: all but those the grid keeps itself
// (read-only, the click kinds, the pattern swatch and the editor kinds), so
// that a cell shows only what its row holds now.
constexpr UINT kReplacedStateBits = ~static_cast<UINT>(common::GVIS_GRID_KEPT);

class CParvenTableView : public common::CBlockTableView {
  public:
    // overlay: the 3D view's overlay kind while this table has the focus, or
    // -1 when the table leaves it as it is.
    explicit CParvenTableView(int overlay) : m_overlay(overlay) {}

    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // Focus on a table cell (row and column clamped to the table): the cell
    // an undo record names.
    void ShowCell(int row, int col);
    // ShowCell in a table just filled from a model that Undo or Redo put in
    // place: the cell is taken afresh, as a click from another row would
    // take it, so that what the focus row marks elsewhere (the 3D view's
    // outline, the linked tables) is made again from the restored model even
    // when the focus stays on its row.
    void ShowRestoredCell(int row, int col);
    // Focus on a cell put there by the program (undo, redo, a linked table,
    // a pick in the 3D view) does what a click does: the grid reports the
    // change while the table still holds the cell it leaves, so the linked
    // tables, the 3D view's mark and the outline follow the new row.
    void FocusCell(int row, int col);

  protected:
    // A focus moved to another cell: the 3D view, when it marks this table's
    // focus, is drawn again.
    void OnGridFocusChanged(int row, int col) override;
    // A body cell: its state becomes the grid's own bits of the old state and
    // state.
    void WriteCell(int row, int col, const std::string& text, UINT state, UINT format, COLORREF background,
                   COLORREF textColour = common::CLR_GRID_DEFAULT);
    // A numeric cell: the text and the value the editor starts from.
    void WriteNumberCell(int row, int col, const std::string& text, double value, UINT state, UINT format,
                         COLORREF background);
    // The after-edit tail: the undo record of the kind at the focus cell
    // (none for kind < 0), the document's after-edit hook, every view updated.
    void CommitEdit(int kind, bool blocksChanged, bool gridChanged);
    // The model of the program's engine.
    static ShapeModel& Model();
    // The 3D view when it is open.
    static CGraphView* Graph();
    static CParvenDoc* Doc();
    // After the grid pasted text into cells.
    virtual void AfterPaste() {}
    // The 3D view marks the outline of a colour (colour >= 0) or of a
    // border-face BC row (row >= 0) in the filled grid (overlay kind 4);
    // without a filled grid, or with neither, it marks nothing (kind 0).
    static void ShowOutline(int colour, int borderRow);
    // Whether the 3D view marks an outline now.
    static bool OutlineShown();
    // Delete's question about the focus row, its columns first..last tinted
    // while it is open: true for Yes.
    bool ConfirmRowDelete(int firstCol, int lastCol, UINT question);
    // The open view of a class on this table's document, or null.
    template <class TView> TView* Sibling() const
    {
        if (m_pDocument)
            for (CView* v : m_pDocument->GetViews())
                if (auto* t = dynamic_cast<TView*>(v))
                    return t;
        return nullptr;
    }

  private:
    void OnEditCopy();
    void OnEditPaste();

    int m_overlay;
};

// A table's frame; the frames of the tables the 3D view marks repaint it
// when they close.
class CParvenTableFrame : public common::CTableFrame {
  public:
    CParvenTableFrame(UINT titleId, bool repaintsGraph) : CTableFrame(titleId), m_repaintsGraph(repaintsGraph) {}
    void OnClose() override;

  protected:
    // The 3D view's colour or BC outline switched off and the view repainted.
    static void SwitchOutlineOff();

  private:
    bool m_repaintsGraph;
};

// The open view of a class in the active document, or null.
template <class TView> TView* FindOpenView()
{
    CWinApp* app = AfxGetApp();
    return app ? app->FindView<TView>() : nullptr;
}
// Opens the view of the class on the active document (or activates it).
template <class TView> TView* OpenTable()
{
    CWinApp* app = AfxGetApp();
    CDocument* doc = app ? app->GetActiveDocument() : nullptr;
    if (!doc)
        return nullptr;
    app->OpenView<TView>(doc);
    return FindOpenView<TView>();
}
// Every open table fills itself again.
void RefillOpenTables();

} // namespace parven
