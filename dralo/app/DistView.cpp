// The Distances table (see DistView.h).
#include "dralo/app/DistView.h"

#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/GridCell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BorderView.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/lines/Distances.h"
#include "dralo/model/lines/LineWalk.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

constexpr UINT kDistancesId = 10003;
constexpr int kDistColumns = 13;
// Column 0 holds the row number, so these run 1 to 12 and make the 13 columns; kX1 to kY2 are
// consecutive, which lets col - kX1 give the coordinate index 0 to 3.
enum : int { kMode = 1, kDirection, kExtent, kState, kPixels, kMetres, kX1, kY1, kX2, kY2, kU, kEnforcedU };
// Side values of a line: the four borders, then the distances.
constexpr int kFirstDistanceLine = 4;

using common::FormatCellValue;
using common::GVIS_INTEGER;
using common::GVIS_READONLY;
using common::GVIS_REAL;

} // namespace

CDistFrame::CDistFrame() : CTableFrame(IDS_DISTANCES_TITLE) {}

void CDistView::OnInitialUpdate()
{
    StartTable(kDistColumns, kDistancesId, kDirection);
}

void CDistView::FillTable()
{
    if (!m_pGrid)
        return;
    const BitmapModel& m = TheEngine().model;
    // Row 0 is the header row, so grid row r shows distance r - 1.
    m_pGrid->SetRowCount(1 + m.ndis);
    // The Y1, X2 and Y2 headers are the three string ids that follow IDS_DIST_X1.
    const UINT headers[kDistColumns] = {IDS_DIST_NUMBER, IDS_DIST_MODE,   IDS_DIST_DIRECTION, IDS_DIST_EXTENT,
                                        IDS_DIST_STATE,  IDS_DIST_PIXELS, IDS_DIST_METRES,    IDS_DIST_X1,
                                        IDS_DIST_X1 + 1, IDS_DIST_X1 + 2, IDS_DIST_X1 + 3,    IDS_U,
                                        IDS_ENFORCED_U};
    for (int c = 0; c < kDistColumns; ++c)
        Header(c, platform::LoadString(headers[c]));
    for (int r = 1; r <= m.ndis; ++r)
        FillRow(r);
    m_pGrid->Invalidate();
}

void CDistView::FillRow(int row)
{
    const BitmapModel& m = TheEngine().model;
    const int k = row - 1;
    const DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
    const bool select = d.dism == kDistanceSelect;
    const bool any = d.disd == kDistanceAny;
    static const char* const kDirections[] = {"X", "Y", "ANY"};
    static const char* const kExtents[] = {"MIN", "MAX", "FREE"};
    NumberCell(row, row);
    Cell(row, kMode, select ? "SELECT" : "LOCKED", GVIS_READONLY, DT_LEFT);
    // Any direction value above 1 shows as "ANY".
    Cell(row, kDirection, kDirections[std::min<int>(d.disd, 2)], GVIS_READONLY, DT_LEFT);
    // With direction ANY, the extent and state cells stay blank.
    Cell(row, kExtent, any ? "" : kExtents[DistanceExtent(d)], GVIS_READONLY, DT_LEFT);
    Cell(row, kState, any ? "" : d.diss ? "INVERSE" : "NORMAL", GVIS_READONLY, DT_LEFT);
    const double pixels = DistanceLengthPixels(m, k);
    // Rounded to the nearest pixel by adding 0.5 and truncating: 12.5 shows as 13 and 12.4 as 12.
    Cell(row, kPixels, std::to_string(static_cast<long long>(pixels + 0.5)), GVIS_READONLY);
    Cell(row, kMetres, FormatCellValue("%.4f", GetDistanceLength(m, k)), GVIS_READONLY);
    const std::int16_t coords[4] = {d.x1, d.y1, d.x2, d.y2};
    for (int i = 0; i < 4; ++i)
        Cell(row, kX1 + i, std::to_string(coords[i]), select ? UINT(GVIS_INTEGER) : UINT(GVIS_READONLY));
    const int line = kFirstDistanceLine + k;
    Cell(row, kU, IsLineUValueComputable(m, line) ? PositiveText("%.3f", ComputeLineUValue(m, line)) : "",
         GVIS_READONLY);
    Cell(row, kEnforcedU, PositiveText("%.3f", d.diuc), select ? UINT(GVIS_REAL) : UINT(GVIS_READONLY));
}

