// The Blocks table (see BlockView.h).
#include "novelk/app/BlockView.h"

#include "common/blockui/DlgBlockCommands.h"
#include "common/core/EngineError.h"
#include "common/kernels/BlockListEdits.h"
#include "common/kernels/TableAxes.h"
#include "common/ui/AppStartup.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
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

const char* const kHeadersXyz[] = {"No.", "   ", "Col.", "Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"};
const char* const kHeadersRcl[] = {"No.", "   ", "Col.", "Rmin", "Rmax", "Cmin", "Cmax", "Lmin", "Lmax"};

// The number a bound column shows for a block.
int ShownBound(const ModelStore& m, const BlockRecord& b, int col)
{
    const int nz = m.axes[2].n;
    const int values[] = {b.x1, b.x2, b.y1, b.y2, b.z1, b.z2};
    if (m.rcl == 0)
        return values[col - 3];
    if (col == 7)
        return kernels::NodeNumber(nz - b.z2);
    if (col == 8)
        return kernels::NodeNumber(nz - b.z1);
    return kernels::NodeNumber(values[col - 3]);
}

// The bound tints of material blocks by axis.
COLORREF BoundTint(int col)
{
    const COLORREF tints[] = {0xE1E1FF, 0xE1FFE1, 0xFFE1E1};
    return tints[(col - 3) / 2];
}

// A refused command says why; Unchanged says nothing.
void TellOutcome(CommandOutcome outcome)
{
    const std::string message = CommandMessage(outcome);
    if (!message.empty())
        AfxMessageBox(message, MB_OK);
}

} // namespace

CBlockFrame::CBlockFrame() : CTableFrame(IDS_BLOCKS) {}

void CBlockView::OnInitialUpdate()
{
    InitialUpdateTable(9, 1, 1, kBlockTableId, 1, 2);
}

void CBlockView::FillTable()
{
    if (!m_pGrid)
        return;
    const ModelStore& m = TheEngine().model;
    const int rows = ListedCount() + 1;
    m_pGrid->SetRowCount(rows);
    const char* const* headers = m.rcl ? kHeadersRcl : kHeadersXyz;
    const COLORREF axisColours[] = {common::AxisTextColour(0), common::AxisTextColour(1), common::AxisTextColour(2)};
    for (int c = 0; c < 9; ++c)
        SetHeaderCell(c, headers[c], c < 3 ? RGB(0, 0, 0) : axisColours[(c - 3) / 2], c < 3 ? DT_LEFT : DT_RIGHT,
                      TableFont());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 9; ++c)
            FillCell(r, c);
    if (m_nFocusRow >= rows)
        m_nFocusRow = std::max(rows - 1, 1);
    m_pGrid->Invalidate();
}

