// The Sun Obstacles table.
#include "gelmar/app/SunObstView.h"
#include "gelmar/graphics/OpenWindows.h"

#include "common/core/ListingText.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

// Five columns: number, then azimuth from and to, then altitude from and to.
constexpr int kSunObstColumns = 5;

float& Field(SunObstacleRecord& r, int col)
{
    // Columns 1 to 3 give the azimuth pair and altitude-from; any other column gives altitudeTo,
    // so callers keep col within 1..4.
    return col == 1 ? r.azimuthFrom : col == 2 ? r.azimuthTo : col == 3 ? r.altitudeFrom : r.altitudeTo;
}

} // namespace

CSunObstView::CSunObstView()
    : CListTableView({ModelList::SunObstacles, kSunObstColumns, 1, 10008, kUndoSunObstacles, 1, 1,
                      kSunObstColumns - 1, IDS_DELETE_SUN_OBSTACLE, true})
{
}

CSunObstFrame::CSunObstFrame() : CTableFrame(IDS_SUN_OBSTACLES) {}

void CSunObstView::FillHeader()
{
    for (int c = 0; c < kSunObstColumns; ++c)
        SetHeaderCell(c, platform::LoadString(IDS_SUN_HEADER_FIRST + static_cast<UINT>(c)), RGB(0, 0, 0),
                      c == 0 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
}

void CSunObstView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col >= kSunObstColumns)
        return;
    if (col == 0) {
        FormatNumberCell(row);
        return;
    }
    SunObstacleRecord& r = TheEngine().model.sunObstacles[static_cast<std::size_t>(n)];
    // Values are shown in general number format and edited as number text.
    SetBodyCell(row, col, common::FormatGeneral(Field(r, col)), common::GVIS_TEXT | common::GVIS_NUMBER_TEXT,
                DT_RIGHT, m_crWindow);
}

void CSunObstView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    // The number column, and rows without a record, return without redrawing.
    if (n < 0 || col < 1)
        return;
    // An unmodified edit is redrawn from the record to restore its display text.
    if (!modified) {
        FormatCell(row, col);
        return;
    }
    SunObstacleRecord& r = TheEngine().model.sunObstacles[static_cast<std::size_t>(n)];
    const SunObstacleRecord before = r;
    // The field always takes what SunObstacleEntry returns; the record is then compared with
    // before to decide whether an undo step is recorded.
    Field(r, col) = SunObstacleEntry(m_pGrid->GetItemText(row, col));
    FormatCell(row, col);
    if (!(r == before))
        RecordEdit();
}

} // namespace gelmar
