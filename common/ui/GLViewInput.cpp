// The 3D views' navigation: the camera commands, Zoom Numbers, the mouse
// modes, the arrow keys, the wheel and the selection pass of the picks (see
// GLView.h).
#include "common/ui/ActiveDocument.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "common/ui/GLView.h"
#include "common/ui/GlScene.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>

namespace common {

// Only the first "%d" becomes the colour number and only the first "%s" becomes the name; any
// later ones, and any other '%' pair, are copied as they stand. Example: format "%d %d: %s",
// colour 5, name "red" gives "5 %d: red".
std::string FillColourReadout(const std::string& format, int colour, const std::string& name)
{
    std::string out;
    bool number = false, text = false;
    for (std::size_t k = 0; k < format.size(); ++k) {
        // The k + 1 bound stops a '%' at the very end from reading past the string; that '%' falls
        // through and is copied.
        if (format[k] == '%' && k + 1 < format.size()) {
            if (format[k + 1] == 'd' && !number) {
                out += std::to_string(colour);
                number = true;
                // Skipping the conversion letter keeps it out of the output.
                ++k;
                continue;
            }
            if (format[k + 1] == 's' && !text) {
                out += name;
                text = true;
                ++k;
                continue;
            }
        }
        out += format[k];
    }
    return out;
}

// The value is printed in fixed point with the decimal count clamped to 0..15, followed by the
// escaped unit bytes and "C". Example: 21.456 with 1 decimal gives "21.5" plus the unit; a count
// of -2 gives "21".
std::string TemperatureReadout(double value, int decimals)
{
    // snprintf cuts a result longer than the 64 bytes short instead of writing past the buffer.
    char text[64];
    std::snprintf(text, sizeof text,
                  "%.*f\xC2\xB0"
                  "C",
                  std::clamp(decimals, 0, 15), value);
    return text;
}

// ---- Camera commands ----

void CGLView::SaveView()
{
    kernels::SaveView(*this, Angles());
}

void CGLView::RotateByDrag()
{
    // The kernel moves the camera from the drag, and Invalidate(FALSE) repaints without erasing
    // the background first.
    kernels::RotateByDrag(*this, Angles(), m_drag, DragMode());
    Invalidate(FALSE);
}

void CGLView::PanToCentre(CPoint target)
{
    kernels::PanToCentre(*this, Angles(), Extent(), target);
}

void CGLView::PanByDrag()
{
    kernels::PanByDrag(*this, Angles(), Extent(), m_drag, DragMode());
    Invalidate(FALSE);
}

void CGLView::ZoomToRectangle()
{
    kernels::ZoomToRectangle(*this, Angles(), Extent(), m_drag);
}

void CGLView::ZoomIn()
{
    kernels::ZoomIn(*this, Angles(), Extent(), m_drag);
    Invalidate(FALSE);
}

void CGLView::ZoomOut()
{
    // A repaint happens only when the kernel reports that the view changed.
    if (kernels::ZoomOut(*this, Angles(), m_mouseMode))
        Invalidate(FALSE);
}

void CGLView::ZoomTotal()
{
    kernels::ZoomTotal(*this, Angles(), m_mouseMode);
    Invalidate(FALSE);
}

void CGLView::SwapPreviousView()
{
    kernels::SwapPreviousView(*this, Angles());
    Invalidate(FALSE);
}

void CGLView::OnZoomNumbers()
{
    // The dialog edits the camera numbers and reports whether they were accepted, and only an
    // accepted edit repaints.
    if (EditZoomNumbers(nullptr, *this, Angles(), Extent(), GridUnitLabel(), m_zoomNumbers))
        Invalidate(FALSE);
}

// far is taken as a flag (any nonzero value), and the forward matrix it gives is handed to
// m_pictureMatrix.
void CGLView::ComputeViewMatrixInverse(int far)
{
    double forward[16];
    ForwardPictureMatrix(*this, Angles(), Extent(), far != 0, forward);
    m_pictureMatrix.SetForward(forward);
}

BOOL CGLView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The command is the view's own: enabled (the query) and run here.
    if (nID == m_zoomNumbersCommand && nCode == CN_QUERY)
        return TRUE;
    // The view handles its own Zoom Numbers command. Every other id and code goes on to CView's
    // routing below.
    if (nID == m_zoomNumbersCommand && nCode == CN_COMMAND) {
        OnZoomNumbers();
        return TRUE;
    }
    return CView::OnCmdMsg(nID, nCode, pCmdUI);
}

// ---- Mouse, keys, wheel ----

void CGLView::DrawRubberBand()
{
    CClientDC dc(this);
    // R2_NOTXORPEN makes a second drawing of the same rectangle restore the pixels, so each call
    // toggles the band. Callers therefore draw once to erase at the old corner and once to show
    // the band at the new one.
    const int rop = dc.SetROP2(R2_NOTXORPEN);
    CGdiObject* pen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* brush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(m_drag.start.x, m_drag.start.y, m_drag.current.x, m_drag.current.y);
    // The previous brush, pen and mix mode are put back, in reverse order of selection.
    dc.SelectObject(brush);
    dc.SelectObject(pen);
    dc.SetROP2(rop);
}

