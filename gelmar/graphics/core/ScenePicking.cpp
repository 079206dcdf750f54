// Gelmar's 3D-view picks over the shared block picks (see ScenePicking.h).
#include "gelmar/graphics/core/ScenePicking.h"

#include "gelmar/graphics/core/SceneFaces.h"
#include "gelmar/model/store/ViewState.h"

namespace gelmar {

void CollectBlockNames(const ModelStore& model, ViewKind viewKind, const kernels::PickRegionFilter* filter,
                       const FaceList& faces, std::vector<kernels::NamedQuad>& out)
{
    // The view kind chooses the block kind to pick: Materials gives Solids, BoundaryConditions
    // gives BoundaryConditions, and every other kind gives Nothing.
    const kernels::BlockPickKind kind = viewKind == ViewKind::Materials ? kernels::BlockPickKind::Solids
                                        : viewKind == ViewKind::BoundaryConditions
                                            ? kernels::BlockPickKind::BoundaryConditions
                                            : kernels::BlockPickKind::Nothing;
    // The shared picker reads the store through SceneModelOf and gets the view's current face list
    // through ListedFaces.
    kernels::CollectBlockNames(SceneModelOf(model), kind, filter, ListedFaces(faces), out);
}

void CollectFaceNames(const ModelStore& model, const kernels::PickRegionFilter* filter, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out)
{
    // Face names take no view kind, so they come out the same in every view.
    kernels::CollectFaceNames(SceneModelOf(model), filter, ListedFaces(faces), out);
}

void CollectQuadNames(const ModelStore& model, int face, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out)
{
    // Quad names need only the grid axes and the single face index, not the whole scene model.
    kernels::CollectQuadNames(model.axes, face, ListedFaces(faces), out);
}

} // namespace gelmar
