// The bitmap window (see BitmapView.h).
#include "dralo/app/BitmapView.h"

#include "common/ui/ActiveDocument.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/core/SampledRuns.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace dralo {

namespace {

// A diagonal cross hatch, black on the white clear colour: an 8 x 8 tile
// of eight row patterns, repeated over the 32 x 32 stipple; on a scaled
// display each of its pixels k x k device pixels (k 1, 2 or 4, so that the
// tile still divides the stipple).
constexpr std::array<GLubyte, 128> HatchRows(int k)
{
    const GLubyte cycle[8] = {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01};
    std::array<GLubyte, 128> rows{};
    // Bit x of stipple row row takes bit (x / k) % 8 of cycle entry (row / k) % 8, counted from
    // the high bit; each stipple row has 4 bytes, so the bit goes to byte row * 4 + x / 8 under
    // mask 0x80 >> x % 8. With k = 2, stipple columns 0 and 1 both take tile bit 0.
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 32; ++x)
            if ((cycle[(row / k) % 8] >> (7 - (x / k) % 8)) & 1)
                rows[row * 4 + x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
    return rows;
}
// All three scales are built at compile time, and Hatch only chooses among them.
constexpr std::array<GLubyte, 128> kHatch[3] = {HatchRows(1), HatchRows(2), HatchRows(4)};

// The hatch for a device pixel ratio.
const GLubyte* Hatch(double ratio)
{
    // A ratio below 1.5 uses k = 1, one below 3 uses k = 2, and any higher ratio uses k = 4; for
    // example, 2.5 picks k = 2.
    return kHatch[ratio < 1.5 ? 0 : ratio < 3 ? 1 : 2].data();
}

void InitBitmapGLState()
{
    // A white clear colour under the black hatch; depth test and culling are off so that flat
    // triangles show whatever their winding, which the flipped y axis of OnDraw's projection
    // reverses.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

} // namespace

BOOL CBitmapFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame does not add the document name to its title; UpdateTitle sets the whole title
    // itself.
    cs.style &= ~FWS_ADDTOTITLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CBitmapFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    EnableSystemMenuClose(FALSE);
    return TRUE;
}

CBitmapView::CBitmapView()
{
    // Registering the view in TheWindows lets other code reach the bitmap window through
    // bitmapView; the destructor removes it only while the entry is still this view.
    TheWindows().bitmapView = this;
}

// A view deleted after the application object has no registry to leave.
CBitmapView::~CBitmapView()
{
    if (AfxGetApp() && TheWindows().bitmapView == this)
        TheWindows().bitmapView = nullptr;
}

QWidget* CBitmapView::CreateSurfaceWidget(QWidget* parent)
{
    return platform::CreateOpenGLSurface(parent);
}

BOOL CBitmapView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CView::PreCreateWindow(cs);
}

void CBitmapView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CDC* dc = GetDC();
    m_hRC = common::CreateViewContext(dc);
    if (m_hRC) {
        // The handler applies the GL state again whenever the platform reports the context
        // created, and the state is also applied once now, while the context is current.
        platform::SetContextCreatedHandler(m_hRC, [] { InitBitmapGLState(); });
        if (wglMakeCurrent(dc, m_hRC)) {
            InitBitmapGLState();
            wglMakeCurrent(nullptr, nullptr);
        }
    }
    ReleaseDC(dc);
    SyncBitmapSize();
    // A new window starts at the total view.
    m_view.total = true;
    common::ArrangeMainFrameViews();
    UpdateTitle();
}

void CBitmapView::SyncBitmapSize()
{
    const BitmapModel& m = TheEngine().model;
    // The view follows the model's size, and a change of size, such as a bitmap of other
    // dimensions, goes back to the total view.
    if (m_view.width != m.width || m_view.height != m.height) {
        m_view.width = m.width;
        m_view.height = m.height;
        m_view.total = true;
    }
}

void CBitmapView::UpdateTitle()
{
    const BitmapModel& m = TheEngine().model;
    // The title is the bitmap path's stem with ".bmp", whatever the extension; a path ending in
    // wall.BMP shows "wall.bmp".
    std::string title = std::filesystem::path(m.bitmapPath).stem().string() + ".bmp";
    if (m.view.bitmapModified)
        title += " *";
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetWindowText(title);
}

void CBitmapView::Redraw()
{
    // Calls made before the window exists or after it is gone are ignored; the region is not
    // erased first.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CBitmapView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, void* /*pHint*/)
{
    SyncBitmapSize();
    UpdateTitle();
    Redraw();
}

BOOL CBitmapView::OnEraseBkgnd(CDC* pDC)
{
    // With a context, OnDraw clears and covers the whole frame, so the background is not erased.
    return m_hRC ? TRUE : CView::OnEraseBkgnd(pDC);
}

void CBitmapView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    m_view.Resize(cx, cy);
}

