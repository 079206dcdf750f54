// Novelk's model as the shared block scene reads it (common/kernels/picture/
// BlockScene.h): a colour is shown when it is in use and shown in the Clip
// Colours table, and solid when it is of type MATERIAL, EQUIMAT or TRANSMAT;
// the temperatures are the run's node values on the model's temperature
// range. The preview and the 3D view draw through it.
#pragma once
#include "common/kernels/picture/BlockScene.h"
#include "common/kernels/picture/ViewCamera.h"
#include "novelk/model/editing/FaceList.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

// A colour in use of type MATERIAL, EQUIMAT or TRANSMAT.
bool IsSolidColour(const ModelStore& m, int colour);

kernels::BlockSceneModel SceneModelOf(const ModelStore& m);

// The preview's faces: for each solid colour in use, in colour-number order,
// the faces of its blocks with their outward normals and the faces between
// two colours whose block across has it, with the opposite normal.
void EmitPreviewFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh);

// The run's temperature at a grid point, and the model's temperature range
// with its first increment.
kernels::GridPointValue NodeTemperatures(const ModelStore& m, const RunState& run);
kernels::ValueRange TemperatureRange(const ModelStore& m);

// The model's centre and half-diagonal, and its view angles.
kernels::ViewExtent ModelViewExtent(const ModelStore& m);
kernels::ViewAngles ModelViewAngles(ModelStore& m);

} // namespace novelk
