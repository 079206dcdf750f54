// The Blocks table.
#include "gelmar/app/BlockView.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/AppStartup.h"
#include "common/ui/KeepActiveWindow.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/ClipViews.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/CommandDialogs.h"
#include "gelmar/app/CoordView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/GridView.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/ArrangeBlocksCommand.h"
#include "gelmar/model/editing/BlockEdits.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

// Control id of the grid, passed to InitialUpdateTable.
constexpr UINT kBlockGridId = 10001;

// Colours of these three material types count as conducting, as asked by IsConductingColour.
bool IsConductive(int type)
{
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

} // namespace

CBlockFrame::CBlockFrame() : CTableFrame(IDS_BLOCKS) {}

// The list-table base gets the two header texts, a flag, the delete question's string and the
// command ids of the list actions: delete, move, the three select switches, deselect, list all,
// list same colour, insert before and insert after.
CBlockView::CBlockView()
    : CBlockListTable({platform::LoadString(IDS_NUMBER_HEADER), platform::LoadString(IDS_COLOUR_HEADER), true,
                       IDS_DELETE_BLOCKS, ID_DELETE, ID_BLOCKS_MOVE_SELECTION, ID_SWITCH_SELECT,
                       ID_SWITCH_SELECT_DOWN, ID_SWITCH_SELECT_UP, ID_DESELECT_ALL, ID_BLOCKS_LIST_ALL,
                       ID_BLOCKS_LIST_SAME_COLOUR, ID_INSERT_BEFORE, ID_INSERT_AFTER})
{
}

RecordArray<BlockRecord, std::uint16_t>& CBlockView::BlockList() const
{
    return TheEngine().model.blocks;
}

bool CBlockView::Rcl() const
{
    return TheEngine().model.rcl != 0;
}

const LOGFONT* CBlockView::NumberFont() const
{
    return &TheWindows().tableFont;
}

COLORREF CBlockView::SwatchColour(int colour) const
{
    return TheEngine().model.colours[colour].displayColour;
}

bool CBlockView::IsConductingColour(int colour) const
{
    return IsConductive(TheEngine().model.colours[colour].type);
}

int CBlockView::ShownBound(int b, int col) const
{
    const ModelStore& m = TheEngine().model;
    // Columns 3 to 8 show the six bounds, so col - 3 indexes the block's box (column 5 gives bound
    // 2). The z axis line count and the Rcl flag go to the kernel together with the box.
    return kernels::ShownBlockBound(BoxOf(m.blocks[static_cast<std::size_t>(b)]), col - 3, m.axes[2].n, Rcl());
}

void CBlockView::OnInitialUpdate()
{
    InitialUpdateTable(kColumns, 1, 2, kBlockGridId, 1, 2);
}

void CBlockView::OnDraw(CDC* pDC)
{
    CGelmarTableView::OnDraw(pDC);
}

