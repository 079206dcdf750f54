// Gelmar's picture polygons over the shared ones (see PicturePolygons.h).
#include "gelmar/graphics/core/PicturePolygons.h"

#include "gelmar/graphics/core/SceneFaces.h"
#include "gelmar/model/grid/ModelFaces.h"

#include <algorithm>

namespace gelmar {

namespace {

bool InUse(const ModelStore& model, int colour)
{
    // The range is checked before indexing, so a negative or too large colour reads as not in use.
    return colour >= 0 && colour < kColourCount && model.colours[static_cast<std::size_t>(colour)].inUse;
}

// The lambdas hold the model by reference, so the result must be used while the model lives, as
// both builders below do.
kernels::PolygonModel PolygonModelOf(const ModelStore& model)
{
    return {
        model.axes,
        [&model](std::int32_t block) {
            // A block index out of range gives colour -1.
            return block >= 0 && block < model.blocks.count
                       ? model.blocks[static_cast<std::size_t>(block)].colour
                       : -1;
        },
        [&model](int colour) { return InUse(model, colour); },
        [&model](int colour) { return IsSolidColour(model, colour); },
    };
}

std::span<const FaceRecord> Faces(const FaceList& list)
{
    // A negative face count gives an empty span.
    return {list.faces.data(), static_cast<std::size_t>(std::max(FaceCount(list), 0))};
}

} // namespace

bool IsSolidColour(const ModelStore& model, int colour)
{
    if (!InUse(model, colour))
        return false;
    const int type = model.colours[static_cast<std::size_t>(colour)].type;
    // Only the three material types count as solid.
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

std::vector<PicturePolygon> BuildPicturePolygons(const ModelStore& model, const FaceList& list,
                                                 const kernels::PictureMatrix& matrix, int width, int height)
{
    // The shared builder gets this model's block colours and colour tests, and only the faces that
    // the list counts.
    return kernels::BuildPicturePolygons(PolygonModelOf(model), Faces(list), matrix, width, height);
}

std::vector<PicturePolygon> BuildSectionPolygons(const ModelStore& model, const FaceList& list, int section,
                                                 const kernels::SectionTransform& transform, int width,
                                                 int height)
{
    // The model's clip box lets the shared builder keep only the faces of the chosen section.
    return kernels::BuildSectionPolygons(PolygonModelOf(model), Faces(list), ModelClip(model), section,
                                         transform, width, height);
}

} // namespace gelmar
