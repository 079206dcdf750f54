// Replay of the 3D views' scene in OpenGL 1.1 (see GlScene.h).
#include "common/ui/GlScene.h"

#include "platform/ui/MessageBox.h"

#include <GL/gl.h>
#include <algorithm>

namespace common {

PIXELFORMATDESCRIPTOR ViewPixelFormat()
{
    PIXELFORMATDESCRIPTOR pfd;
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

HGLRC CreateViewContext(CDC* dc)
{
    const PIXELFORMATDESCRIPTOR pfd = ViewPixelFormat();
    // ChoosePixelFormat returns 0 when no format matches; the order choose, set, create matters
    // because the context takes the window's pixel format.
    const int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0) {
        AfxMessageBox("Could not select a compatible pixel format!", MB_ICONSTOP);
        return nullptr;
    }
    if (!SetPixelFormat(dc, format, &pfd)) {
        AfxMessageBox("Could not set a valid pixel format!", MB_ICONSTOP);
        return nullptr;
    }
    HGLRC rc = wglCreateContext(dc);
    if (!rc)
        AfxMessageBox("Could not create rendering context!", MB_ICONSTOP);
    return rc;
}

void InitGLState()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    // Triangles that are clockwise on screen count as front faces, and counter-clockwise ones are
    // culled. SelectQuads turns culling off when a pick must also reach back faces.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
}

void SetupViewLighting()
{
    static const GLfloat ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    static const GLfloat diffuse[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    static const GLfloat position[4] = {-1.0f, 2.0f, 2.0f, 0.0f};
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glMatrixMode(GL_MODELVIEW);
    // The identity model-view is loaded before the position is given, so the light is fixed in eye
    // space. Its w of 0 makes it a directional light.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    // With colour material on, glColor and the colour array set the front material's ambient and
    // diffuse colours.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}

void LoadProjection(const kernels::GlMatrix& m)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(m.m);
}

void LoadModelView(const kernels::GlMatrix& m)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m.m);
}

void DrawMesh(const kernels::TriangleMesh& mesh)
{
    const std::size_t n = mesh.VertexCount();
    // An empty mesh returns before any client state is turned on.
    if (n == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The arrays are read as 3 floats per position, 3 floats per normal and 4 bytes per colour.
    // The n vertices give n / 3 triangles.
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, mesh.colours.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
    // The client states are turned off in reverse order so later drawing does not read these
    // arrays.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

namespace {

GLenum Mode(kernels::PrimitiveKind kind)
{
    switch (kind) {
    case kernels::PrimitiveKind::Lines:
        return GL_LINES;
    case kernels::PrimitiveKind::LineStrip:
        return GL_LINE_STRIP;
    case kernels::PrimitiveKind::LineLoop:
        return GL_LINE_LOOP;
    case kernels::PrimitiveKind::Triangles:
        return GL_TRIANGLES;
    case kernels::PrimitiveKind::Points:
        return GL_POINTS;
    }
    // This fallback covers any value outside the listed kinds.
    return GL_LINES;
}

} // namespace

void DrawOverlay(const kernels::SceneOverlay& overlay, float pixelRatio)
{
    // The overlay is drawn over the scene whatever its depth.
    glDisable(GL_DEPTH_TEST);
    for (const kernels::ScenePrimitive& p : overlay) {
        if (p.lit) {
            glEnable(GL_LIGHTING);
            // A lit primitive uses one normal for all of its vertices.
            glNormal3fv(p.normal);
        } else {
            glDisable(GL_LIGHTING);
        }
        if (p.kind == kernels::PrimitiveKind::Points) {
            // Widths are scaled by pixelRatio. Example: width 2 at ratio 1.5 gives 3 device
            // pixels.
            glPointSize(p.width * pixelRatio);
            if (p.smooth) {
                glEnable(GL_POINT_SMOOTH);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // The frame stays opaque: blending leaves its alpha alone.
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
            }
        } else {
            glLineWidth(p.width * pixelRatio);
        }
        // Only the red, green and blue bytes of the COLORREF are used.
        glColor3ub(static_cast<GLubyte>(GetRValue(p.colour)), static_cast<GLubyte>(GetGValue(p.colour)),
                   static_cast<GLubyte>(GetBValue(p.colour)));
        glBegin(Mode(p.kind));
        // Vertices are flat floats taken three at a time; a trailing group of one or two floats is
        // skipped.
        for (std::size_t v = 0; v + 3 <= p.vertices.size(); v += 3)
            glVertex3fv(&p.vertices[v]);
        glEnd();
        // Smoothing, blending and the alpha write mask are reset after each smoothed primitive so
        // the next primitive starts plain.
        if (p.smooth) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDisable(GL_BLEND);
            glDisable(GL_POINT_SMOOTH);
        }
    }
    // Line width, point size, lighting and depth test are put back to the state scene drawing
    // expects.
    glLineWidth(1.0f);
    glPointSize(1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

int SelectQuads(const kernels::GlMatrix& projection, const kernels::GlMatrix& modelView,
                const std::vector<kernels::NamedQuad>& quads, std::uint32_t baseName, bool cull,
                std::size_t bufferNames, std::vector<std::uint32_t>& buffer)
{
    // Room for one record (count, two depths, one name) per quad at least,
    // so that the buffer cannot overflow whatever the pick reaches.
    buffer.assign(std::max(bufferNames, 4 * quads.size() + 4), 0);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    // In selection mode nothing reaches the frame; hit records are written into the buffer
    // instead.
    glRenderMode(GL_SELECT);
    LoadProjection(projection);
    LoadModelView(modelView);
    glInitNames();
    // The base name sits on the stack, and glLoadName below replaces it, so the stack always holds
    // exactly one name.
    glPushName(baseName);
    if (!cull)
        glDisable(GL_CULL_FACE);
    bool first = true;
    std::uint32_t current = 0;
    for (const kernels::NamedQuad& q : quads) {
        // A name is loaded only when it changes, so consecutive quads with the same name form a
        // single hit record.
        if (first || q.name != current) {
            glLoadName(q.name);
            current = q.name;
            first = false;
        }
        glBegin(GL_TRIANGLES);
        // Each quad is split into triangles 0-1-2 and 0-2-3.
        for (int v : {0, 1, 2, 0, 2, 3})
            glVertex3fv(q.corners[v]);
        glEnd();
    }
    if (!cull)
        glEnable(GL_CULL_FACE);
    // Returning to render mode gives the number of hit records written.
    return glRenderMode(GL_RENDER);
}

} // namespace common
