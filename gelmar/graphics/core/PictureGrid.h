// How Gelmar's pictures walk the model's grid: the shared face-quad walk over
// the visible-face list's pieces.
#pragma once
#include "common/kernels/picture/FaceQuads.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

using kernels::FaceOrientation;
using kernels::FaceQuadCorners;
using kernels::FaceQuadCount;
using kernels::ForEachFaceQuad;
using kernels::GridPoint;
using kernels::GridPointValue;
using kernels::OppositeOrientation;

} // namespace gelmar
