// The Clip Colours table (see ClipColorView.h).
#include "novelk/app/ClipColorView.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/Outlines.h"
#include "novelk/model/store/Records.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

constexpr UINT kClipColourTableId = 10010;
constexpr int kOutlineOverlay = 5;

} // namespace

CClipColorFrame::CClipColorFrame() : CTableFrame(IDS_CLIP_COLOURS) {}

CClipColorView::CClipColorView() : CClipColourTable(kClipColourTableId) {}

// The 3D view's display list without (or with) the colour.
void CClipColorView::AfterShowSwitch()
{
    if (CGraphView* graph = TheWindows().graphView)
        graph->UpdateModel();
    // Focus goes back to the grid after the switch.
    m_pGrid->SetFocus();
}

void CClipColorView::OutlineFocusColour()
{
    CGraphView* graph = TheWindows().graphView;
    const int colour = ColourFromRow(m_nFocusRow);
    // A row that maps to no colour (index below 0) leaves the 3D view as it is.
    if (!graph || colour < 0)
        return;
    Engine& e = TheEngine();
    // The cell array is built first if needed, because the outline is made from e.run.cells.
    EnsureCellArray(e.model, e.run, e.host);
    BuildColourOutline(e.model, graph->Faces(), e.run.cells, colour);
}

void CClipColorView::ShowFocusOutline()
{
    CGraphView* graph = TheWindows().graphView;
    if (!graph || ColoursInUse() == 0)
        return;
    // The focus row is clamped to the colours now in use, so a row that the model change removed
    // is not outlined: focus row 7 with 5 colours in use becomes 5.
    m_nFocusRow = std::min(m_nFocusRow, ColoursInUse());
    OutlineFocusColour();
    graph->m_overlayKind = kOutlineOverlay;
    graph->Invalidate(FALSE);
}

void CClipColorView::OnSetFocus(CWnd* pOldWnd)
{
    // The lower bound of 1 keeps the clamp valid when no colour is in use; in that case the
    // outline and the overlay link below are skipped.
    m_nFocusRow = std::min(m_nFocusRow, std::max(1, ColoursInUse()));
    if (TheWindows().graphView && ColoursInUse() > 0) {
        OutlineFocusColour();
        LinkGraphOverlay(kOutlineOverlay);
    }
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CClipColorView::OnGridFocusChanged(int row, int col)
{
    // Compared before the base handler runs, so the test sees the row that was focused before this
    // change.
    const bool otherRow = row != m_nFocusRow;
    CNovelkTableView::OnGridFocusChanged(row, col);
    // The outline is redrawn only while the 3D view shows this table's outline overlay, not
    // another table's.
    if (otherRow && GraphOverlayKind() == kOutlineOverlay) {
        OutlineFocusColour();
        TheWindows().graphView->Invalidate(FALSE);
    }
}

} // namespace novelk
