// The Borderface BCs table.
#include "gelmar/app/TableLinks.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/app/BorderView.h"

#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/Outlines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

using common::GVIS_READONLY;

// Number, two swatches, two colour numbers, type, temperature and flux.
constexpr int kBorderColumns = 8;

BcCells Cells(BorderFaceBcRecord& r)
{
    // Gathers the record's type, temperature and flux values with their functions for the shared
    // BC cell helpers; the type column is 5.
    return {5, r.type, r.temperature, r.temperatureFunc, r.flux, r.fluxFunc, 'I'};
}

bool BothSet(const BorderFaceBcRecord& r)
{
    // A border BC lies between two colours, and its type and values are active only once both
    // colours are set (non-negative).
    return r.colour1 >= 0 && r.colour2 >= 0;
}

} // namespace

CBorderView::CBorderView()
    : CListTableView({ModelList::BorderBcs, kBorderColumns, 3, 10006, kUndoBorderBcs, 3, 3, 7,
                      IDS_DELETE_BORDER_BC, false})
{
}

CBorderFrame::CBorderFrame() : CTableFrame(IDS_BORDER_BCS) {}

void CBorderView::FillHeader()
{
    // The strings hold No., Col.1, the first swatch, Col.2, the second
    // swatch, then Type and the two values.
    static const UINT kHeader[kBorderColumns] = {0, 2, 4, 1, 3, 5, 6, 7};
    // Column c uses string kHeader[c]. Columns 1 and 2 take strings 2 and 4 (the swatches), and
    // columns 3 and 4 take strings 1 and 3 (Col.1 and Col.2).
    for (int c = 0; c < kBorderColumns; ++c)
        SetHeaderCell(c, platform::LoadString(IDS_BORDER_HEADER_FIRST + kHeader[c]), RGB(0, 0, 0),
                      c <= 5 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
}

void CBorderView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col >= kBorderColumns)
        return;
    const BorderFaceBcRecord& r = TheEngine().model.borderBcs[static_cast<std::size_t>(n)];
    switch (col) {
    case 0:
        FormatNumberCell(row);
        return;
    case 1:
    case 2:
    case 3:
    case 4:
        // The swatch columns and the colour number columns all come from the two colours of the
        // pair.
        FormatColourPairCell(row, col, r.colour1, r.colour2);
        return;
    case 5:
        // Type 0 shows TEMP and any other type shows FLUX, and the cell is disabled until both
        // colours are set.
        if (BothSet(r))
            SetBodyCell(row, col, r.type == 0 ? "TEMP" : "FLUX", GVIS_READONLY, DT_LEFT, m_crWindow);
        else
            FormatDisabledCell(row, col, DT_LEFT);
        return;
    case 6:
        // Temperature is active only for type 0, and flux only for type 1.
        FormatBcValueCell(row, col, BothSet(r) && r.type == 0, r.temperature, r.temperatureFunc);
        return;
    default:
        FormatBcValueCell(row, col, BothSet(r) && r.type == 1, r.flux, r.fluxFunc);
        return;
    }
}

void CBorderView::OutlineFocusedRow()
{
    if (!TheWindows().graphView)
        return;
    BuildColourPairOutline(TheEngine().model, TheEngine().view, TheEngine().host,
                           static_cast<std::size_t>(std::max(FocusRecord(), 0)));
    RepaintLinkedGraph(kLinkColourOutline);
}

void CBorderView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    if (TheWindows().graphView) {
        BuildColourPairOutline(TheEngine().model, TheEngine().view, TheEngine().host,
                               static_cast<std::size_t>(std::max(FocusRecord(), 0)));
        LinkGraphView(kLinkColourOutline, true);
    }
    CListTableView::OnSetFocus(pOldWnd);
}

void CBorderView::OnGridFocusChanged(int row, int col)
{
    const int previous = m_nFocusRow;
    CListTableView::OnGridFocusChanged(row, col);
    // The outline is rebuilt only when the row changes and the graph is linked to the colour
    // outline.
    if (row != previous && LinkedTableKind() == kLinkColourOutline)
        OutlineFocusedRow();
    // The colour number columns move the colour tables, and the value columns show the referenced
    // function.
    if (col == 3 || col == 4)
        SyncLinkedViews();
    if (col == 6 || col == 7)
        ShowReferencedFunction();
}

void CBorderView::SyncLinkedViews()
{
    const int n = FocusRecord();
    // Only the active table moves the others.
    if (n < 0 || !IsActiveTable())
        return;
    const BorderFaceBcRecord& r = TheEngine().model.borderBcs[static_cast<std::size_t>(n)];
    const int colour = m_nFocusCol == 3 ? r.colour1 : m_nFocusCol == 4 ? r.colour2 : -1;
    if (colour >= 0)
        GoToColourInTables(colour);
}

void CBorderView::ShowReferencedFunction()
{
    const int n = FocusRecord();
    if (n < 0)
        return;
    BorderFaceBcRecord& r = TheEngine().model.borderBcs[static_cast<std::size_t>(n)];
    ShowBcFunction(Cells(r), BothSet(r));
}

void CBorderView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    BorderFaceBcRecord& r = TheEngine().model.borderBcs[static_cast<std::size_t>(n)];
    BeginBcEdit(row, col, Cells(r), BothSet(r));
}

void CBorderView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    // Unmodified cells, the number and swatch columns (below 3) and the type column are only
    // formatted again, so nothing is stored for them here.
    if (!modified || col < 3 || col == 5) {
        FormatCell(row, col);
        return;
    }
    BorderFaceBcRecord& r = TheEngine().model.borderBcs[static_cast<std::size_t>(n)];
    const BorderFaceBcRecord before = r;
    const std::string text = m_pGrid->GetItemText(row, col);
    if (col == 3 || col == 4) {
        std::int16_t& colour = col == 3 ? r.colour1 : r.colour2;
        // The entry is read with the pair's other colour passed along.
        colour = static_cast<std::int16_t>(
            ColourNumberEntry(TheEngine().model, text, col == 3 ? r.colour2 : r.colour1));
        // The whole table is refilled, because the swatches, type and value cells depend on both
        // colours.
        FillTable();
        SyncLinkedViews();
        Invalidate(FALSE);
    } else {
        StoreBcCell(row, col, text, Cells(r));
    }
    // An undo record is taken only when the record actually changed.
    if (!(r == before))
        RecordEdit();
}

void CBorderView::RecordEdit()
{
    // After the base records the edit, the outline of the focused row is rebuilt and the open
    // graph is repainted.
    CListTableView::RecordEdit();
    if (TheWindows().graphView) {
        OutlineFocusedRow();
        TheWindows().graphView->Invalidate(FALSE);
    }
}

} // namespace gelmar