void CBitmapView::OnDestroy()
{
    if (m_hRC) {
        // The context is deleted before the base class destroys the window.
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    CView::OnDestroy();
}

void CBitmapView::OnDraw(CDC* pDC)
{
    if (!m_hRC) {
        pDC->TextOut(0, 15, "Invalid Rendering Context!");
        return;
    }
    if (!wglMakeCurrent(pDC, m_hRC))
        return;
    SyncBitmapSize();
    m_view.Fit();
    // At the total view, the Pan tool gives way to Select.
    if (m_view.total && m_tool == BitmapTool::Pan)
        m_tool = BitmapTool::Select;
    // The frame counts device pixels: the viewport covers all of them, on a
    // scaled display too, while the view maps the client's logical pixels.
    const CSize frame = GetFrameSize();
    glViewport(0, 0, frame.cx, frame.cy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const ViewRegion& v = m_view.current;
    // Top is cy - hh and bottom cy + hh, so y grows downwards and bitmap row 0 is at the top of
    // the window.
    glOrtho(v.cx - m_view.fittedHw, v.cx + m_view.fittedHw, v.cy + m_view.fittedHh, v.cy - m_view.fittedHh, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    DrawBackground();
    DrawPixels();
    DrawHighlight();
    SwapBuffers(pDC);
    wglMakeCurrent(nullptr, nullptr);
}

void CBitmapView::DrawBackground() const
{
    const ViewRegion& v = m_view.current;
    const double x0 = v.cx - m_view.fittedHw, x1 = v.cx + m_view.fittedHw;
    const double y0 = v.cy - m_view.fittedHh, y1 = v.cy + m_view.fittedHh;
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(Hatch(GetDevicePixelRatio()));
    glColor3ub(0, 0, 0);
    glBegin(GL_TRIANGLES);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glEnd();
    glDisable(GL_POLYGON_STIPPLE);
}

// Each visible row as runs of one colour, one quad (two triangles) a run;
// where a frame pixel spans more than one bitmap pixel, the runs of the
// pixels under the frame pixels' centres, so that a frame of a large
// bitmap costs what the frame holds. The frame's pixels are the device
// pixels (the client's on a display shown as it is).
void CBitmapView::DrawPixels() const
{
    const BitmapModel& m = TheEngine().model;
    if (m.width <= 0 || m.height <= 0 || m.pixels.empty())
        return;
    // A copy of the viewport is fitted to the device pixel frame; m_view itself keeps mapping
    // logical client pixels.
    Viewport device = m_view;
    const CSize frame = GetFrameSize();
    device.clientW = frame.cx;
    device.clientH = frame.cy;
    device.Fit();
    glBegin(GL_TRIANGLES);
    if (ShowsSampledPixels(device)) {
        ForEachSampledRun(device, m.pixels.data(), m.width, m.height, [&m](const SampledRun& r) {
            const ColourRecord& c = m.colours[r.colour];
            glColor3ub(c.red, c.green, c.blue);
            glVertex2d(r.x0, r.y0);
            glVertex2d(r.x1, r.y0);
            glVertex2d(r.x1, r.y1);
            glVertex2d(r.x0, r.y0);
            glVertex2d(r.x1, r.y1);
            glVertex2d(r.x0, r.y1);
        });
        glEnd();
        return;
    }
    // In the unsampled case, a run from i extends j while the colour repeats, and its quad spans
    // columns i to j; the row 0 1 1 2 gives the runs [0,1), [1,3) and [3,4).
    const int c0 = m_view.FirstColumn(), c1 = m_view.LastColumn();
    for (int row = m_view.FirstRow(); row <= m_view.LastRow(); ++row) {
        // p points at column 0 of the row, so p[i] is column i.
        const std::uint8_t* p = m.pixels.data() + PixelIndex(m, 0, row);
        for (int i = c0; i <= c1;) {
            int j = i + 1;
            while (j <= c1 && p[j] == p[i])
                ++j;
            const ColourRecord& c = m.colours[p[i]];
            glColor3ub(c.red, c.green, c.blue);
            glVertex2i(i, row);
            glVertex2i(j, row);
            glVertex2i(j, row + 1);
            glVertex2i(i, row);
            glVertex2i(j, row + 1);
            glVertex2i(i, row + 1);
            i = j;
        }
    }
    glEnd();
}

int CBitmapView::PixelColourAt(CPoint point)
{
    m_view.Fit();
    const double x = m_view.MapX(point.x), y = m_view.MapY(point.y);
    // Negative coordinates are rejected before truncation, which would otherwise map -0.5 to pixel
    // 0.
    if (x < 0 || y < 0)
        return -1;
    return GetPixelColour(TheEngine().model, static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
}

std::string CBitmapView::PaneText(CPoint point, bool shift)
{
    const int colour = PixelColourAt(point);
    if (colour < 0)
        return {};
    // Pixel coordinates are truncated; with Shift they become offsets from the press pixel, and
    // both are also given times pixs, so x = 10 with pixs = 0.5 shows 5.
    double x = static_cast<int>(m_view.MapX(point.x)), y = static_cast<int>(m_view.MapY(point.y));
    if (shift) {
        x -= static_cast<int>(m_pressX);
        y -= static_cast<int>(m_pressY);
    }
    const double pixs = TheEngine().model.pixs;
    // The text is limited to 199 characters, and snprintf cuts any longer format output.
    char text[200];
    std::snprintf(text, sizeof text, platform::LoadString(IDS_PIXEL_PANE).c_str(), static_cast<int>(x),
                  static_cast<int>(y), colour, x * pixs, y * pixs);
    return text;
}

void CBitmapView::SetTool(BitmapTool tool)
{
    m_tool = tool;
    if (tool == BitmapTool::Draw || tool == BitmapTool::Fill) {
        // Choosing Draw or Fill turns off the highlight marks and repaints without them.
        m_highlight = kHighlightNone;
        Redraw();
    }
}

void CBitmapView::ZoomOut()
{
    m_view.ZoomOut();
    Redraw();
}

void CBitmapView::ZoomTotal()
{
    m_view.ZoomTotal();
    Redraw();
}

bool CBitmapView::ZoomNumbers()
{
    m_view.Fit();
    const ViewRegion& v = m_view.current;
    common::CDlgZoomNumbers2D dlg(this, BitmapZoomNumbersLayout());
    dlg.m_umin = static_cast<float>(v.cx - v.hw);
    dlg.m_umax = static_cast<float>(v.cx + v.hw);
    dlg.m_vmin = static_cast<float>(v.cy - v.hh);
    dlg.m_vmax = static_cast<float>(v.cy + v.hh);
    // The values are compared as the floats the dialog showed, so their float rounding alone never
    // counts as a change; Cancel, unchanged numbers or a region ZoomTo rejects all return false.
    const float shown[] = {dlg.m_umin, dlg.m_umax, dlg.m_vmin, dlg.m_vmax};
    if (dlg.DoModal() != IDOK)
        return false;
    if (dlg.m_umin == shown[0] && dlg.m_umax == shown[1] && dlg.m_vmin == shown[2] && dlg.m_vmax == shown[3])
        return false;
    if (!m_view.ZoomTo(dlg.m_umin, dlg.m_umax, dlg.m_vmin, dlg.m_vmax))
        return false;
    Redraw();
    return true;
}

void CBitmapView::PressPixel(int& x, int& y) const
{
    // The press point is clamped onto the bitmap; with a width or height of 0 both bounds are 0.
    x = std::clamp(static_cast<int>(m_pressX), 0, std::max(0, m_view.width - 1));
    y = std::clamp(static_cast<int>(m_pressY), 0, std::max(0, m_view.height - 1));
}

void CBitmapView::PreviousView()
{
    m_view.PreviousView();
    Redraw();
}

// The rubber band in XOR: drawn twice it is gone.
void CBitmapView::DrawBand()
{
    CClientDC dc(this);
    // With NOTXOR, a second drawing of the same rectangle restores the pixels under it; the null
    // brush leaves the inside untouched.
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(m_press.x, m_press.y, m_current.x, m_current.y);
}

void CBitmapView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_press = m_current = point;
    m_view.Fit();
    const bool shift = (nFlags & MK_SHIFT) != 0;
    // Freehand drawing is Draw without Shift; Draw with Shift draws a line from the previous press
    // point instead.
    m_freehand = m_tool == BitmapTool::Draw && !shift;
    switch (m_tool) {
    case BitmapTool::ZoomWindow:
        DrawBand();
        break;
    case BitmapTool::ZoomIn:
        m_view.ZoomAt(point.x, point.y);
        Redraw();
        break;
    case BitmapTool::Draw:
        if (shift) {
            DrawLine(point);
        } else {
            // The hold time starts here: moves and the release add pixels only once kDrawHold has
            // passed, so a quick click paints one pixel.
            m_drawPress = std::chrono::steady_clock::now();
            SetPixelAt(point);
        }
        break;
    case BitmapTool::Fill:
        FloodFill(point);
        break;
    default:
        break;
    }
    const double x = m_view.MapX(point.x), y = m_view.MapY(point.y);
    const BitmapModel& m = TheEngine().model;
    // The press point is stored only for clicks on the bitmap, its far edges x = width and y =
    // height included; other clicks keep the last one.
    if (x >= 0 && y >= 0 && x <= m.width && y <= m.height) {
        m_pressX = x;
        m_pressY = y;
    }
    if (m_tool == BitmapTool::Select)
        PickAt(point);
    if (m_tool == BitmapTool::Draw && shift)
        CommitEdit();
    SetFocus();
    // Capture keeps moves and the release coming to this view while the pointer is outside it.
    SetCapture();
    m_capture = true;
}

void CBitmapView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_capture) {
        if (m_tool == BitmapTool::Pan) {
            // Each move pans by the distance from the last point, and that point then moves along,
            // so the steps add up to the whole drag.
            m_view.PanBy(point.x - m_press.x, point.y - m_press.y);
            m_press = point;
            Redraw();
        } else if (m_tool == BitmapTool::ZoomWindow) {
            // The band is erased at its old corner, then drawn at the new one.
            DrawBand();
            m_current = point;
            DrawBand();
        } else if (m_freehand && DrawHeld()) {
            SetPixelAt(point);
        }
        return;
    }
    // The main window's own active view is always null (it is an MDI frame):
    // the view of its active child is the one the user works in.
    auto* frame = common::GetMainFrame();
    if (frame && frame->m_wndStatusBar.GetSafeHwnd() && common::GetActiveViewOfMainFrame() == this)
        frame->m_wndStatusBar.SetPaneText(0, PaneText(point, (nFlags & MK_SHIFT) != 0));
}

void CBitmapView::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!m_capture)
        return;
    if (m_tool == BitmapTool::Pan) {
        m_view.PanBy(point.x - m_press.x, point.y - m_press.y);
        Redraw();
    } else if (m_tool == BitmapTool::ZoomWindow) {
        DrawBand();
        m_current = point;
        // A band of zero width or height zooms nothing, but the view is still repainted.
        if (m_current.x != m_press.x && m_current.y != m_press.y)
            m_view.ZoomWindow(m_press.x, m_press.y, m_current.x, m_current.y);
        Redraw();
    } else if (m_freehand) {
        if (DrawHeld())
            SetPixelAt(point);
        CommitEdit();
    }
    m_freehand = false;
    m_capture = false;
    ReleaseCapture();
}

