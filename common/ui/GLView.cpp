// The 3D views' base: the context, the display list, the order of a frame
// and the print loop (see GLView.h).
#include "common/ui/GLView.h"

#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "platform/ui/PrintDialog.h"

#include <GL/gl.h>
#include <new>

namespace common {

namespace {

// The view's context current for one list operation: made current and
// released again, unless a frame being drawn holds it already.
class CurrentContext {
  public:
    CurrentContext(CDC* dc, HGLRC rc)
        : m_held(rc && wglGetCurrentContext() == rc), m_ok(m_held || (rc && wglMakeCurrent(dc, rc)))
    {
    }
    ~CurrentContext()
    {
        if (m_ok && !m_held)
            wglMakeCurrent(nullptr, nullptr);
    }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;
    explicit operator bool() const { return m_ok; }

  private:
    bool m_held;
    bool m_ok;
};

} // namespace

bool NextFrameDue(const platform::OpenGLFrameTimes& last, long long nowMs)
{
    if (last.paintedMs < 0)
        return true;
    const long long sincePainted = nowMs - last.paintedMs;
    if (sincePainted < 50)
        return false;
    if (last.shownMs < last.paintedMs)
        return sincePainted >= 1000;
    return nowMs - last.shownMs >= 3 * last.busyMs;
}

// ---- Life cycle ----

CGLView::~CGLView()
{
    DeleteDisplayList();
    if (m_hRC) {
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
}

QWidget* CGLView::CreateSurfaceWidget(QWidget* parent)
{
    return platform::CreateOpenGLSurface(parent);
}

BOOL CGLView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x20;
    return CView::PreCreateWindow(cs);
}

void CGLView::SetupContext()
{
    m_hRC = CreateViewContext(m_hDC);
    if (!m_hRC)
        return;
    // A context the platform creates (again) has none of the state or the
    // list of the one before.
    platform::SetContextCreatedHandler(m_hRC, [this] {
        InitGLState();
        m_list = 0;
        m_listReady = false;
    });
    if (wglMakeCurrent(m_hDC, m_hRC)) {
        InitGLState();
        wglMakeCurrent(nullptr, nullptr);
    }
}

void CGLView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_hDC = GetDC();
    SetupContext();
    OnViewCreated();
}

BOOL CGLView::DestroyWindow()
{
    if (m_hDC) {
        ReleaseDC(m_hDC);
        m_hDC = nullptr;
    }
    return CView::DestroyWindow();
}

BOOL CGLView::OnEraseBkgnd(CDC* pDC)
{
    if (!m_hRC)
        return CView::OnEraseBkgnd(pDC);
    return 0;
}

void CGLView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    m_cx = cx;
    m_cy = cy;
}

void CGLView::ResetView(int flag)
{
    kernels::ResetView(*this, m_mouseMode, flag != 0);
}

// ---- Display list ----

void CGLView::DeleteDisplayList()
{
    if (m_list) {
        if (CurrentContext current{m_hDC, m_hRC})
            glDeleteLists(m_list, 1);
    }
    m_list = 0;
}

void CGLView::BuildDisplayList()
{
    CWaitCursor wait;
    m_listReady = false;
    if (m_skip)
        return;
    DeleteDisplayList();
    if (!m_hRC)
        return;
    // A frame being drawn holds the context while it builds the list.
    const bool held = wglGetCurrentContext() == m_hRC;
    try {
        kernels::TriangleMesh mesh;
        EmitDisplayList(mesh);
        // A long scene's Esc check pumps events, whose paints make other
        // contexts current or release this one: current again for the list
        // (and for the rest of a frame that held it).
        if (held)
            wglMakeCurrent(m_hDC, m_hRC);
        CurrentContext current(m_hDC, m_hRC);
        if (!current)
            return;
        m_list = glGenLists(1);
        glNewList(m_list, GL_COMPILE);
        DrawMesh(mesh);
        glEndList();
        m_listReady = true;
        ++m_listBuilds;
    } catch (const std::bad_alloc&) {
        // Not enough memory for the surface: this frame is dropped and the
        // next one tries again.
        m_skip = true;
    }
}

void CGLView::CallDisplayList() const
{
    if (m_listReady)
        glCallList(m_list);
}

void CGLView::DrawOverlay(const kernels::SceneOverlay& overlay) const
{
    common::DrawOverlay(overlay, static_cast<float>(GetDevicePixelRatio()));
}

// ---- Frame drawing ----

void CGLView::SetupLighting()
{
    SetupViewLighting();
}

void CGLView::OnDraw(CDC* pDC)
{
    if (!m_hRC) {
        pDC->TextOut(0, 15, "Invalid Rendering Context!");
        return;
    }
    // A window without height or width has nothing to show (and no aspect).
    if (m_cx <= 0 || m_cy <= 0)
        return;
    if (!wglMakeCurrent(m_hDC, m_hRC))
        return;
    // The frame counts device pixels: the viewport covers all of them, on a
    // scaled display too; the camera keeps the client size's proportions.
    const CSize frame = GetFrameSize();
    glViewport(0, 0, frame.cx, frame.cy);
    LoadProjection(ProjectionMatrix(*this, Extent(), false));
    SetupLighting();
    RenderScene();
    wglMakeCurrent(nullptr, nullptr);
}

void CGLView::RenderScene()
{
    if (m_skip) {
        m_skip = false;
        return;
    }
    CWaitCursor wait;
    if (!m_listReady)
        BuildDisplayList();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LoadModelView(CameraMatrix(*this, Angles(), Extent(), false));
    DrawFrame();
    SwapBuffers(m_hDC);
}

void CGLView::DrawBlended(const kernels::TriangleMesh& mesh)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The frame stays opaque: blending leaves its alpha alone.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    DrawMesh(mesh);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

void CGLView::SetStatusText(const std::string& text)
{
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        if (main->m_wndStatusBar.GetSafeHwnd())
            main->m_wndStatusBar.SetPaneText(0, text);
}

// ---- Printing ----

void CGLView::PrintPages(const std::function<void(CDC*, CPrintInfo*)>& page)
{
    m_printPage = page;
    OnFilePrint();
    m_printPage = nullptr;
}

void CGLView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    SetPrinterOrientation(pDC, pInfo, DMORIENT_LANDSCAPE);
}

void CGLView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printPage)
        m_printPage(pDC, pInfo);
}

} // namespace common
