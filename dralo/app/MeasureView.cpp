// The Measures table (see MeasureView.h).
#include "dralo/app/MeasureView.h"

#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/GridCell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

// Control id of the grid.
constexpr UINT kMeasuresId = 10000;
constexpr int kMeasureColumns = 9;
// Columns 0 and 1 are the colour number and its swatch.
enum : int { kWidthPix = 2, kWidthM, kHeightPix, kHeightM, kArea, kZones, kMesh };

using common::FormatCellValue;
using common::GVIS_READONLY;
using common::GVIS_REAL;

} // namespace

CMeasureFrame::CMeasureFrame() : CTableFrame(IDS_MEASURES_TITLE) {}

void CMeasureView::OnInitialUpdate()
{
    StartTable(kMeasureColumns, kMeasuresId, 3);
}

// Rows 1 and 2 are fixed, and the present colours start at row 3: row 5 is the third present
// colour. Rows before or after them give -1.
int CMeasureView::RowToColour(int row) const
{
    const BitmapModel& m = TheEngine().model;
    if (row < 3 || row - 3 >= CountPresentColours(m))
        return -1;
    return GetNthPresentColour(m, row - 3);
}

void CMeasureView::FillTable()
{
    if (!m_pGrid)
        return;
    const BitmapModel& m = TheEngine().model;
    // The header row, the two fixed rows, then one row per present colour.
    m_pGrid->SetRowCount(3 + CountPresentColours(m));
    const UINT headers[kMeasureColumns] = {IDS_COL,          IDS_SWATCH,        IDS_WIDTH_PIXELS,
                                           IDS_WIDTH_METRES, IDS_HEIGHT_PIXELS, IDS_HEIGHT_METRES,
                                           IDS_AREA,         IDS_ZONES,         IDS_MESH_SIZE};
    for (int c = 0; c < kMeasureColumns; ++c)
        Header(c, platform::LoadString(headers[c]));
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        FillRow(r);
    m_pGrid->Invalidate();
}

bool CMeasureView::MeshEditable(int row) const
{
    // The mesh size of row 2 is always editable; a colour row's is editable only for the MATERIAL,
    // EQUIMAT and TRANSMAT types.
    if (row == 2)
        return true;
    const int c = RowToColour(row);
    if (c < 0)
        return false;
    const int type = TheEngine().model.colours[static_cast<std::size_t>(c)].type;
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

void CMeasureView::FillRow(int row)
{
    const BitmapModel& m = TheEngine().model;
    const int c = RowToColour(row);
    const double pixs = m.pixs;
    if (c >= 0) {
        NumberCell(row, c);
        Swatch(row, 1, m.colours[static_cast<std::size_t>(c)].displayColour);
    } else {
        // The two fixed rows have labels instead of a colour number and swatch.
        Cell(row, 0, platform::LoadString(row == 1 ? 440u : unsigned(IDS_ALL)), GVIS_READONLY, DT_LEFT);
        Cell(row, 1, "", GVIS_READONLY);
    }
    const std::int64_t w = MeasurePixels(m, row, true), h = MeasurePixels(m, row, false);
    Cell(row, kWidthPix, std::to_string(w), GVIS_READONLY);
    Cell(row, kWidthM, FormatCellValue("%.4f", static_cast<double>(w) * pixs), GVIS_REAL);
    Cell(row, kHeightPix, std::to_string(h), GVIS_READONLY);
    Cell(row, kHeightM, FormatCellValue("%.4f", static_cast<double>(h) * pixs), GVIS_REAL);
    std::string area, zones, mesh;
    if (row == 2) {
        // The product is taken in long long, so a large bitmap cannot overflow int: 50000 x 50000
        // gives 2500000000.
        area = std::to_string(static_cast<long long>(m.width) * m.height);
        mesh = FormatCellValue("%.2f", m.tris);
    } else if (c >= 0) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        area = std::to_string(r.pixelCount);
        // A zone count of 0 shows as an empty cell.
        zones = r.zoneCount > 0 ? std::to_string(r.zoneCount) : std::string();
        mesh = MeshEditable(row) ? FormatCellValue("%.2f", r.tric) : std::string();
    } else {
        area = "1";
    }
    Cell(row, kArea, area, GVIS_READONLY);
    Cell(row, kZones, zones, GVIS_READONLY);
    Cell(row, kMesh, mesh, MeshEditable(row) ? UINT(GVIS_REAL) : UINT(GVIS_READONLY));
}

void CMeasureView::GoToCell(int row, int col)
{
    // With fewer than two rows there is no body row to clamp to.
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, kMeasureColumns - 1));
}

void CMeasureView::GoToColour(int colour)
{
    const int index = GetPresentColourIndex(TheEngine().model, colour);
    // A colour that is not present is ignored; otherwise the focus keeps its column and moves to
    // that colour's row.
    if (index >= 0)
        GoToCell(index + 3, m_nFocusCol);
}

void CMeasureView::OnGridBeginEdit(int row, int col, UINT)
{
    const BitmapModel& m = TheEngine().model;
    // A metre cell starts editing from the exact float of its pixels times the pixel size, not
    // from the rounded %.4f display.
    if (col == kWidthM || col == kHeightM)
        m_pGrid->SetItemText(row, col,
                             common::ExactFloatText(static_cast<float>(
                                 static_cast<double>(MeasurePixels(m, row, col == kWidthM)) * m.pixs)));
    else if (col == kMesh && MeshEditable(row))
        StartFromValue(row, col, row == 2 ? m.tris : m.colours[static_cast<std::size_t>(RowToColour(row))].tric);
}

std::string CMeasureView::CheckGridEntry(int, int col, const std::string& text)
{
    // Only the metre and mesh columns take typed entries, so only these are checked.
    if (col != kWidthM && col != kHeightM && col != kMesh)
        return {};
    return common::CheckNumberEntry(text, common::kSmallestPositive, common::kLargestEntry);
}

void CMeasureView::OnGridEndEdit(int row, int col, bool modified)
{
    Engine& e = TheEngine();
    double value = 0;
    // An unmodified cell or unreadable text is never taken, and FillRow below puts the shown value
    // back.
    const bool number = modified && common::ReadWholeNumber(m_pGrid->GetItemText(row, col), value);
    bool taken = false;
    if (number && col == kMesh && MeshEditable(row))
        taken = SetMeshSize(e.model, row, value);
    else if (number && (col == kWidthM || col == kHeightM))
        taken = SetLengthInMetres(e.model, row, col == kWidthM, value);
    if (!taken) {
        FillRow(row);
        return;
    }
    if (col != kMesh) {
        // A new length can change the surface rules; the Colours table is refilled only when they
        // changed and it is open.
        if (ApplySurfaceRules(e.model, false))
            if (auto* colours = FindOpenView<CThermView>())
                colours->FillTable();
        // Other length tables show these lengths too, so they are refilled.
        RefillLengthTables();
    } else if (row == 2) {
        // The "All" row's mesh size is every colour's too: their rows change.
        FillTable();
    } else {
        FillRow(row);
    }
    // The undo record is made only for an accepted edit.
    RecordEdit(kUndoMeasures, row, col);
}

} // namespace dralo
