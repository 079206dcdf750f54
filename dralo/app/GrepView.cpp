// The Graphic Report Definition table (see GrepView.h).
#include "dralo/app/GrepView.h"

#include "common/ui/GridCell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/model/editing/TableEdits.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

// Control id of the grid.
constexpr UINT kGrepId = 10004;
constexpr int kGrepColumns = 9;
// Column 7 holds the fill instead of a yes/no flag.
constexpr int kFill = 7;
// The flag bit of each yes/no column (1..6, 8).
int BitOf(int col)
{
    // Columns 1..6 map to bits 0..5 and column 8 to bit 6, skipping the fill column; column 1 is
    // bit 0, the Create flag.
    return col == 8 ? 6 : col - 1;
}

} // namespace

CGrepFrame::CGrepFrame() : CTableFrame(IDS_GREP_TITLE) {}

void CGrepView::OnInitialUpdate()
{
    StartTable(kGrepColumns, kGrepId, 1);
}

void CGrepView::FillTable()
{
    if (!m_pGrid)
        return;
    // One header row, then one row per graphic report entry.
    m_pGrid->SetRowCount(1 + kGraphicReportEntries);
    for (int c = 0; c < kGrepColumns; ++c)
        Header(c, platform::LoadString(IDS_GREP_IMAGE + static_cast<UINT>(c)));
    for (int r = 1; r <= kGraphicReportEntries; ++r)
        FillRow(r);
    m_pGrid->Invalidate();
}

void CGrepView::FillRow(int row)
{
    static const char* const kFills[] = {"OFF", "BITMAP", "MATERIAL", "TEMP", "FLUX", "FLOW"};
    const GraphicReportEntry& e = TheEngine().model.graphicReport[static_cast<std::size_t>(row - 1)];
    const bool create = (e.flags & 1) != 0;
    NumberCell(row, row);
    for (int c = 1; c < kGrepColumns; ++c) {
        std::string text;
        if (c == kFill)
            text = create ? kFills[std::min<int>(e.fill, kFillFlow)] : "";
        else if (c == 1 || create)
            text = (e.flags >> BitOf(c)) & 1 ? "YES" : "NO";
        SetBodyCell(row, c, text, common::GVIS_READONLY, DT_CENTER, create || c == 1 ? m_crWindow : m_crButtonFace);
    }
}

void CGrepView::GoToCell(int row, int col)
{
    if (m_pGrid)
        SetGridFocus(std::clamp(row, 1, kGraphicReportEntries), std::clamp(col, 1, kGrepColumns - 1));
}

void CGrepView::OnGridBeginEdit(int row, int col, UINT)
{
    BitmapModel& m = TheEngine().model;
    if (row < 1 || row > kGraphicReportEntries || col < 1)
        return;
    if (col == kFill) {
        // The fill advances only while Create is set.
        if (!(m.graphicReport[static_cast<std::size_t>(row - 1)].flags & 1))
            return;
        NextGraphicReportFill(m, row - 1);
    } else if (!ToggleGraphicReportFlag(m, row - 1, BitOf(col))) {
        return;
    }
    FillRow(row);
    m_pGrid->Invalidate();
    // No undo snapshot holds the graphic report definition.
    TheEngine().host.UnrecordedSettingChanged();
}

} // namespace dralo