void CBitmapView::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_tool == BitmapTool::ZoomWindow || m_tool == BitmapTool::ZoomIn)
        ZoomOut();
    else
        PickAt(point);
}

bool CBitmapView::DrawHeld() const
{
    return std::chrono::steady_clock::now() - m_drawPress > kDrawHold;
}

// Two wheel messages make one zoom step.
BOOL CBitmapView::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint point)
{
    // The first message of each pair only counts, and the second zooms by its own delta; four
    // messages of +120 give two steps in.
    if (m_wheel++ == 0)
        return TRUE;
    m_wheel = 0;
    if (zDelta >= 120) {
        // The wheel point arrives in screen coordinates and becomes the zoom centre in client
        // coordinates.
        ScreenToClient(&point);
        m_press = point;
        m_view.ZoomAt(point.x, point.y);
        Redraw();
    } else if (zDelta <= -120) {
        ZoomOut();
    }
    return TRUE;
}

void CBitmapView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Esc ends a Zoom Window band in progress: the band goes, the view stays.
    if (nChar == VK_ESCAPE && m_tool == BitmapTool::ZoomWindow && m_capture) {
        DrawBand();
        m_capture = false;
        ReleaseCapture();
        return;
    }
    const bool arrow = nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT || nChar == VK_DOWN;
    if (m_tool != BitmapTool::Pan || !arrow) {
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // An arrow pans by an eighth of the client's smaller side: 75 pixels in an 800 x 600 window.
    const int d = std::min(m_view.clientW, m_view.clientH) >> 3;
    // An arrow's step can be taken back with Previous View.
    m_view.SavePrevious();
    switch (nChar) {
    case VK_LEFT:
        m_view.PanBy(-d, 0);
        break;
    case VK_UP:
        m_view.PanBy(0, -d);
        break;
    case VK_RIGHT:
        m_view.PanBy(d, 0);
        break;
    case VK_DOWN:
        m_view.PanBy(0, d);
        break;
    default:
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    Redraw();
}

} // namespace dralo
