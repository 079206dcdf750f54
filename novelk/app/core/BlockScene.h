// The lit material surfaces of a Novelk model as triangles, from its
// visible-face list: what the File Open preview and the 3D view draw. The
// faces of each solid colour (in use, of type MATERIAL, EQUIMAT or TRANSMAT)
// are emitted in colour-number order in that colour's display colour: a face
// whose block has the colour with its block's outward normal, and a face
// between two colours whose other block has it with the opposite normal.
// Each face is wound clockwise seen from the side its normal points to (the
// views cull back faces).
#pragma once
#include "common/kernels/picture/SceneMesh.h"
#include "common/kernels/picture/ViewCamera.h"
#include "novelk/model/editing/FaceList.h"
#include "novelk/model/store/ModelStore.h"

namespace novelk {

// A colour in use of type MATERIAL, EQUIMAT or TRANSMAT.
bool IsSolidColour(const ModelStore& m, int colour);

void EmitMaterialFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh);

// The model's centre and half-diagonal, and its view angles.
kernels::ViewExtent ModelViewExtent(const ModelStore& m);
kernels::ViewAngles ModelViewAngles(ModelStore& m);

} // namespace novelk
