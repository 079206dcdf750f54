// The OpenGL side of the 3D views: the GL state every view sets up, the
// light, and the replay of what the picture computations give (matrices,
// triangle meshes, overlays, named quads of a selection pass). Each call
// needs the view's context current.
#pragma once
#include "common/kernels/picture/PickRegion.h"
#include "common/kernels/picture/SceneMesh.h"
#include "common/kernels/picture/ViewMatrices.h"
#include "platform/ui/OpenGL.h"

#include <cstdint>
#include <vector>

namespace common {

// The pixel format of the 3D views: double-buffered RGBA drawn to a window
// with OpenGL, 24 colour and 32 depth bits, nothing else.
PIXELFORMATDESCRIPTOR ViewPixelFormat();
// Sets the window's pixel format and creates its rendering context; a step
// that fails shows its message ("Could not select a compatible pixel
// format!", "Could not set a valid pixel format!", "Could not create
// rendering context!") and gives null.
HGLRC CreateViewContext(CDC* dc);

// White background, depth test, clockwise front faces, back faces culled.
void InitGLState();
// One directional light fixed to the viewer: ambient 0.6, diffuse 0.3, from
// (-1, 2, 2); vertex colours give the material's ambient and diffuse colour.
void SetupViewLighting();
// glLoadMatrixd into the projection or the model-view matrix.
void LoadProjection(const kernels::GlMatrix& m);
void LoadModelView(const kernels::GlMatrix& m);
// The triangles from vertex arrays in one glDrawArrays.
void DrawMesh(const kernels::TriangleMesh& mesh);
// The primitives in order, with depth test and lighting off (on again after);
// their line widths and point sizes in logical pixels, of pixelRatio device
// pixels each (the window's device pixel ratio).
void DrawOverlay(const kernels::SceneOverlay& overlay, float pixelRatio);

// A selection pass over the quads (two triangles each, each quad under its
// name, a base name below them): the number of hit records, their values in
// buffer. Culling off for cull == false.
int SelectQuads(const kernels::GlMatrix& projection, const kernels::GlMatrix& modelView,
                const std::vector<kernels::NamedQuad>& quads, std::uint32_t baseName, bool cull,
                std::size_t bufferNames, std::vector<std::uint32_t>& buffer);

} // namespace common
