// The Blocks table (see BlockView.h).
#include "parven/app/BlockView.h"

#include "common/ui/AppStartup.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/FileDialogs.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/TableDialogs.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/ParvenDoc.h"
#include "parven/model/editing/BlockCommands.h"
#include "parven/model/editing/BlockPointCommands.h"
#include "parven/model/store/CoordinateText.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>

namespace parven {

namespace {

constexpr UINT kBlockTableId = 10001;
// Six columns: number, colour swatch, colour number, type, shape and STL file.
constexpr int kBlockColumns = 6;

using common::GVIS_READONLY;
using common::GVIS_UNSIGNED;

const char* const kHeaders[kBlockColumns] = {"No.",  "   ",   "Col.",
                                             "Type", "Shape", "STL File                      "};
// FormatCell indexes these tables by kind % 3 and shape % 5, so any stored value still picks one
// of the names.
const char* const kKindNames[] = {"SOLID", "STL", "POINT"};
const char* const kShapeNames[] = {"RECT", "CYL", "BAL", "PCYL", "PBAL"};

// A refused command says why.
void TellRefusal(const EditResult& result)
{
    // A refusal with an empty message is silent.
    if (!result.message.empty())
        TheEngine().host.Tell(result.message);
}

} // namespace

CBlockFrame::CBlockFrame() : CParvenTableFrame(IDS_BLOCKS, true) {}

// A new Blocks table starts without a selection and without linked points.
CBlockView::CBlockView() : CParvenTableView(1)
{
    // Clearing the selection and the linked-points flag here acts on the shared model, not just on
    // this view.
    SelectAllBlocks(Model(), false);
    Model().session.linkEqualPoints = false;
}

void CBlockView::OnInitialUpdate()
{
    InitialUpdateTable(kBlockColumns, 1, 2, kBlockTableId, 1, 2);
}

void CBlockView::OnDestroy()
{
    // The document is kept in a local before the base OnDestroy runs, and is then used to reach
    // its other views.
    CDocument* doc = m_pDocument;
    CParvenTableView::OnDestroy();
    // No block is focused now: Block Points shows no rows, so that no cell
    // there holds a value typed for a block the table no longer names.
    if (doc)
        for (CView* v : doc->GetViews())
            if (auto* points = dynamic_cast<CBpntView*>(v))
                points->FillTable();
}

void CBlockView::FillTable()
{
    if (!m_pGrid)
        return;
    // One header row above one row per block; with no blocks, only the header remains.
    const int rows = static_cast<int>(Model().blocks.count) + 1;
    m_pGrid->SetRowCount(rows);
    for (int c = 0; c < kBlockColumns; ++c)
        SetHeaderCell(c, kHeaders[c], RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < kBlockColumns; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CBlockView::FormatCell(int row, int col)
{
    const ShapeModel& m = Model();
    if (!m_pGrid || row < 1 || row > static_cast<int>(m.blocks.count) || col < 0 || col >= kBlockColumns)
        return;
    const BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    // Selected blocks are tinted in their plain cells; the number, swatch and blank cells keep
    // their own backgrounds.
    const COLORREF plain = b.selected ? kSelectionTint : m_crWindow;
    switch (col) {
    case 0:
        WriteCell(row, 0, std::to_string(row), GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    case 1:
        // The swatch shows the palette entry at the block's colour number and holds no text.
        WriteCell(row, 1, "", GVIS_READONLY, DT_LEFT, m.colours[b.colour].packed);
        return;
    case 2:
        // The colour number is the only cell typed into; type and shape change through
        // OnGridBeginEdit.
        WriteNumberCell(row, 2, std::to_string(b.colour), b.colour, GVIS_UNSIGNED, DT_LEFT, plain);
        return;
    case 3:
        WriteCell(row, 3, kKindNames[b.kind % 3], GVIS_READONLY, DT_LEFT, plain);
        return;
    case 4:
        // Only SOLID blocks have a shape name; the others get a blank cell on the info background.
        if (b.kind == SOLID)
            WriteCell(row, 4, kShapeNames[b.shape % 5], GVIS_READONLY, DT_LEFT, plain);
        else
            WriteCell(row, 4, "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    default:
        // The file name appears only for STL blocks; the others get a blank cell on the info
        // background.
        WriteCell(row, 5, b.kind == STL ? std::string(StlName(m, b)) : std::string(), GVIS_READONLY, DT_LEFT,
                  b.kind == STL ? plain : m_crInfoBk);
    }
}

void CBlockView::GoToPoint(int block, int col, int point)
{
    ShapeModel& m = Model();
    if (!m_pGrid || m.blocks.count == 0)
        return;
    // Block and column are clamped to the table: block 0 focuses row 1, and column 9 focuses
    // column 5.
    const int row = std::clamp(block, 1, static_cast<int>(m.blocks.count));
    FocusCell(row, std::clamp(col, 1, kBlockColumns - 1));
    BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    // A negative point, or a block that is not SOLID, stops after the block row has been focused.
    if (point < 0 || b.kind != SOLID)
        return;
    // A negative row means the point has no row in Block Points, so nothing more is selected.
    const int pointRow = RowOfPoint(b, point);
    if (pointRow < 0)
        return;
    b.selectedPoint = static_cast<std::uint8_t>(point);
    // The block's selected point is already set, so the refill shows it; focus then goes to its
    // row, one below the header.
    if (CBpntView* points = OpenTable<CBpntView>()) {
        points->FillTable();
        points->GoToCell(pointRow + 1, 1);
    }
}

void CBlockView::UpdateColourUsage()
{
    // Usage is recomputed first, so both colour tables refill from current counts.
    parven::UpdateColourUsage(Model());
    RefillColourTables();
}

void CBlockView::RefillColourTables()
{
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->FillTable();
}

void CBlockView::SyncLinkedViews()
{
    if (CBpntView* points = FindOpenView<CBpntView>())
        points->FillTable();
    // Without a valid focused block, only Block Points is refreshed.
    if (m_nFocusRow < 1 || m_nFocusRow > static_cast<int>(Model().blocks.count))
        return;
    const int colour = Model().blocks[FocusBlock()].colour;
    // Colours and Clip Colours move to the focused block's colour row, in column 2 and column 5
    // respectively.
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(colour, 2);
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->GoToCell(colour, 5);
}

void CBlockView::CommitBlocks()
{
    // While undo is suspended, -1 is passed, so the edit is kept without an undo record.
    CommitEdit(Model().session.undoSuspended ? -1 : kUndoBlocks, true, false);
}

void CBlockView::OnGridFocusChanged(int row, int col)
{
    // The row is compared before the base handler runs, so linked views follow a change of row
    // only, not a change of column.
    const bool otherRow = row != m_nFocusRow;
    CParvenTableView::OnGridFocusChanged(row, col);
    if (otherRow)
        SyncLinkedViews();
}

void CBlockView::OnGridBeginEdit(int row, int col, UINT)
{
    ShapeModel& m = Model();
    // Starting an edit on Type or Shape cycles the value in place; every other cell ignores this
    // handler.
    if (row < 1 || row > static_cast<int>(m.blocks.count) || (col != 3 && col != 4))
        return;
    const auto block = static_cast<std::size_t>(row - 1);
    // Shape cycles only for SOLID blocks, matching the blank shape cell of the other kinds.
    if (col == 4 && m.blocks[block].kind != SOLID)
        return;
    // Every block is deselected before the cycle, and only this row is redrawn afterwards.
    SelectAllBlocks(m, false);
    if (col == 3)
        CycleBlockType(m, block);
    else
        CycleBlockShape(m, block);
    ClearBlockEditFlags(m.blocks[block]);
    // Columns 2 to 5 are redrawn, since a new type can fill or blank the shape and STL cells.
    for (int c = 2; c < kBlockColumns; ++c)
        FormatCell(row, c);
    // Bounds are recomputed before the undo record, so the record holds the new extent.
    ComputeModelBounds(m);
    CommitBlocks();
    SyncLinkedViews();
}

std::string CBlockView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || col != 2)
        return {};
    // Only the colour column is checked, against 0..kColourCount − 1.
    return common::CheckNumberEntry(text, 0, kColourCount - 1);
}

void CBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    ShapeModel& m = Model();
    double entered = -1;
    // Only a whole number inside the palette is stored. For example, 2.5 fails entered !=
    // int(entered), and any refusal rewrites the cell from the model.
    if (!modified || col != 2 || row < 1 || row > static_cast<int>(m.blocks.count) ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), entered) || entered < 0 ||
        entered >= kColourCount || entered != static_cast<int>(entered)) {
        FormatCell(row, col);
        return;
    }
    const auto block = static_cast<std::size_t>(row - 1);
    SetBlockColour(m, block, static_cast<int>(entered));
    ClearBlockEditFlags(m.blocks[block]);
    // Both the swatch and the number show the new colour.
    FormatCell(row, 1);
    FormatCell(row, 2);
    CommitBlocks();
    RefillColourTables(); // SetBlockColour has set the colours' use
    SyncLinkedViews();
}

