// What a 3D view takes of a model store: its shared camera angles, the model
// centre and size, and the grid of the clipped model box that the overlays
// draw. Every view and picture reads the store's camera inputs through these.
#pragma once
#include "common/kernels/picture/ViewCamera.h"
#include "gelmar/graphics/core/SceneOverlays.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>

namespace gelmar {

inline kernels::ViewAngles ModelViewAngles(ModelStore& model)
{
    return {model.viewAzimuth, model.viewAltitude};
}

inline kernels::ViewExtent ModelViewExtent(const ModelStore& model)
{
    kernels::ViewExtent e;
    for (int k = 0; k < 3; ++k)
        e.centre[k] = model.centre[k];
    e.size = model.halfDiagonal;
    return e;
}

// The grid lines of the clipped model box.
inline OverlayGrid ModelOverlayGrid(const ModelStore& model)
{
    return kernels::ClipOverlayGrid(model.axes, model.clipLo, model.clipHi);
}

} // namespace gelmar
