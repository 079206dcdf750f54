// The Blocks table (see BlockView.h).
#include "novelk/app/BlockView.h"

#include "common/blockui/DlgBlockCommands.h"
#include "common/core/EngineError.h"
#include "common/kernels/BlockListEdits.h"
#include "common/kernels/TableAxes.h"
#include "common/ui/AppStartup.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/ArrangeBlocks.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/TableCommands.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <cmath>

namespace novelk {

namespace {

constexpr UINT kBlockTableId = 10001;

using common::GVIS_READONLY;
using common::GVIS_UNSIGNED;

// A refused command says why; Unchanged says nothing.
void TellOutcome(CommandOutcome outcome)
{
    const std::string message = CommandMessage(outcome);
    if (!message.empty())
        AfxMessageBox(message, MB_OK);
}

} // namespace

CBlockFrame::CBlockFrame() : CTableFrame(IDS_BLOCKS) {}

CBlockView::CBlockView()
    : CBlockListTable({"No.", "Col.", false, IDS_DELETE_BLOCKS, ID_DELETE, ID_BLOCKS_MOVE_SELECTION,
                       ID_SWITCH_SELECT, ID_SWITCH_SELECT_DOWN, ID_SWITCH_SELECT_UP, ID_DESELECT_ALL,
                       ID_BLOCKS_LIST_ALL, ID_BLOCKS_LIST_SAME, ID_INSERT_BEFORE, ID_INSERT_AFTER})
{
}

RecordArray<BlockRecord, std::uint16_t>& CBlockView::BlockList() const
{
    return TheEngine().model.blocks;
}

// R/C/L naming is on whenever the model's rcl field is non-zero.
bool CBlockView::Rcl() const
{
    return TheEngine().model.rcl != 0;
}

COLORREF CBlockView::SwatchColour(int colour) const
{
    return TheEngine().model.colours[colour].displayColour;
}

bool CBlockView::IsConductingColour(int colour) const
{
    return IsConductiveType(TheEngine().model.colours[colour].type);
}

// Columns 3..8 map to bounds 0..5 in the order x1, x2, y1, y2, z1, z2; for example, column 5 shows
// y1. The third axis's line count and the naming go along so the kernel can give the shown number.
int CBlockView::ShownBound(int b, int col) const
{
    const ModelStore& m = TheEngine().model;
    const BlockRecord& r = m.blocks[static_cast<std::size_t>(b)];
    return kernels::ShownBlockBound({r.x1, r.x2, r.y1, r.y2, r.z1, r.z2}, col - 3, m.axes[2].n, Rcl());
}

void CBlockView::OnInitialUpdate()
{
    InitialUpdateTable(9, 1, 1, kBlockTableId, 1, 2);
}

// Does nothing before the grid exists. In the one-colour list (m_listMode 1), a block of another
// colour refills the table first, so that the block has a row.
void CBlockView::GoToCell(int block, int col)
{
    if (!m_pGrid)
        return;
    const auto& blocks = TheEngine().model.blocks;
    // A block of another colour than the listed one switches the list to
    // its colour.
    if (m_listMode == 1 && block >= 0 && block < blocks.count &&
        blocks[static_cast<std::size_t>(block)].colour != m_listedColour) {
        m_listedColour = blocks[static_cast<std::size_t>(block)].colour;
        FillTable();
    }
    // A grid with only its header row has no block row to take the focus.
    if (m_pGrid->GetRowCount() < 2)
        return;
    const int row = kernels::RowOfBlock(block, blocks.count, m_listMode == 1, m_listedColour,
                                        [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
    // Clamping keeps the focus off the header row and inside the seven editable columns, whatever
    // row the kernel returns.
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, 8));
}

// The axis is (col - 3) / 2, and an even offset is a lower bound. A lower bound runs 0..n-1 and an
// upper bound 1..n: with n = 10, column 4 (x upper) allows 1..10. In R/C/L naming, both ends are
// converted by NodeNumber.
void CBlockView::ShownBoundRange(int col, int& lo, int& hi) const
{
    const ModelStore& m = TheEngine().model;
    const int n = m.axes[static_cast<std::size_t>((col - 3) / 2)].n;
    const bool low = (col - 3) % 2 == 0;
    lo = low ? 0 : 1;
    hi = low ? n - 1 : n;
    if (m.rcl) {
        lo = kernels::NodeNumber(lo);
        hi = kernels::NodeNumber(hi);
    }
}

// An empty result accepts the text, so rows that are not blocks and columns outside 2..8 are not
// checked. The colour column takes 0..kColourCount-1.
std::string CBlockView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (BlockFromRow(row) < 0 || col < 2 || col > 8)
        return {};
    if (col == 2)
        return common::CheckNumberEntry(text, 0, kColourCount - 1);
    int lo = 0, hi = 0;
    ShownBoundRange(col, lo, hi);
    return common::CheckNumberEntry(text, lo, hi);
}