void CBlockView::AfterPaste()
{
    ShapeModel& m = Model();
    bool changed = false;
    // After a paste, column 2 of every row is read back. Only whole in-range numbers that differ
    // from the block's colour are stored; FillTable then overwrites the rest of the pasted text
    // from the model.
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
    // A paste that changed no colour leaves no undo record and no usage update.
    if (!changed)
        return;
    CommitBlocks();
    UpdateColourUsage();
    RefillOpenTables();
}

void CBlockView::AfterListChange()
{
    FillTable();
    // Focus is clamped into the new rows, at column 2 or right of it. For example, if 5 blocks
    // become 4 with focus on row 5, focus moves to row 4.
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
    // The index is 0 for an empty list; otherwise it is the focused block, plus one for
    // insert-after, capped at count. For example, with 3 blocks, focus on row 3 and after, the
    // index is 3.
    const std::size_t at = m.blocks.count == 0 ? 0 : std::min<std::size_t>(FocusBlock() + (after ? 1 : 0), m.blocks.count);
    if (const EditResult result = InsertBlock(m, at); !result) {
        TellRefusal(result);
        return;
    }
    if (after || m_nFocusRow < 1)
        m_nFocusRow = static_cast<int>(at) + 1;
    AfterListChange();
}

void CBlockView::OnDelete()
{
    ShapeModel& m = Model();
    // With nothing selected, the focused block becomes the selection, and the refill shows it
    // before the question is asked.
    if (BlockSelection(m).Empty() && m_nFocusRow >= 1 && m_nFocusRow <= static_cast<int>(m.blocks.count))
        SwitchBlockSelect(m, FocusBlock());
    FillTable();
    // Any answer but Yes leaves that selection in place, with nothing deleted.
    if (AfxMessageBox(IDS_DELETE_BLOCKS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // DeleteSelectedBlocks may move focus, and the focus row follows its result.
    std::size_t focus = FocusBlock();
    if (const EditResult result = DeleteSelectedBlocks(m, focus); !result) {
        TellRefusal(result);
        return;
    }
    m_nFocusRow = static_cast<int>(focus) + 1;
    AfterListChange();
}

void CBlockView::OnCopyRun()
{
    ShapeModel& m = Model();
    if (m_nFocusRow < 1 || m_nFocusRow > static_cast<int>(m.blocks.count))
        return;
    std::size_t focus = FocusBlock();
    // CopySelectedBlocks updates focus the same way, so the focus row follows the copy.
    if (const EditResult result = CopySelectedBlocks(m, focus); !result) {
        TellRefusal(result);
        return;
    }
    m_nFocusRow = static_cast<int>(focus) + 1;
    AfterListChange();
}

void CBlockView::OnMoveRun()
{
    // Nothing is refreshed or recorded unless the move reports a change.
    if (MoveSelectedBlocks(Model(), FocusBlock()))
        AfterListChange();
}

// The selected blocks (the focused one when none is) move as the dialog
// says; an STL block goes to the file the user names. A cancelled STL save
// leaves that block, and the edit is kept without an undo record.
void CBlockView::OnTransform()
{
    ShapeModel& m = Model();
    if (m_nFocusRow < 1 || m_nFocusRow > static_cast<int>(m.blocks.count))
        return;
    CTransformDlg dlg(AfxGetMainWnd(), FormatGridUnitLabel(m.settings));
    dlg.m_settings = m.session.transform;
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const EditResult result = TransformSelectedBlocks(m, FocusBlock(), dlg.m_settings, AskStlFile);
    // The refusal is told and the table refilled even when the transform fails; only a success is
    // committed.
    TellRefusal(result);
    FillTable();
    if (!result)
        return;
    // A cancelled STL save, or suspended undo, keeps the edit without an undo record.
    CommitEdit(result.stlCancelled || m.session.undoSuspended ? -1 : kUndoBlocks, true, false);
    SyncLinkedViews();
}

// The blocks of another data file stand before the focused block and become
// the selection; a failed read leaves the model as it was.
void CBlockView::OnInsertFile()
{
    Engine& e = TheEngine();
    const std::string path =
        common::ChooseFileToOpen(AfxGetMainWnd(), IDS_PARVEN_FILTER, "pvn", e.model.dataFilePath);
    if (path.empty())
        return;
    CWaitCursor wait;
    // With no focused row, the file's blocks go to the start of the list.
    const std::size_t focus = m_nFocusRow >= 1 ? FocusBlock() : 0;
    const EditResult result =
        InsertBlockFile(e.model, e.mesh, e.run, e.parameters, e.startColours, path, focus, e.host,
                        common::TheAppObject<CParvenApp>().ModelFolder());
    TellRefusal(result);
    if (!result)
        return;
    AfterListChange();
}

void CBlockView::OnSwitchDown()
{
    // Selection switching runs one way from the focused block: +1 goes down and −1 goes up.
    SwitchBlockSelectRun(Model(), FocusBlock(), 1);
    FillTable();
}

void CBlockView::OnSwitchUp()
{
    SwitchBlockSelectRun(Model(), FocusBlock(), -1);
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
    SwitchBlockSelect(m, FocusBlock());
    FillTable();
}

void CBlockView::OnUpdateDelete(CCmdUI* ui)
{
    ui->Enable(CanDeleteBlocks(Model()));
}

void CBlockView::OnUpdateCopy(CCmdUI* ui)
{
    // Copy needs at least one block as well as CanCopyBlocks.
    ui->Enable(Model().blocks.count > 0 && CanCopyBlocks(Model()));
}

void CBlockView::OnUpdateMove(CCmdUI* ui)
{
    // Move is offered only with a focused row.
    ui->Enable(m_nFocusRow >= 1 && CanMoveBlocks(Model(), FocusBlock()));
}

void CBlockView::OnUpdateDeselectAll(CCmdUI* ui)
{
    ui->Enable(!BlockSelection(Model()).Empty());
}

void CBlockView::OnUpdateSelectAll(CCmdUI* ui)
{
    const ShapeModel& m = Model();
    const kernels::SelectionRange run = BlockSelection(m);
    // Select All is checked and disabled when the selection is one unbroken run from block 0 to
    // the last block. For example, with 4 blocks, first 0, last 3, contiguous.
    const bool all = m.blocks.count > 0 && run.first == 0 && run.contiguous &&
                     static_cast<std::size_t>(run.last) + 1 == m.blocks.count;
    ui->Enable(!all);
    ui->SetCheck(all ? 1 : 0);
}

void CBlockView::OnUpdateSwitchSelect(CCmdUI* ui)
{
    const ShapeModel& m = Model();
    const bool valid = m_nFocusRow >= 1 && m_nFocusRow <= static_cast<int>(m.blocks.count);
    ui->Enable(valid);
    // The check mirrors the focused block's own selected flag.
    ui->SetCheck(valid && m.blocks[FocusBlock()].selected ? 1 : 0);
}

BOOL CBlockView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once; any command it does not handle goes on to the base view.
    static const CommandMap map = {
        ::OnCommand(ID_INSERT_BEFORE, &CBlockView::OnInsertBefore),
        ::OnCommand(ID_INSERT_AFTER, &CBlockView::OnInsertAfter),
        ::OnCommand(ID_DELETE, &CBlockView::OnDelete),
        ::OnUpdate(ID_DELETE, &CBlockView::OnUpdateDelete),
        ::OnCommand(ID_BLOCKS_COPY, &CBlockView::OnCopyRun),
        ::OnUpdate(ID_BLOCKS_COPY, &CBlockView::OnUpdateCopy),
        ::OnCommand(ID_BLOCKS_MOVE_SELECTION, &CBlockView::OnMoveRun),
        ::OnUpdate(ID_BLOCKS_MOVE_SELECTION, &CBlockView::OnUpdateMove),
        ::OnCommand(ID_TRANSFORM_COORDINATES, &CBlockView::OnTransform),
        ::OnCommand(ID_INSERT_FILE, &CBlockView::OnInsertFile),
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
