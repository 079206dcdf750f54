// Named objects and hit reading of the 3D view's picks (see ScenePicking.h).
#include "gelmar/graphics/core/ScenePicking.h"

#include "gelmar/graphics/core/SceneFaces.h"
#include "gelmar/model/store/ViewState.h"

#include <algorithm>

namespace gelmar {

namespace {

bool IsBoundaryBlockColour(const ModelStore& model, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
    return c.inUse && c.clipShow && !IsShownMaterial(model, colour);
}

// The whole face as one quad, wound for the side.
kernels::NamedQuad FaceQuad(const ModelStore& model, const FaceRecord& face, bool ownerSide,
                            std::uint32_t name)
{
    const FaceFrame frame = FaceFrameOf(model, face, ownerSide);
    kernels::NamedQuad q;
    q.name = name;
    RectCorners(frame, GridLineCoordinate(model, frame.u, face.bounds[2 * frame.u]),
                GridLineCoordinate(model, frame.u, face.bounds[2 * frame.u + 1]),
                GridLineCoordinate(model, frame.v, face.bounds[2 * frame.v]),
                GridLineCoordinate(model, frame.v, face.bounds[2 * frame.v + 1]), q.corners);
    return q;
}

void Append(const kernels::NamedQuad& q, const kernels::PickRegionFilter* filter,
            std::vector<kernels::NamedQuad>& out)
{
    if (!filter || filter->Keep(q.corners))
        out.push_back(q);
}

} // namespace

void CollectBlockNames(const ModelStore& model, ViewKind viewKind, const kernels::PickRegionFilter* filter,
                       const FaceList& faces, std::vector<kernels::NamedQuad>& out)
{
    out.clear();
    if (viewKind != ViewKind::Materials && viewKind != ViewKind::BoundaryConditions)
        return;
    const std::int32_t count = FaceCount(faces);
    for (std::int32_t i = 0; i < count; ++i) {
        const FaceRecord& face = faces.faces[static_cast<std::size_t>(i)];
        const FaceSides sides = SidesOf(model, face);
        if (!sides.owner)
            continue;
        if (viewKind == ViewKind::Materials) {
            Append(FaceQuad(model, face, true, static_cast<std::uint32_t>(face.block)), filter, out);
            continue;
        }
        const kernels::NamedQuad any = FaceQuad(model, face, true, kNoBlockName);
        if (filter && !filter->Keep(any.corners))
            continue;
        if (sides.otherColour >= 0 && IsBoundaryBlockColour(model, sides.otherColour)) {
            kernels::NamedQuad named = any;
            named.name = static_cast<std::uint32_t>(face.neighbour);
            out.push_back(named);
        }
        out.push_back(any);
    }
    // Blocks in block order, each with its faces in list order.
    std::stable_sort(out.begin(), out.end(), [](const kernels::NamedQuad& a, const kernels::NamedQuad& b) {
        return a.name < b.name;
    });
}

void CollectFaceNames(const ModelStore& model, const kernels::PickRegionFilter* filter, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out)
{
    out.clear();
    const std::int32_t count = FaceCount(faces);
    for (std::int32_t i = 0; i < count; ++i) {
        const FaceRecord& face = faces.faces[static_cast<std::size_t>(i)];
        const FaceSides sides = SidesOf(model, face);
        if (sides.owner)
            Append(FaceQuad(model, face, true, static_cast<std::uint32_t>(i)), filter, out);
        if (sides.other)
            Append(FaceQuad(model, face, false, static_cast<std::uint32_t>(i)), filter, out);
    }
}

void CollectQuadNames(const ModelStore& model, int face, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out)
{
    out.clear();
    if (face < 0 || face >= FaceCount(faces))
        return;
    const FaceRecord& record = faces.faces[static_cast<std::size_t>(face)];
    std::uint32_t name = 0;
    ForEachFaceQuad(record, FaceOrientation(record), [&](const GridPoint c[4]) {
        kernels::NamedQuad q;
        q.name = name++;
        for (int n = 0; n < 4; ++n) {
            q.corners[n][0] = GridLineCoordinate(model, 0, c[n].i);
            q.corners[n][1] = GridLineCoordinate(model, 1, c[n].j);
            q.corners[n][2] = GridLineCoordinate(model, 2, c[n].k);
        }
        out.push_back(q);
    });
}

} // namespace gelmar
