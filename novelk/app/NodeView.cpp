// The list behind Novelk's boundary-condition tables and the Node BCs table
// (see BcViews.h).
#include "novelk/app/BcViews.h"

#include "common/core/TableText.h"
#include "common/kernels/TableEntries.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/UndoRedo.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_UNSIGNED;

// The overlay kind this table links to the graph view when it takes focus; OnGridFocusChanged
// compares the graph's current overlay kind with it to decide whether a row change repaints the
// graph.
constexpr int kNodeOverlay = 3;

common::ListTableShape NodeShape()
{
    return {7, 1, 10004, 1, 1, 6, IDS_DELETE_NODE_BC, true, ID_INSERT_BEFORE, ID_INSERT_AFTER, ID_DELETE};
}

} // namespace

// Counts the model's own list chosen by m_bcList, not the grid's rows.
int CBcListView::RecordCount() const
{
    return static_cast<int>(BcCount(TheEngine().model, m_bcList));
}

bool CBcListView::InsertIntoModel(std::size_t at)
{
    return InsertBc(TheEngine().model, m_bcList, at, TheEngine().host);
}

bool CBcListView::DeleteFromModel(std::size_t at)
{
    return DeleteBc(TheEngine().model, m_bcList, at);
}

// Only the value column and the one after it are checked. Every other column gets an empty
// message, and a value must be a number between -kLargestEntry and kLargestEntry.
std::string CBcListView::CheckGridEntry(int, int col, const std::string& text)
{
    if (col != m_valueColumn && col != m_valueColumn + 1)
        return {};
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

// Before a value cell is edited, its displayed text is replaced by the exact text of the stored
// float, so the editor holds every digit. Read-only cells keep their text. temperature goes to
// m_valueColumn and second to the next column.
void CBcListView::StartValueEditor(int row, int col, float temperature, float second)
{
    if ((col == m_valueColumn || col == m_valueColumn + 1) && !(m_pGrid->GetItemState(row, col) & GVIS_READONLY))
        m_pGrid->SetItemText(row, col, common::ExactFloatText(col == m_valueColumn ? temperature : second));
}

// Scrolls each open colour table (column 2) and clip-colour table (column 5) to the row of colour;
// a table that is not open is skipped.
void ShowColourInColourTables(int colour)
{
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(colour, 2);
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->GoToCell(colour, 5);
}

CNodeFrame::CNodeFrame() : CTableFrame(IDS_NODE_BCS) {}

CNodeView::CNodeView() : CBcListView(BcList::Node, 5, NodeShape()) {}

void CNodeView::FillHeader()
{
    // With a nonzero model.rcl the three index columns are headed R, C and L instead of X, Y and
    // Z; the number and type columns are left-aligned, the rest right-aligned.
    const bool rcl = TheEngine().model.rcl != 0;
    const char* const headers[7] = {"No.",     rcl ? "  R" : "  X", rcl ? "  C" : "  Y", rcl ? "  L" : "  Z",
                                    "Type   ", "θ [°C]",            "P [W]"};
    for (int c = 0; c < 7; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), c == 0 || c == 4 ? DT_LEFT : DT_RIGHT, TableFont());
}

void CNodeView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    // Rows without a record (a negative record number) and columns outside 0..6 are left
    // unformatted.
    if (!m_pGrid || n < 0 || col < 0 || col > 6)
        return;
    const ModelStore& m = TheEngine().model;
    const NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(n)];
    if (col == 0) {
        FormatNumberCell(row);
    } else if (col <= 3) {
        // A 2D model has no index along its single interval.
        if (col - 1 == kernels::SingleIntervalAxis(m.axes[0].n, m.axes[1].n, m.axes[2].n))
            FormatDisabledCell(row, col, DT_RIGHT);
        else
            SetBodyCell(row, col, std::to_string(NodeBcIndexNumber(m, r, col - 1)), GVIS_UNSIGNED, DT_RIGHT,
                        m_crWindow);
    } else if (col == 4) {
        // The type cell is read-only: OnGridBeginEdit flips it between TEMP and POWER instead of
        // opening an editor.
        SetBodyCell(row, col, r.type == NODE_TEMP ? "TEMP" : "POWER", GVIS_READONLY, DT_LEFT, m_crWindow);
    } else if ((col == 5) == (r.type == NODE_TEMP)) {
        // Only the value column of the node's type shows a number. For a POWER node, column 5
        // gives (true == false), so it is disabled, and column 6 gives (false == false), so it
        // shows the power.
        SetBodyCell(row, col, common::FormatCellValue("%g", col == 5 ? r.temperature : r.power), GVIS_REAL,
                    DT_RIGHT, m_crWindow);
    } else {
        FormatDisabledCell(row, col, DT_RIGHT);
    }
}

