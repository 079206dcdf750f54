// The shared part of the Areas and U Values tables (see IndexBoxView.h).
#include "novelk/app/IndexBoxView.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GridView.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/model/areas/InitAreas.h"
#include "novelk/model/editing/IndexBoxEdits.h"
#include "novelk/model/store/ColourQueries.h"

#include <algorithm>
#include <string>

namespace novelk {

namespace {

using common::GVIS_UNSIGNED;

// Row 0 holds the x/y/z names and row 1 the R/C/L names, chosen in FillTable by the model's rcl
// flag. Column c (1..6) takes entry c-1, so odd columns are min bounds and even columns are max
// bounds, two per axis.
const char* const kBoundHeaders[2][6] = {{"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"},
                                         {"Rmin", "Rmax", "Cmin", "Cmax", "Lmin", "Lmax"}};

} // namespace

void CIndexBoxView::OnInitialUpdate()
{
    // Boxes are proposed only while the derived table has nothing set and
    // HasTwoSimpleBcTemperatures holds. A proposal is committed as an undo record before the table
    // is built.
    if (Unset()) {
        Engine& e = TheEngine();
        if (HasTwoSimpleBcTemperatures(e.model)) {
            InitAreasAndUValues(e.model, e.run, e.host, e.parameters.exte != 0);
            CommitEdit();
        }
    }
    InitialUpdateTable(m_shape.columns, 1, 1, m_shape.gridId, 1, 1);
}

void CIndexBoxView::FillTable()
{
    if (!m_pGrid)
        return;
    // One header row plus one row per box.
    m_pGrid->SetRowCount(kAreaRecords + 1);
    const bool rcl = TheEngine().model.rcl != 0;
    SetHeaderCell(0, "No.", RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int c = 1; c <= 6; ++c)
        SetHeaderCell(c, kBoundHeaders[rcl ? 1 : 0][c - 1], RGB(0, 0, 0), DT_LEFT, TableFont());
    FillValueHeaders();
    for (int r = 1; r <= kAreaRecords; ++r)
        for (int c = 0; c < m_shape.columns; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CIndexBoxView::FormatCell(int row, int col)
{
    // Header rows, rows past the boxes and columns past the shape are ignored, so callers may pass
    // any focus cell.
    if (!m_pGrid || row < 1 || row > kAreaRecords || col < 0 || col >= m_shape.columns)
        return;
    if (col == 0) {
        // Column 0 shows the row number on the button-face colour. Columns 1..6 show the bound in
        // the model's axis numbering through BoxColumnNumber. Later columns belong to the derived
        // table.
        SetBodyCell(row, 0, std::to_string(row), GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
    } else if (col <= 6) {
        SetBodyCell(row, col, std::to_string(BoxColumnNumber(TheEngine().model, Record(row), col)), GVIS_UNSIGNED,
                    DT_RIGHT, m_crWindow);
    } else {
        FormatValueCell(row, col);
    }
}

void CIndexBoxView::GoToCell(int row, int col)
{
    // Column 0 is never focused: GoToCell(99, 0) lands on the last box row, column 1.
    if (m_pGrid)
        SetGridFocus(std::clamp(row, 1, kAreaRecords), std::clamp(col, 1, m_shape.columns - 1));
}

const AreaRecord* CIndexBoxView::FocusBox() const
{
    return m_nFocusRow >= 1 && m_nFocusRow <= kAreaRecords ? &Record(m_nFocusRow) : nullptr;
}

void CIndexBoxView::OnSetFocus(CWnd* pOldWnd)
{
    // Leaves the minimum grid and links the 3D view to this table's overlay, then does the base
    // focus handling.
    LeaveMinimumGrid();
    LinkGraphOverlay(m_shape.overlayKind);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CIndexBoxView::OnGridFocusChanged(int row, int col)
{
    CNovelkTableView::OnGridFocusChanged(row, col);
    // The Grid table follows the focus only while the 3D view shows this table's overlay.
    if (GraphOverlayKind() == m_shape.overlayKind)
        FollowBound();
}

void CIndexBoxView::FollowBound()
{
    // The grid control takes the keyboard focus back after the jumps, then every view of the
    // active document redraws.
    ShowInGridTable();
    if (m_pGrid)
        m_pGrid->SetFocus();
    if (CNovelkDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

void CIndexBoxView::ShowInGridTable()
{
    const int col = m_nFocusCol;
    if (col < 1 || col > 6 || m_nFocusRow < 1 || m_nFocusRow > kAreaRecords)
        return;
    const ModelStore& m = TheEngine().model;
    // Columns 1-2 give axis 0, 3-4 axis 1 and 5-6 axis 2.
    const int axis = (col - 1) / 2;
    // A low bound's mesh is the one above its line, a high bound's the one
    // below.
    const int index = BoxColumnIndex(m, Record(m_nFocusRow), col);
    // With the line index at 4, a min bound (odd column) shows row 5 and a max bound shows row 4.
    // The row is kept within 1..n, and within 1 even when n is 0.
    const int number = std::clamp(col % 2 == 1 ? index + 1 : index, 1,
                                  std::max(1, static_cast<int>(m.axes[static_cast<std::size_t>(axis)].n)));
    const KeepActiveWindow keep;
    if (CGridView* grid = FindOpenView<CGridView>())
        grid->GoToCell(number, axis + 1);
    // The Coordinates table gets the line index itself, not the mesh number.
    ShowLineInCoordTable(axis, index);
}

void CIndexBoxView::OnGridEndEdit(int row, int col, bool modified)
{
    // Unmodified edits, rows off the boxes and column 0 only restore the cell's text.
    if (!modified || row < 1 || row > kAreaRecords || col < 1) {
        FormatCell(row, col);
        return;
    }
    const std::string text = m_pGrid->GetItemText(row, col);
    // Value columns go to the derived StoreValue. They get an undo record only if the record
    // changed, with no recompute or refill.
    if (col > 6) {
        const AreaRecord before = Record(row);
        StoreValue(row, col, text);
        if (!(Record(row) == before))
            CommitEdit();
        return;
    }
    ModelStore& m = TheEngine().model;
    const AreaRecord before = Record(row);
    // A refused bound, or one that leaves the record unchanged, restores the cell. Otherwise the
    // values recompute, the whole table refills, an undo record is kept and the Grid table
    // follows.
    if (!SetBoxBound(m, Record(row), col, EnteredBoxIndex(m, text)) || Record(row) == before) {
        FormatCell(row, col);
        return;
    }
    Recompute();
    FillTable();
    CommitEdit();
    FollowBound();
}

void CIndexBoxView::CommitEdit()
{
    // The undo record is placed at the focus cell.
    MarkTableEdit(m_shape.undoKind, m_nFocusRow, m_nFocusCol);
}

} // namespace novelk
