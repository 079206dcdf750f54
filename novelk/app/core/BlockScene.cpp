// The surfaces of the Novelk views (see BlockScene.h).
#include "novelk/app/core/BlockScene.h"

#include "novelk/model/calc/NodeNumbering.h"

#include <array>
#include <cstddef>

namespace novelk {

// False for any number outside 0..kColourCount-1 before the colour table is indexed, so callers
// may pass -1 for "no block" or "no colour across".
bool IsSolidColour(const ModelStore& m, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    return c.inUse && (c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT);
}

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Every vertex is opaque: the alpha byte is always 255.
Rgba RgbaOf(COLORREF c)
{
    return {static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
            static_cast<std::uint8_t>(GetBValue(c)), 255};
}

// -1 for an index outside the block list. ForEachSolidSide compares it with colours from 0 up, so
// a side with no block is never drawn.
int BlockColour(const ModelStore& m, std::int32_t block)
{
    return block >= 0 && block < m.blocks.count ? m.blocks[static_cast<std::size_t>(block)].colour : -1;
}

// One side of a face: its axis, the in-plane axes, its plane's line and
// whether its normal points along +axis.
struct Side {
    int a = 0, u = 1, v = 2;
    std::uint16_t plane = 0;
    bool positive = false;
};

// The orientation gives the axis as orientation / 2: 0 and 1 are axis 0, 2 and 3 axis 1, 4 and 5
// axis 2. The in-plane axes follow cyclically: axis 1 gives u = 2 and v = 0. The plane is the
// face's lower bound on its own axis. An odd orientation points along +axis for the outward side,
// and the inward side flips it.
Side SideOf(const FaceRecord& face, bool outward)
{
    Side s;
    const int orientation = face.flags & kFaceOrientation;
    s.a = orientation / 2;
    s.u = (s.a + 1) % 3;
    s.v = (s.a + 2) % 3;
    s.plane = face.bounds[2 * s.a];
    s.positive = (orientation % 2 == 1) == outward;
    return s;
}

// The rectangle between lines lu1..lu2 and lv1..lv2 of the side's plane,
// each corner in the colour colourAt(lu, lv) gives. Seen from +axis, (u, v)
// turn counter-clockwise: the +axis side takes the corners the other way.
template <class ColourAt>
void EmitRect(const ModelStore& m, const Side& s, std::uint16_t lu1, std::uint16_t lu2, std::uint16_t lv1,
              std::uint16_t lv2, ColourAt&& colourAt, kernels::TriangleMesh& mesh)
{
    // For a positive side the corners run (lu1,lv1), (lu1,lv2), (lu2,lv2), (lu2,lv1). Otherwise
    // they run (lu1,lv1), (lu2,lv1), (lu2,lv2), (lu1,lv2). Either way the side is clockwise seen
    // from where its normal points.
    const std::uint16_t cu[4] = {lu1, s.positive ? lu1 : lu2, lu2, s.positive ? lu2 : lu1};
    const std::uint16_t cv[4] = {lv1, s.positive ? lv2 : lv1, lv2, s.positive ? lv1 : lv2};
    float p[4][3];
    Rgba rgba[4];
    for (int n = 0; n < 4; ++n) {
        p[n][s.a] = LineCoordinate(m, s.a, s.plane);
        p[n][s.u] = LineCoordinate(m, s.u, cu[n]);
        p[n][s.v] = LineCoordinate(m, s.v, cv[n]);
        // Each corner takes its own colour, so adjacent quads sharing a grid point show the same
        // value there.
        rgba[n] = colourAt(cu[n], cv[n]);
    }
    float normal[3] = {};
    normal[s.a] = s.positive ? 1.0f : -1.0f;
    // Two triangles, 0-1-2 and 0-2-3, as six separate vertices with the same flat normal; no
    // vertex is shared between quads.
    for (int n : {0, 1, 2, 0, 2, 3})
        mesh.AddVertex(p[n], normal, rgba[n].data());
}

// Calls draw(face, side, own colour, colour across) for every drawn side,
// the solid colours in number order.
template <class Draw> void ForEachSolidSide(const ModelStore& m, const FaceList& list, Draw&& draw)
{
    // The whole face list is walked once per solid colour, so the work grows with colours times
    // faces. The output is grouped by colour number.
    for (int c = 0; c < kColourCount; ++c) {
        if (!IsSolidColour(m, c))
            continue;
        for (const FaceRecord& face : list.faces) {
            const bool between = (face.flags & kFaceBetweenColours) != 0;
            const int own = BlockColour(m, face.block);
            const int other = between ? BlockColour(m, face.neighbour) : -1;
            // kFaceHidden only suppresses the face's own side. The side seen from the colour
            // across is still drawn when that colour is solid.
            if (!(face.flags & kFaceHidden) && own == c)
                draw(face, SideOf(face, true), c, other);
            // A face between two solid colours is drawn twice, once for each colour, with opposite
            // normals.
            if (between && other == c)
                draw(face, SideOf(face, false), c, own);
        }
    }
}

template <class Emit> void EmitWholeSides(const ModelStore& m, const FaceList& list, Emit&& colourOf,
                                          kernels::TriangleMesh& mesh)
{
    ForEachSolidSide(m, list, [&](const FaceRecord& face, const Side& s, int own, int across) {
        // One colour for the whole side, computed once and given to all four corners.
        const Rgba rgba = RgbaOf(colourOf(own, across));
        EmitRect(m, s, face.bounds[2 * s.u], face.bounds[2 * s.u + 1], face.bounds[2 * s.v],
                 face.bounds[2 * s.v + 1], [&](std::uint16_t, std::uint16_t) { return rgba; }, mesh);
    });
}

} // namespace

void EmitMaterialFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh)
{
    EmitWholeSides(
        m, list, [&](int own, int) { return m.colours[static_cast<std::size_t>(own)].displayColour; }, mesh);
}

void EmitBoundaryFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh)
{
    EmitWholeSides(
        m, list,
        [&](int, int across) {
            // A side is covered only when the colour across is a valid colour, in use and not
            // solid. A face with no colour across has across -1 and gets kUncoveredFaceColour.
            const bool covered = across >= 0 && across < kColourCount && !IsSolidColour(m, across) &&
                                 m.colours[static_cast<std::size_t>(across)].inUse;
            return covered ? m.colours[static_cast<std::size_t>(across)].displayColour : kUncoveredFaceColour;
        },
        mesh);
}

void EmitTemperatureFaces(const ModelStore& m, const RunState& run, const common::ColourScale& scale,
                          const FaceList& list, kernels::TriangleMesh& mesh)
{
    const float lo = m.output.tmin, span = m.output.tmax - m.output.tmin;
    ForEachSolidSide(m, list, [&](const FaceRecord& face, const Side& s, int, int) {
        const auto colourAt = [&](std::uint16_t lu, std::uint16_t lv) {
            long long point[3];
            point[s.a] = s.plane;
            point[s.u] = lu;
            point[s.v] = lv;
            const double t = GetNodeValueAt(m, run, point[0], point[1], point[2]);
            // With tmin 10 and tmax 30, a node at 25 gives (25 - 10) / 20 = 0.75. An empty or
            // inverted range gives 0 at every corner.
            const float fraction = span > 0 ? static_cast<float>((t - lo) / span) : 0.0f;
            return RgbaOf(common::ValueToColour(scale, fraction));
        };
        for (std::uint16_t u = face.bounds[2 * s.u]; u < face.bounds[2 * s.u + 1]; ++u)
            for (std::uint16_t v = face.bounds[2 * s.v]; v < face.bounds[2 * s.v + 1]; ++v)
                EmitRect(m, s, u, static_cast<std::uint16_t>(u + 1), v, static_cast<std::uint16_t>(v + 1), colourAt,
                         mesh);
    });
}

kernels::ViewExtent ModelViewExtent(const ModelStore& m)
{
    kernels::ViewExtent e;
    for (int k = 0; k < 3; ++k)
        e.centre[k] = m.centre[k];
    // The half-diagonal serves as the view's size.
    e.size = m.halfDiagonal;
    return e;
}

kernels::ViewAngles ModelViewAngles(ModelStore& m)
{
    return {m.output.viewAzimuth, m.output.viewAltitude};
}

} // namespace novelk