int CBlockView::BlockFromRow(int row) const
{
    const auto& blocks = TheEngine().model.blocks;
    return kernels::BlockFromRow(row, blocks.count, m_listMode == 1, m_listedColour,
                                 [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
}

int CBlockView::ListedCount() const
{
    const auto& blocks = TheEngine().model.blocks;
    return kernels::ListedBlockCount(static_cast<int>(blocks.count), m_listMode == 1, m_listedColour,
                                     [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
}

void CBlockView::SetListMode(int mode, int colour, int block)
{
    m_listMode = mode;
    m_listedColour = colour;
    FillTable();
    GoToCell(block < 0 ? 0 : block, 2);
    Invalidate(FALSE);
}

void CBlockView::FillCell(int row, int col)
{
    const ModelStore& m = TheEngine().model;
    const int block = BlockFromRow(row);
    if (!m_pGrid || block < 0 || row >= m_pGrid->GetRowCount() || col < 0 || col > 8)
        return;
    const BlockRecord& b = m.blocks[static_cast<std::size_t>(block)];
    const ColourRecord& colour = m.colours[b.colour];
    // Selected blocks are tinted.
    const bool selected = (b.flags & kBlockSelected) != 0;
    const COLORREF selectedTint = IsConductiveType(colour.type) ? 0xE1E191 : 0xB9B973;
    switch (col) {
    case 0:
        SetBodyCell(row, 0, std::to_string(block + 1), GVIS_UNSIGNED | GVIS_READONLY, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    case 1:
        SetBodyCell(row, 1, "", GVIS_READONLY, DT_LEFT, colour.displayColour);
        return;
    case 2:
        // In the one-colour list mode the colour is the list's and cannot be typed.
        if (m_listMode == 1)
            SetBodyCell(row, 2, std::to_string(b.colour), GVIS_UNSIGNED | GVIS_READONLY, DT_LEFT,
                        selected ? selectedTint : m_crInfoBk);
        else
            SetBodyCell(row, 2, std::to_string(b.colour), GVIS_UNSIGNED, DT_LEFT, selected ? selectedTint : m_crWindow);
        return;
    default:
        SetBodyCell(row, col, std::to_string(ShownBound(m, b, col)), GVIS_UNSIGNED, DT_RIGHT,
                    selected ? selectedTint : IsConductiveType(colour.type) ? BoundTint(col) : m_crWindow);
    }
}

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
    if (m_pGrid->GetRowCount() < 2)
        return;
    const int row = kernels::RowOfBlock(block, blocks.count, m_listMode == 1, m_listedColour,
                                        [&blocks](int b) { return blocks[static_cast<std::size_t>(b)].colour; });
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, 8));
}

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

void CBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    ModelStore& m = TheEngine().model;
    const int listed = BlockFromRow(row);
    const std::size_t block = static_cast<std::size_t>(listed);
    double entered = 0;
    if (!modified || col < 2 || col > 8 || listed < 0 || (col == 2 && m_listMode == 1) ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), entered)) {
        FillCell(row, col);
        return;
    }
    int value = static_cast<int>(std::trunc(entered));
    if (col > 2 && m.rcl)
        value /= 2;
    const bool taken = col == 2 ? SetBlockColour(m, block, value) : SetBlockBound(m, block, col - 3, value);
    if (taken && col == 2)
        m_newColour = value;
    bool hadSelection = false;
    if (taken)
        for (std::size_t b = 0; b < m.blocks.count; ++b) {
            hadSelection = hadSelection || (m.blocks[b].flags & kBlockSelected) != 0;
            m.blocks[b].flags &= ~kBlockSelected;
        }
    if (hadSelection)
        FillTable();
    for (int c = 1; c < 9; ++c)
        FillCell(row, c);
    if (!taken)
        return;
    MarkUsedColours(m);
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    CommitTableEdit(kUndoBlocks, row - 1, col);
    ApplyRulesAfterEdit();
}

void CBlockView::AfterListChange()
{
    ModelStore& m = TheEngine().model;
    MarkUsedColours(m);
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    CommitTableEdit(kUndoBlocks, std::max(FocusBlock(), 0), m_nFocusCol);
    ApplyRulesAfterEdit();
}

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

void CBlockView::DeleteBlocksAtFocus()
{
    ModelStore& m = TheEngine().model;
    const int focus = FocusBlock();
    if (!m_pGrid || focus < 0 || m_listMode != 0)
        return;
    MarkRow(m_nFocusRow, 2, 8, true);
    if (AfxMessageBox(IDS_DELETE_BLOCKS, MB_YESNO) != IDYES) {
        MarkRow(m_nFocusRow, 2, 8, false);
        return;
    }
    // The focus row moves up by the deleted blocks above it.
    int row = m_nFocusRow;
    for (int b = 0; b < focus; ++b)
        row -= (m.blocks[static_cast<std::size_t>(b)].flags & kBlockSelected) != 0 ? 1 : 0;
    if (DeleteBlocks(m, static_cast<std::size_t>(focus)) == 0) {
        MarkRow(m_nFocusRow, 2, 8, false);
        return;
    }
    FillTable();
    SetGridFocus(std::clamp(row, 1, std::max(1, static_cast<int>(m.blocks.count))), 2);
    AfterListChange();
}

void CBlockView::OnUpdateDelete(CCmdUI* ui)
{
    ui->Enable(m_listMode == 0 && FocusBlock() >= 0);
}

void CBlockView::OnUpdateListModeZero(CCmdUI* ui)
{
    ui->Enable(m_listMode == 0);
}

void CBlockView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CBlockView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

void CBlockView::OnCopyBlocks()
{
    ModelStore& m = TheEngine().model;
    int focus = FocusBlock();
    if (focus < 0 || m_listMode != 0)
        return;
    const bool none = kernels::MarkedBlockRange(m.blocks).Empty();
    if (none)
        m.blocks[static_cast<std::size_t>(focus)].flags |= kBlockSelected;
    const kernels::SelectionRange sel = kernels::MarkedBlockRange(m.blocks);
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
    SetGridFocus(focus + 1, std::max(m_nFocusCol, 2));
    AfterListChange();
}

