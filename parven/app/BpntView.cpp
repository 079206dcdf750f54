// The Block Points table (see BpntView.h).
#include "parven/app/BpntView.h"

#include "common/core/TableText.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/KeepActiveWindow.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/BlockView.h"
#include "parven/app/CoordView.h"
#include "parven/app/FileDialogs.h"
#include "parven/app/GridView.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/editing/BlockPointCommands.h"
#include "parven/model/store/CoordinateText.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

constexpr UINT kBpntTableId = 10008;

} // namespace

CBpntFrame::CBpntFrame() : CParvenTableFrame(IDS_BLOCK_POINTS, true) {}

void CBpntView::OnInitialUpdate()
{
    InitialUpdateTable(4, 1, 1, kBpntTableId, 1, 1);
}

std::size_t CBpntView::CurrentIndex() const
{
    // A Blocks focus row r (1-based) is block r - 1. With no Blocks table, or a focus row outside
    // 1..count, the result is the count (for example 5 with five blocks), so CurrentBlock gives
    // null and the table has no rows.
    const CBlockView* blocks = Sibling<CBlockView>();
    const std::size_t count = Model().blocks.count;
    if (!blocks || blocks->FocusRow() < 1 || blocks->FocusRow() > static_cast<int>(count))
        return count;
    return static_cast<std::size_t>(blocks->FocusRow() - 1);
}

BlockRecord* CBpntView::CurrentBlock() const
{
    const std::size_t block = CurrentIndex();
    return block < Model().blocks.count ? &Model().blocks[block] : nullptr;
}

int CBpntView::Rows() const
{
    const BlockRecord* b = CurrentBlock();
    return b ? BlockPointRowCount(*b) : 0;
}

void CBpntView::FillTable()
{
    if (!m_pGrid)
        return;
    const int rows = Rows();
    // A block with fewer rows than before (for example a POINT block after a SOLID block) resets
    // the focus to the first cell.
    if (m_nFocusRow > rows)
        m_nFocusRow = m_nFocusCol = 1;
    // Row 0 is the header, so a block with n point rows needs n + 1 grid rows.
    m_pGrid->SetRowCount(rows + 1);
    const ShapeModel& m = Model();
    SetHeaderCell(0, "Point      ", RGB(0, 0, 0), DT_LEFT, TableFont());
    // In grid-number mode the points are grid-line numbers, which have no unit, so the head shows
    // "[-]".
    const std::string unit = m.settings.grcd ? "[-]" : FormatGridUnitLabel(m.settings);
    for (int axis = 0; axis < 3; ++axis)
        SetHeaderCell(axis + 1, common::AxisHeaderText(axis, false, unit), common::AxisTextColour(axis), DT_RIGHT,
                      TableFont());
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 4; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CBpntView::FormatCell(int row, int col)
{
    const BlockRecord* b = CurrentBlock();
    if (!m_pGrid || !b || row < 1 || row > BlockPointRowCount(*b) || col < 0 || col > 3)
        return;
    // PointOfRow maps a shown row to the index of a point in the block, because which points are
    // shown depends on the block's form.
    const int point = PointOfRow(*b, row - 1);
    if (col == 0) {
        WriteCell(row, 0, PointLabel(point), common::GVIS_READONLY, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    }
    const float value = b->points[point][col - 1];
    WriteNumberCell(row, col, FormatCoordinate(Model(), value, col - 1), value, common::GVIS_REAL, DT_RIGHT,
                    m_crWindow);
}

void CBpntView::GoToCell(int row, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    // A table with only its header row takes no focus. Otherwise the request is clamped to a data
    // cell, so (9, 0) on eight rows focuses (8, 1).
    FocusCell(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, 3));
}

void CBpntView::SyncLinkedViews()
{
    const BlockRecord* b = CurrentBlock();
    if (!b || m_nFocusCol < 1 || m_nFocusCol > 3)
        return;
    const int axis = m_nFocusCol - 1;
    // The mesh of the current point's coordinate on the focused axis is 0-based, and the Grid
    // tables' rows start at 1, hence the + 1.
    const int row = static_cast<int>(GridMeshOfCoordinate(Model(), axis, b->points[b->selectedPoint][axis])) + 1;
    // A table that scrolls to the row takes the keyboard: it comes back to
    // the window active before, so that a value typed next goes to the cell
    // it was typed into.
    const common::KeepActiveWindow keep;
    if (CGridView* grid = FindOpenView<CGridView>())
        grid->GoToCell(row, m_nFocusCol);
    if (CCoordView* coords = FindOpenView<CCoordView>())
        coords->GoToCell(row, m_nFocusCol);
}

void CBpntView::OnGridFocusChanged(int row, int col)
{
    const bool otherRow = row != m_nFocusRow;
    CParvenTableView::OnGridFocusChanged(row, col);
    // The current point is set before SyncLinkedViews, which reads selectedPoint to find the mesh
    // to show.
    if (BlockRecord* b = CurrentBlock(); b && row >= 1 && row <= BlockPointRowCount(*b))
        b->selectedPoint = static_cast<std::uint8_t>(PointOfRow(*b, row - 1));
    SyncLinkedViews();
    // The 3D view is rebuilt only when the row changes, because moving to another column keeps the
    // same current point.
    if (otherRow)
        if (CGraphView* graph = Graph())
            graph->UpdateModel();
}

void CBpntView::OnGridBeginEdit(int row, int col, UINT)
{
    const BlockRecord* b = CurrentBlock();
    // In grid-number mode the shown text is edited as it stands. Otherwise the edit starts from
    // the exact float text, so that a value shown rounded is not cut short by an edit that leaves
    // it unchanged.
    if (!b || Model().settings.grcd || row < 1 || row > BlockPointRowCount(*b) || col < 1 || col > 3)
        return;
    m_pGrid->SetItemText(row, col, common::ExactFloatText(b->points[PointOfRow(*b, row - 1)][col - 1]));
}

std::string CBpntView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || col < 1 || col > 3)
        return {};
    // Header cells and the label column pass unchecked; each coordinate must be a number within
    // ±kLargestEntry.
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

