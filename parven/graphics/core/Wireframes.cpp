// Wireframes of the blocks (see Wireframes.h).
#include "parven/graphics/core/Wireframes.h"

#include "parven/graphics/core/SceneColours.h"
#include "common/kernels/picture/SceneOverlays.h"

#include <span>

namespace parven {

namespace {

// The chord across corner a runs from a point on edge a-b to a point on edge a-c, both at the same
// fraction f of the edge.
struct Chord {
    int a, b, c;
};

// CYL has 8 chords and BAL 24, the last 8 of which repeat CYL's. PCYL has 2 and PBAL 3.
constexpr Chord kCylChords[] = {{0, 2, 1}, {1, 0, 4}, {4, 1, 2}, {2, 4, 0}, {3, 5, 6}, {6, 3, 7}, {7, 6, 5}, {5, 7, 3}};
constexpr Chord kBalChords[] = {{0, 1, 3}, {3, 0, 5}, {5, 3, 1}, {1, 5, 0}, {1, 4, 5}, {5, 1, 7}, {7, 5, 4}, {4, 7, 1},
                                {4, 2, 7}, {7, 4, 6}, {6, 7, 2}, {2, 6, 4}, {2, 0, 6}, {6, 2, 3}, {3, 6, 0}, {0, 3, 2},
                                {0, 2, 1}, {1, 0, 4}, {4, 1, 2}, {2, 4, 0}, {3, 5, 6}, {6, 3, 7}, {7, 6, 5}, {5, 7, 3}};
constexpr Chord kPcylChords[] = {{4, 1, 2}, {7, 5, 6}};
constexpr Chord kPbalChords[] = {{7, 4, 5}, {7, 4, 6}, {7, 5, 6}};

// Any other shape, including a plain box, gets an empty span and so no chords.
std::span<const Chord> ShapeChords(int shape)
{
    switch (shape) {
    case CYL:
        return kCylChords;
    case BAL:
        return kBalChords;
    case PCYL:
        return kPcylChords;
    case PBAL:
        return kPbalChords;
    default:
        return {};
    }
}

} // namespace

// For example, a = (0,0,0), b = (10,0,0), c = (0,10,0) and f = 0.2929 give from = (2.929,0,0) and
// to = (0,2.929,0).
void ComputeCornerChords(const float corners[8][3], int a, int b, int c, float f, float from[3], float to[3])
{
    for (int k = 0; k < 3; ++k) {
        from[k] = corners[a][k] + f * (corners[b][k] - corners[a][k]);
        to[k] = corners[a][k] + f * (corners[c][k] - corners[a][k]);
    }
}

void EmitBlockWireframe(const float corners[8][3], int shape, float width, COLORREF colour,
                        kernels::SceneOverlay& out)
{
    // The strip runs along corners 0, 1, 4, 2, 0, then up edge 0-3 and round 3, 5, 7, 6, 3. That
    // covers nine of the twelve edges in one pass.
    kernels::ScenePrimitive strip = kernels::OverlayPrimitive(kernels::PrimitiveKind::LineStrip, width, colour);
    for (int c : {0, 1, 4, 2, 0, 3, 5, 7, 6, 3})
        strip.Add(corners[c]);
    out.push_back(std::move(strip));
    kernels::ScenePrimitive lines = kernels::OverlayPrimitive(kernels::PrimitiveKind::Lines, width, colour);
    // Taken in pairs, these are the three edges the strip misses: 1-5, 2-6 and 4-7.
    for (int c : {1, 5, 2, 6, 4, 7})
        lines.Add(corners[c]);
    // PCYL and PBAL use twice the fraction used by the other shapes.
    const float f = shape == PCYL || shape == PBAL ? 0.5858f : 0.2929f;
    for (const Chord& chord : ShapeChords(shape)) {
        float from[3], to[3];
        ComputeCornerChords(corners, chord.a, chord.b, chord.c, f, from, to);
        lines.Add(from);
        lines.Add(to);
    }
    out.push_back(std::move(lines));
}

void EmitStlBlockLines(const ShapeModel& m, const BlockRecord& b, float width, COLORREF colour,
                       kernels::SceneOverlay& out)
{
    kernels::ScenePrimitive lines = kernels::OverlayPrimitive(kernels::PrimitiveKind::Lines, width, colour);
    // The end is computed in size_t. The loop also stops at the end of the STL triangle list, so a
    // run past the list draws only what exists.
    const std::size_t end = std::size_t(b.firstTriangle) + b.triangleCount;
    for (std::size_t t = b.firstTriangle; t < end && t < m.stl.triangles.size(); ++t) {
        const StlTriangle& tri = m.stl.triangles[t];
        for (int e = 0; e < 3; ++e) {
            for (std::uint32_t v : {tri.v[e], tri.v[(e + 1) % 3]}) {
                // A vertex index outside the vertex list is drawn as a default StlVertex.
                const StlVertex& p = v < m.stl.vertices.size() ? m.stl.vertices[v] : StlVertex{};
                lines.Add(p.x, p.y, p.z);
            }
        }
    }
    // A block with no triangles adds no primitive.
    if (!lines.vertices.empty())
        out.push_back(std::move(lines));
}

bool BlockHidden(const BlockRecord& b, int fillStage)
{
    // At fill stage 0 every block is shown, edited or not.
    return fillStage != 0 && b.edited;
}

void EmitBlockWireframes(const ShapeModel& m, int fillStage, bool shownOnly, kernels::SceneOverlay& out)
{
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        const ColourRecord& c = m.colours[b.colour];
        if (BlockHidden(b, fillStage) || (shownOnly && !c.shown))
            continue;
        // Only SOLID and STL blocks draw; blocks of any other kind add nothing.
        if (b.kind == SOLID)
            EmitBlockWireframe(b.points, b.shape, 1.0f, ColourOf(c), out);
        else if (b.kind == STL)
            EmitStlBlockLines(m, b, 1.0f, ColourOf(c), out);
    }
}

} // namespace parven
