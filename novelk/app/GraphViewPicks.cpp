// Novelk's 3D view: the block pick for the tables, the voxel drawing, and
// the picks and the model the status-bar read-outs read (see GraphView.h).
#include "common/kernels/picture/BlockScenePicks.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/RunState.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

template <class TView> TView* OpenTable()
{
    CWinApp* app = AfxGetApp();
    return app ? app->FindView<TView>() : nullptr;
}

} // namespace

// Each picked quad is named by the block its face belongs to, so the result is a block index,
// kernels::kNoBlockName for a face with no block of the picked kind, or -1 without a hit.
std::int64_t CGraphView::PickBlock(CPoint point)
{
    const ModelStore& m = TheEngine().model;
    // Only the materials and boundary-condition kinds pick anything. The materials kind picks
    // solids. The boundary-condition kind picks boundary-condition blocks. In the transparent and
    // temperature kinds the kind is Nothing.
    const kernels::BlockPickKind kind = m_viewKind == ViewKind::Materials ? kernels::BlockPickKind::Solids
                                        : m_viewKind == ViewKind::BoundaryConditions
                                            ? kernels::BlockPickKind::BoundaryConditions
                                            : kernels::BlockPickKind::Nothing;
    const auto collect = [&](const kernels::PickRegionFilter& filter, std::vector<kernels::NamedQuad>& quads) {
        kernels::CollectBlockNames(SceneModelOf(m), kind, &filter, m_faces.faces, quads);
    };
    return PickQuads(point, collect, 99999, true, 4 * static_cast<std::size_t>(m.blocks.count) + 4, true);
}

std::int64_t CGraphView::PickFace(CPoint point)
{
    const ModelStore& m = TheEngine().model;
    const auto collect = [&](const kernels::PickRegionFilter& filter, std::vector<kernels::NamedQuad>& quads) {
        kernels::CollectFaceNames(SceneModelOf(m), &filter, m_faces.faces, quads);
    };
    return PickQuads(point, collect, 0xFFFFFFFFu, true, 48 * static_cast<std::size_t>(m.blocks.count) + 48, true);
}

std::int64_t CGraphView::PickObject(CPoint point, int face)
{
    const ModelStore& m = TheEngine().model;
    const auto collect = [&](const kernels::PickRegionFilter& filter, std::vector<kernels::NamedQuad>& quads) {
        kernels::CollectQuadNames(m.axes, face, m_faces.faces, quads);
        // The collected quads are thinned to those whose corners the pick region's filter keeps,
        // before PickQuads sees them.
        quads.erase(std::remove_if(quads.begin(), quads.end(),
                                   [&](const kernels::NamedQuad& q) { return !filter.Keep(q.corners); }),
                    quads.end());
    };
    return PickQuads(point, collect, 0xFFFFFFFFu, false, 800, false);
}

void CGraphView::OnBlockPick(CPoint point)
{
    // The transparent kind shows no block to pick, so the tables and the outline stay as they are.
    if (m_viewKind == ViewKind::Transparent)
        return;
    CBlockView* blocks = OpenTable<CBlockView>();
    CColorView* colours = OpenTable<CColorView>();
    const ModelStore& m = TheEngine().model;
    // The pick is only worth making when at least one of the two tables can show it and the scene
    // has faces.
    if (!(blocks || colours) || m_faces.faces.empty())
        return;
    const std::int64_t name = PickBlock(point);
    // Names are checked before m.blocks is indexed below: -1 (no hit), kNoBlockName and any name
    // past the block count all leave the tables untouched.
    if (name < 0 || name == kernels::kNoBlockName || name >= m.blocks.count)
        return;
    const int block = static_cast<int>(name);
    if (blocks) {
        if (CDocument* doc = GetDocument())
            doc->OnCmdMsg(ID_BLOCKS, CN_COMMAND, nullptr);
        blocks->GoToCell(block, 2);
    }
    if (colours)
        colours->GoToCell(m.blocks[static_cast<std::size_t>(block)].colour, 2);
    if (CClipColorView* clipColours = OpenTable<CClipColorView>())
        clipColours->GoToCell(m.blocks[static_cast<std::size_t>(block)].colour, 5);
    // Overlay kind 2 outlines the box of the Blocks table's focused block, which the GoToCell
    // above has just set. Invalidate(FALSE) repaints the view without erasing it first.
    m_overlayKind = 2;
    Invalidate(FALSE);
}