// An unmodified cell, a column outside 2..8, the colour column of the one-colour list and text
// that is not a whole number are all answered the same way: the cell is reformatted to the stored
// value and the model is left alone.
void CBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    ModelStore& m = TheEngine().model;
    const int listed = BlockFromRow(row);
    const std::size_t block = static_cast<std::size_t>(listed);
    double entered = 0;
    if (!modified || col < 2 || col > 8 || listed < 0 || (col == 2 && m_listMode == 1) ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), entered)) {
        FormatCell(row, col);
        return;
    }
    // The entry is truncated. In R/C/L naming a bound is halved with integer division before it is
    // stored, so a typed 7 stores 3.
    int value = static_cast<int>(std::trunc(entered));
    if (col > 2 && m.rcl)
        value /= 2;
    const bool taken = col == 2 ? SetBlockColour(m, block, value) : SetBlockBound(m, block, col - 3, value);
    // An accepted colour becomes the colour of blocks inserted later.
    if (taken && col == 2)
        m_newColour = value;
    // An accepted edit clears every block's selection mark. The table is refilled only if some
    // mark was actually cleared.
    bool hadSelection = false;
    if (taken)
        for (std::size_t b = 0; b < m.blocks.count; ++b) {
            hadSelection = hadSelection || (m.blocks[b].flags & kBlockSelected) != 0;
            m.blocks[b].flags &= ~kBlockSelected;
        }
    if (hadSelection)
        FillTable();
    // The whole row is reformatted, whether or not the edit was taken, so a refused entry shows
    // the stored value again.
    for (int c = 1; c < kColumns; ++c)
        FormatCell(row, c);
    if (!taken)
        return;
    // The colours in use are marked and the colour tables refilled before the undo record is
    // saved. The surface rules are applied and the other tables synced after it.
    MarkColoursInUse();
    // The record names the block, whichever list the row belongs to.
    CommitTableEdit(kUndoBlocks, listed, col);
    ApplyRulesAfterEdit();
    SyncSelection();
}

