// The Blocks table (see BlockView.h).
#include "parven/app/BlockView.h"

#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/ParvenDoc.h"
#include "parven/model/editing/BlockEdits.h"
#include "parven/model/stl/StlFiles.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>

namespace parven {

using namespace listedits;

namespace {

constexpr UINT kBlockTableId = 10001;
constexpr int kColumns = 6;

using common::GVIS_READONLY;
using common::GVIS_UNSIGNED;

const char* const kHeaders[kColumns] = {"No.", "   ", "Col.", "Type", "Shape", "STL File                      "};
const char* const kKindNames[] = {"SOLID", "STL", "POINT"};
const char* const kShapeNames[] = {"RECT", "CYL", "BAL", "PCYL", "PBAL"};

// Why n more blocks were not added: the count's limit, or the memory.
void TellBlocksRefused(std::size_t n)
{
    const bool full = TheEngine().model.blocks.count + n > kMaxBlocks;
    TheEngine().host.Tell(platform::LoadString(full ? UINT(IDS_TOO_MANY_BLOCKS) : UINT(IDS_NOT_ENOUGH_MEMORY)));
}

} // namespace

CBlockFrame::CBlockFrame() : CParvenTableFrame(IDS_BLOCKS, true) {}

// A new Blocks table starts without a selection and without linked points.
CBlockView::CBlockView() : CParvenTableView(1)
{
    SelectAllBlocks(Model(), false);
    Model().session.linkEqualPoints = false;
}

void CBlockView::OnInitialUpdate()
{
    InitialUpdateTable(kColumns, 1, 2, kBlockTableId, 1, 2);
}

void CBlockView::FillTable()
{
    if (!m_pGrid)
        return;
    const int rows = static_cast<int>(Model().blocks.count) + 1;
    m_pGrid->SetRowCount(rows);
    for (int c = 0; c < kColumns; ++c)
        SetHeaderCell(c, kHeaders[c], RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CBlockView::FormatCell(int row, int col)
{
    const ShapeModel& m = Model();
    if (!m_pGrid || row < 1 || row > static_cast<int>(m.blocks.count) || col < 0 || col >= kColumns)
        return;
    const BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    const COLORREF plain = b.selected ? kSelectionTint : m_crWindow;
    switch (col) {
    case 0:
        WriteCell(row, 0, std::to_string(row), GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    case 1:
        WriteCell(row, 1, "", GVIS_READONLY, DT_LEFT, m.colours[b.colour].packed);
        return;
    case 2:
        WriteNumberCell(row, 2, std::to_string(b.colour), b.colour, GVIS_UNSIGNED, DT_LEFT, plain);
        return;
    case 3:
        WriteCell(row, 3, kKindNames[b.kind % 3], GVIS_READONLY, DT_LEFT, plain);
        return;
    case 4:
        if (b.kind == SOLID)
            WriteCell(row, 4, kShapeNames[b.shape % 5], GVIS_READONLY, DT_LEFT, plain);
        else
            WriteCell(row, 4, "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    default:
        WriteCell(row, 5, b.kind == STL ? std::string(StlName(m, b)) : std::string(), GVIS_READONLY, DT_LEFT,
                  b.kind == STL ? plain : m_crInfoBk);
    }
}

void CBlockView::GoToPoint(int block, int col, int point)
{
    ShapeModel& m = Model();
    if (!m_pGrid || m.blocks.count == 0)
        return;
    const int row = std::clamp(block, 1, static_cast<int>(m.blocks.count));
    SetGridFocus(row, std::clamp(col, 1, kColumns - 1));
    BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    if (point < 0 || b.kind != SOLID)
        return;
    const int rows = BlockPointRows(b);
    if (point >= rows && !(b.form == BOX && point == 7))
        return;
    b.selectedPoint = static_cast<std::uint8_t>(point);
    if (CBpntView* points = OpenTable<CBpntView>()) {
        points->FillTable();
        points->GoToCell(b.form == BOX && point == 7 ? 2 : point + 1, 1);
    }
}

void CBlockView::UpdateColourUsage()
{
    listedits::UpdateColourUsage(Model());
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->FillTable();
}

void CBlockView::SyncLinkedViews()
{
    if (CBpntView* points = FindOpenView<CBpntView>())
        points->FillTable();
    if (m_nFocusRow < 1 || m_nFocusRow > static_cast<int>(Model().blocks.count))
        return;
    const int colour = Model().blocks[FocusBlock()].colour;
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(colour, 2);
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->GoToCell(colour, 5);
}

void CBlockView::CommitBlocks()
{
    CommitEdit(Model().session.undoSuspended ? -1 : kUndoBlocks, true, false);
}

void CBlockView::OnGridFocusChanged(int row, int col)
{
    const bool otherRow = row != m_nFocusRow;
    CParvenTableView::OnGridFocusChanged(row, col);
    if (otherRow)
        SyncLinkedViews();
}

void CBlockView::OnGridBeginEdit(int row, int col, UINT)
{
    ShapeModel& m = Model();
    if (row < 1 || row > static_cast<int>(m.blocks.count) || (col != 3 && col != 4))
        return;
    BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    if (col == 4 && b.kind != SOLID)
        return;
    SelectAllBlocks(m, false);
    if (col == 3)
        CycleBlockKind(b);
    else
        CycleBlockShape(b);
    ClearBlockEditFlags(b);
    for (int c = 2; c < kColumns; ++c)
        FormatCell(row, c);
    ComputeModelBounds(m);
    CommitBlocks();
    SyncLinkedViews();
}

std::string CBlockView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || col != 2)
        return {};
    return common::CheckNumberEntry(text, 0, kColourCount - 1);
}

void CBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    ShapeModel& m = Model();
    double entered = -1;
    if (!modified || col != 2 || row < 1 || row > static_cast<int>(m.blocks.count) ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), entered) || entered < 0 ||
        entered >= kColourCount || entered != static_cast<int>(entered)) {
        FormatCell(row, col);
        return;
    }
    BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    b.colour = static_cast<std::uint8_t>(entered);
    ClearBlockEditFlags(b);
    m.currentColour = b.colour;
    FormatCell(row, 1);
    FormatCell(row, 2);
    CommitBlocks();
    UpdateColourUsage();
    SyncLinkedViews();
}

