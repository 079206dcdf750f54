// The selection overlays of the 3D view (see Overlays.h).
#include "parven/graphics/core/Overlays.h"

#include "common/kernels/picture/SceneOverlays.h"
#include "parven/graphics/core/Wireframes.h"
#include "parven/model/mesh/CellCorners.h"

#include <vector>

namespace parven {

namespace {

// Marker colour by corner number, in the same order as the listing's point labels (Black, Red,
// Green, Blue, Yellow, Magenta, Cyan, Grey).
constexpr COLORREF kMarkerColour[8] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                       RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255), RGB(223, 223, 223)};

void Marker(const float p[3], int corner, kernels::SceneOverlay& out)
{
    // The size-10 pale point goes first and the size-8 coloured point after it, so each marker has
    // a pale rim.
    kernels::ScenePrimitive wide = kernels::OverlayPrimitive(kernels::PrimitiveKind::Points, 10, kSelectionPale);
    wide.Add(p);
    out.push_back(std::move(wide));
    kernels::ScenePrimitive dot = kernels::OverlayPrimitive(kernels::PrimitiveKind::Points, 8, kMarkerColour[corner]);
    dot.Add(p);
    out.push_back(std::move(dot));
}

// The grid's box (model coordinates) and its overlay grid relative to the
// origin.
struct GridFrame {
    kernels::OverlayGrid grid;
    float box[6] = {};
};

GridFrame FrameOf(const ShapeModel& m)
{
    GridFrame f;
    for (std::size_t a = 0; a < 3; ++a) {
        const GridAxis& axis = m.axes[a];
        // The span holds at most n coordinates, so a short coords vector is never read past its
        // end. lo and hi cover every cell of the axis.
        f.grid.coords[a] = std::span<const float>(axis.coords.data(), std::min<std::size_t>(axis.n, axis.coords.size()));
        f.grid.lo[a] = 0;
        f.grid.hi[a] = axis.n;
        f.box[2 * a] = m.origin[a];
        // The box runs from the origin to the origin plus the grid's far coordinate. The overlay
        // grid itself starts at 0, and Shift moves what it emits.
        f.box[2 * a + 1] = m.origin[a] + f.grid.Coordinate(int(a), axis.n);
    }
    return f;
}

// Moves the primitives from the first one on by the grid origin.
void Shift(kernels::SceneOverlay& out, std::size_t from, const float origin[3])
{
    // Vertices are flat x,y,z triples, so v % 3 picks the matching origin component.
    for (std::size_t p = from; p < out.size(); ++p)
        for (std::size_t v = 0; v < out[p].vertices.size(); ++v)
            out[p].vertices[v] += origin[v % 3];
}

void CurrentBlock(const ShapeModel& m, std::int64_t block, kernels::SceneOverlay& out)
{
    // An out-of-range block index draws no block, only the axis cross.
    if (block >= 0 && std::size_t(block) < m.blocks.count) {
        const BlockRecord& b = m.blocks[std::size_t(block)];
        if (b.kind == SOLID) {
            // The width-3 pale wireframe goes first and the width-1 black one after it, giving the
            // black lines a pale halo.
            EmitBlockWireframe(b.points, b.shape, 3, kSelectionPale, out);
            EmitBlockWireframe(b.points, b.shape, 1, RGB(0, 0, 0), out);
        } else if (b.kind == STL) {
            EmitStlBlockLines(m, b, 3, kSelectionPale, out);
            EmitStlBlockLines(m, b, 1, RGB(0, 0, 0), out);
        }
        // STL blocks get no markers. POINT blocks reach EmitPointMarkers, which shows only their
        // current point.
        if (b.kind != STL)
            EmitPointMarkers(b, out);
    }
    const float axis = m.settings.axis;
    // The cross spans 0..axis on each axis, taken from the axis-length setting and not from the
    // grid.
    const float box[6] = {0, axis, 0, axis, 0, axis};
    kernels::EmitAxisCross(box, out);
}

