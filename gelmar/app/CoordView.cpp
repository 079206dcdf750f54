// The Coordinates table.
#include "gelmar/app/CoordView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>

namespace gelmar {

namespace {

constexpr UINT kCoordTableId = 10007;

// The line count of an axis in the engine's model.
int Count(int axis)
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].n;
}

} // namespace

CCoordFrame::CCoordFrame() : CTableFrame(IDS_COORDINATES) {}

CCoordView::CCoordView() : CCoordTable(kCoordTableId, ID_SET_ORIGIN) {}

bool CCoordView::CoordRcl() const
{
    return TheEngine().model.rcl != 0;
}

int CCoordView::CoordAxisCount(int axis) const
{
    return Count(axis);
}

common::AxisColumn CCoordView::CoordColumn(int axis) const
{
    return ModelAxisColumn(axis);
}

common::AxisTableLook CCoordView::CoordLook() const
{
    return AxisLook();
}

float CCoordView::CoordOrigin(int axis) const
{
    return TheEngine().model.origin[axis];
}

void CCoordView::SetCoordOrigin(int axis, float origin)
{
    TheEngine().model.origin[axis] = origin;
}

float CCoordView::LineCoordinate(int axis, int line) const
{
    return TheEngine().model.axes[static_cast<std::size_t>(axis)].coords[static_cast<std::size_t>(line - 1)];
}

void CCoordView::AfterSetOrigin()
{
    // Redraws the graph without erasing so the new origin shows.
    if (TheWindows().graphView)
        TheWindows().graphView->Invalidate(FALSE);
}

void CCoordView::FillTable()
{
    FillAxisTable("No. ");
}

void CCoordView::GetSelectedSpan(GridSpan& span) const
{
    FocusSpan(span.lo, span.hi);
    // FocusAxis is 0-based, while the span's axis is stored 1-based.
    span.axis = FocusAxis() + 1;
}

void CCoordView::OnSetFocus(CWnd* pOldWnd)
{
    // The graph link is set before the base class handles the focus.
    LinkGraphView(kLinkCoordinates, true);
    CGelmarTableView::OnSetFocus(pOldWnd);
}

void CCoordView::OnGridFocusChanged(int row, int col)
{
    CGelmarTableView::OnGridFocusChanged(row, col);
    // The base class first updates the focus; only then is the linked graph repainted.
    RepaintLinkedGraph(kLinkCoordinates);
}

} // namespace gelmar
