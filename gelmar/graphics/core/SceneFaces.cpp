// Gelmar's 3D-view surfaces over the shared block scene (see SceneFaces.h).
#include "gelmar/graphics/core/SceneFaces.h"

#include "gelmar/model/store/ViewState.h"

#include <algorithm>

namespace gelmar {

kernels::BlockSceneModel SceneModelOf(const ModelStore& model)
{
    // The lambdas capture the model by reference, directly or through colour. The returned scene
    // model must not outlive the model store it was built from.
    const auto colour = [&model](int c) -> const ColourRecord& { return model.colours[static_cast<std::size_t>(c)]; };
    return {model.axes,
            [&model](std::int32_t block) {
                // Gives -1 for an index outside the block list instead of reading past it.
                return block >= 0 && block < model.blocks.count
                           ? static_cast<int>(model.blocks[static_cast<std::size_t>(block)].colour)
                           : -1;
            },
            [colour](int c) { return c >= 0 && c < kColourCount && colour(c).inUse && colour(c).clipShow; },
            [colour](int c) {
                // A colour index outside 0..kColourCount-1 counts as not solid, and the range is
                // checked before the table is indexed.
                if (c < 0 || c >= kColourCount)
                    return false;
                const int type = colour(c).type;
                return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
            },
            [colour](int c) { return colour(c).displayColour; }};
}

std::int32_t FaceCount(const FaceList& faces)
{
    // The declared count is capped by the records actually stored. For example, a count of 10 with
    // 8 records gives 8.
    return std::min<std::int32_t>(faces.count, static_cast<std::int32_t>(faces.faces.size()));
}

std::span<const FaceRecord> ListedFaces(const FaceList& list)
{
    // A negative count is raised to 0, so the span is then empty rather than huge.
    return {list.faces.data(), static_cast<std::size_t>(std::max(FaceCount(list), 0))};
}

FaceFrame FaceFrameOf(const ModelStore& model, const FaceRecord& face, bool ownerSide)
{
    return kernels::FaceFrameOf(model.axes, face, ownerSide);
}

void EmitBlockFaces(const ModelStore& model, ViewKind viewKind, const FaceHighlight& highlight,
                    std::uint8_t alpha, std::span<const std::int32_t> order, const FaceList& list,
                    kernels::TriangleMesh& out)
{
    // The boundary-condition colouring is chosen only for ViewKind::BoundaryConditions; every
    // other view kind is drawn in material colours.
    kernels::EmitBlockFaces(SceneModelOf(model), viewKind == ViewKind::BoundaryConditions, highlight, alpha, order,
                            ListedFaces(list), out);
}

void EmitColourFaces(const ModelStore& model, const FaceList& list, kernels::TriangleMesh& out)
{
    // The colour table is walked over all kColourCount entries, and the in-use test is passed
    // separately from the scene model's own shown test.
    const auto inUse = [&model](int c) { return model.colours[static_cast<std::size_t>(c)].inUse != 0; };
    kernels::EmitColourFaces(SceneModelOf(model), kColourCount, inUse, false, ListedFaces(list), out);
}

void SortTransparentFaces(const ModelStore& model, const float eye[3], const float focus[3],
                          const FaceList& list, std::vector<std::int32_t>& order)
{
    // Only the faces ListedFaces yields are sorted, so the order never indexes past the stored
    // records.
    kernels::SortTransparentFaces(model.axes, eye, focus, ListedFaces(list), order);
}

void EmitResultSurfaces(const ModelStore& model, const GridPointValue& value,
                        const kernels::ValueRange& range, const common::ColourScale& scale,
                        const FaceList& list, kernels::TriangleMesh& out)
{
    // The 3D view bands as the graphic output pictures do.
    kernels::EmitResultSurfaces(SceneModelOf(model), value, range, scale, ListedFaces(list), out,
                                kernels::BandRule::PictureFills);
}

} // namespace gelmar
