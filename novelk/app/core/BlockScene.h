// The lit surfaces of a Novelk model as triangles, from its visible-face
// list: what the File Open preview and the 3D view draw. A face side is drawn
// for each solid colour (in use, of type MATERIAL, EQUIMAT or TRANSMAT) in
// colour-number order: a face whose block has the colour with its block's
// outward normal, and a face between two colours whose other block has it
// with the opposite normal. Each side is wound clockwise seen from where its
// normal points (the views cull back faces). The kinds differ in the colour
// of a side: the solid's display colour (materials), the display colour of
// the boundary-condition colour in front of it (boundary conditions; pale
// yellow where there is none), or the temperatures of its grid points on
// the colour scale (temperatures, one quad per grid cell).
#pragma once
#include "common/core/ColourScale.h"
#include "common/kernels/picture/SceneMesh.h"
#include "common/kernels/picture/ViewCamera.h"
#include "novelk/model/editing/FaceList.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

// The colour of a face side with no boundary-condition colour in front.
constexpr COLORREF kUncoveredFaceColour = RGB(255, 255, 215);

// A colour in use of type MATERIAL, EQUIMAT or TRANSMAT.
bool IsSolidColour(const ModelStore& m, int colour);

void EmitMaterialFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh);
void EmitBoundaryFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh);
// The run's temperatures between the model's temperature range (tmin, tmax).
void EmitTemperatureFaces(const ModelStore& m, const RunState& run, const common::ColourScale& scale,
                          const FaceList& list, kernels::TriangleMesh& mesh);

// The model's centre and half-diagonal, and its view angles.
kernels::ViewExtent ModelViewExtent(const ModelStore& m);
kernels::ViewAngles ModelViewAngles(ModelStore& m);

} // namespace novelk