void CBlockView::OnMoveSelection()
{
    const int focus = FocusBlock();
    if (focus < 0 || m_listMode != 0 || !kernels::MoveMarkedRun(TheEngine().model.blocks, static_cast<std::size_t>(focus)))
        return;
    FillTable();
    AfterListChange();
}

void CBlockView::OnTransformCoordinates()
{
    Engine& e = TheEngine();
    ModelStore& m = e.model;
    const int focus = FocusBlock();
    if (focus < 0 || m_listMode != 0)
        return;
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
    RefreshGridDependents();
    FillTable();
    AfterListChange();
}

void CBlockView::OnSwitchSelect()
{
    const int b = FocusBlock();
    if (b < 0)
        return;
    TheEngine().model.blocks[static_cast<std::size_t>(b)].flags ^= kBlockSelected;
    for (int c = 1; c < 9; ++c)
        FillCell(m_nFocusRow, c);
    Invalidate(FALSE);
}

void CBlockView::SwitchSelectRun(int step)
{
    const int b = FocusBlock();
    if (b < 0)
        return;
    kernels::ToggleMarkedRun(TheEngine().model.blocks, static_cast<std::size_t>(b), step, m_listMode == 1,
                             m_listedColour);
    FillTable();
}

void CBlockView::OnSelectAll()
{
    kernels::MarkAllBlocks(TheEngine().model.blocks, m_listMode == 1, m_listedColour);
    FillTable();
}

void CBlockView::OnDeselectAll()
{
    kernels::ClearBlockMarks(TheEngine().model.blocks);
    FillTable();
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
    if (dlg.DoModal() != IDOK || dlg.m_newColour == old)
        return;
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
    const int mode = dlg.m_mode == 0 ? kernels::kArrangeSuperposition : kernels::kArrangeJuxtaposition;
    const ArrangeOutcome outcome = novelk::ArrangeBlocks(e.model, ArrangeOptions{mode}, e.host);
    if (outcome == ArrangeOutcome::OutOfMemory)
        AfxMessageBox(common::kMemoryText, MB_OK);
    // A refusal has said why; the list is as it was.
    if (outcome != ArrangeOutcome::Done)
        return;
    FillTable();
    SetGridFocus(1, 2);
    AfterListChange();
}

void CBlockView::OnListAll()
{
    SetListMode(0, m_listedColour, FocusBlock());
}

void CBlockView::OnListSameColour()
{
    const int b = FocusBlock();
    if (b < 0)
        return;
    SetListMode(1, TheEngine().model.blocks[static_cast<std::size_t>(b)].colour, b);
}

void CBlockView::OnUpdateCopyBlocks(CCmdUI* ui)
{
    ui->Enable(m_listMode == 0 && FocusBlock() >= 0 && kernels::MarkedBlockRange(TheEngine().model.blocks).contiguous);
}

void CBlockView::OnUpdateMoveSelection(CCmdUI* ui)
{
    ui->Enable(m_listMode == 0 && kernels::CanMoveMarkedRun(TheEngine().model.blocks, FocusBlock()));
}

void CBlockView::OnUpdateSwitchSelect(CCmdUI* ui)
{
    const int b = FocusBlock();
    ui->Enable(b >= 0);
    ui->SetCheck(b >= 0 && (TheEngine().model.blocks[static_cast<std::size_t>(b)].flags & kBlockSelected) != 0);
}

void CBlockView::OnUpdateFocusBlock(CCmdUI* ui)
{
    ui->Enable(FocusBlock() >= 0);
}

void CBlockView::OnUpdateSelectAll(CCmdUI* ui)
{
    bool any = false, all = true;
    const auto& blocks = TheEngine().model.blocks;
    for (std::size_t b = 0; b < blocks.count; ++b) {
        if (m_listMode == 1 && blocks[b].colour != m_listedColour)
            continue;
        any = true;
        all = all && (blocks[b].flags & kBlockSelected) != 0;
    }
    ui->Enable(any && !all);
    ui->SetCheck(any && all);
}

void CBlockView::OnUpdateDeselectAll(CCmdUI* ui)
{
    ui->Enable(!kernels::MarkedBlockRange(TheEngine().model.blocks).Empty());
}