void CGLView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_drag.start = point;
    // Mode 1 starts a rubber band at the click, and mode 3 zooms in at once about the click. Modes
    // 0 and 2 wait for moves (see FollowDrag).
    if (m_mouseMode == 1) {
        m_drag.current = point;
        DrawRubberBand();
    } else if (m_mouseMode == 3) {
        m_drag.current = point;
        ZoomIn();
    }
    // Capturing the mouse keeps moves and the button-up arriving even when the pointer leaves the
    // window during the drag.
    m_drag.dragging = true;
    SetCapture();
    CView::OnLButtonDown(nFlags, point);
}

void CGLView::FollowDrag(CPoint point)
{
    // Only modes 0 (rotate) and 2 (pan) follow the pointer; any other mode ignores the move.
    if (m_mouseMode == 0) {
        m_drag.current = point;
        RotateByDrag();
    } else if (m_mouseMode == 2) {
        m_drag.current = point;
        PanByDrag();
    }
}

void CGLView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The band is erased at its old corner, the corner is moved, then the band is drawn again.
    if (m_drag.dragging && m_mouseMode == 1) {
        DrawRubberBand();
        m_drag.current = point;
        DrawRubberBand();
    } else if (m_drag.dragging) {
        FollowDrag(point);
    } else if (GetActiveViewOfMainFrame() == this) {
        OnHover(point);
    }
    CView::OnMouseMove(nFlags, point);
}

void CGLView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_drag.dragging) {
        if (m_mouseMode == 1) {
            DrawRubberBand();
            // A click without movement saves no view, but ZoomToRectangle still runs with start
            // equal to current.
            if (!(m_drag.current == m_drag.start))
                SaveView();
            ZoomToRectangle();
            Invalidate(FALSE);
        } else {
            // In the other modes the release point is applied once more before the drag ends.
            FollowDrag(point);
        }
        ReleaseCapture();
        m_drag.dragging = false;
    }
    CView::OnLButtonUp(nFlags, point);
}

void CGLView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Esc during a rubber-band drag erases the band and drops the drag with no zoom; otherwise the
    // key goes to the arrow handling.
    if (m_mouseMode == 1 && nChar == VK_ESCAPE && m_drag.dragging) {
        DrawRubberBand();
        ReleaseCapture();
        m_drag.dragging = false;
    } else {
        // VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN are consecutive, so nChar - VK_LEFT indexes this
        // table. Example: VK_RIGHT gives index 2, which is Right.
        const kernels::ArrowKey keys[4] = {kernels::ArrowKey::Left, kernels::ArrowKey::Up,
                                           kernels::ArrowKey::Right, kernels::ArrowKey::Down};
        if (nChar >= VK_LEFT && nChar <= VK_DOWN &&
            MoveByArrowKey(*this, Angles(), Extent(), m_drag, m_mouseMode, keys[nChar - VK_LEFT], DragMode()))
            Invalidate(FALSE);
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CGLView::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    // One wheel notch is 120. Deltas smaller than that in either direction are not consumed here
    // and go to CView. The wheel point arrives in screen coordinates, so it is converted to client
    // coordinates before it becomes the zoom centre.
    if (zDelta >= 120) {
        ScreenToClient(&point);
        m_drag.current = point;
        ZoomIn();
        return TRUE;
    }
    if (zDelta <= -120) {
        // Zoom Out uses no point, so the screen point is not converted.
        ZoomOut();
        return TRUE;
    }
    return CView::OnMouseWheel(nFlags, zDelta, point);
}

void CGLView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click and a right-button press both run the same block pick at the point.
    OnBlockPick(point);
    CView::OnLButtonDblClk(nFlags, point);
}

void CGLView::OnRButtonDown(UINT nFlags, CPoint point)
{
    OnBlockPick(point);
    CView::OnRButtonDown(nFlags, point);
}

// ---- Picking ----

std::int64_t CGLView::PickQuads(CPoint point, const CollectQuads& collect, std::uint32_t baseName, bool cull,
                                std::size_t bufferNames, bool nearest)
{
    // The result is -1 when there is no context, when the client has zero size, or when the
    // context cannot be made current.
    if (!m_hRC || m_cx <= 0 || m_cy <= 0 || !wglMakeCurrent(m_hDC, m_hRC))
        return -1;
    const CSize frame = GetFrameSize();
    glViewport(0, 0, frame.cx, frame.cy);
    // The pick region is the client pixel at the point. In the client's
    // logical pixels, with the frame filling the window, the pick matrix is
    // the same as in its device pixels with a region of as many of them.
    const int viewport[4] = {0, 0, m_cx, m_cy};
    const kernels::ViewExtent extent = Extent();
    const kernels::GlMatrix projection =
        PickProjectionMatrix(*this, extent, point.x, viewport[3] - point.y, viewport);
    const kernels::GlMatrix modelView = CameraMatrix(*this, Angles(), extent, false);
    // The collector is given a filter built from projection × model-view, so only quads that can
    // reach the pick region need to be sent to the selection pass.
    const kernels::PickRegionFilter filter(MultiplyMatrices(projection, modelView));
    std::vector<kernels::NamedQuad> quads;
    collect(filter, quads);
    std::vector<std::uint32_t> buffer;
    const int hits = SelectQuads(projection, modelView, quads, baseName, cull, bufferNames, buffer);
    // The context is released before the hit buffer is read, and the buffer's contents stay valid
    // afterwards.
    wglMakeCurrent(nullptr, nullptr);
    // nearest picks the hit with the smallest depth; otherwise the first record in the buffer
    // decides.
    return nearest ? kernels::NearestHitName(buffer.data(), buffer.size(), hits)
                   : kernels::FirstHitName(buffer.data(), buffer.size(), hits);
}

} // namespace common
