// The Material BCs table.
#include "gelmar/app/TableLinks.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/app/MaterView.h"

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
using common::GVIS_UNSIGNED;

constexpr int kMaterColumns = 6;

BcCells Cells(MaterialBcRecord& r)
{
    // The type is in column 3, the temperature in column 4 and the power in column 5; a power
    // function's names begin with 'P'.
    return {3, r.type, r.temperature, r.temperatureFunc, r.power, r.powerFunc, 'P'};
}

} // namespace

CMaterView::CMaterView()
    : CListTableView({ModelList::MaterialBcs, kMaterColumns, 2, 10011, kUndoMaterialBcs, 2, 2, 5,
                      IDS_DELETE_MATERIAL_BC, false})
{
}

CMaterFrame::CMaterFrame() : CTableFrame(IDS_MATERIAL_BCS) {}

void CMaterView::FillHeader()
{
    // Column 1 holds the swatch and has a blank header.
    const std::string texts[kMaterColumns] = {
        platform::LoadString(IDS_MATERIAL_NUMBER), "   ",    platform::LoadString(IDS_MATERIAL_COLOUR),
        platform::LoadString(IDS_MATERIAL_TYPE),   "θ [°C]", "p [W/m3]"};
    for (int c = 0; c < kMaterColumns; ++c)
        SetHeaderCell(c, texts[c], RGB(0, 0, 0), c <= 3 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
}

void CMaterView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col >= kMaterColumns)
        return;
    const MaterialBcRecord& r = TheEngine().model.materialBcs[static_cast<std::size_t>(n)];
    // A record with no colour (negative) shows no colour number, a disabled type and disabled
    // value cells.
    const bool set = r.colour >= 0;
    switch (col) {
    case 0:
        FormatNumberCell(row);
        return;
    case 1:
        FormatSwatchCell(row, col, r.colour);
        return;
    case 2:
        SetBodyCell(row, col, set ? std::to_string(r.colour) : std::string(), GVIS_UNSIGNED, DT_LEFT, m_crWindow);
        return;
    case 3:
        if (set)
            SetBodyCell(row, col, r.type == 0 ? "TEMP" : "POWER", GVIS_READONLY, DT_LEFT, m_crWindow);
        else
            FormatDisabledCell(row, col, DT_LEFT);
        return;
    case 4:
        // A value cell is enabled only when a colour is set and the type selects it: temperature
        // for 0, power for 1.
        FormatBcValueCell(row, col, set && r.type == 0, r.temperature, r.temperatureFunc);
        return;
    default:
        FormatBcValueCell(row, col, set && r.type == 1, r.power, r.powerFunc);
        return;
    }
}

void CMaterView::GoToCell(int row, int col)
{
    CListTableView::GoToCell(row, col);
    SyncLinkedViews();
}

void CMaterView::OutlineFocusedColour()
{
    const int n = FocusRecord();
    // With no focused record the outline is built for colour -1.
    BuildColourOutline(TheEngine().model, TheEngine().view, TheEngine().host,
                       n < 0 ? -1 : TheEngine().model.materialBcs[static_cast<std::size_t>(n)].colour);
}

void CMaterView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    // The outline is drawn only when the 3D view is open, is not showing temperatures and the list
    // has at least one record.
    if (TheWindows().graphView && TheWindows().graphView->m_viewKind != ViewKind::Temperatures && RecordCount() > 0) {
        OutlineFocusedColour();
        LinkGraphView(kLinkColourOutline, true);
        SyncLinkedViews();
    }
    CListTableView::OnSetFocus(pOldWnd);
}

void CMaterView::OnGridFocusChanged(int row, int col)
{
    // The row is captured before the base handler moves the focus, so a change of row can be
    // detected.
    const int previous = m_nFocusRow;
    CListTableView::OnGridFocusChanged(row, col);
    if (row != previous && TheWindows().graphView) {
        OutlineFocusedColour();
        LinkGraphView(kLinkColourOutline, true);
    }
    SyncLinkedViews();
    ShowReferencedFunction();
}

void CMaterView::SyncLinkedViews()
{
    const int n = FocusRecord();
    // Only the active table drives the other tables, and a record with no colour moves nothing.
    if (n < 0 || !IsActiveTable())
        return;
    const int colour = TheEngine().model.materialBcs[static_cast<std::size_t>(n)].colour;
    if (colour >= 0)
        GoToColourInTables(colour);
}

void CMaterView::ShowReferencedFunction()
{
    const int n = FocusRecord();
    if (n < 0)
        return;
    MaterialBcRecord& r = TheEngine().model.materialBcs[static_cast<std::size_t>(n)];
    ShowBcFunction(Cells(r), r.colour >= 0);
}

void CMaterView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    MaterialBcRecord& r = TheEngine().model.materialBcs[static_cast<std::size_t>(n)];
    BeginBcEdit(row, col, Cells(r), r.colour >= 0);
}

void CMaterView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    // Unmodified edits, the fixed columns 0 and 1 and the read-only type column are only
    // reformatted.
    if (!modified || col < 2 || col == 3) {
        FormatCell(row, col);
        return;
    }
    MaterialBcRecord& r = TheEngine().model.materialBcs[static_cast<std::size_t>(n)];
    // The copy lets an edit be recorded only when the record really changed, so retyping the same
    // value leaves no undo record.
    const MaterialBcRecord before = r;
    const std::string text = m_pGrid->GetItemText(row, col);
    if (col == 2) {
        r.colour = static_cast<std::int16_t>(ColourNumberEntry(TheEngine().model, text));
        // The whole table is refilled because the colour decides the swatch, the type cell and
        // both value cells.
        FillTable();
        SyncLinkedViews();
    } else {
        StoreBcCell(row, col, text, Cells(r));
    }
    if (!(r == before))
        RecordEdit();
}

void CMaterView::RecordEdit()
{
    CListTableView::RecordEdit();
    // After each recorded edit the outline of the focused record's colour is rebuilt and relinked
    // in the 3D view.
    if (TheWindows().graphView && RecordCount() > 0) {
        OutlineFocusedColour();
        LinkGraphView(kLinkColourOutline, true);
    }
}

} // namespace gelmar