void CBlockView::OnUpdateListAll(CCmdUI* ui)
{
    ui->Enable(m_listMode != 0);
    ui->SetCheck(m_listMode == 0);
}

void CBlockView::OnUpdateListSameColour(CCmdUI* ui)
{
    ui->Enable(m_listMode != 1 && FocusBlock() >= 0);
    ui->SetCheck(m_listMode == 1);
}

void CBlockView::OnInsertFile()
{
    const std::string path =
        common::ChooseFileToOpen(AfxGetMainWnd(), IDS_NOVELK_FILTER, "nvk", TheEngine().model.dataFilePath);
    if (!path.empty())
        InsertFile(path);
}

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
        added = InsertFileBlocks(e.model, e.run, e.parameters, path, after, e.host);
    } catch (const EngineError& error) {
        AfxMessageBox(error.what(), MB_OK);
        RefillOpenTables();
        return;
    }
    if (added == 0)
        return;
    RefreshGridDependents();
    SetGridFocus(std::min(static_cast<int>(after) + 2, static_cast<int>(e.model.blocks.count)), m_nFocusCol);
    AfterListChange();
}

BOOL CBlockView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_INSERT_BEFORE, &CBlockView::OnInsertBefore),
        ::OnUpdate(ID_INSERT_BEFORE, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_INSERT_AFTER, &CBlockView::OnInsertAfter),
        ::OnUpdate(ID_INSERT_AFTER, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_DELETE, &CBlockView::OnDelete),
        ::OnUpdate(ID_DELETE, &CBlockView::OnUpdateDelete),
        ::OnCommand(ID_INSERT_FILE, &CBlockView::OnInsertFile),
        ::OnUpdate(ID_INSERT_FILE, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_EDIT_COPY, &CBlockView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CBlockView::OnEditPaste),
        ::OnCommand(ID_BLOCKS_COPY, &CBlockView::OnCopyBlocks),
        ::OnUpdate(ID_BLOCKS_COPY, &CBlockView::OnUpdateCopyBlocks),
        ::OnCommand(ID_BLOCKS_MOVE_SELECTION, &CBlockView::OnMoveSelection),
        ::OnUpdate(ID_BLOCKS_MOVE_SELECTION, &CBlockView::OnUpdateMoveSelection),
        ::OnCommand(ID_TRANSFORM_COORDINATES, &CBlockView::OnTransformCoordinates),
        ::OnUpdate(ID_TRANSFORM_COORDINATES, &CBlockView::OnUpdateListModeZero),
        ::OnCommand(ID_SWITCH_SELECT, &CBlockView::OnSwitchSelect),
        ::OnUpdate(ID_SWITCH_SELECT, &CBlockView::OnUpdateSwitchSelect),
        ::OnCommand(ID_SWITCH_SELECT_DOWN, &CBlockView::OnSwitchSelectDown),
        ::OnUpdate(ID_SWITCH_SELECT_DOWN, &CBlockView::OnUpdateFocusBlock),
        ::OnCommand(ID_SWITCH_SELECT_UP, &CBlockView::OnSwitchSelectUp),
        ::OnUpdate(ID_SWITCH_SELECT_UP, &CBlockView::OnUpdateFocusBlock),
        ::OnCommand(ID_EDIT_SELECT_ALL, &CBlockView::OnSelectAll),
        ::OnUpdate(ID_EDIT_SELECT_ALL, &CBlockView::OnUpdateSelectAll),
        ::OnCommand(ID_DESELECT_ALL, &CBlockView::OnDeselectAll),
        ::OnUpdate(ID_DESELECT_ALL, &CBlockView::OnUpdateDeselectAll),
        ::OnCommand(ID_NEW_COLOUR, &CBlockView::OnNewColour),
        ::OnUpdate(ID_NEW_COLOUR, &CBlockView::OnUpdateFocusBlock),
        ::OnCommand(ID_BLOCKS_LIST_ALL, &CBlockView::OnListAll),
        ::OnUpdate(ID_BLOCKS_LIST_ALL, &CBlockView::OnUpdateListAll),
        ::OnCommand(ID_BLOCKS_LIST_SAME, &CBlockView::OnListSameColour),
        ::OnUpdate(ID_BLOCKS_LIST_SAME, &CBlockView::OnUpdateListSameColour),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CNovelkTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace novelk