void CBpntView::OnGridEndEdit(int row, int col, bool modified)
{
    const std::size_t block = CurrentIndex();
    // A text that is no finite number keeps the point; without a block the
    // table shows no rows again.
    if (!modified || col < 1 || col > 3 ||
        !SetBlockPointCoordinate(Model(), block, row - 1, col - 1, m_pGrid->GetItemText(row, col))) {
        if (CurrentBlock())
            FormatCell(row, col);
        else
            FillTable();
        return;
    }
    // The table refills before the linked tables move, and the undo record is saved last, after
    // the model holds the new point.
    FillTable();
    SyncLinkedViews();
    CommitEdit(kUndoBlockPoints, true, false);
}

void CBpntView::AfterPaste()
{
    // The pasted texts are taken cell by cell as typed ones.
    const int rows = Rows();
    // CurrentBlock is read again for each cell. A cell counts only when its text reads as a number
    // and ParseCoordinate gives a finite value; any other cell keeps its old point.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c)
            if (BlockRecord* b = CurrentBlock()) {
                const std::string text = m_pGrid->GetItemText(r, c);
                double typed = 0;
                const float value = ParseCoordinate(Model(), text.c_str(), c - 1);
                if (common::ReadWholeNumber(text, typed) && std::isfinite(value))
                    b->points[PointOfRow(*b, r - 1)][c - 1] = value;
            }
    if (BlockRecord* b = CurrentBlock())
        DeriveBlockCorners(*b, false);
    ComputeModelBounds(Model());
    FillTable();
    CommitEdit(kUndoBlockPoints, true, false);
}

void CBpntView::AfterBlockChange(bool blocksChanged)
{
    // The bounds are recomputed before the undo record is saved, and the table refills after it.
    ComputeModelBounds(Model());
    CommitEdit(kUndoBlockPoints, blocksChanged, false);
    FillTable();
}

