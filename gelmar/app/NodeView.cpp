// The Node BCs table.
#include "gelmar/app/NodeView.h"

#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

using common::GVIS_READONLY;
using common::GVIS_UNSIGNED;

// Seven columns: number, three axis indices, type, temperature and power.
constexpr int kNodeColumns = 7;

// Gives a reference to i or j for axes 0 and 1; any other axis gives k.
std::uint16_t& Index(NodeBcRecord& r, int axis)
{
    return axis == 0 ? r.i : axis == 1 ? r.j : r.k;
}

// Groups the type, temperature and power fields with their function fields, in the shape the
// shared BC cell helpers take.
BcCells Cells(NodeBcRecord& r)
{
    return {4, r.type, r.temperature, r.temperatureFunc, r.power, r.powerFunc, 'P'};
}

} // namespace

CNodeView::CNodeView()
    : CListTableView({ModelList::NodeBcs, kNodeColumns, 1, 10004, kUndoNodeBcs, 1, 1, kNodeColumns - 1,
                      IDS_DELETE_NODE_BC, true})
{
}

CNodeFrame::CNodeFrame() : CTableFrame(IDS_NODE_BCS) {}

void CNodeView::FillHeader()
{
    const bool rcl = TheEngine().model.rcl != 0;
    for (int c = 0; c < kNodeColumns; ++c) {
        UINT id = IDS_NODE_NUMBER;
        COLORREF colour = RGB(0, 0, 0);
        if (c >= 1 && c <= 3) {
            // Axis columns take consecutive string ids from the R or X header, depending on rcl,
            // and are coloured by axis; columns 4 to 6 take consecutive ids from IDS_NODE_TYPE.
            id = (rcl ? IDS_HEADER_R : IDS_HEADER_X) + static_cast<UINT>(c - 1);
            colour = common::AxisTextColour(c - 1);
        } else if (c >= 4) {
            id = IDS_NODE_TYPE + static_cast<UINT>(c - 4);
        }
        // Only the number and type columns are left-aligned.
        SetHeaderCell(c, platform::LoadString(id), colour, c == 0 || c == 4 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
    }
}

void CNodeView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col >= kNodeColumns)
        return;
    if (col == 0) {
        FormatNumberCell(row);
        return;
    }
    const ModelStore& m = TheEngine().model;
    NodeBcRecord& r = TheEngine().model.nodeBcs[static_cast<std::size_t>(n)];
    if (col <= 3) {
        const int axis = col - 1;
        // The model's single-interval axis is shown disabled; other axes show the stored index
        // through ShownLineIndex.
        if (axis == SingleIntervalAxis(m))
            FormatDisabledCell(row, col, DT_RIGHT);
        else
            SetBodyCell(row, col, std::to_string(ShownLineIndex(m, axis, Index(r, axis))), GVIS_UNSIGNED, DT_RIGHT,
                        m_crWindow);
        return;
    }
    if (col == 4) {
        // Type 0 reads TEMP and any other value POWER; the cell is read-only.
        SetBodyCell(row, col, r.type == 0 ? "TEMP" : "POWER", GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    }
    // Each value cell is active only for its own type: temperature when type is 0, power when type
    // is 1.
    if (col == 5)
        FormatBcValueCell(row, col, r.type == 0, r.temperature, r.temperatureFunc);
    else
        FormatBcValueCell(row, col, r.type == 1, r.power, r.powerFunc);
}

void CNodeView::OnSetFocus(CWnd* pOldWnd)
{
    TakeFocusAsLinkedTable(kLinkNodeBcs, pOldWnd);
}

void CNodeView::OnGridFocusChanged(int row, int col)
{
    // The old focus row is kept before the base handler moves it, so RepaintIfLinked can compare
    // the two.
    const int previous = m_nFocusRow;
    CListTableView::OnGridFocusChanged(row, col);
    // Axis columns locate the node's line in the axis tables; the two value columns show the
    // function they refer to.
    if (col >= 1 && col <= 3)
        ShowNodeInAxisTables();
    if (col == 5 || col == 6)
        ShowReferencedFunction();
    RepaintIfLinked(previous, kLinkNodeBcs);
}

void CNodeView::ShowNodeInAxisTables()
{
    const int n = FocusRecord();
    if (n < 0 || m_nFocusCol < 1 || m_nFocusCol > 3)
        return;
    const int axis = m_nFocusCol - 1;
    ShowLineInAxisTables(axis, Index(TheEngine().model.nodeBcs[static_cast<std::size_t>(n)], axis));
}

void CNodeView::ShowReferencedFunction()
{
    const int n = FocusRecord();
    if (n < 0)
        return;
    ShowBcFunction(Cells(TheEngine().model.nodeBcs[static_cast<std::size_t>(n)]), true);
}

void CNodeView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    BeginBcEdit(row, col, Cells(TheEngine().model.nodeBcs[static_cast<std::size_t>(n)]), true);
}

void CNodeView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    // The number and type columns, and unchanged edits, are only redrawn from the record.
    if (!modified || col < 1 || col == 4) {
        FormatCell(row, col);
        return;
    }
    NodeBcRecord& r = TheEngine().model.nodeBcs[static_cast<std::size_t>(n)];
    // Copied so that an undo step is recorded only when the record really changed.
    const NodeBcRecord before = r;
    const std::string text = m_pGrid->GetItemText(row, col);
    if (col <= 3) {
        // An entry LineIndexEntry rejects leaves the index as it was; the cell is then redrawn to
        // show the stored value.
        if (const std::optional<int> v = LineIndexEntry(TheEngine().model, col - 1, text))
            Index(r, col - 1) = static_cast<std::uint16_t>(*v);
        FormatCell(row, col);
        ShowNodeInAxisTables();
    } else {
        StoreBcCell(row, col, text, Cells(r));
    }
    if (!(r == before))
        RecordEdit();
}

void CNodeView::RecordEdit()
{
    // Also repaints the 3D view when it is open, after the shared recording.
    CListTableView::RecordEdit();
    if (TheWindows().graphView)
        TheWindows().graphView->Invalidate(FALSE);
}

} // namespace gelmar
