// Gelmar's picture polygons: the shared face polygons (see FacePolygons.h)
// over the visible-face list, a colour in use of type MATERIAL, EQUIMAT or
// TRANSMAT being solid.
#pragma once
#include "common/kernels/picture/FacePolygons.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"

#include <vector>

namespace gelmar {

using kernels::PicturePolygon;

// True for a colour in use of type MATERIAL, EQUIMAT or TRANSMAT.
bool IsSolidColour(const ModelStore& model, int colour);

// The perspective polygons of the visible faces through the picture matrix,
// over a picture of width x height pixels.
std::vector<PicturePolygon> BuildPicturePolygons(const ModelStore& model, const FaceList& faces,
                                                 const kernels::PictureMatrix& matrix, int width, int height);
// The polygons of section 1..12 through its transform.
std::vector<PicturePolygon> BuildSectionPolygons(const ModelStore& model, const FaceList& faces, int section,
                                                 const kernels::SectionTransform& transform, int width,
                                                 int height);

} // namespace gelmar