void CBpntView::ApplyToBlock(EditResult (*command)(ShapeModel&, std::size_t))
{
    // A command that reports no change leaves the model, the tables and the history alone.
    if (command(Model(), CurrentIndex()))
        AfterBlockChange(true);
}

// The whole model moves so that the current point becomes the origin; an STL
// block goes to the file the user names, or stays where it is on Cancel.
void CBpntView::OnSetOrigin()
{
    CWaitCursor wait;
    ShapeModel& m = Model();
    float d[3] = {};
    // The shift is taken before SetOrigin moves the model, because afterwards the current point
    // already sits at the origin and the shift would read as zero.
    SetOriginShift(m, CurrentIndex(), d);
    const EditResult result = SetOrigin(m, CurrentIndex(), AskStlFile);
    // Any message is shown even when the command does not go through, for example on Cancel of the
    // STL file question.
    if (!result.message.empty())
        TheEngine().host.Tell(result.message);
    if (!result)
        return;
    RefillOpenTables();
    // The view box moves by the same shift as the model, so the view keeps showing the same part
    // of it.
    if (CGraphView* graph = Graph())
        graph->MoveViewBox(d);
    CommitEdit(kUndoBlockPoints, true, false);
}

void CBpntView::OnUpdateSetOrigin(CCmdUI* ui)
{
    ui->Enable(Rows() > 0);
}

void CBpntView::OnGridNumbers()
{
    ToggleGridNumberMode(Model());
    // The grid-number mode changes only how points are shown and typed, so the undo record is
    // saved with false for the block change.
    AfterBlockChange(false);
    // The Areas and U Values tables show their points in the same mode.
    RefillOpenTables();
}

void CBpntView::OnUpdateForm(CCmdUI* ui)
{
    const BlockRecord* b = CurrentBlock();
    // The id picks the form the command would make; any id other than the box and parallelepiped
    // ones counts as the hexahedron.
    const int form = ui->m_nID == ID_MAKE_BOX ? BOX : ui->m_nID == ID_MAKE_PARALLELEPIPED ? PARALLELEPIPED : HEXAHEDRON;
    // A form command is enabled only for a SOLID block that does not already have that form.
    ui->Enable(b && b->kind == SOLID && b->form != form);
}

void CBpntView::OnUpdateSwitchBase(CCmdUI* ui)
{
    const BlockRecord* b = CurrentBlock();
    ui->Enable(b && b->kind == SOLID && Rows() > 0);
}

void CBpntView::OnUpdateGridNumbers(CCmdUI* ui)
{
    ui->SetCheck(Model().settings.grcd ? 1 : 0);
}

BOOL CBpntView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The command map is built once on the first call; any id it does not handle goes on to the
    // table base class.
    static const CommandMap map = {
        ::OnCommand(ID_MAKE_BOX, &CBpntView::OnMakeBox),
        ::OnUpdate(ID_MAKE_BOX, &CBpntView::OnUpdateForm),
        ::OnCommand(ID_MAKE_PARALLELEPIPED, &CBpntView::OnMakeParallelepiped),
        ::OnUpdate(ID_MAKE_PARALLELEPIPED, &CBpntView::OnUpdateForm),
        ::OnCommand(ID_MAKE_HEXAHEDRON, &CBpntView::OnMakeHexahedron),
        ::OnUpdate(ID_MAKE_HEXAHEDRON, &CBpntView::OnUpdateForm),
        ::OnCommand(ID_SWITCH_BASE, &CBpntView::OnSwitchBase),
        ::OnUpdate(ID_SWITCH_BASE, &CBpntView::OnUpdateSwitchBase),
        ::OnCommand(ID_SET_ORIGIN, &CBpntView::OnSetOrigin),
        ::OnUpdate(ID_SET_ORIGIN, &CBpntView::OnUpdateSetOrigin),
        ::OnCommand(ID_GRID_NUMBERS, &CBpntView::OnGridNumbers),
        ::OnUpdate(ID_GRID_NUMBERS, &CBpntView::OnUpdateGridNumbers),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CParvenTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace parven
