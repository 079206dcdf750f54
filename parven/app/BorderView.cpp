// The Borderface BCs table (see BorderView.h).
#include "parven/app/BorderView.h"

#include "common/core/TableText.h"
#include "common/kernels/TableEntries.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

namespace {

common::ListTableShape BorderShape()
{
    // The shape pairs the delete prompt IDS_DELETE_BORDER_BC with a Yes/No message box that shows
    // a question icon, and names Insert Before, Insert After and Delete as the table's list
    // commands.
    return {8,     1, 10006, 3, 3, 7, IDS_DELETE_BORDER_BC, false, ID_INSERT_BEFORE, ID_INSERT_AFTER, ID_DELETE,
            MB_YESNO | MB_ICONQUESTION};
}

} // namespace

CBorderFrame::CBorderFrame() : CParvenTableFrame(IDS_BORDER_BCS, false) {}

void CBorderFrame::OnClose()
{
    CParvenTableFrame::OnClose();
    SwitchOutlineOff();
}

// No overlay of its own: the view marks the focused BC's outline.
CBorderView::CBorderView() : CBcListView(kUndoBorderBcs, 50, BorderShape(), DT_LEFT, 0) {}

void CBorderView::FillHeader()
{
    // Columns 3 and 4 (Col.1, Col.2) hold the two colour numbers, and the checks, end of edit and
    // focus handling below single them out; the two blank heads sit over columns 1 and 2.
    const char* const headers[kColumns] = {"No.", "   ", "   ", "Col.1", "Col.2", "Type  ", "θ [°C]", "q [W/m²]"};
    for (int c = 0; c < kColumns; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), DT_LEFT, TableFont());
}

std::string CBorderView::CheckGridEntry(int row, int col, const std::string& text)
{
    // Rows that map to no record accept any text.
    if (RecordFromRow(row) < 0)
        return {};
    // An emptied colour cell clears the colour (below).
    if (col == 3 || col == 4)
        return text.find_first_not_of(' ') == std::string::npos
                   ? std::string()
                   : common::CheckNumberEntry(text, 0, kColourCount - 1);
    return CBcListView::CheckGridEntry(row, col, text);
}

void CBorderView::OnGridEndEdit(int row, int col, bool modified)
{
    // The base class stores the edit first. The outline then moves to record row - 1 (row 1 is
    // record 0), but only when the outline is already on.
    CBcListView::OnGridEndEdit(row, col, modified);
    if (modified && (col == 3 || col == 4) && RecordFromRow(row) >= 0 && OutlineShown())
        ShowOutline(-1, row - 1);
}

void CBorderView::OnSetFocus(CWnd* pOldWnd)
{
    CBcListView::OnSetFocus(pOldWnd);
    // Unlike a focus change, taking the keyboard shows the focused BC's outline even when no
    // outline was on.
    if (FocusRecord() >= 0)
        ShowOutline(-1, FocusRecord());
}

void CBorderView::OnGridFocusChanged(int row, int col)
{
    // The row change is measured before the base handler runs, so it is compared with the previous
    // focus row.
    const bool otherRow = row != m_nFocusRow;
    CBcListView::OnGridFocusChanged(row, col);
    if (otherRow && OutlineShown() && RecordFromRow(row) >= 0)
        ShowOutline(-1, row - 1);
    // SyncSelection runs whenever the focus lands on either colour column, even within the same
    // row.
    if (col == 3 || col == 4)
        SyncSelection();
}

common::RecordArray<BorderFaceBcRecord, std::uint32_t>& CBorderView::List() const
{
    return Model().borderBcs;
}

void CBorderView::InitRecord(std::size_t at)
{
    InitBorderBc(Model(), at);
}

BorderFaceBcRecord& CBorderView::BorderRecord(std::size_t n)
{
    return Model().borderBcs[n];
}

COLORREF CBorderView::SwatchColour(int colour) const
{
    // The colour number indexes the model's colour array directly.
    return Model().colours[static_cast<std::size_t>(colour)].packed;
}

bool CBorderView::StoreColour(std::size_t n, int which, const std::string& text)
{
    const ShapeModel& m = Model();
    BorderFaceBcRecord& bc = Model().borderBcs[n];
    std::int16_t& mine = which == 0 ? bc.colour1 : bc.colour2;
    // ColourNumberEntry gets the row's other colour and an in-use test, so a typed colour equal to
    // the other one, or one not in use, is rejected.
    const int colour = kernels::ColourNumberEntry(text, which == 0 ? bc.colour2 : bc.colour1, [&m](int c) {
        return m.colours[static_cast<std::size_t>(c)].inUse != 0;
    });
    // An entry that parses to the stored colour reports no change; for example, typing "3" over
    // colour1 = 3 returns false.
    if (mine == colour)
        return false;
    mine = static_cast<std::int16_t>(colour);
    return true;
}

void CBorderView::ShowColourInTables(int colour)
{
    // Each colour table is moved only if it is open: the Colours table focuses column 2 and the
    // Clip Colours table column 5.
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(colour, 2);
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->GoToCell(colour, 5);
}

} // namespace parven