void CBlockView::OnSetFocus(CWnd* pOldWnd)
{
    // The 3D overlay is linked only when the model has at least one block.
    LeaveMinimumGrid();
    if (TheEngine().model.blocks.count > 0)
        LinkGraphOverlay(2);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

// The base class handles the focus change first. The rest runs only while this table's overlay
// (kind 2) is the linked one: the graph view is redrawn without erasing, and every view of the
// document is updated.
void CBlockView::OnGridFocusChanged(int row, int col)
{
    CNovelkTableView::OnGridFocusChanged(row, col);
    if (GraphOverlayKind() != 2)
        return;
    SyncSelection();
    if (TheWindows().graphView)
        TheWindows().graphView->Invalidate(FALSE);
    if (CNovelkDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

// Does nothing without a focus block. KeepActiveWindow holds this window active while the other
// tables move their focus: the Colours table to column 2 and the Clip Colours table to column 5.
void CBlockView::SyncSelection()
{
    const int b = FocusBlock();
    if (b < 0)
        return;
    const KeepActiveWindow keep;
    const int colour = TheEngine().model.blocks[static_cast<std::size_t>(b)].colour;
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(colour, 2);
    if (CClipColorView* clipColours = FindOpenView<CClipColorView>())
        clipColours->GoToCell(colour, 5);
    ShowInGridTable();
    ShowInCoordTable();
}

// Leaves the focus alone when the focus block already has the colour, so the focus does not jump
// to another block of that colour. A negative colour, a missing grid and an empty block list are
// ignored too.
void CBlockView::ShowColour(int colour)
{
    const auto& blocks = TheEngine().model.blocks;
    const int focus = FocusBlock();
    if (!m_pGrid || blocks.count == 0 || colour < 0 ||
        (focus >= 0 && blocks[static_cast<std::size_t>(focus)].colour == colour))
        return;
    if (m_listMode == 1 && m_listedColour != colour) {
        m_listedColour = colour;
        FillTable();
    }
    // The first block of the colour in model order gets the focus.
    for (std::size_t b = 0; b < blocks.count; ++b)
        if (blocks[b].colour == colour) {
            GoToCell(static_cast<int>(b), 2);
            return;
        }
}

// The bound index is m_nFocusCol - 3; its axis is bound / 2, and an odd index is an upper bound.
// The kernel is asked for the raw grid line (naming off). In R/C/L naming, the third axis is then
// recounted: with n = 20, z1 = 5 and z2 = 8, the lower column gives 20 - 8 = 12 and the upper
// gives 20 - 5 = 15.
bool CBlockView::FocusBound(int& axis, int& shownLine, bool& upper) const
{
    const int b = FocusBlock();
    if (b < 0 || m_nFocusCol < 3 || m_nFocusCol > 8)
        return false;
    const ModelStore& m = TheEngine().model;
    const BlockRecord& r = m.blocks[static_cast<std::size_t>(b)];
    const int bound = m_nFocusCol - 3;
    axis = bound / 2;
    upper = bound % 2 == 1;
    shownLine = kernels::ShownBlockBound({r.x1, r.x2, r.y1, r.y2, r.z1, r.z2}, bound, m.axes[2].n, false);
    // The third axis listed from its far end: its lower column shows the
    // distance of the upper bound from that end.
    if (m.rcl && axis == 2)
        shownLine = m.axes[2].n - (upper ? r.z1 : r.z2);
    return true;
}

void CBlockView::ShowInGridTable()
{
    int axis = 0, line = 0;
    bool upper = false;
    CGridView* grid = FindOpenView<CGridView>();
    if (!grid || !FocusBound(axis, line, upper))
        return;
    // A lower bound's mesh is the one after its line, an upper bound's the
    // one before.
    grid->FillTable();
    grid->GoToCell(std::max(1, upper ? line : line + 1), axis + 1);
}

void CBlockView::ShowInCoordTable()
{
    int axis = 0, line = 0;
    bool upper = false;
    if (FocusBound(axis, line, upper))
        ShowLineInCoordTable(axis, line);
}

// Empty without a focus block or when there are no blocks.
std::string CBlockView::StatusHelp() const
{
    const ModelStore& m = TheEngine().model;
    const int b = FocusBlock();
    if (b < 0 || m.blocks.count == 0)
        return {};
    const BlockRecord& r = m.blocks[static_cast<std::size_t>(b)];
    return platform::LoadString(IDS_BLOCK_SIZE) + " " +
           kernels::BlockSizeText(m.axes, m.gridUnit, {r.x1, r.x2, r.y1, r.y2, r.z1, r.z2});
}

void CBlockView::MarkColoursInUse()
{
    MarkUsedColours(TheEngine().model);
    // Both colour tables list by the colours in use: a Clip Colours row left
    // as it was would name one colour and switch another.
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    if (CClipColorView* clipColours = FindOpenView<CClipColorView>())
        clipColours->FillTable();
}

// With no focus block, the undo record names block 0.
void CBlockView::AfterListChange()
{
    MarkColoursInUse();
    CommitTableEdit(kUndoBlocks, std::max(FocusBlock(), 0), m_nFocusCol);
    ApplyRulesAfterEdit();
}

// Works only in the full list (m_listMode 0). The new block goes at the end when there is no focus
// block, else at the focus block or after it. Its colour is the last typed colour, else the focus
// block's, else colour 1. The focus then moves to its row (at + 1) in the colour column.
void CBlockView::InsertBlockAtFocus(bool after)
{
    if (!m_pGrid || m_listMode != 0)
        return;
    ModelStore& m = TheEngine().model;
    const int focus = FocusBlock();
    const std::size_t at = focus < 0 ? m.blocks.count : static_cast<std::size_t>(after ? focus + 1 : focus);
    const int colour = m_newColour >= 0 ? m_newColour : focus >= 0 ? m.blocks[static_cast<std::size_t>(focus)].colour : 1;
    const CommandOutcome outcome = InsertBlock(m, at, colour);
    if (outcome != CommandOutcome::Done) {
        TellOutcome(outcome);
        return;
    }
    FillTable();
    SetGridFocus(static_cast<int>(at) + 1, 2);
    AfterListChange();
}

std::size_t CBlockView::DeleteFromModel(std::size_t focus)
{
    return DeleteBlocks(TheEngine().model, focus);
}

// Delete is offered only in the full list with a focus block.
void CBlockView::OnUpdateDelete(CCmdUI* ui)
{
    ui->Enable(m_listMode == 0 && FocusBlock() >= 0);
}

void CBlockView::OnCopyBlocks()
{
    ModelStore& m = TheEngine().model;
    int focus = FocusBlock();
    if (focus < 0 || m_listMode != 0)
        return;
    // When no block is marked, the focus block is marked so that the copy has a selection; a
    // refused copy clears that mark again.
    const bool none = kernels::MarkedBlockRange(m.blocks).Empty();
    if (none)
        m.blocks[static_cast<std::size_t>(focus)].flags |= kBlockSelected;
    const kernels::SelectionRange sel = kernels::MarkedBlockRange(m.blocks);
    // A focus inside the selection is replaced by sel.last before it is passed to the copy. With
    // blocks 3..5 marked (first 3, last 6) and the focus on 4, the copy is given 6.
    if (focus >= sel.first && focus < sel.last)
        focus = sel.last;
    const CommandOutcome outcome = CopySelectedBlocks(m, static_cast<std::size_t>(focus));
    if (outcome != CommandOutcome::Done) {
        if (none)
            m.blocks[static_cast<std::size_t>(focus)].flags &= ~kBlockSelected;
        FillTable();
        TellOutcome(outcome);
        return;
    }
    FillTable();
    // Row focus + 1 is block focus. The column is at least 2, so the focus never lands on the
    // number column.
    SetGridFocus(focus + 1, std::max(m_nFocusCol, 2));
    AfterListChange();
}

void CBlockView::OnTransformCoordinates()
{
    Engine& e = TheEngine();
    ModelStore& m = e.model;
    const int focus = FocusBlock();
    if (focus < 0 || m_listMode != 0)
        return;
    // The focus block is marked when nothing else is, and the table refilled so the mark shows.
    // forgetFocus undoes this on Cancel, on an engine error and on a refusal.
    const bool none = kernels::MarkedBlockRange(m.blocks).Empty();
    if (none) {
        m.blocks[static_cast<std::size_t>(focus)].flags |= kBlockSelected;
        FillTable();
    }
    common::CDlgTransformCoordinates dlg(IDD_TRANSFORM_COORDINATES, FormatGridUnitLabel(m.gridUnit));
    dlg.SetSettings(m_transform);
    const auto forgetFocus = [&] {
        if (none)
            m.blocks[static_cast<std::size_t>(focus)].flags &= ~kBlockSelected;
        FillTable();
    };
    if (dlg.DoModal() != IDOK) {
        forgetFocus();
        return;
    }
    // The dialog's settings are kept once OK is pressed, even when the transform then fails.
    m_transform = dlg.Settings();
    CWaitCursor wait;
    CommandOutcome outcome = CommandOutcome::Unchanged;
    try {
        outcome = TransformSelectedBlocks(m, m_transform);
    } catch (const EngineError& error) {
        forgetFocus();
        AfxMessageBox(error.what(), MB_OK);
        return;
    }
    if (outcome != CommandOutcome::Done) {
        forgetFocus();
        TellOutcome(outcome);
        return;
    }
    // The grid's dependents are refreshed before the table is refilled.
    RefreshGridDependents();
    FillTable();
    AfterListChange();
}

void CBlockView::OnNewColour()
{
    ModelStore& m = TheEngine().model;
    const int b = FocusBlock();
    if (b < 0)
        return;
    const int old = m.blocks[static_cast<std::size_t>(b)].colour;
    common::CDlgNewColour dlg(IDD_NEW_COLOUR, IDC_NEW_COLOUR_TEXT, IDC_NEW_COLOUR, platform::LoadString(IDS_NEW_COLOUR));
    dlg.m_oldColour = old;
    dlg.m_newColour = old;
    // Cancel, or choosing the same colour, changes nothing.
    if (dlg.DoModal() != IDOK || dlg.m_newColour == old)
        return;
    // Every block of the old colour is recoloured, not only the focus block, and all block marks
    // are cleared.
    kernels::RecolourAllBlocks(m.blocks, old, dlg.m_newColour);
    kernels::ClearBlockMarks(m.blocks);
    // The listed blocks keep their place in the list under their new colour.
    if (m_listMode == 1 && m_listedColour == old)
        m_listedColour = dlg.m_newColour;
    FillTable();
    AfterListChange();
}

void CBlockView::ArrangeBlockList()
{
    common::CDlgArrangeBlocks dlg(IDD_ARRANGE_BLOCKS, IDC_ARRANGE_SUPERPOSITION);
    dlg.m_mode = TheWindows().arrangeMode;
    if (dlg.DoModal() != IDOK)
        return;
    TheWindows().arrangeMode = dlg.m_mode;
    Engine& e = TheEngine();
    CWaitCursor wait;
    // Dialog choice 0 is superposition; any other choice is juxtaposition.
    const int mode = dlg.m_mode == 0 ? kernels::kArrangeSuperposition : kernels::kArrangeJuxtaposition;
    const ArrangeOutcome outcome = novelk::ArrangeBlocks(e.model, ArrangeOptions{mode}, e.host);
    if (outcome == ArrangeOutcome::OutOfMemory)
        AfxMessageBox(common::kMemoryText, MB_OK);
    // A refusal has said why; the list is as it was.
    if (outcome != ArrangeOutcome::Done)
        return;
    FillTable();
    // After a rebuild, the focus goes to the first block's colour cell.
    SetGridFocus(1, 2);
    AfterListChange();
}

void CBlockView::OnUpdateCopyBlocks(CCmdUI* ui)
{
    ui->Enable(m_listMode == 0 && FocusBlock() >= 0 && kernels::MarkedBlockRange(TheEngine().model.blocks).contiguous);
}

void CBlockView::OnInsertFile()
{
    // The file chooser starts from the model's data file path; an empty result means it was
    // cancelled.
    const std::string path =
        common::ChooseFileToOpen(AfxGetMainWnd(), IDS_NOVELK_FILTER, "nvk", TheEngine().model.dataFilePath);
    if (!path.empty())
        InsertFile(path);
}

// Works only in the full list. The file's blocks join after the focus block, or at the end when
// there is none.
void CBlockView::InsertFile(const std::string& path)
{
    Engine& e = TheEngine();
    if (m_listMode != 0)
        return;
    CWaitCursor wait;
    const int focus = FocusBlock();
    const std::size_t after = focus < 0 ? e.model.blocks.count : static_cast<std::size_t>(focus);
    std::size_t added = 0;
    try {
        added = InsertFileBlocks(e.model, e.run, e.parameters, path, after, e.host, e.knownWorkFolder);
    } catch (const EngineError& error) {
        AfxMessageBox(error.what(), MB_OK);
        // After a read error is shown, the open tables are refilled from the model.
        RefillOpenTables();
        return;
    }
    // A file that added no blocks leaves everything else untouched.
    if (added == 0)
        return;
    RefreshGridDependents();
    // With the focus on block 3, the first new block (index 4) is on row 5. The row is capped at
    // the block count, so with no focus block the focus lands on the last block's row.
    SetGridFocus(std::min(static_cast<int>(after) + 2, static_cast<int>(e.model.blocks.count)), m_nFocusCol);
    AfterListChange();
}

BOOL CBlockView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once. Its handlers are tried first, and any command it does not handle goes
    // to the block-list base class.
    static const CommandMap map = {
        ::OnUpdate(ID_DELETE, &CBlockView::OnUpdateDelete),
        ::OnCommand(ID_INSERT_FILE, &CBlockView::OnInsertFile),
        ::OnUpdate(ID_INSERT_FILE, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_BLOCKS_COPY, &CBlockView::OnCopyBlocks),
        ::OnUpdate(ID_BLOCKS_COPY, &CBlockView::OnUpdateCopyBlocks),
        ::OnCommand(ID_TRANSFORM_COORDINATES, &CBlockView::OnTransformCoordinates),
        ::OnUpdate(ID_TRANSFORM_COORDINATES, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_NEW_COLOUR, &CBlockView::OnNewColour),
        ::OnUpdate(ID_NEW_COLOUR, &CBlockView::OnUpdateFocusBlock),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CBlockListTable::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace novelk
