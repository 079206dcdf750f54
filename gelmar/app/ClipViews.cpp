// The Clip Object and Clip Colours tables.
#include "gelmar/app/ClipViews.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/Outlines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

// Child IDs handed to the two table bases.
constexpr UINT kClipTableId = 10003;
constexpr UINT kClipColourTableId = 10010;

// Rebuilds the 3D view's display list and repaints it without erasing; does nothing when no 3D
// view is open.
void RebuildGraphView()
{
    if (!TheWindows().graphView)
        return;
    TheWindows().graphView->BuildDisplayList();
    TheWindows().graphView->Invalidate(FALSE);
}

} // namespace

CClipFrame::CClipFrame() : CTableFrame(IDS_CLIP_OBJECT) {}
CClipColorFrame::CClipColorFrame() : CTableFrame(IDS_CLIP_COLOURS) {}

CClipView::CClipView() : CClipTable(kClipTableId) {}

const LOGFONT* CClipView::ClipFont() const
{
    return &TheWindows().tableFont;
}

void CClipView::AfterClipEdit(int row, int col)
{
    // The model extent is recomputed before any repaint so the views draw the new clip range; the
    // undo record is saved last, after the edit.
    ComputeModelExtent(TheEngine().model);
    Invalidate(FALSE);
    UpdateModelView();
    if (TheWindows().graphView)
        TheWindows().graphView->Invalidate(FALSE);
    SaveUndoRecord(TheEngine().history, TheEngine().model, kUndoClip, row, col, TheEngine().host);
}

// Taking the focus ends any colour outline link of the 3D view and rebuilds it without outline.
void CClipView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    LinkGraphView(kLinkNone, false);
    RebuildGraphView();
    CGelmarTableView::OnSetFocus(pOldWnd);
}

CClipColorView::CClipColorView() : CClipColourTable(kClipColourTableId) {}

const LOGFONT* CClipColorView::ClipColourFont() const
{
    return &TheWindows().tableFont;
}

std::string CClipColorView::ClipColourHeader(int col) const
{
    // Columns before kShowColumn take headers from consecutive string IDs starting at
    // IDS_COLOURS_HEADER_FIRST, the same run the Colours table uses.
    return col < kShowColumn ? platform::LoadString(IDS_COLOURS_HEADER_FIRST + static_cast<UINT>(col))
                             : "Show";
}

void CClipColorView::AfterShowSwitch()
{
    // The display list is rebuilt so a hidden or shown colour takes effect at once; the keyboard
    // then returns to the grid.
    RebuildGraphView();
    if (m_pGrid)
        m_pGrid->SetFocus();
}

void CClipColorView::OutlineColour(int colour)
{
    Engine& e = TheEngine();
    // A negative colour clears the outline by emptying its list instead of building one.
    if (colour < 0)
        e.view.outlines.count = 0;
    else
        BuildColourOutline(e.model, e.view, e.host, colour);
}

void CClipColorView::OnGridFocusChanged(int row, int col)
{
    const int previous = m_nFocusRow;
    CGelmarTableView::OnGridFocusChanged(row, col);
    // The outline is rebuilt only when the focus moves to another row and the 3D view is linked to
    // colour outlines.
    if (row != previous && LinkedTableKind() == kLinkColourOutline) {
        OutlineColour(ColourFromRow(row));
        if (TheWindows().graphView)
            TheWindows().graphView->Invalidate(FALSE);
    }
}

void CClipColorView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    // An outline is linked only when a 3D view is open and the model has at least one block.
    if (TheWindows().graphView && TheEngine().model.blocks.count > 0) {
        OutlineColour(ColourFromRow(m_nFocusRow));
        LinkGraphView(kLinkColourOutline, true);
    }
    CGelmarTableView::OnSetFocus(pOldWnd);
}

} // namespace gelmar