void CBlockView::AfterPaste()
{
    ShapeModel& m = Model();
    bool changed = false;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        double v = 0;
        const int row = static_cast<int>(i) + 1;
        if (common::ReadWholeNumber(m_pGrid->GetItemText(row, 2), v) && v >= 0 && v < kColourCount &&
            v == static_cast<int>(v) && m.blocks[i].colour != static_cast<int>(v)) {
            m.blocks[i].colour = static_cast<std::uint8_t>(v);
            changed = true;
        }
    }
    FillTable();
    if (!changed)
        return;
    CommitBlocks();
    UpdateColourUsage();
    RefillOpenTables();
}

void CBlockView::AfterListChange()
{
    FillTable();
    if (m_pGrid->GetRowCount() > 1)
        SetGridFocus(std::clamp(m_nFocusRow, 1, m_pGrid->GetRowCount() - 1), std::max(m_nFocusCol, 2));
    CommitBlocks();
    UpdateColourUsage();
    ComputeModelBounds(Model());
    SyncLinkedViews();
}

void CBlockView::InsertRow(bool after)
{
    ShapeModel& m = Model();
    const std::size_t at = m.blocks.count == 0 ? 0 : std::min<std::size_t>(FocusBlock() + (after ? 1 : 0), m.blocks.count);
    if (!InsertBlock(m, at)) {
        TellBlocksRefused(1);
        return;
    }
    if (after || m_nFocusRow < 1)
        m_nFocusRow = static_cast<int>(at) + 1;
    SelectAllBlocks(m, false);
    AfterListChange();
}

