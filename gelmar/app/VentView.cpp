// The Ventilation Flows table.
#include "gelmar/app/TableLinks.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/app/VentView.h"

#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/ModelSeams.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

using common::GVIS_READONLY;

// Six columns: number, four colour-pair cells and the flow value.
constexpr int kVentColumns = 6;

bool BothSet(const VentilationFlowRecord& r)
{
    // A negative colour means the colour is not set; the flow column is usable only when both
    // colours are set.
    return r.colourFrom >= 0 && r.colourTo >= 0;
}

} // namespace

CVentView::CVentView()
    : CListTableView({ModelList::VentilationFlows, kVentColumns, 1, 10012, kUndoVentilation, 3, 1,
                      kVentColumns - 1, IDS_DELETE_VENTILATION_FLOW, false})
{
}

CVentFrame::CVentFrame() : CTableFrame(IDS_VENTILATION_FLOWS) {}

void CVentView::FillHeader()
{
    // Columns 0 to 4 are left-aligned and the flow column right-aligned.
    for (int c = 0; c < kVentColumns; ++c)
        SetHeaderCell(c, platform::LoadString(IDS_VENTILATION_HEADER_FIRST + static_cast<UINT>(c)), RGB(0, 0, 0),
                      c <= 4 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
}

void CVentView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col >= kVentColumns)
        return;
    const VentilationFlowRecord& r = TheEngine().model.ventFlows[static_cast<std::size_t>(n)];
    switch (col) {
    case 0:
        FormatNumberCell(row);
        return;
    case 1:
    case 2:
    case 3:
    case 4:
        // Columns 1 to 4 are all drawn from the same colour pair.
        FormatColourPairCell(row, col, r.colourFrom, r.colourTo);
        return;
    default:
        // The flow cell stays disabled until both colours are set.
        if (BothSet(r))
            SetBodyCell(row, col, FlowValueText(r), common::GVIS_TEXT | common::GVIS_NUMBER_TEXT, DT_RIGHT,
                        m_crWindow);
        else
            FormatDisabledCell(row, col, DT_RIGHT);
        return;
    }
}

void CVentView::ShowLinked()
{
    const int n = FocusRecord();
    // Does nothing unless this is the active table.
    if (n < 0 || !IsActiveTable())
        return;
    const VentilationFlowRecord& r = TheEngine().model.ventFlows[static_cast<std::size_t>(n)];
    // Columns 3 and 4 jump to the from or to colour, but only when that colour is set; column 5
    // shows the flow function once both colours are set.
    if (m_nFocusCol == 3 || m_nFocusCol == 4) {
        const int colour = m_nFocusCol == 3 ? r.colourFrom : r.colourTo;
        if (colour >= 0)
            GoToColourInTables(colour);
    } else if (m_nFocusCol == 5 && BothSet(r)) {
        ShowFunction(r.flowFunc);
    }
}

void CVentView::OnGridFocusChanged(int row, int col)
{
    CListTableView::OnGridFocusChanged(row, col);
    ShowLinked();
}

void CVentView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    // Only the flow column starts a value editor, and only when both colours are set.
    if (n < 0 || col != 5)
        return;
    const VentilationFlowRecord& r = TheEngine().model.ventFlows[static_cast<std::size_t>(n)];
    if (BothSet(r))
        StartValueEditor(row, col, r.flow, r.flowFunc);
}

void CVentView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    // Columns 0 to 2, and unchanged edits, are only redrawn from the record.
    if (!modified || col < 3) {
        FormatCell(row, col);
        return;
    }
    VentilationFlowRecord& r = TheEngine().model.ventFlows[static_cast<std::size_t>(n)];
    const VentilationFlowRecord before = r;
    const std::string text = m_pGrid->GetItemText(row, col);
    if (col <= 4) {
        std::int16_t& colour = col == 3 ? r.colourFrom : r.colourTo;
        // The other colour of the pair is passed to ColourNumberEntry along with the entered text.
        const int other = col == 3 ? r.colourTo : r.colourFrom;
        colour = static_cast<std::int16_t>(ColourNumberEntry(TheEngine().model, text, other));
        // The whole table is refilled, since the flow cell's enabled state depends on both
        // colours.
        FillTable();
    } else {
        // The flow value is stored through StoreFlowValue, and only its own cell is redrawn.
        StoreFlowValue(TheEngine().model, text, r);
        FormatCell(row, col);
    }
    ShowLinked();
    // An undo step is recorded only when the record changed.
    if (!(r == before))
        RecordEdit();
}

} // namespace gelmar