void CBlockView::GoToCell(int block, int col)
{
    if (!m_pGrid)
        return;
    const auto& blocks = TheEngine().model.blocks;
    // The kernel is told whether only one colour is listed (list mode 1) and which one, and reads
    // each block's colour through the lambda.
    const int row = kernels::RowOfBlock(block, blocks.count, m_listMode == 1, m_listedColour,
                                        [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
    // A row past the grid's last row means the block has no row to focus, and nothing moves.
    if (row >= m_pGrid->GetRowCount())
        return;
    // Columns below 2 land on the colour column, and columns past the end land on the last bound.
    SetGridFocus(row, std::clamp(col, 2, kColumns - 1));
}

void CBlockView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    LeaveMinimumGrid();
    // The graph is linked only when it is open and there are blocks. The second argument is true
    // when the previous link was to the Grid, Minimum grid or Coordinates table.
    if (TheWindows().graphView && TheEngine().model.blocks.count > 0) {
        const int previous = LinkedTableKind();
        LinkGraphView(kLinkBlocks, previous == kLinkGrid || previous == kLinkMinGrid || previous == kLinkCoordinates);
    }
    CGelmarTableView::OnSetFocus(pOldWnd);
}

void CBlockView::OnGridFocusChanged(int row, int col)
{
    CGelmarTableView::OnGridFocusChanged(row, col);
    // The other tables follow this one only while the graph is linked to the blocks.
    if (LinkedTableKind() == kLinkBlocks) {
        SyncLinkedViews();
        UpdateAllViews();
    }
}

void CBlockView::SyncLinkedViews()
{
    // The linked tables answer with focus changes of their own; one round
    // is enough.
    static bool syncing = false;
    // The guard stops a focus change in a linked table from calling back into this sync, and a
    // negative focus means no block is focused.
    const int b = FocusBlock();
    if (syncing || b < 0)
        return;
    // The tables that follow may take the keyboard as they scroll: it stays
    // in the window the user types in (this table, or the one that moved it).
    const common::KeepActiveWindow keep;
    syncing = true;
    const ModelStore& m = TheEngine().model;
    const BlockRecord& block = m.blocks[static_cast<std::size_t>(b)];
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(block.colour, 2);
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->GoToCell(block.colour, 5);
    // Bound columns come in pairs per axis, and an even offset marks the lower bound. For example,
    // column 6 gives axis (6-3)/2 = 1 and offset 3, so it is the upper bound of axis 1.
    if (m_nFocusCol >= 3 && m_nFocusCol <= 8) {
        const int axis = (m_nFocusCol - 3) / 2;
        const bool lower = (m_nFocusCol - 3) % 2 == 0;
        const kernels::BlockBox box = BoxOf(block);
        const int n = m.axes[static_cast<std::size_t>(axis)].n;
        // Only the z axis is mirrored, and only when Rcl is set.
        const bool mirrored = Rcl() && axis == 2;
        // The interval just inside the bound, and the bound's line.
        const int interval = lower ? box[2 * axis] : box[2 * axis + 1] - 1;
        const int line = box[2 * axis + (lower ? 0 : 1)];
        if (CGridView* grid = FindOpenView<CGridView>()) {
            grid->FillTable();
            // The table column for an axis is the axis index plus one.
            grid->GoToCell(kernels::RowOfInterval(interval, n, mirrored), axis + 1);
        }
        if (CCoordView* coords = FindOpenView<CCoordView>())
            coords->GoToCell(kernels::RowOfLine(line, n, mirrored), axis + 1);
    }
    // The guard is reset so that the next focus change syncs again.
    syncing = false;
}

void CBlockView::ClearMarks()
{
    ClearBlockSelection(TheEngine().model);
}

void CBlockView::RefreshChain(bool syncLinked)
{
    // The order is fixed: results are invalidated, used colours and tables are updated, the model
    // view is redrawn, and then the undo record of kind blocks is taken at the focus. A focus of 0
    // is used when there is none.
    InvalidateResults();
    UpdateUsedColoursAndTables();
    UpdateModelView();
    RecordTableEdit(kUndoBlocks, std::max(FocusBlock(), 0), m_nFocusCol);
    if (syncLinked) {
        SyncLinkedViews();
        UpdateAllViews();
    }
}

void CBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    // A negative value means the row holds no block.
    const int b = BlockFromRow(row);
    if (b < 0)
        return;
    // An unmodified cell only gets its stored value formatted again.
    if (!modified) {
        FormatCell(row, col);
        return;
    }
    const std::string text = m_pGrid->GetItemText(row, col);
    // A copy of the record is kept so that a refused entry can be detected by comparison.
    const BlockRecord before = TheEngine().model.blocks[static_cast<std::size_t>(b)];
    EditBlockCell(TheEngine().model, TheEngine().view, static_cast<std::size_t>(b), col, text);
    // A refused entry changed nothing: the cell shows the stored value
    // again, and there is no edit to undo nor a change to mark.
    if (before == TheEngine().model.blocks[static_cast<std::size_t>(b)]) {
        FormatCell(row, col);
        return;
    }
    // Any stored edit clears the block selection marks, and whether there were any marks decides
    // how much of the table is redrawn.
    const bool hadSelection = ClearBlockSelection(TheEngine().model);
    // A new colour changes the whole row, a bound may move its partner.
    const bool rowChanged = col == 2;
    // When one colour is listed, a changed colour can take the row out of the listing, so the
    // whole table is refilled.
    if (m_listMode == 1 && rowChanged) {
        FillTable();
    } else if (hadSelection) {
        FillTable();
    } else {
        FormatRow(row);
    }
    RefreshChain(true);
}

void CBlockView::InsertBlockAtFocus(bool after)
{
    const int focus = FocusBlock();
    // With no focus the new block goes at the end. Otherwise it goes at the focus or just after
    // it, so focus 3 with after set gives index 4.
    const std::size_t at =
        focus < 0 ? TheEngine().model.blocks.count : static_cast<std::size_t>(after ? focus + 1 : focus);
    if (!InsertBlock(TheEngine().model, TheEngine().view, TheEngine().host, at))
        return;
    ClearMarks();
    FillTable();
    // The grid row is the block index plus one, as in OnDuplicate.
    SetGridFocus(static_cast<int>(at) + 1, 2);
    RefreshChain(true);
}

void CBlockView::BeforeDeleteQuestion(int focus)
{
    ModelStore& m = TheEngine().model;
    // Deleting works on the selection, so with nothing selected the focus block is marked; both
    // the question and DeleteSelectedBlocks then cover it.
    if (BlockSelectionRange(m).Empty()) {
        m.blocks[static_cast<std::size_t>(focus)].flags |= kBlockSelected;
        FormatRow(m_nFocusRow);
    }
}