void CBlockView::OnDelete()
{
    ShapeModel& m = Model();
    if (SelectedRun(m).count == 0 && m_nFocusRow >= 1 && m_nFocusRow <= static_cast<int>(m.blocks.count))
        m.blocks[FocusBlock()].selected = 1;
    FillTable();
    if (AfxMessageBox(IDS_DELETE_BLOCKS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteSelectedBlocks(m);
    AfterListChange();
}

void CBlockView::OnCopyRun()
{
    ShapeModel& m = Model();
    if (m_nFocusRow < 1 || m_nFocusRow > static_cast<int>(m.blocks.count))
        return;
    if (SelectedRun(m).count == 0)
        m.blocks[FocusBlock()].selected = 1;
    if (!SelectedRun(m).contiguous)
        return;
    std::size_t first = 0;
    const std::size_t k = CopySelectedRun(m, FocusBlock(), first);
    if (k == 0) {
        TellBlocksRefused(SelectedRun(m).count);
        return;
    }
    // A copied STL block owns its triangles: its file is read again.
    for (std::size_t i = first; i < first + k; ++i)
        if (m.blocks[i].kind == STL)
            ReadBlockStl(m, i, m.dataFilePath, TheEngine().host);
    m_nFocusRow = static_cast<int>(first) + 1;
    AfterListChange();
}

void CBlockView::OnMoveRun()
{
    MoveSelectedRun(Model(), FocusBlock());
    AfterListChange();
}

void CBlockView::OnSwitchDown()
{
    SwitchSelectRun(Model(), FocusBlock(), 1);
    FillTable();
}

void CBlockView::OnSwitchUp()
{
    SwitchSelectRun(Model(), FocusBlock(), -1);
    FillTable();
}

void CBlockView::OnDeselectAll()
{
    SelectAllBlocks(Model(), false);
    FillTable();
}

void CBlockView::OnSelectAll()
{
    SelectAllBlocks(Model(), true);
    FillTable();
}

void CBlockView::OnSwitchSelect()
{
    ShapeModel& m = Model();
    if (m_nFocusRow < 1 || m_nFocusRow > static_cast<int>(m.blocks.count))
        return;
    m.blocks[FocusBlock()].selected ^= 1;
    FillTable();
}

void CBlockView::OnUpdateDelete(CCmdUI* ui)
{
    const ShapeModel& m = Model();
    ui->Enable(m.blocks.count > 1 && SelectedRun(m).count < m.blocks.count);
}

void CBlockView::OnUpdateCopy(CCmdUI* ui)
{
    ui->Enable(Model().blocks.count > 0 && SelectedRun(Model()).contiguous);
}

void CBlockView::OnUpdateMove(CCmdUI* ui)
{
    const ShapeModel& m = Model();
    const BlockRun run = SelectedRun(m);
    const std::size_t focus = FocusBlock();
    ui->Enable(m.blocks.count > 1 && run.count > 0 && run.contiguous && run.count < m.blocks.count &&
               (focus < run.first || focus > run.last));
}

void CBlockView::OnUpdateDeselectAll(CCmdUI* ui)
{
    ui->Enable(SelectedRun(Model()).count > 0);
}

void CBlockView::OnUpdateSelectAll(CCmdUI* ui)
{
    const bool all = SelectedRun(Model()).count == Model().blocks.count;
    ui->Enable(!all);
    ui->SetCheck(all ? 1 : 0);
}

void CBlockView::OnUpdateSwitchSelect(CCmdUI* ui)
{
    const ShapeModel& m = Model();
    const bool valid = m_nFocusRow >= 1 && m_nFocusRow <= static_cast<int>(m.blocks.count);
    ui->Enable(valid);
    ui->SetCheck(valid && m.blocks[FocusBlock()].selected ? 1 : 0);
}

BOOL CBlockView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_INSERT_BEFORE, &CBlockView::OnInsertBefore),
        ::OnCommand(ID_INSERT_AFTER, &CBlockView::OnInsertAfter),
        ::OnCommand(ID_DELETE, &CBlockView::OnDelete),
        ::OnUpdate(ID_DELETE, &CBlockView::OnUpdateDelete),
        ::OnCommand(ID_BLOCKS_COPY, &CBlockView::OnCopyRun),
        ::OnUpdate(ID_BLOCKS_COPY, &CBlockView::OnUpdateCopy),
        ::OnCommand(ID_BLOCKS_MOVE_SELECTION, &CBlockView::OnMoveRun),
        ::OnUpdate(ID_BLOCKS_MOVE_SELECTION, &CBlockView::OnUpdateMove),
        ::OnCommand(ID_SWITCH_SELECT_DOWN, &CBlockView::OnSwitchDown),
        ::OnCommand(ID_SWITCH_SELECT_UP, &CBlockView::OnSwitchUp),
        ::OnCommand(ID_DESELECT_ALL, &CBlockView::OnDeselectAll),
        ::OnUpdate(ID_DESELECT_ALL, &CBlockView::OnUpdateDeselectAll),
        ::OnCommand(ID_EDIT_SELECT_ALL, &CBlockView::OnSelectAll),
        ::OnUpdate(ID_EDIT_SELECT_ALL, &CBlockView::OnUpdateSelectAll),
        ::OnCommand(ID_SWITCH_SELECT, &CBlockView::OnSwitchSelect),
        ::OnUpdate(ID_SWITCH_SELECT, &CBlockView::OnUpdateSwitchSelect),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CParvenTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace parven
