// The Border U Values table (see UvalView.h).
#include "dralo/app/UvalView.h"

#include "common/ui/CellEntryCheck.h"
#include "common/ui/GridCell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/lines/LineWalk.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

constexpr UINT kBorderUId = 10005;
constexpr int kUvalColumns = 3;
// There is a header row and one row per border; body row r is border r - 1, from 0 to 3.
constexpr int kRows = 5;
constexpr int kEnforced = 2;

} // namespace

CUvalFrame::CUvalFrame() : CTableFrame(IDS_BORDER_U_TITLE) {}

void CUvalView::OnInitialUpdate()
{
    StartTable(kUvalColumns, kBorderUId, kEnforced);
}

void CUvalView::FillTable()
{
    if (!m_pGrid)
        return;
    m_pGrid->SetRowCount(kRows);
    Header(0, platform::LoadString(IDS_BORDER), DT_LEFT);
    Header(1, platform::LoadString(IDS_BORDER_U));
    Header(2, platform::LoadString(IDS_BORDER_ENFORCED_U));
    for (int r = 1; r < kRows; ++r)
        FillRow(r);
    m_pGrid->Invalidate();
}

void CUvalView::FillRow(int row)
{
    const BitmapModel& m = TheEngine().model;
    const int side = row - 1;
    // The four border names are consecutive string ids starting at IDS_BORDER_LEFT, picked by the
    // side index.
    Cell(row, 0, platform::LoadString(IDS_BORDER_LEFT + static_cast<UINT>(side)), common::GVIS_READONLY, DT_LEFT);
    // The computed U is left blank where IsLineUValueComputable says it cannot be computed along
    // that border.
    Cell(row, 1, IsLineUValueComputable(m, side) ? PositiveText("%.3f", ComputeLineUValue(m, side)) : "",
         common::GVIS_READONLY);
    Cell(row, kEnforced, PositiveText("%.3f", BorderEnforcedU(m, side)), common::GVIS_REAL);
}

void CUvalView::GoToCell(int row, int col)
{
    // Row and column are clamped into the body, so column 0, the border name, never takes focus; a
    // call made before the grid exists does nothing.
    if (m_pGrid)
        SetGridFocus(std::clamp(row, 1, kRows - 1), std::clamp(col, 1, kUvalColumns - 1));
}

void CUvalView::OnGridBeginEdit(int row, int col, UINT)
{
    // Only the enforced column is edited, and the edit starts from its stored value.
    if (col == kEnforced && row >= 1 && row < kRows)
        StartFromValue(row, col, BorderEnforcedU(TheEngine().model, row - 1));
}

std::string CUvalView::CheckGridEntry(int, int col, const std::string& text)
{
    return col == kEnforced ? common::CheckNumberEntry(text, 0, common::kLargestEntry) : std::string();
}

void CUvalView::OnGridEndEdit(int row, int col, bool modified)
{
    double value = 0;
    // The edit counts only when every test passes and SetBorderEnforcedU accepts the value.
    const bool taken = modified && col == kEnforced && row >= 1 && row < kRows &&
                       common::ReadWholeNumber(m_pGrid->GetItemText(row, col), value) &&
                       SetBorderEnforcedU(TheEngine().model, row - 1, value);
    // The row is always redrawn, so a refused entry shows the stored value again; only a taken
    // value is recorded for undo.
    FillRow(std::clamp(row, 1, kRows - 1));
    if (taken)
        RecordEdit(kUndoBorderU, row, col);
}

} // namespace dralo
