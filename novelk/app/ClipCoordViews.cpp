// The Clip Object and Coordinates tables (see ClipCoordViews.h).
#include "novelk/app/ClipCoordViews.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/UndoRedo.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

constexpr UINT kClipTableId = 10003;
constexpr UINT kCoordTableId = 10007;
constexpr int kNoOverlay = 0;
constexpr int kCoordOverlay = 6;

// Number of grid lines on axis 0, 1 or 2; the index is not range-checked.
int Count(int axis)
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].n;
}

} // namespace

CClipFrame::CClipFrame() : CTableFrame(IDS_CLIP_OBJECT) {}
CCoordFrame::CCoordFrame() : CTableFrame(IDS_COORDINATES) {}

CClipView::CClipView() : CClipTable(kClipTableId) {}

// The clip box is a view setting: the 3D view follows, an undo record of its
// own takes it back, the model stays unmodified.
void CClipView::AfterClipEdit(int row, int col)
{
    // The table is repainted, then the 3D view rebuilds its display list from the new clip box
    // before it repaints, and only then is the undo record saved for the edited cell.
    Invalidate(FALSE);
    if (CGraphView* graph = TheWindows().graphView) {
        graph->UpdateModel();
        graph->Invalidate(FALSE);
    }
    Engine& e = TheEngine();
    SaveUndoRecord(e.history, e.model, kUndoClip, row, col, e.host);
}

void CClipView::OnSetFocus(CWnd* pOldWnd)
{
    // The clip table has no overlay of its own, so focusing it clears the 3D view's overlay.
    LinkGraphOverlay(kNoOverlay);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

CCoordView::CCoordView() : CCoordTable(kCoordTableId, ID_SET_ORIGIN) {}

void CCoordView::FillTable()
{
    if (!m_pGrid)
        return;
    CWaitCursor wait;
    ModelStore& m = TheEngine().model;
    // One row more than the longest axis, plus the header row: with 10, 25 and 4 lines this gives
    // 27 rows, the header and 26 body rows.
    const int rows = std::max({Count(0), Count(1), Count(2)}) + 2;
    m_pGrid->SetRowCount(rows);
    SetHeaderCell(0, "No. ", RGB(0, 0, 0), DT_LEFT, TableFont());
    common::SetAxisHeaders(*m_pGrid, 1, FormatGridUnitLabel(m.gridUnit), AxisLook());
    MarkUsedGridLines(m);
    // Column 0 holds the line number and columns 1 to 3 hold one axis each.
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 4; ++c)
            FillAxisColumn(r, c);
    m_pGrid->Invalidate();
}

bool CCoordView::CoordRcl() const
{
    return TheEngine().model.rcl != 0;
}

int CCoordView::CoordAxisCount(int axis) const
{
    return Count(axis);
}

float CCoordView::CoordOrigin(int axis) const
{
    return TheEngine().model.insertionOrigin[axis];
}

void CCoordView::SetCoordOrigin(int axis, float origin)
{
    // The model is written directly; nothing here saves an undo record or sets the modified mark.
    TheEngine().model.insertionOrigin[axis] = origin;
}

float CCoordView::LineCoordinate(int axis, int line) const
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].coords[static_cast<std::size_t>(line - 1)];
}

void CCoordView::AfterSetOrigin()
{
    // Only a repaint is needed, without rebuilding the display list.
    if (CGraphView* graph = TheWindows().graphView)
        graph->Invalidate(FALSE);
}

void CCoordView::OnSetFocus(CWnd* pOldWnd)
{
    LinkGraphOverlay(kCoordOverlay);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CCoordView::OnGridFocusChanged(int row, int col)
{
    CNovelkTableView::OnGridFocusChanged(row, col);
    // The faces inside the new span are tinted: the display list again.
    if (GraphOverlayKind() == kCoordOverlay)
        RetintGraphOverlay();
}

} // namespace novelk