// Leaves the minimum grid and links this table's overlay to the graph before the base class
// handles the focus.
void CNodeView::OnSetFocus(CWnd* pOldWnd)
{
    LeaveMinimumGrid();
    LinkGraphOverlay(kNodeOverlay);
    CBcListView::OnSetFocus(pOldWnd);
}

void CNodeView::RecordEdit()
{
    // Stores the node list under kUndoNodeBcs, with the focused cell.
    CommitTableEdit(kUndoNodeBcs, m_nFocusRow, m_nFocusCol);
}

void CNodeView::AfterListChange()
{
    ShowInGridTable();
}

void CNodeView::ShowInGridTable()
{
    // Only a focused index column (1..3, giving axis 0..2) of a real record maps to a grid line.
    const int n = FocusRecord();
    const int axis = m_nFocusCol - 1;
    if (n < 0 || axis < 0 || axis > 2)
        return;
    const ModelStore& m = TheEngine().model;
    const NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(n)];
    const int count = m.axes[static_cast<std::size_t>(axis)].n;
    int line = axis == 0 ? r.i : axis == 1 ? r.j : r.k;
    if (m.rcl != 0 && axis == 2)
        line = count - line;
    // Held until return, around the grid and coordinate scrolls. The grid row is line + 1, clamped
    // to 1..max(1, count), so a count of 0 still gives row 1.
    const KeepActiveWindow keep;
    if (CGridView* grid = FindOpenView<CGridView>())
        grid->GoToCell(std::clamp(line + 1, 1, std::max(1, count)), axis + 1);
    ShowLineInCoordTable(axis, line);
}

void CNodeView::OnGridFocusChanged(int row, int col)
{
    // Read before the base call, which moves m_nFocusRow, so a row change can still be seen.
    const int previous = m_nFocusRow;
    CBcListView::OnGridFocusChanged(row, col);
    if (col >= 1 && col <= 3)
        ShowInGridTable();
    if (row != previous && GraphOverlayKind() == kNodeOverlay)
        TheWindows().graphView->Invalidate(FALSE);
}

void CNodeView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    NodeBcRecord& r = TheEngine().model.nodeBcs[static_cast<std::size_t>(n)];
    // Flipping the type swaps which value column is enabled, so columns 4 to 6 are all reformatted
    // before the undo record.
    if (col == 4) {
        r.type = r.type == NODE_TEMP ? NODE_POWER : NODE_TEMP;
        for (int c = 4; c <= 6; ++c)
            FormatCell(row, c);
        m_pGrid->Invalidate();
        RecordEdit();
    } else {
        StartValueEditor(row, col, r.temperature, r.power);
    }
}

void CNodeView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    ModelStore& m = TheEngine().model;
    const std::string text = m_pGrid->GetItemText(row, col);
    double value = 0;
    bool taken = false;
    // An unmodified cell is only reformatted and records nothing.
    if (!modified) {
        taken = false;
    } else if (col >= 1 && col <= 3) {
        // SetNodeBcIndex reads the text and reports whether the record took it.
        taken = SetNodeBcIndex(m, static_cast<std::size_t>(n), col - 1, text);
    } else if ((col == 5 || col == 6) && common::ReadWholeNumber(text, value)) {
        NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(n)];
        float& field = col == 5 ? r.temperature : r.power;
        // Taken only when the value differs, so typing the same number again leaves no undo
        // record; text that cannot be read leaves taken false.
        taken = field != static_cast<float>(value);
        field = static_cast<float>(value);
    }
    // Always rewritten from the model, so a refused entry shows the stored value again.
    FormatCell(row, col);
    if (!taken)
        return;
    if (col <= 3)
        ShowInGridTable();
    RecordEdit();
}

} // namespace novelk
