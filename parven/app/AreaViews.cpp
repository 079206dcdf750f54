// The Areas and U Values tables (see AreaViews.h).
#include "parven/app/AreaViews.h"

#include "common/core/TableText.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/store/CoordinateText.h"
#include "parven/model/values/UValues.h"
#include "resources/parven/ParvenIds.h"

#include <cmath>

namespace parven {

namespace {

} // namespace

CAreaFrame::CAreaFrame() : CParvenTableFrame(IDS_AREAS, false) {}
CUFrame::CUFrame() : CParvenTableFrame(IDS_U_VALUES, false) {}

void CPointRowsView::OnInitialUpdate()
{
    // Columns() is 2 + 3 × points: 11 for an area (No., nine coordinates, Area) and 8 for a
    // segment (No., six coordinates, U).
    InitialUpdateTable(Columns(), 1, 1, m_shape.gridId, 1, 1);
}

void CPointRowsView::FillTable()
{
    if (!m_pGrid)
        return;
    // One header row plus the three record rows.
    m_pGrid->SetRowCount(4);
    const ShapeModel& m = Model();
    // With settings.grcd set, every coordinate header carries "[-]" instead of the grid unit
    // label.
    const std::string unit = m.settings.grcd ? "[-]" : FormatGridUnitLabel(m.settings);
    SetHeaderCell(0, "No.", RGB(0, 0, 0), DT_LEFT, TableFont());
    const char* const axes = "XYZ";
    for (int i = 0; i < 3 * m_shape.points; ++i) {
        // Headers run X1, Y1, Z1, X2 and so on: for example, i = 4 gives axes[1] and point 4/3 + 1
        // = 2, so "Y2". Area headers get a six-space lead.
        const std::string name = std::string(m_shape.points == 3 ? "      " : "") + axes[i % 3] +
                                 std::to_string(i / 3 + 1) + "\n" + unit;
        SetHeaderCell(i + 1, name, common::AxisTextColour(i % 3), DT_RIGHT, TableFont());
    }
    SetHeaderCell(Columns() - 1, m_shape.valueHeader, RGB(0, 0, 0), DT_RIGHT, TableFont());
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < Columns(); ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CPointRowsView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row > 3 || col < 0 || col >= Columns())
        return;
    // Column 0 holds the read-only row number and the last column holds the computed value, also
    // read-only. Every column between them is an editable coordinate.
    if (col == 0) {
        WriteCell(row, 0, std::to_string(row), common::GVIS_READONLY, DT_LEFT, m_crButtonFace);
    } else if (col == Columns() - 1) {
        WriteCell(row, col, common::FormatCellValue(m_shape.valueFormat, Value(row)), common::GVIS_READONLY, DT_RIGHT,
                  m_crInfoBk);
    } else {
        const float value = Coordinate(row, col - 1);
        // The axis is (col − 1) % 3: column 5 gives index 4, which is axis 1 (Y), and it picks the
        // axis colour and format.
        WriteNumberCell(row, col, FormatCoordinate(Model(), value, (col - 1) % 3), value, common::GVIS_REAL,
                        DT_RIGHT, m_crWindow);
    }
}

void CPointRowsView::OnGridBeginEdit(int row, int col, UINT)
{
    // Unless grcd is set, the cell's formatted text is replaced by the exact stored float, so the
    // edit starts from the full value.
    if (row >= 1 && row <= 3 && col >= 1 && col < Columns() - 1 && !Model().settings.grcd)
        m_pGrid->SetItemText(row, col, common::ExactFloatText(Coordinate(row, col - 1)));
}

std::string CPointRowsView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || row > 3 || col < 1 || col >= Columns() - 1)
        return {};
    // Only coordinate cells are checked, against ±kLargestEntry. An empty result lets any other
    // cell pass.
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

void CPointRowsView::OnGridEndEdit(int row, int col, bool modified)
{
    const std::string text = m_pGrid->GetItemText(row, col);
    double typed = 0;
    const float value = ParseCoordinate(Model(), text.c_str(), (col - 1) % 3);
    // An unchanged edit, a cell outside the coordinates, text that is not a number, or a
    // non-finite parsed coordinate all rewrite the cell from the model and leave it untouched.
    if (!modified || row < 1 || row > 3 || col < 1 || col >= Columns() - 1 ||
        !common::ReadWholeNumber(text, typed) || !std::isfinite(value)) {
        FormatCell(row, col);
        return;
    }
    // The order matters: store the point, recompute the values, refill so the value column shows
    // them, refresh the 3D view, and only then write the undo record of this table's kind.
    Coordinate(row, col - 1) = value;
    Recompute();
    FillTable();
    if (CGraphView* graph = Graph())
        graph->UpdateModel();
    CommitEdit(m_shape.undoKind, false, false);
}

CAreaView::CAreaView() : CPointRowsView({10010, 3, kUndoAreas, "Area\n[m²]", "%g", 5}) {}

float& CAreaView::Coordinate(int row, int index)
{
    // Index 0..8 splits into point index/3 and axis index%3. For example, index 5 is point 1, Z.
    return Model().areas[static_cast<std::size_t>(row - 1)].points[index / 3][index % 3];
}

double CAreaView::Value(int row) const
{
    return Model().areas[static_cast<std::size_t>(row - 1)].area;
}

void CAreaView::Recompute()
{
    ComputeAreas(Model());
}

CUView::CUView() : CPointRowsView({10011, 2, kUndoUValues, "U\n[W/m²K]", "%.3f", 6}) {}

float& CUView::Coordinate(int row, int index)
{
    // A segment's two points are stored flat, so index 0..5 reaches them directly.
    return Model().uValues[static_cast<std::size_t>(row - 1)].values[index];
}

double CUView::Value(int row) const
{
    return Model().uValues[static_cast<std::size_t>(row - 1)].u;
}

void CUView::Recompute()
{
    // U values are recomputed against the engine's current mesh, not only the model.
    ComputeUValues(Model(), TheEngine().mesh);
}

} // namespace parven
