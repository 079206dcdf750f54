// The Grid Coordinates table (see CoordView.h).
#include "parven/app/CoordView.h"

#include "common/core/NumberText.h"
#include "common/ui/AxisColumns.h"
#include "parven/app/AppEngineHost.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/store/CoordinateText.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>

namespace parven {

namespace {

// Passed to InitialUpdateTable as this table's id.
constexpr UINT kCoordTableId = 10003;

// The largest grid-line count n over the three axes. It decides the number of rows.
int LargestLineCount()
{
    const ShapeModel& m = TheEngine().model;
    return std::max({int(m.axes[0].n), int(m.axes[1].n), int(m.axes[2].n)});
}

} // namespace

CCoordFrame::CCoordFrame() : CParvenTableFrame(IDS_GRID_COORDINATES, true) {}

void CCoordView::OnInitialUpdate()
{
    InitialUpdateTable(4, 1, 1, kCoordTableId, 1, 1);
}

void CCoordView::FillTable()
{
    if (!m_pGrid)
        return;
    const int rows = LargestLineCount() + 2;
    m_pGrid->SetRowCount(rows);
    SetHeaderCell(0, "No. ", RGB(0, 0, 0), DT_LEFT, TableFont());
    common::SetAxisHeaders(*m_pGrid, 1, FormatGridUnitLabel(TheEngine().model.settings), AxisLook(TableFont(), false));
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 4; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CCoordView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col > 3)
        return;
    if (col == 0) {
        // Row r shows line number r - 1.
        WriteCell(row, 0, std::to_string(row - 1), common::GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    }
    const ShapeModel& m = TheEngine().model;
    const int axis = col - 1;
    const GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    if (row - 1 > a.n) {
        WriteCell(row, col, "", common::GVIS_READONLY, DT_RIGHT, m_crInfoBk);
        return;
    }
    const double value = m.origin[axis] + (row == 1 ? 0.0 : a.coords[static_cast<std::size_t>(row - 2)]);
    WriteCell(row, col, common::FormatDecimals(value, 2), common::GVIS_READONLY, DT_RIGHT, m_crInfoBk);
}

void CCoordView::GoToCell(int row, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    // Row and column are clamped into the body and the three axis columns.
    FocusCell(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, 3));
}

void CCoordView::OnGridFocusChanged(int row, int col)
{
    // The 3D view is redrawn so that what it marks follows the focused cell.
    CParvenTableView::OnGridFocusChanged(row, col);
    if (CGraphView* graph = Graph())
        graph->UpdateModel();
}

} // namespace parven
