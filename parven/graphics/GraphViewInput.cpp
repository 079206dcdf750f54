// Parven's 3D view: its own mouse modes (Drag Point, Set Black Point, Pick
// Coordinates), Esc during a drag, the picks and the status read-out (see
// GraphView.h). The shared modes are the view base's.
#include "parven/app/AppEngineHost.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/GraphView.h"
#include "parven/graphics/core/DragPoint.h"
#include "parven/graphics/core/Readout.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "parven/model/editing/BlockPoints.h"
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/mesh/CellCorners.h"

#include <cstdio>

namespace parven {

namespace {

// The status read-out is skipped above these sizes.
constexpr std::size_t kReadoutTriangles = 100000;
// A double, because it is compared with DisplayedCellCount's product, which is formed in double so
// that large grids cannot overflow an int.
constexpr double kReadoutCells = 1000000;

double DisplayedCellCount(const ShapeModel& m)
{
    int lo[3], hi[3];
    DisplayedCells(m, lo, hi);
    // Each span hi - lo is converted to double before the multiplication; for example, lo {0, 0,
    // 0} and hi {100, 100, 50} give 500000, which is under kReadoutCells.
    return double(hi[0] - lo[0]) * double(hi[1] - lo[1]) * double(hi[2] - lo[2]);
}

std::string PointText(const float p[3])
{
    char text[128];
    // snprintf truncates at 128 bytes rather than overrunning; {1.5, 0, -2.25} prints as "1.50
    // 0.00  -2.25".
    std::snprintf(text, sizeof text, "%.2f  %.2f  %.2f", p[0], p[1], p[2]);
    return text;
}

} // namespace

void CGraphView::RecordPointEdit(std::uint32_t block)
{
    // The edit is one undo step of the Blocks table, at the block's row and
    // its point column, as a typed point would be.
    Engine& e = TheEngine();
    // With undo suspended no record is saved, but the document below is still marked modified.
    if (!e.model.session.undoSuspended)
        SaveUndoRecord(e.history, e.model, kUndoBlocks, static_cast<int>(block) + 1, 2, e.host);
    // A document that is not a CParvenDoc gets no modified mark.
    if (auto* doc = dynamic_cast<CParvenDoc*>(m_pDocument))
        doc->SetModified(true, true, false);
}

// ---- Picks ----

std::optional<BlockPointPick> CGraphView::PickBlockPoint(CPoint point, bool allPoints)
{
    const Engine& e = TheEngine();
    // With no blocks there is nothing to pick, and the drag point stays as it was.
    if (e.model.blocks.count == 0)
        return std::nullopt;
    BlockPointQuery q;
    q.x = point.x, q.y = point.y;
    q.fillStage = e.mesh.fillStage;
    // -1 stands for no current block when no table is open.
    q.currentBlock = m_tables ? m_tables->CurrentBlock() : -1;
    q.blocksOverlay = m_overlayKind == 1;
    // Unless all points count, the dragged point (none for a block that is
    // not SOLID) is left out.
    if (!allPoints && m_dragCorner >= 0 && m_dragBlock < e.model.blocks.count &&
        e.model.blocks[m_dragBlock].kind == SOLID)
        q.exclude = e.model.blocks[m_dragBlock].points[m_dragCorner];
    // The qualified name calls the free pick, not this member of the same name.
    const auto hit = parven::PickBlockPoint(e.model, Forward(), q);
    if (!hit)
        return hit;
    // Every hit, hover picks included, becomes the drag point; DragPointEnd relies on this and
    // saves the dragged block and corner before its own pick.
    m_dragBlock = hit->block;
    m_dragCorner = hit->corner;
    // Only with the Blocks table open does a pick select the corner there, switch the overlay to
    // blocks and repaint without erasing.
    if (m_tables && m_tables->BlocksOpen()) {
        m_tables->SelectBlockCorner(hit->block, hit->corner);
        m_overlayKind = 1;
        Invalidate(FALSE);
    }
    return hit;
}

bool CGraphView::PickBlockBySurface(CPoint point)
{
    const Engine& e = TheEngine();
    // Surface picks need a filled grid, pick triangles, an open table and a colouring other than
    // temperatures.
    if (e.mesh.fillStage == 0 || m_picks.Count() == 0 || !m_tables || colourMode == ColourMode::Temperatures)
        return false;
    const auto hit = PickNearestTriangle(m_picks, Forward(), point.x, point.y);
    if (!hit)
        return false;
    const PickTag& tag = m_picks.tags[*hit];
    // A tag that TagCurrent rejects picks nothing.
    if (!TagCurrent(tag))
        return false;
    std::uint32_t block = 0;
    if (tag.item >= 0) {
        const SurfaceTriangle& t = e.mesh.surface.triangles[std::size_t(tag.item)];
        // The side drawn: its corners run 0, 1, 2 for the first side.
        block = tag.corners[1] == 1 ? t.block : t.secondBlock;
    } else {
        return false; // cell faces belong to no block
    }
    // A block index past the count, or no table taking the selection, leaves the overlay
    // unchanged.
    if (block >= e.model.blocks.count || !m_tables->SelectPickedBlock(block))
        return false;
    m_overlayKind = 1;
    Invalidate(FALSE);
    return true;
}

std::optional<std::uint32_t> CGraphView::PickStlVertex(CPoint point)
{
    return parven::PickStlVertex(TheEngine().model, Forward(), point.x, point.y);
}

std::string CGraphView::FormatPointValue(CPoint point)
{
    const Engine& e = TheEngine();
    const double* forward = Forward();
    // The value shown is interpolated over the triangle nearest the mouse.
    const auto hit = PickNearestTriangle(m_picks, forward, point.x, point.y);
    if (!hit)
        return std::string();
    const PickTag& tag = m_picks.tags[*hit];
    if (!TagCurrent(tag))
        return std::string();
    ReadoutCorner corners[3];
    double window[3][2], clipW[3];
    CellCorners cell(e.model, e.mesh, &e.run);
    if (tag.item < 0)
        cell.LoadCellCorners(tag.cell[0], tag.cell[1], tag.cell[2]);
    for (int k = 0; k < 3; ++k) {
        // positions hold nine floats per triangle, three per corner, so triangle 4, corner 2
        // starts at 9*4 + 3*2 = 42.
        const float* p = &m_picks.positions[9 * *hit + 3 * std::size_t(k)];
        corners[k].p[0] = p[0], corners[k].p[1] = p[1], corners[k].p[2] = p[2];
        if (tag.item >= 0) {
            const SurfaceTriangle& t = e.mesh.surface.triangles[std::size_t(tag.item)];
            const std::uint32_t ids[3] = {t.a, t.b, t.c};
            // tag.corners maps the drawn corner k onto the triangle's a, b or c.
            corners[k].t = e.mesh.surface.vertices[ids[tag.corners[k]]].temperature;
        } else {
            corners[k].t = cell.GetCellCorner(tag.corners[k]).temperature;
        }
        double w[3];
        // A corner that cannot be projected gives no read-out at all.
        if (!ProjectPoint(forward, corners[k].p, w, &clipW[k]))
            return std::string();
        window[k][0] = w[0], window[k][1] = w[1];
    }
    // The weights are found in window coordinates, then passed with each corner's clip w through
    // PerspectiveWeights before formatting; a point outside the triangle yields no weights and an
    // empty text.
    const auto weights = BarycentricWeights(window, point.x, point.y);
    if (!weights)
        return std::string();
    return parven::FormatPointValue(corners, PerspectiveWeights(*weights, clipW),
                                    colourMode == ColourMode::Temperatures, e.output.dect);
}

std::string CGraphView::HoverText(CPoint point)
{
    const Engine& e = TheEngine();
    const int stage = e.mesh.fillStage;
    // A current, filled mesh reads values; the stage selects the limit: the surface triangle count
    // at stage 1, the displayed cell count from stage 2.
    if (!MeshOutdated() && stage != 0) {
        if ((stage == 1 && e.mesh.surface.triangles.size() <= kReadoutTriangles) ||
            (stage >= 2 && DisplayedCellCount(e.model) <= kReadoutCells))
            return FormatPointValue(point);
        // Past the limit the text is empty, and no block point or STL vertex is tried either.
        return std::string();
    }
    // No drag is under way: every point counts (leaving out the point picked
    // last would blank the read-out at every other move over it).
    if (const auto hit = PickBlockPoint(point, true))
        return PointText(e.model.blocks[hit->block].points[hit->corner]);
    // An STL vertex is shown only when no block point was hit.
    if (const auto v = PickStlVertex(point)) {
        const StlVertex& s = e.model.stl.vertices[*v];
        const float p[3] = {s.x, s.y, s.z};
        return PointText(p);
    }
    return std::string();
}

void CGraphView::OnHover(CPoint point)
{
    const std::string text = HoverText(point);
    // In Pick Coordinates an empty hover text keeps the status, such as a value a click set,
    // instead of clearing it.
    if (m_mouseMode == kModePickCoordinates && text.empty())
        return;
    SetStatusText(text);
}

void CGraphView::OnBlockPick(CPoint point)
{
    // A block point wins; the surface is picked only when no point was hit.
    if (!PickBlockPoint(point, true))
        PickBlockBySurface(point);
}

// ---- Set Black Point and drags ----

void CGraphView::SetBlackPoint(CPoint point)
{
    Engine& e = TheEngine();
    if (!m_tables || !m_tables->BlocksOpen() || e.model.blocks.count == 0)
        return;
    const auto hit = PickBlockPoint(point, false);
    // Corner 0 is already the black point, so picking it changes nothing.
    if (!hit || hit->corner == 0)
        return;
    BlockRecord& b = e.model.blocks[hit->block];
    parven::SetBlackPoint(b.points, hit->corner);
    // After the change the drag corner and the table's selection move to corner 0.
    m_dragCorner = 0;
    RecordPointEdit(hit->block);
    m_tables->SelectBlockCorner(hit->block, 0);
    UpdateModel();
}

void CGraphView::AfterPointMove(const float before[3])
{
    Engine& e = TheEngine();
    BlockRecord& b = e.model.blocks[m_dragBlock];
    // The block's corners are derived again before linked points move, and the edit flags are
    // cleared only after both steps.
    DeriveBlockCorners(b, false);
    // MoveLinkedPoints gets the dragged point's old and new position.
    MoveLinkedPoints(e.model, before, b.points[m_dragCorner]);
    ClearBlockEditFlags(b);
    if (m_tables)
        m_tables->SelectBlockCorner(m_dragBlock, m_dragCorner);
    Invalidate(FALSE);
}

void CGraphView::DragPointMove(bool vertical)
{
    Engine& e = TheEngine();
    // Only a point of a SOLID block drags; m_dragCorner < 0 means none is held.
    if (m_dragCorner < 0 || m_dragBlock >= e.model.blocks.count || e.model.blocks[m_dragBlock].kind != SOLID)
        return;
    // The inverse is recomputed before solving, so the projection below matches the current view.
    ComputeViewMatrixInverse(0);
    const kernels::PictureMatrix& matrix = PictureMatrix();
    float* p = e.model.blocks[m_dragBlock].points[m_dragCorner];
    const float before[3] = {p[0], p[1], p[2]};
    float moved[3] = {p[0], p[1], p[2]};
    // The solve starts from the mouse position in m_drag.start; vertical comes from Ctrl, and the
    // projection's depth is discarded.
    const bool changed =
        DragPointSolve(e.model.settings, moved, m_drag.start.x, m_drag.start.y, vertical,
                       [&matrix](const double q[3], double& x, double& y) {
                           double depth;
                           matrix.Project(q[0], q[1], q[2], x, y, depth);
                       });
    // An unchanged solve leaves the point, the table and the picture as they were.
    if (!changed)
        return;
    std::copy(moved, moved + 3, p);
    AfterPointMove(before);
}

void CGraphView::DragPointEnd(bool vertical)
{
    Engine& e = TheEngine();
    if (m_dragCorner < 0 || m_dragBlock >= e.model.blocks.count || e.model.blocks[m_dragBlock].kind != SOLID)
        return;
    // Saved because a hit in PickBlockPoint below overwrites m_dragBlock and m_dragCorner with the
    // target point.
    const std::uint32_t block = m_dragBlock;
    const int corner = m_dragCorner;
    // Released over another point: the dragged point takes its coordinates.
    if (const auto other = PickBlockPoint(m_drag.start, false)) {
        const float* target = e.model.blocks[other->block].points[other->corner];
        float* p = e.model.blocks[block].points[corner];
        const float before[3] = {p[0], p[1], p[2]};
        std::copy(target, target + 3, p);
        m_dragBlock = block, m_dragCorner = corner;
        AfterPointMove(before);
    } else {
        m_dragBlock = block, m_dragCorner = corner;
        DragPointMove(vertical);
    }
    const float* p = e.model.blocks[block].points[corner];
    // One undo step per drag, taken only when the end position differs from the one at button
    // down; a drag back to its start records nothing.
    if (p[0] != m_dragBefore[0] || p[1] != m_dragBefore[1] || p[2] != m_dragBefore[2])
        RecordPointEdit(block);
}

// ---- Mouse and keys ----

void CGraphView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Modes below kModeDragPoint are the base view's own.
    if (m_mouseMode < kModeDragPoint) {
        common::CGLView::OnLButtonDown(nFlags, point);
        return;
    }
    // m_drag.start holds the latest mouse point for the move, release and pick code.
    m_drag.start = point;
    if (m_mouseMode == kModeDragPoint) {
        // The view holds the mouse before the pick, so that Block Points,
        // which the pick opens, leaves it the keyboard and Esc reaches the
        // drag.
        SetCapture();
        const auto hit = PickBlockPoint(point, true);
        if (!hit) {
            ReleaseCapture();
            return;
        }
        // m_dragBefore keeps the start position for Esc and for the undo comparison at release.
        std::copy(TheEngine().model.blocks[hit->block].points[hit->corner],
                  TheEngine().model.blocks[hit->block].points[hit->corner] + 3, m_dragBefore);
    } else if (m_mouseMode == kModeSetBlackPoint) {
        SetBlackPoint(point);
    } else if (m_mouseMode == kModePickCoordinates) {
        CWaitCursor wait;
        // The status is cleared first so that a click on empty space leaves no stale value; unlike
        // hover, no size limit applies here.
        SetStatusText(std::string());
        if (!MeshOutdated() && TheEngine().mesh.fillStage != 0)
            SetStatusText(FormatPointValue(point));
    }
    // Set in all three own modes, so that later moves are swallowed until release.
    m_drag.dragging = true;
    SetCapture();
}

