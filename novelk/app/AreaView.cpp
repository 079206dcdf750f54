// The Areas table (see AreaView.h).
#include "novelk/app/AreaView.h"

#include "common/core/TableText.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/model/areas/Areas.h"
#include "platform/core/StringTable.h"
#include "resources/novelk/NovelkIds.h"

#include <cstdio>

namespace novelk {

namespace {

using common::GVIS_READONLY;

// Both 7: passed to the index-box base beside 10008 and 8, as the kind of undo record the table's
// edits save and the kind of 3D overlay it links.
constexpr int kUndoAreaKind = 7;
constexpr int kAreaOverlay = 7;

} // namespace

CAreaView::CAreaView() : CIndexBoxView({10008, 8, kUndoAreaKind, kAreaOverlay}) {}

CAreaFrame::CAreaFrame() : CTableFrame(IDS_AREAS) {}

std::array<AreaRecord, kAreaRecords>& CAreaView::Records() const
{
    return TheEngine().model.areas;
}

// An all-zero table counts as unset; one non-zero area is enough to make it set.
bool CAreaView::Unset() const
{
    for (const AreaRecord& a : Records())
        if (a.value != 0)
            return false;
    return true;
}

void CAreaView::FillValueHeaders()
{
    SetHeaderCell(7, "         A\n[m²]", RGB(0, 0, 0), DT_RIGHT, TableFont());
}

// Only column 7 is formatted here. Grid row r shows record r - 1, since row 0 holds the headers,
// and the value is printed read-only with %g.
void CAreaView::FormatValueCell(int row, int col)
{
    if (col != 7)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", Record(row).value);
    SetBodyCell(row, 7, text, GVIS_READONLY, DT_RIGHT, m_crInfoBk);
    m_pGrid->SetItemFgColour(row, 7, AreaOverlapsOther(TheEngine().model, row - 1) ? RGB(255, 0, 0)
                                                                                     : m_crWindowText);
}

std::string CAreaView::StatusHelp() const
{
    const int row = FocusRow();
    // The header row, a missing focus and rows past the last record give no help text.
    if (row < 1 || row > kAreaRecords || !AreaOverlapsOther(TheEngine().model, row - 1))
        return {};
    return platform::LoadString(IDS_OVERLAPPING_AREAS);
}

// The areas are recalculated from the engine's whole model, not from the table's cells.
void CAreaView::Recompute()
{
    ComputeAreas(TheEngine().model);
}

} // namespace novelk