// The focus argument is unused here, because the selection decides what is deleted.
std::size_t CBlockView::DeleteFromModel(std::size_t)
{
    return DeleteSelectedBlocks(TheEngine().model);
}

void CBlockView::AfterBlocksDeleted()
{
    InvalidateResults();
    UpdateUsedColoursAndTables();
    UpdateModelView();
    // These are the same steps as RefreshChain, without syncing the linked views.
    RecordTableEdit(kUndoBlocks, std::max(FocusBlock(), 0), m_nFocusCol);
}

void CBlockView::OnDuplicate()
{
    ModelStore& m = TheEngine().model;
    int focus = FocusBlock();
    if (focus < 0)
        return;
    // With nothing selected, the focus block becomes the one to duplicate.
    if (BlockSelectionRange(m).Empty())
        m.blocks[static_cast<std::size_t>(focus)].flags |= kBlockSelected;
    const kernels::SelectionRange sel = BlockSelectionRange(m);
    // The range's last value is one past the selection, so a focus inside it moves the copies
    // behind it. For example, a selection of 2 to 5 with focus 3 inserts at 5.
    if (focus >= sel.first && focus < sel.last)
        focus = sel.last;
    if (!DuplicateSelection(m, TheEngine().host, static_cast<std::size_t>(focus)))
        return;
    FillTable();
    SetGridFocus(focus + 1, m_nFocusCol);
    RefreshChain(true);
}

void CBlockView::RefillAxisTables()
{
    if (CGridView* grid = FindOpenView<CGridView>())
        grid->FillTable();
    if (CCoordView* coords = FindOpenView<CCoordView>())
        coords->FillTable();
    if (CClipView* clip = FindOpenView<CClipView>())
        clip->FillTable();
    // The grid points of the node BCs and output nodes and the bounds of the
    // output blocks follow a rebuilt grid: their tables show the new indices.
    RefillIfOpen<CNodeView>();
    RefillIfOpen<COutNodeView>();
    RefillIfOpen<COutBlockView>();
}

void CBlockView::OnTransformCoordinates()
{
    ModelStore& m = TheEngine().model;
    const int focus = FocusBlock();
    if (focus < 0)
        return;
    // As in duplicating, the focus block is marked when nothing else is selected.
    if (BlockSelectionRange(m).Empty())
        m.blocks[static_cast<std::size_t>(focus)].flags |= kBlockSelected;
    CDlgTransformCoordinates dlg(TheEngine().model);
    // The dialog starts from the last transform kept in the windows state, and the values are
    // stored back only when OK is pressed.
    dlg.m_type = TheWindows().transform.type;
    dlg.m_tx = TheWindows().transform.translation[0];
    dlg.m_ty = TheWindows().transform.translation[1];
    dlg.m_tz = TheWindows().transform.translation[2];
    dlg.m_axis = TheWindows().transform.axis;
    dlg.m_angle = TheWindows().transform.angle;
    dlg.m_sx = TheWindows().transform.scale[0];
    dlg.m_sy = TheWindows().transform.scale[1];
    dlg.m_sz = TheWindows().transform.scale[2];
    if (dlg.DoModal() != IDOK) {
        FillTable();
        return;
    }
    TheWindows().transform.type = dlg.m_type;
    TheWindows().transform.translation[0] = dlg.m_tx;
    TheWindows().transform.translation[1] = dlg.m_ty;
    TheWindows().transform.translation[2] = dlg.m_tz;
    TheWindows().transform.axis = dlg.m_axis;
    TheWindows().transform.angle = dlg.m_angle;
    TheWindows().transform.scale[0] = dlg.m_sx;
    TheWindows().transform.scale[1] = dlg.m_sy;
    TheWindows().transform.scale[2] = dlg.m_sz;
    CWaitCursor wait;
    // Results are invalidated before the transform, whether or not it succeeds.
    InvalidateResults();
    if (!TransformSelectedBlocks(m, TheEngine().host, TheWindows().transform)) {
        FillTable();
        return;
    }
    FillTable();
    // Moved blocks can rebuild the grid, so every table that shows axis lines or grid indices is
    // refilled.
    RefillAxisTables();
    RefreshChain(true);
}

