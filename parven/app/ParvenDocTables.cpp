// The document's table windows: the tables a model opens with, the Windows
// commands that open or activate each table (Grid and Grid Coordinates never
// show together), and the Edit and Grid commands that reach the Blocks and
// Grid tables from whichever window is active.
#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/GridView.h"
#include "parven/app/MaterView.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/ParvenDoc.h"
#include "parven/app/core/ContextHelp.h"
#include "parven/model/store/ColourQueries.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>

namespace parven {

namespace {

// Asks the application to open a view of type TView on the document; without an application object
// nothing opens.
template <class TView> void Open(CDocument* doc)
{
    if (CWinApp* app = AfxGetApp())
        app->OpenView<TView>(doc);
}

// Sends WM_CLOSE to the frame of the first view of type TView and stops there, even when that view
// has no frame; without such a view nothing happens.
template <class TView> void Close(CDocument* doc)
{
    for (CView* v : doc->GetViews())
        if (dynamic_cast<TView*>(v)) {
            if (CFrameWnd* frame = v->GetParentFrame())
                frame->SendMessage(WM_CLOSE);
            return;
        }
}

// The first view of type TView among the document's views, or nullptr when there is none.
template <class TView> TView* ViewOf(CDocument* doc)
{
    for (CView* v : doc->GetViews())
        if (auto* t = dynamic_cast<TView*>(v))
            return t;
    return nullptr;
}

// Commands that go to the Blocks table; those of kGridCommands go to the Grid table. An id in both
// lists would go to Blocks.
constexpr UINT kBlockCommands[] = {ID_BLOCKS_COPY, ID_BLOCKS_MOVE_SELECTION, ID_TRANSFORM_COORDINATES,
                                   ID_INSERT_FILE};
constexpr UINT kGridCommands[] = {
    ID_MINIMUM_GRID,           ID_GRID_SELECT_ALL,    ID_GRID_MERGE, ID_GRID_SPLIT, ID_AUTO_SPLIT,
    ID_INSERT_STL_COORDINATES, ID_MERGE_SMALL_MESHES, ID_AUTO_MERGE, ID_AUTO_MESH,  ID_LINK_TO_BLOCK_POINTS};

// A linear search that works on any array of command ids.
bool Among(UINT id, const auto& ids)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

} // namespace

// A new model (opened false) gets only Blocks, Block Points and Colours. An opened one also gets
// Grid when any axis has a positive count, and Border or Material BCs when that table has records.
void CParvenDoc::OpenFirstTables(bool opened)
{
    const ShapeModel& m = TheEngine().model;
    Open<CBlockView>(this);
    Open<CBpntView>(this);
    if (opened && (m.axes[0].n > 0 || m.axes[1].n > 0 || m.axes[2].n > 0))
        Open<CGridView>(this);
    Open<CColorView>(this);
    if (opened && m.borderBcs.count > 0)
        Open<CBorderView>(this);
    if (opened && m.materialBcs.count > 0)
        Open<CMaterView>(this);
}

void CParvenDoc::OnOpenTable(UINT nID)
{
    switch (nID) {
    case ID_COLOURS: Open<CColorView>(this); break;
    case ID_BLOCKS: Open<CBlockView>(this); break;
    // Grid and Grid Coordinates are never open together, so each closes the other before it opens.
    // Ids not listed are ignored.
    case ID_GRID:
        Close<CCoordView>(this);
        Open<CGridView>(this);
        break;
    case ID_GRID_COORDINATES:
        Close<CGridView>(this);
        Open<CCoordView>(this);
        break;
    case ID_CLIP_OBJECT: Open<CClipView>(this); break;
    case ID_CLIP_COLOURS: Open<CClipColorView>(this); break;
    case ID_BORDER_BCS: Open<CBorderView>(this); break;
    case ID_BLOCK_POINTS: Open<CBpntView>(this); break;
    case ID_MATERIAL_BCS: Open<CMaterView>(this); break;
    case ID_AREAS: Open<CAreaView>(this); break;
    case ID_U_VALUES: Open<CUView>(this); break;
    default: break;
    }
}

// The focused cell of the active table and what its row holds, for the
// status bar's context help.
HelpCell ActiveHelpCell()
{
    HelpCell cell;
    CWnd* main = AfxGetMainWnd();
    auto* frame = dynamic_cast<CMDIFrameWnd*>(main);
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* table = dynamic_cast<CParvenTableView*>(child ? child->GetActiveView() : nullptr);
    if (!table)
        return cell;
    const ShapeModel& m = TheEngine().model;
    cell.column = table->FocusColumn();
    // A focus row below 1 counts as the first record: FocusRow 3 gives index 2, and FocusRow 0
    // gives index 0.
    const std::size_t row = static_cast<std::size_t>(std::max(table->FocusRow(), 1) - 1);
    if (dynamic_cast<CBpntView*>(table)) {
        cell.table = HelpTable::BlockPoints;
        cell.gridNumbers = m.settings.grcd != 0;
    } else if (dynamic_cast<CBlockView*>(table) && row < m.blocks.count) {
        cell.table = HelpTable::Blocks;
        cell.kind = m.blocks[row].kind == SOLID ? m.blocks[row].shape : -1;
    } else if (dynamic_cast<CBorderView*>(table)) {
        cell.table = HelpTable::BorderBcs;
        cell.records = static_cast<int>(m.borderBcs.count);
        // The record count is always given; a focus past the last record gives kind 0.
        cell.kind = row < m.borderBcs.count ? m.borderBcs[row].type : 0;
    } else if (dynamic_cast<CMaterView*>(table)) {
        cell.table = HelpTable::MaterialBcs;
        cell.records = static_cast<int>(m.materialBcs.count);
        cell.kind = row < m.materialBcs.count ? m.materialBcs[row].type : 0;
    } else if (auto* colours = dynamic_cast<CColorView*>(table)) {
        // A negative colour means the row holds no colour, and the cell stays at its defaults.
        const int k = colours->ColourFromRow(table->FocusRow());
        if (k >= 0) {
            cell.table = HelpTable::Colours;
            cell.kind = m.colours[static_cast<std::size_t>(k)].type;
            cell.rule = m.colours[static_cast<std::size_t>(k)].rule;
            cell.radiating = HasRadiatingColours(m);
        }
    }
    return cell;
}

// Opens the table first, then refills it and shows the cell only if a view of that type exists
// afterwards.
template <class TView> void ShowIn(CDocument* doc, int row, int col)
{
    Open<TView>(doc);
    if (TView* view = ViewOf<TView>(doc)) {
        view->Refill();
        view->ShowRestoredCell(row, col);
    }
}

void CParvenDoc::ShowUndoCell(int kind, int row, int col)
{
    switch (kind) {
    case kUndoGrid: ShowIn<CGridView>(this, row, col); break;
    case kUndoBlocks: ShowIn<CBlockView>(this, row, col); break;
    case kUndoBlockPoints: ShowIn<CBpntView>(this, row, col); break;
    case kUndoColours: ShowIn<CColorView>(this, row, col); break;
    case kUndoBorderBcs: ShowIn<CBorderView>(this, row, col); break;
    case kUndoMaterialBcs: ShowIn<CMaterView>(this, row, col); break;
    case kUndoAreas: ShowIn<CAreaView>(this, row, col); break;
    case kUndoUValues: ShowIn<CUView>(this, row, col); break;
    case kUndoClip: ShowIn<CClipView>(this, row, col); break;
    default: break;
    }
}

// The command goes to the table's own handler; an update goes to its own
// update rule, or enables a command the table handles. Without the table,
// or a handler in it, the command is disabled. A table routes what it
// leaves back here: the guard ends that.
bool CParvenDoc::ForwardToTable(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Only listed commands are forwarded. While a forward is in progress, m_forwarding makes a
    // command the table routes back return false, so it doesn't loop back into the table.
    const bool blocks = Among(nID, kBlockCommands), grid = Among(nID, kGridCommands);
    if ((!blocks && !grid) || m_forwarding)
        return false;
    // Blocks commands go to the Blocks table and grid commands to the Grid table, whichever window
    // is active.
    CView* table = blocks ? static_cast<CView*>(ViewOf<CBlockView>(this)) : ViewOf<CGridView>(this);
    bool handled = false, handler = false;
    if (table) {
        m_forwarding = true;
        handled = table->OnCmdMsg(nID, nCode, pCmdUI) != FALSE;
        // If the table's own update rule did not handle the update, CN_QUERY with no CCmdUI asks
        // whether the table has a handler at all without running it.
        if (!handled && nCode == CN_UPDATE_COMMAND_UI)
            handler = table->OnCmdMsg(nID, CN_QUERY, nullptr) != FALSE;
        m_forwarding = false;
    }
    // With the Grid table closed, an update of ID_GRID_MERGE finds no table, so the item is
    // disabled. A listed command with no table still returns true, so it goes no further.
    if (!handled && pCmdUI && nCode == CN_UPDATE_COMMAND_UI)
        pCmdUI->Enable(handler ? TRUE : FALSE);
    return true;
}

} // namespace parven
