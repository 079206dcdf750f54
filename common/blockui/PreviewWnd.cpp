// The File Open preview (see PreviewWnd.h).
#include "common/blockui/PreviewWnd.h"

#include "common/ui/GlScene.h"

#include <GL/gl.h>

namespace common {

CPreviewWnd::CPreviewWnd() = default;

CPreviewWnd::~CPreviewWnd()
{
    // The window owns the context made in OnCreate and deletes it here; if making the context
    // failed, m_hRC is null and nothing is deleted.
    if (m_hRC)
        wglDeleteContext(m_hRC);
}

QWidget* CPreviewWnd::CreateSurfaceWidget(QWidget* parent)
{
    return platform::CreateOpenGLSurface(parent);
}

BOOL CPreviewWnd::Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, text, style, rect, parent, id);
}

BOOL CPreviewWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x20;
    return CWnd::PreCreateWindow(cs);
}

int CPreviewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CDC* dc = GetDC();
    // If no context is made, m_hRC stays null, and each later paint shows only the white GDI fill.
    m_hRC = CreateViewContext(dc);
    if (m_hRC) {
        // The handler runs InitGLState again whenever the platform reports this context created
        // anew, so the GL state set up below is not lost.
        platform::SetContextCreatedHandler(m_hRC, [] { InitGLState(); });
        if (wglMakeCurrent(dc, m_hRC)) {
            InitGLState();
            // The context is released right after setup, so it is current only while a paint
            // draws.
            wglMakeCurrent(nullptr, nullptr);
        }
    }
    ReleaseDC(dc);
    // Without a context the window is only ever white; the message was shown.
    return 0;
}

// This uses m_hDC, so it works only inside OnPaint.
void CPreviewWnd::ClearFrame()
{
    if (!m_hRC || !wglMakeCurrent(m_hDC, m_hRC))
        return;
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SwapBuffers(m_hDC);
    wglMakeCurrent(nullptr, nullptr);
}

void CPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The white GDI fill comes first, so the window is white even when GL cannot draw.
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    m_cx = client.Width();
    m_cy = client.Height();
    m_hDC = &dc;
    // The file is read again on every paint; a zero width or height gives only the clear frame.
    if (!ReadPreviewModel() || m_cx <= 0 || m_cy <= 0) {
        ClearFrame();
    } else if (m_hRC && wglMakeCurrent(m_hDC, m_hRC)) {
        // The frame counts device pixels: the viewport covers all of them.
        const CSize frame = GetFrameSize();
        glViewport(0, 0, frame.cx, frame.cy);
        SetPerspective();
        SetupViewLighting();
        DrawPreview();
        wglMakeCurrent(nullptr, nullptr);
    }
    // The paint DC dies when OnPaint returns, so the pointer is cleared with it.
    m_hDC = nullptr;
}

namespace {

// The preview's camera: the whole model at 60 degrees from the shared angles.
kernels::ViewCamera PreviewCamera(int cx, int cy)
{
    kernels::ViewCamera camera;
    camera.m_cx = cx;
    camera.m_cy = cy;
    return camera;
}

} // namespace

void CPreviewWnd::SetPerspective()
{
    LoadProjection(kernels::ProjectionMatrix(PreviewCamera(m_cx, m_cy), PreviewExtent(), false));
}

void CPreviewWnd::SetCamera()
{
    kernels::ViewCamera camera = PreviewCamera(m_cx, m_cy);
    const kernels::GlMatrix look = kernels::CameraMatrix(camera, PreviewAngles(), PreviewExtent(), false);
    // Eye, focus and up come from the camera that CameraMatrix filled in, and are kept for use
    // after the paint.
    for (int k = 0; k < 3; ++k) {
        m_eye[k] = camera.m_eye[k];
        m_focus[k] = camera.m_focus[k];
        m_up[k] = camera.m_up[k];
    }
    LoadModelView(look);
}

void CPreviewWnd::DrawPreview()
{
    // This expects OnPaint to have made the context current and set m_hDC.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetCamera();
    kernels::TriangleMesh mesh;
    EmitPreviewFaces(mesh);
    DrawMesh(mesh);
    kernels::SceneOverlay lines;
    EmitPreviewLines(lines);
    // The lines are drawn after the faces, so they lie over them.
    if (!lines.empty())
        DrawOverlay(lines, static_cast<float>(GetDevicePixelRatio()));
    SwapBuffers(m_hDC);
}

} // namespace common
