// The material surfaces of the Novelk views (see BlockScene.h).
#include "novelk/app/core/BlockScene.h"

#include <cstddef>

namespace novelk {

bool IsSolidColour(const ModelStore& m, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    return c.inUse && (c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT);
}

namespace {

int BlockColour(const ModelStore& m, std::int32_t block)
{
    return block >= 0 && block < m.blocks.count ? m.blocks[static_cast<std::size_t>(block)].colour : -1;
}

// The face's rectangle with the normal along +axis (outward) or -axis,
// clockwise seen from where the normal points.
void EmitFace(const ModelStore& m, const FaceRecord& face, bool outward, COLORREF colour,
              kernels::TriangleMesh& mesh)
{
    const int orientation = face.flags & kFaceOrientation;
    const int a = orientation / 2, u = (a + 1) % 3, v = (a + 2) % 3;
    const bool positive = (orientation % 2 == 1) == outward;
    const float plane = LineCoordinate(m, a, face.bounds[2 * a]);
    const float u1 = LineCoordinate(m, u, face.bounds[2 * u]), u2 = LineCoordinate(m, u, face.bounds[2 * u + 1]);
    const float v1 = LineCoordinate(m, v, face.bounds[2 * v]), v2 = LineCoordinate(m, v, face.bounds[2 * v + 1]);
    // Seen from +axis, (u, v) turn counter-clockwise: the +axis side takes
    // the corners the other way round.
    const float cu[4] = {u1, positive ? u1 : u2, u2, positive ? u2 : u1};
    const float cv[4] = {v1, positive ? v2 : v1, v2, positive ? v1 : v2};
    float corner[4][3];
    for (int n = 0; n < 4; ++n) {
        corner[n][a] = plane;
        corner[n][u] = cu[n];
        corner[n][v] = cv[n];
    }
    float normal[3] = {};
    normal[a] = positive ? 1.0f : -1.0f;
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(GetRValue(colour)),
                                  static_cast<std::uint8_t>(GetGValue(colour)),
                                  static_cast<std::uint8_t>(GetBValue(colour)), 255};
    mesh.AddQuad(corner[0], corner[1], corner[2], corner[3], normal, rgba);
}

} // namespace

void EmitMaterialFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh)
{
    for (int c = 0; c < kColourCount; ++c) {
        if (!IsSolidColour(m, c))
            continue;
        const COLORREF colour = m.colours[static_cast<std::size_t>(c)].displayColour;
        for (const FaceRecord& face : list.faces) {
            if (!(face.flags & kFaceHidden) && BlockColour(m, face.block) == c)
                EmitFace(m, face, true, colour, mesh);
            if ((face.flags & kFaceBetweenColours) && BlockColour(m, face.neighbour) == c)
                EmitFace(m, face, false, colour, mesh);
        }
    }
}

kernels::ViewExtent ModelViewExtent(const ModelStore& m)
{
    kernels::ViewExtent e;
    for (int k = 0; k < 3; ++k)
        e.centre[k] = m.centre[k];
    e.size = m.halfDiagonal;
    return e;
}

kernels::ViewAngles ModelViewAngles(ModelStore& m)
{
    return {m.output.viewAzimuth, m.output.viewAltitude};
}

} // namespace novelk