// The column is ignored: the whole row is written again from the model, which also undoes the text
// of a rejected edit.
void CDistView::FormatCell(int row, int)
{
    if (m_pGrid && row >= 1 && row < m_pGrid->GetRowCount())
        FillRow(row);
}

void CDistView::GoToCell(int row, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    // With no distance rows there is nothing to focus. Otherwise the clamp keeps the focus off the
    // header row and the number column: row 0 becomes 1, and column 20 becomes 12.
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, kDistColumns - 1));
}

void CDistView::OnGridFocusChanged(int row, int col)
{
    CDraloListView::OnGridFocusChanged(row, col);
    const BitmapModel& m = TheEngine().model;
    if (row < 1 || row > m.ndis || col < kX1 || col > kY2)
        return;
    const DistanceRecord& d = m.distances[static_cast<std::size_t>(row - 1)];
    // The X2 and Y2 columns pick the second end pixel; X1 and Y1 pick the first.
    const bool end = col >= kX2;
    MoveColourTablesTo(GetPixelColour(m, end ? d.x2 : d.x1, end ? d.y2 : d.y1));
}

void CDistView::AfterToggle(int row, int col)
{
    // The whole table is filled again, the bitmap is repainted, and the edit is recorded for undo
    // with its cell.
    ValidateDistances(TheEngine().model);
    FillTable();
    RepaintBitmap();
    RecordEdit(kUndoDistances, row, col);
}

void CDistView::OnGridBeginEdit(int row, int col, UINT)
{
    BitmapModel& m = TheEngine().model;
    if (row < 1 || row > m.ndis)
        return;
    const int k = row - 1;
    const DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
    bool changed = false;
    // A click on the mode, direction, extent or state cell changes the value in place instead of
    // opening an editor. A mode toggle always counts as a change; the other steps report whether
    // anything changed.
    switch (col) {
    case kMode:
        ToggleDistanceMode(m, k);
        changed = true;
        break;
    case kDirection:
        changed = NextDistanceDirection(m, k);
        break;
    case kExtent:
        changed = ToggleDistanceExtent(m, k);
        break;
    case kState:
        changed = ToggleDistanceState(m, k);
        break;
    case kEnforcedU:
        // The enforced U editor opens only in SELECT mode, starting from the current value.
        if (d.dism == kDistanceSelect)
            StartFromValue(row, col, d.diuc);
        break;
    default:
        break;
    }
    if (changed)
        AfterToggle(row, col);
}

std::string CDistView::CheckGridEntry(int, int col, const std::string& text)
{
    // An enforced U must lie between 0 and the largest entry, while coordinates may be negative;
    // other columns get no check (an empty message).
    if (col == kEnforcedU)
        return common::CheckNumberEntry(text, 0, common::kLargestEntry);
    if (col >= kX1 && col <= kY2)
        return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
    return {};
}

void CDistView::OnGridEndEdit(int row, int col, bool modified)
{
    BitmapModel& m = TheEngine().model;
    double value = 0;
    // An unmodified edit, a row outside the distances or text that does not read as a number is
    // not taken.
    const bool number = modified && row >= 1 && row <= m.ndis &&
                        common::ReadWholeNumber(m_pGrid->GetItemText(row, col), value);
    bool taken = false;
    if (number && col == kEnforcedU)
        taken = SetDistanceEnforcedU(m, row - 1, value);
    else if (number && col >= kX1 && col <= kY2)
        taken = SetDistanceCoordinate(m, row - 1, col - kX1,
                                      static_cast<int>(std::clamp(value, -1e6, 1e6)));
    // A rejected value puts the model's value back in the row.
    if (!taken) {
        FormatCell(row, col);
        return;
    }
    // A taken value is validated first; then the bitmap is repainted, the table is filled again
    // and the edit is recorded for undo.
    ValidateDistances(m);
    RepaintBitmap();
    FillTable();
    RecordEdit(kUndoDistances, row, col);
}

CDraloListView::ListSetup CDistView::Setup() const
{
    return {kDistanceCapacity, IDS_DELETE_DISTANCE, kUndoDistances, kMode, kEnforcedU, kDirection};
}

int CDistView::RecordCount() const
{
    return TheEngine().model.ndis;
}

bool CDistView::InsertRecord(int k)
{
    return InsertDistance(TheEngine().model, k);
}

bool CDistView::DeleteRecord(int k)
{
    return DeleteDistance(TheEngine().model, k);
}

} // namespace dralo
