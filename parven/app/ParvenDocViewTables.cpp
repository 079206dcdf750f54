// What the 3D view asks of the document's tables: the Blocks table's current
// block and the block or corner a pick selects there (with the colour in
// the Colours and Clip Colours tables), the focused grid line of the Grid or
// Grid Coordinates table, and the focused row of the Areas or U Values table.
#include "common/ui/KeepActiveWindow.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/GridView.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/editing/BlockCommands.h"

#include <optional>

namespace parven {

namespace {

template <class TView> TView* TableOf(const CDocument& doc)
{
    for (CView* v : doc.GetViews())
        if (auto* t = dynamic_cast<TView*>(v))
            return t;
    return nullptr;
}

} // namespace

bool CParvenDoc::BlocksOpen() const
{
    return TableOf<CBlockView>(*this) != nullptr;
}

std::int64_t CParvenDoc::CurrentBlock() const
{
    const CBlockView* blocks = TableOf<CBlockView>(*this);
    const int row = blocks ? blocks->FocusRow() : 0;
    return row >= 1 && row <= static_cast<int>(TheEngine().model.blocks.count) ? row - 1 : -1;
}

void CParvenDoc::SelectBlockCorner(std::uint32_t block, int corner)
{
    CBlockView* blocks = TableOf<CBlockView>(*this);
    if (!blocks || block >= TheEngine().model.blocks.count)
        return;
    // While a view has the mouse captured (a point being dragged) it keeps
    // the keyboard: Block Points opens or comes forward without taking it,
    // so that Esc still reaches the drag.
    std::optional<common::KeepActiveWindow> keep;
    if (CWnd::GetCapture())
        keep.emplace();
    SelectAllBlocks(TheEngine().model, false);
    blocks->FillTable();
    blocks->GoToPoint(static_cast<int>(block) + 1, 2, corner);
    blocks->SyncLinkedViews();
}

bool CParvenDoc::SelectPickedBlock(std::uint32_t block)
{
    CBlockView* blocks = TableOf<CBlockView>(*this);
    CColorView* colours = TableOf<CColorView>(*this);
    CClipColorView* clip = TableOf<CClipColorView>(*this);
    ShapeModel& m = TheEngine().model;
    if ((!blocks && !colours && !clip) || block >= m.blocks.count)
        return false;
    const int colour = m.blocks[block].colour;
    if (blocks) {
        SelectAllBlocks(m, false);
        blocks->FillTable();
        blocks->GoToCell(static_cast<int>(block) + 1, 2);
    }
    if (colours)
        colours->GoToCell(colour, 2);
    if (clip)
        clip->GoToCell(colour, 5);
    return true;
}

Highlight CParvenDoc::FocusedLine() const
{
    Highlight h;
    const CParvenTableView* table = TableOf<CGridView>(*this);
    h.layer = table != nullptr;
    if (!table)
        table = TableOf<CCoordView>(*this);
    if (table && table->FocusColumn() >= 1 && table->FocusColumn() <= 3) {
        h.axis = table->FocusColumn() - 1;
        h.row = table->FocusRow();
    }
    return h;
}

int CParvenDoc::SelectedRow() const
{
    // The table whose overlay the 3D view shows, else either.
    const CGraphView* graph = GraphView();
    const CParvenTableView* table = nullptr;
    if (graph && graph->OverlayKind() == 6)
        table = TableOf<CUView>(*this);
    if (!table)
        table = TableOf<CAreaView>(*this);
    if (!table)
        table = TableOf<CUView>(*this);
    const int row = table ? table->FocusRow() : 0;
    return row >= 1 && row <= 3 ? row - 1 : -1;
}

} // namespace parven