PickedCell CGraphView::PickCellAtPoint(CPoint point)
{
    const ModelStore& m = TheEngine().model;
    // PickFace is only called when the scene has faces; an empty list counts as no hit.
    const std::int64_t face = m_faces.faces.empty() ? -1 : PickFace(point);
    // Both -1 and a face index beyond the list give an empty PickedCell, whose orientation marks
    // the miss that DrawVoxel checks.
    if (face < 0 || static_cast<std::size_t>(face) >= m_faces.faces.size())
        return {};
    const std::int64_t quad = PickObject(point, static_cast<int>(face));
    const kernels::BlockFacePiece& piece = m_faces.faces[static_cast<std::size_t>(face)];
    // The quad found within that face, and the side that owns it, locate the grid cell under the
    // point.
    return CellOfFaceQuad(piece, quad, kernels::SidesOf(SceneModelOf(m), piece).owner);
}

bool CGraphView::DrawVoxel(CPoint point, bool front)
{
    CColorView* colours = OpenTable<CColorView>();
    // Without an open Colours table, or with its focus above the first body row, there is no
    // colour to draw with.
    if (!colours || colours->FocusRow() < 1)
        return false;
    const int colour = colours->ColourFromRow(colours->FocusRow());
    const PickedCell picked = PickCellAtPoint(point);
    if (picked.orientation < 0)
        return false;
    // Front mode (4) targets the cell beyond the picked face; back mode (5) targets the picked
    // cell itself.
    const PickedCell target = VoxelTarget(picked, front);
    Engine& e = TheEngine();
    if (!AddCellBlock(e.model, target.cell[0], target.cell[1], target.cell[2], colour))
        return false;
    // The model has changed, so the cell and node work arrays built from the old one are freed.
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    // The new block is an edit of the model like any other, with its undo
    // record.
    SaveUndoRecord(e.history, e.model, kUndoBlocks, static_cast<int>(e.model.blocks.count) - 1, 2, e.host);
    e.host.SetModified(true);
    // The temperature kinds are left because the results no longer fit the changed model; the view
    // falls back to materials.
    if (m_viewKind == ViewKind::Temperatures || m_viewKind == ViewKind::SingleTemperature)
        m_viewKind = ViewKind::Materials;
    e.host.RefillTables();
    // UpdateModel runs after the tables are refilled, so the view rebuilds from the model that now
    // includes the new block.
    UpdateModel();
    if (CDocument* doc = GetDocument())
        doc->OnCmdMsg(ID_BLOCKS, CN_COMMAND, nullptr);
    if (CBlockView* blocks = OpenTable<CBlockView>())
        blocks->GoToCell(e.model.blocks.count - 1, 2);
    return true;
}

void CGraphView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // In the voxel modes a press draws first (mode 4 front, mode 5 back), and then the base view
    // still handles the press.
    if (m_mouseMode == 4 || m_mouseMode == 5)
        DrawVoxel(point, m_mouseMode == 4);
    common::CBlockGLView::OnLButtonDown(nFlags, point);
}

BOOL CGraphView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The cross cursor is shown only over the client area; the borders and caption keep the base
    // view's cursors.
    if (nHitTest == HTCLIENT && (m_mouseMode == 4 || m_mouseMode == 5)) {
        ::SetCursor(IDC_CROSS);
        return TRUE;
    }
    return common::CBlockGLView::OnSetCursor(pWnd, nHitTest, message);
}

common::BlockReadoutModel CGraphView::ReadoutModel()
{
    const Engine& e = TheEngine();
    // Before the results are loaded, an empty GridPointValue leaves the status bar with colours
    // only. Colour names are looked up from the model on each call.
    return {SceneModelOf(e.model), m_faces.faces,
            [&e](int colour) { return e.model.colours[static_cast<std::size_t>(colour)].name; },
            e.run.resultsLoaded ? NodeTemperatures(e.model, e.run) : kernels::GridPointValue{}, e.output.dect};
}

} // namespace novelk