void CGraphView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_drag.dragging && m_mouseMode == kModeDragPoint) {
        m_drag.start = point;
        // Holding Ctrl makes the move vertical.
        DragPointMove((nFlags & MK_CONTROL) != 0);
        return;
    }
    // The other own modes ignore moves while the button is held.
    if (m_drag.dragging && m_mouseMode > kModeDragPoint)
        return;
    common::CGLView::OnMouseMove(nFlags, point);
}

void CGraphView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A release without a drag under way, or in a shared mode, goes to the base view.
    if (m_mouseMode < kModeDragPoint || !m_drag.dragging) {
        common::CGLView::OnLButtonUp(nFlags, point);
        return;
    }
    if (m_mouseMode == kModeDragPoint) {
        m_drag.start = point;
        DragPointEnd((nFlags & MK_CONTROL) != 0);
    }
    ReleaseCapture();
    m_drag.dragging = false;
}

void CGraphView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Engine& e = TheEngine();
    // Esc acts only during a drag with a valid point; otherwise the base view handles the key.
    if (m_mouseMode == kModeDragPoint && nChar == VK_ESCAPE && m_drag.dragging && m_dragCorner >= 0 &&
        m_dragBlock < e.model.blocks.count) {
        // The point goes back to where the drag took it from.
        float* p = e.model.blocks[m_dragBlock].points[m_dragCorner];
        const float dragged[3] = {p[0], p[1], p[2]};
        std::copy(m_dragBefore, m_dragBefore + 3, p);
        // The dragged position is passed as before, so linked points come back too; Esc records no
        // undo step.
        AfterPointMove(dragged);
        ReleaseCapture();
        m_drag.dragging = false;
        return;
    }
    common::CGLView::OnKeyDown(nChar, nRepCnt, nFlags);
}

} // namespace parven
