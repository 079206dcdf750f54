// Named objects of the block views' picks (see BlockScenePicks.h).
#include "common/kernels/picture/BlockScenePicks.h"

#include <algorithm>

namespace kernels {

namespace {

// A colour counts as a boundary-condition block only when it is non-negative, shown and not solid.
// The -1 of a face with nothing across it therefore never names a quad.
bool IsBoundaryBlockColour(const BlockSceneModel& model, int colour)
{
    return colour >= 0 && model.shown(colour) && !model.solid(colour);
}

// The whole face as one quad, wound for the side.
NamedQuad FaceQuad(const GridAxes& axes, const BlockFacePiece& face, bool ownerSide, std::uint32_t name)
{
    // The frame's u and v pick the two in-plane axes. bounds[2*u] and bounds[2*u+1] are that
    // axis's lower and upper grid lines, and each is turned into a model coordinate for the
    // rectangle's corners.
    const FaceFrame frame = FaceFrameOf(axes, face, ownerSide);
    NamedQuad q;
    q.name = name;
    RectCorners(frame, GridLineCoordinate(axes, frame.u, face.bounds[2 * frame.u]),
                GridLineCoordinate(axes, frame.u, face.bounds[2 * frame.u + 1]),
                GridLineCoordinate(axes, frame.v, face.bounds[2 * frame.v]),
                GridLineCoordinate(axes, frame.v, face.bounds[2 * frame.v + 1]), q.corners);
    return q;
}

// A null filter keeps every quad. Otherwise the quad is kept only if the filter accepts its
// corners.
void Append(const NamedQuad& q, const PickRegionFilter* filter, std::vector<NamedQuad>& out)
{
    if (!filter || filter->Keep(q.corners))
        out.push_back(q);
}

} // namespace

void CollectBlockNames(const BlockSceneModel& model, BlockPickKind kind, const PickRegionFilter* filter,
                       std::span<const BlockFacePiece> faces, std::vector<NamedQuad>& out)
{
    // Cleared first, so a Nothing pick returns an empty list rather than the previous pick's
    // quads.
    out.clear();
    if (kind == BlockPickKind::Nothing)
        return;
    for (const BlockFacePiece& face : faces) {
        const FaceSides sides = SidesOf(model, face);
        // Faces with no owner side add nothing, in either pick kind.
        if (!sides.owner)
            continue;
        if (kind == BlockPickKind::Solids) {
            // Materials view: one quad per owner face, named by the owning block's index.
            Append(FaceQuad(model.axes, face, true, static_cast<std::uint32_t>(face.block)), filter, out);
            continue;
        }
        // The unnamed copy is built once and its corners are filtered once. The named copy below
        // shares these corners, so both copies are kept or both are dropped.
        const NamedQuad any = FaceQuad(model.axes, face, true, kNoBlockName);
        if (filter && !filter->Keep(any.corners))
            continue;
        // For a face whose far side is a shown boundary-condition block, the copy named by that
        // neighbour goes in before the kNoBlockName copy.
        if (IsBoundaryBlockColour(model, sides.otherColour)) {
            NamedQuad named = any;
            named.name = static_cast<std::uint32_t>(face.neighbour);
            out.push_back(named);
        }
        // Every kept owner face also goes in under kNoBlockName. That name is 65535, so after the
        // stable sort these copies follow every smaller block index and keep their face order.
        out.push_back(any);
    }
    // Blocks in block order, each with its faces in list order.
    std::stable_sort(out.begin(), out.end(), [](const NamedQuad& a, const NamedQuad& b) { return a.name < b.name; });
}

// Each face can give two quads under the same face index i: its owner side, then its other side
// wound the opposite way. A face drawn from both sides is therefore named twice.
void CollectFaceNames(const BlockSceneModel& model, const PickRegionFilter* filter,
                      std::span<const BlockFacePiece> faces, std::vector<NamedQuad>& out)
{
    out.clear();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const FaceSides sides = SidesOf(model, faces[i]);
        if (sides.owner)
            Append(FaceQuad(model.axes, faces[i], true, static_cast<std::uint32_t>(i)), filter, out);
        if (sides.other)
            Append(FaceQuad(model.axes, faces[i], false, static_cast<std::uint32_t>(i)), filter, out);
    }
}

void CollectQuadNames(const GridAxes& axes, int face, std::span<const BlockFacePiece> faces,
                      std::vector<NamedQuad>& out)
{
    out.clear();
    // A negative or past-the-end face index leaves the list empty.
    if (face < 0 || static_cast<std::size_t>(face) >= faces.size())
        return;
    const BlockFacePiece& record = faces[static_cast<std::size_t>(face)];
    std::uint32_t name = 0;
    // The corner order follows the face's own orientation. Names count up from 0 in
    // ForEachFaceQuad's order, with the outer in-plane index first.
    ForEachFaceQuad(record, FaceOrientation(record), [&](const GridPoint c[4]) {
        NamedQuad q;
        q.name = name++;
        for (int n = 0; n < 4; ++n) {
            // Each grid-line index becomes a model coordinate on its own axis. Indices beyond the
            // grid come out as 0.
            q.corners[n][0] = GridLineCoordinate(axes, 0, c[n].i);
            q.corners[n][1] = GridLineCoordinate(axes, 1, c[n].j);
            q.corners[n][2] = GridLineCoordinate(axes, 2, c[n].k);
        }
        out.push_back(q);
    });
}

} // namespace kernels