void CBlockView::OnInsertFile()
{
    const std::string path =
        common::ChooseFileToOpen(AfxGetMainWnd(), IDS_GELMAR_FILTER, "glm", TheEngine().model.dataFilePath);
    if (path.empty())
        return;
    CWaitCursor wait;
    // Blocks from the file are inserted at the focus block, or at 0 when there is none.
    const int focus = std::max(FocusBlock(), 0);
    const std::size_t added =
        InsertBlocksFromFile(TheEngine().model, TheEngine().run, TheEngine().parameters, path,
                             static_cast<std::size_t>(focus), TheEngine().host, TheEngine().knownWorkFolder);
    // When the file adds no blocks, nothing is redrawn or recorded.
    if (added == 0)
        return;
    FillTable();
    Invalidate(FALSE);
    RefillAxisTables();
    RefreshChain(true);
}

void CBlockView::OnArrangeBlocks()
{
    CDlgOptimiseBlocks dlg;
    dlg.m_mode = TheWindows().arrangeChoice;
    if (dlg.DoModal() != IDOK)
        return;
    TheWindows().arrangeChoice = dlg.m_mode;
    CWaitCursor wait;
    InvalidateResults();
    // Dialog choice 0 passes 1 to ArrangeBlocks, and any other choice passes 0.
    const ArrangeOutcome outcome = ArrangeBlocks(TheEngine().model, TheEngine().host, TheWindows().arrangeChoice == 0 ? 1 : 0);
    FillTable();
    // After arranging, the table is refilled and the focus goes to the first row's colour column,
    // whatever the outcome.
    SetGridFocus(1, 2);
    Invalidate(FALSE);
    if (outcome == ArrangeOutcome::OutOfMemory) {
        AfxMessageBox(IDS_NO_MEMORY, MB_OK);
        return;
    }
    // Only a Done outcome updates the model view and records an undo entry, and this path skips
    // the used-colour update and the linked sync of RefreshChain.
    if (outcome != ArrangeOutcome::Done)
        return;
    UpdateModelView();
    RecordTableEdit(kUndoBlocks, std::max(FocusBlock(), 0), m_nFocusCol);
}

void CBlockView::OnNewColour()
{
    const int b = FocusBlock();
    if (b < 0)
        return;
    const int old = TheEngine().model.blocks[static_cast<std::size_t>(b)].colour;
    CDlgNewColour dlg;
    dlg.m_oldColour = old;
    dlg.m_newColour = old;
    // A cancelled dialog, or the same colour chosen again, changes nothing.
    if (dlg.DoModal() != IDOK || dlg.m_newColour == old)
        return;
    RecolourBlocks(TheEngine().model, old, dlg.m_newColour);
    ClearMarks();
    FillTable();
    RefreshChain(true);
}

void CBlockView::OnUpdateDelete(CCmdUI* ui)
{
    const ModelStore& m = TheEngine().model;
    bool someUnselected = false;
    // The loop stops at the first unselected block.
    for (std::size_t b = 0; b < m.blocks.count && !someUnselected; ++b)
        someUnselected = !IsBlockSelected(m.blocks[b]);
    // Delete is enabled only in list mode 0, with at least two blocks, and with at least one block
    // left unselected, so a delete never takes every block.
    ui->Enable(m_listMode == 0 && m.blocks.count >= 2 && someUnselected);
}

void CBlockView::OnUpdateDuplicate(CCmdUI* ui)
{
    // Duplicating needs list mode 0 and a contiguous selection.
    ui->Enable(m_listMode == 0 && BlockSelectionRange(TheEngine().model).contiguous);
}

BOOL CBlockView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once. Its handlers are tried first, and any command it does not dispatch
    // goes to the list-table base.
    static const CommandMap map = {
        ::OnUpdate(ID_DELETE, &CBlockView::OnUpdateDelete),
        ::OnCommand(ID_BLOCKS_COPY, &CBlockView::OnDuplicate),
        ::OnUpdate(ID_BLOCKS_COPY, &CBlockView::OnUpdateDuplicate),
        ::OnCommand(ID_TRANSFORM_COORDINATES, &CBlockView::OnTransformCoordinates),
        ::OnUpdate(ID_TRANSFORM_COORDINATES, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_INSERT_FILE, &CBlockView::OnInsertFile),
        ::OnUpdate(ID_INSERT_FILE, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_ARRANGE_BLOCKS, &CBlockView::OnArrangeBlocks),
        ::OnCommand(ID_NEW_COLOUR, &CBlockView::OnNewColour),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CBlockListTable::OnCmdMsg(nID, nCode, pCmdUI);
}

// "Block size" and the focused block's three sides.
std::string CBlockView::StatusInfo() const
{
    const int b = FocusBlock();
    // A focus outside the block list gives an empty status text.
    if (b < 0 || static_cast<std::size_t>(b) >= TheEngine().model.blocks.count)
        return {};
    return platform::LoadString(IDS_BLOCK_SIZE) + " " +
           FormatBlockSizeText(TheEngine().model, static_cast<std::size_t>(b));
}

} // namespace gelmar