// Overlays 2 and 3: the grid planes, the selected layer or line outlined,
// the corner axes.
void GridLine(const ShapeModel& m, const OverlayState& s, kernels::SceneOverlay& out)
{
    const GridFrame f = FrameOf(m);
    const int a = s.line.axis;
    if (a >= 0 && a < 3) {
        // This records where this overlay's primitives start, so only they are shifted by the
        // origin and earlier ones stay put.
        const std::size_t first = out.size();
        kernels::EmitAxisGridPlanes(f.grid, a, out);
        const int n = m.axes[std::size_t(a)].n;
        const bool inside = s.line.layer ? s.line.row >= 1 && s.line.row <= n : s.line.row >= 1 && s.line.row <= n + 1;
        if (inside) {
            float span[6];
            f.grid.Box(span);
            // The lower bound is grid line row-1. For a line the upper bound equals it, so the box
            // is a flat plane.
            span[2 * a] = f.grid.Coordinate(a, s.line.row - 1);
            span[2 * a + 1] = s.line.layer ? f.grid.Coordinate(a, s.line.row) : span[2 * a];
            kernels::EmitRangeBox(span, 3, RGB(255, 255, 255), out);
            kernels::EmitRangeBox(span, 1, RGB(0, 0, 0), out);
        }
        Shift(out, first, m.origin);
    }
    // This comes after the shift, because f.box is already in model coordinates.
    kernels::EmitAxisCross(f.box, out);
}

} // namespace

void EmitPointMarkers(const BlockRecord& b, kernels::SceneOverlay& out)
{
    // A selectedPoint of 8 or more counts as no current point.
    const int current = b.selectedPoint < 8 ? b.selectedPoint : -1;
    if (b.kind == SOLID) {
        const int last = b.form == BOX ? 7 : b.form == PARALLELEPIPED ? 3 : 7;
        // Corners are emitted from the highest down, so corner 0 comes last among them. The
        // current point is skipped here and emitted after all the others.
        for (int k = last; k >= 0; --k) {
            if (k == current || (b.form == BOX && k != 0 && k != 7))
                continue;
            Marker(b.points[k], k, out);
        }
    }
    if (current >= 0)
        Marker(b.points[current], current, out);
}

void EmitViewOverlay(const ShapeModel& m, const MeshState& mesh, const OutlineSegments& outlines,
                     const OverlayState& s, kernels::SceneOverlay& out)
{
    switch (s.kind) {
    case 1:
        CurrentBlock(m, s.block, out);
        break;
    case 2:
    case 3:
        GridLine(m, s, out);
        break;
    case 4: {
        std::vector<float> segments;
        // Each segment adds its two end nodes, turned from node indices into model positions, as
        // six floats.
        for (std::uint32_t n = 0; n < outlines.count; ++n) {
            const OutlineSegment& o = outlines[n];
            for (const std::uint16_t* end : {o.start, o.end}) {
                const Point3 p = GetNodePosition(m, mesh, end[0], end[1], end[2]);
                segments.insert(segments.end(), {float(p.x), float(p.y), float(p.z)});
            }
        }
        kernels::EmitSegmentsOutlined(segments, out);
        break;
    }
    case 5:
    case 6:
        if (s.row >= 0 && s.row < 3) {
            std::vector<float> segments;
            if (s.kind == 5) {
                // P1, P2, P2 + P3 - P1, P3 as a closed outline.
                const auto& p = m.areas[std::size_t(s.row)].points;
                // The fourth corner, P2 + P3 - P1, lies opposite P1, so the four corners in order
                // form the parallelogram's outline.
                float corners[4][3];
                for (int a = 0; a < 3; ++a)
                    corners[0][a] = p[0][a], corners[1][a] = p[1][a], corners[2][a] = p[1][a] + p[2][a] - p[0][a],
                    corners[3][a] = p[2][a];
                for (int k = 0; k < 4; ++k) {
                    segments.insert(segments.end(), corners[k], corners[k] + 3);
                    // Each edge goes in as its own pair of points, and the last wraps from corner
                    // 3 back to corner 0.
                    segments.insert(segments.end(), corners[(k + 1) % 4], corners[(k + 1) % 4] + 3);
                }
            } else {
                const float* v = m.uValues[std::size_t(s.row)].values;
                // The row's first six values are taken as the segment's two end points.
                segments.assign(v, v + 6);
            }
            kernels::EmitSegmentsOutlined(segments, out);
        }
        // The corner axes are drawn even when the row is outside 0..2.
        kernels::EmitAxisCross(FrameOf(m).box, out);
        break;
    default:
        break;
    }
}

} // namespace parven
