// The graphic output window's navigation: the drags with their rubber band,
// the wheel, the arrow keys, the mouse modes, the projections, Zoom Out,
// Zoom Total, Previous View and Zoom Numbers, for the section window and the
// perspective's camera alike, with the enable and check rule of those
// commands.
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/GraphicOutputShell.h"
#include "platform/ui/DC.h"

#include <algorithm>

namespace common {

namespace {

CPoint PaneCentre(const CRect& pane)
{
    // This is integer halving. Example: left 0 and right 101 give x = 50.
    return CPoint((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
}

// The point kept inside the pane.
CPoint ClampToPane(CPoint point, const CRect& pane)
{
    // The max keeps the upper bound from falling below the lower one when the pane has no width or
    // height, which std::clamp requires. Example: left == right gives x = left.
    point.x = std::clamp(point.x, pane.left, std::max(pane.left, pane.right - 1));
    point.y = std::clamp(point.y, pane.top, std::max(pane.top, pane.bottom - 1));
    return point;
}

} // namespace

void CGraphicOutputShell::DrawDragFeedback()
{
    // The drag's points are the picture's; the pane's DC draws at the client
    // pixels under them.
    CClientDC dc(&m_pane);
    // As in the rubber band of the 3D view, the XOR pen makes a second identical drawing erase the
    // first. Zoom Window draws a rectangle; every other mode draws a line from start to current.
    const CPoint start = ToClient(m_drag.start), current = ToClient(m_drag.current);
    const int old = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = static_cast<CPen*>(dc.SelectStockObject(BLACK_PEN));
    if (m_mouseMode == MouseModes::ZoomWindow) {
        CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
        dc.Rectangle(start.x, start.y, current.x, current.y);
        dc.SelectObject(oldBrush);
    } else {
        dc.MoveTo(start);
        dc.LineTo(current);
    }
    dc.SelectObject(oldPen);
    dc.SetROP2(old);
}

void CGraphicOutputShell::EndDrag()
{
    // Ending a drag erases the feedback before the capture is released.
    DrawDragFeedback();
    ReleaseCapture();
    m_drag.dragging = false;
}

// Zoom In at the current drag point: the section window about the point, or
// the camera.
void CGraphicOutputShell::ZoomInAt(CPoint point)
{
    // A section zooms about the point relative to the pane centre. The camera first takes the pane
    // size, and the kernel then reads m_drag, whose current point the caller has already set.
    if (IsSection()) {
        Section().ZoomInAtPoint(PaneCentre(m_picturePane), point, m_picturePane.Width(),
                                m_picturePane.Height());
    } else {
        PrepareCamera(m_picturePane.Width(), m_picturePane.Height());
        kernels::ZoomIn(Camera(), Angles(), Extent(), m_drag);
    }
    InvalidatePicture();
}

void CGraphicOutputShell::PaneLButtonDown(CPoint point)
{
    // Clicks are ignored while a loop or a drawing is running.
    if (m_looping || m_drawing)
        return;
    // The panes are laid out before the hit test so the picture pane's rectangle is current.
    LayoutPanes();
    if (!m_picturePane.PtInRect(point))
        return;
    m_drag.start = m_drag.current = point;
    // Zoom In acts on the press itself, with no drag and no capture.
    if (m_mouseMode == MouseModes::ZoomIn) {
        ZoomInAt(point);
        return;
    }
    m_drag.dragging = true;
    m_pane.SetCapture();
    // This first drawing shows the feedback with start equal to current.
    DrawDragFeedback();
}

void CGraphicOutputShell::PaneMouseMove(CPoint point)
{
    if (m_looping || m_drawing)
        return;
    if (m_drag.dragging) {
        // The drag stays inside the picture pane.
        point = ClampToPane(point, m_picturePane);
        DrawDragFeedback();
        m_drag.current = point;
        DrawDragFeedback();
    }
    // A move to another picture pixel clears the read-out, and the one under
    // the pointer follows at the next idle moment, which a move alone does
    // not bring. A move within the pixel (a scaled display reports moves
    // finer than a client pixel) keeps it.
    if (point == m_mouse)
        return;
    m_mouse = point;
    SetReadout("");
    RequestIdleUpdate();
}

void CGraphicOutputShell::PaneLButtonUp(CPoint point)
{
    if (!m_drag.dragging)
        return;
    EndDrag();
    // The feedback was erased at the old current point before the release point replaced it. A
    // release back at the start counts as a click and changes nothing.
    m_drag.current = ClampToPane(point, m_picturePane);
    if (m_drag.current == m_drag.start)
        return;
    // A section handles only Zoom Window and Pan here; Rotate has no effect on it.
    const int w = m_picturePane.Width(), h = m_picturePane.Height();
    if (IsSection()) {
        if (m_mouseMode == MouseModes::ZoomWindow)
            Section().ZoomToRectangle(m_drag.start, m_drag.current, w, h);
        else if (m_mouseMode == MouseModes::Pan)
            Section().Pan(m_drag.start, m_drag.current, w, h, DragMode());
    } else {
        kernels::ViewCamera& camera = Camera();
        const kernels::ViewAngles angles = Angles();
        const kernels::ViewExtent extent = Extent();
        PrepareCamera(w, h);
        // The view is saved before each camera change from a drag, so Previous View can return to
        // it.
        SaveView(camera, angles);
        if (m_mouseMode == MouseModes::Rotate)
            RotateByDrag(camera, angles, m_drag, DragMode());
        else if (m_mouseMode == MouseModes::ZoomWindow)
            ZoomToRectangle(camera, angles, extent, m_drag);
        else if (m_mouseMode == MouseModes::Pan)
            PanByDrag(camera, angles, extent, m_drag, DragMode());
    }
    InvalidatePicture();
}

void CGraphicOutputShell::PaneMouseWheel(short zDelta, CPoint point)
{
    if (m_looping || m_drawing)
        return;
    // Only every wheelMessagesPerStep-th message acts, whatever its delta. Example: with 3, the
    // first two are dropped and the third acts and resets the count; a delta under 120 still uses
    // up that turn.
    if (++m_wheelMessages < m_setup.wheelMessagesPerStep)
        return;
    m_wheelMessages = 0;
    if (zDelta >= 120) {
        // The wheel point is taken from screen to pane client coordinates and then to picture
        // coordinates, the space m_drag uses.
        m_pane.ScreenToClient(&point);
        point = ToPicture(point);
        m_drag.current = point;
        ZoomInAt(point);
    } else if (zDelta <= -120) {
        OnZoomOut();
    }
}

void CGraphicOutputShell::PaneRightButton()
{
    // The right button zooms out only when the setup allows it and the mode is Zoom Window or Zoom
    // In.
    if (m_looping || m_drawing || !m_setup.rightButtonZoomsOut)
        return;
    if (m_mouseMode == MouseModes::ZoomWindow || m_mouseMode == MouseModes::ZoomIn)
        OnZoomOut();
}

void CGraphicOutputShell::OnArrowKey(UINT id)
{
    // Ids from keyLeft give offsets 0..3; anything outside that range, or any mode other than
    // Rotate or Pan, is ignored.
    const int key = static_cast<int>(id - m_setup.ids.keyLeft);
    if (key < 0 || key > 3 || (m_mouseMode != MouseModes::Rotate && m_mouseMode != MouseModes::Pan))
        return;
    LayoutPanes();
    const int w = m_picturePane.Width(), h = m_picturePane.Height();
    if (m_mouseMode == MouseModes::Pan && IsSection()) {
        kernels::SectionView& view = Section();
        view.SaveSectionWindow();
        const double scale = view.Transform(w, h).scale;
        // The step is an eighth of the pane's smaller side, converted to window units by the
        // scale, and is 0 when the scale is not positive. Example: w 800, h 600 and scale 2 give
        // 600 / 8 = 75, then 37.5.
        const float d = scale > 0 ? static_cast<float>(std::min(w, h) / 8 / scale) : 0.0f;
        kernels::SectionWindow win = view.Current();
        // Offsets 0 and 1 shift u by +d and -d, and offsets 2 and 3 shift v. The window was saved
        // above so Previous View can return to it.
        if (key == 0 || key == 1) {
            const float du = key == 0 ? d : -d;
            win.umin += du;
            win.umax += du;
        } else {
            const float dv = key == 2 ? d : -d;
            win.vmin += dv;
            win.vmax += dv;
        }
        view.SetCurrent(win);
        Refresh();
        return;
    }
    // For a section, only Pan reacts to the arrows.
    if (IsSection())
        return;
    PrepareCamera(w, h);
    // The table follows the offsets from keyLeft: 0 Left, 1 Right, 2 Up, 3 Down.
    static const kernels::ArrowKey keys[] = {kernels::ArrowKey::Left, kernels::ArrowKey::Right,
                                             kernels::ArrowKey::Up, kernels::ArrowKey::Down};
    if (MoveByArrowKey(Camera(), Angles(), Extent(), m_drag, m_mouseMode, keys[key], DragMode()))
        Refresh();
}

// ---- Projection and zoom ----

void CGraphicOutputShell::OnPerspective()
{
    // Projection 0 is the one ViewCommandState matches to the perspective id; it starts in Rotate
    // mode.
    SetProjection(0);
    m_mouseMode = MouseModes::Rotate;
    InvalidatePicture();
}

void CGraphicOutputShell::SelectProjection(int k)
{
    SetProjection(k);
    ResetSectionWindow();
    m_mouseMode = MouseModes::ZoomWindow;
    InvalidatePicture();
}

void CGraphicOutputShell::OnSection(UINT id)
{
    const GraphicOutputIds& ids = m_setup.ids;
    // The rcl section ids map to projections 7..12 and the other section ids to 1..6. Example:
    // sectionFirst + 2 gives 3.
    if (id >= ids.sectionRclFirst && id <= ids.sectionRclFirst + 5)
        SelectProjection(static_cast<int>(id - ids.sectionRclFirst) + 7);
    else
        SelectProjection(static_cast<int>(id - ids.sectionFirst) + 1);
}

void CGraphicOutputShell::OnMouseModeCommand(UINT id)
{
    const GraphicOutputIds& ids = m_setup.ids;
    // Any id that is not rotate, zoomWindow or pan selects Zoom In.
    if (id == ids.rotate)
        m_mouseMode = MouseModes::Rotate;
    else if (id == ids.zoomWindow)
        m_mouseMode = MouseModes::ZoomWindow;
    else if (id == ids.pan)
        m_mouseMode = MouseModes::Pan;
    else
        m_mouseMode = MouseModes::ZoomIn;
}

void CGraphicOutputShell::OnZoomOut()
{
    if (IsSection())
        Section().ZoomOut();
    else
        kernels::ZoomOut(Camera(), Angles(), m_mouseMode);
    InvalidatePicture();
}

void CGraphicOutputShell::OnZoomTotal()
{
    if (IsSection()) {
        Section().ZoomTotal();
        // Zoom Total also resets the mode: Zoom Window for a section, Rotate for the camera.
        m_mouseMode = MouseModes::ZoomWindow;
    } else {
        kernels::ZoomTotal(Camera(), Angles(), m_mouseMode);
        m_mouseMode = MouseModes::Rotate;
    }
    InvalidatePicture();
}

void CGraphicOutputShell::OnPreviousView()
{
    if (IsSection())
        Section().PreviousView();
    else
        kernels::SwapPreviousView(Camera(), Angles());
    InvalidatePicture();
}

void CGraphicOutputShell::OnZoomNumbers()
{
    if (IsSection()) {
        CDlgZoomNumbers2D dlg(this, Setup().sectionNumbers);
        dlg.m_unitLabel = Setup().sectionUnitLabel;
        const kernels::SectionWindow& w = Section().Current();
        dlg.m_umin = w.umin;
        dlg.m_umax = w.umax;
        dlg.m_vmin = w.vmin;
        dlg.m_vmax = w.vmax;
        if (dlg.DoModal() != IDOK)
            return;
        // The old window is saved before the typed one replaces it, so Previous View can go back.
        Section().SaveSectionWindow();
        Section().SetCurrent({dlg.m_umin, dlg.m_umax, dlg.m_vmin, dlg.m_vmax});
    } else {
        EditCameraNumbers();
    }
    InvalidatePicture();
}

// ---- Enable and check ----

bool CGraphicOutputShell::ViewCommandState(UINT id, const ViewCommandBars& bars, bool& enable, int& check) const
{
    const GraphicOutputIds& ids = m_setup.ids;
    const int projection = Projection();
    const bool section = projection != 0;
    // k is the projection the id selects, or -1 when the id is not a projection command.
    int k = -1;
    if (id >= ids.sectionFirst && id <= ids.sectionFirst + 5)
        k = static_cast<int>(id - ids.sectionFirst) + 1;
    else if (ids.sectionRclFirst != 0 && id >= ids.sectionRclFirst && id <= ids.sectionRclFirst + 5)
        k = static_cast<int>(id - ids.sectionRclFirst) + 7;
    else if (id == ids.perspective)
        k = 0;
    if (k >= 0) {
        // A projection command is enabled only when it is not the current projection, and a
        // section projection is also disabled when bars.sections is set. It is checked when its
        // projection is current.
        enable = enable && projection != k && !(k > 0 && bars.sections);
        check = projection == k;
        return true;
    }
    // The picture's camera and section window are only read here.
    auto& self = const_cast<CGraphicOutputShell&>(*this);
    const kernels::ViewCamera& camera = self.Camera();
    const kernels::SectionView& window = self.Section();
    const bool notTotal = !camera.m_totalView;
    if (id == ids.rotate) {
        enable = enable && !section;
        check = m_mouseMode == MouseModes::Rotate;
    } else if (id == ids.pan) {
        // Pan and Zoom Out are disabled only for the camera at its total view.
        enable = enable && (section || notTotal);
        check = m_mouseMode == MouseModes::Pan;
    } else if (id == ids.zoomWindow) {
        enable = enable && !bars.zooms;
        check = m_mouseMode == MouseModes::ZoomWindow;
    } else if (id == ids.zoomIn) {
        enable = enable && !bars.zooms;
        check = m_mouseMode == MouseModes::ZoomIn;
    } else if (id == ids.zoomOut) {
        enable = enable && (section || notTotal);
    } else if (id == ids.zoomTotal) {
        // Zoom Total is enabled only when the view is not already at its full window or total
        // view.
        enable = enable && (section ? !window.AtFullWindow() : notTotal);
    } else if (id == ids.previousView) {
        // Previous View needs a saved view: a previous section window, or a positive previous
        // camera angle.
        enable = enable && !bars.zooms &&
                 (section ? window.HasPreviousWindow() : camera.m_previousAngle > 0.0f);
    } else {
        // False tells the caller this id is not one of these commands, and enable and check are
        // left as they were.
        return false;
    }
    return true;
}

} // namespace common
