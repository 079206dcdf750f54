// The overlays of the 3D views (see SceneOverlays.h).
#include "common/kernels/picture/SceneOverlays.h"

#include "common/kernels/picture/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kernels {

namespace {

// A point of the box given by the lower (0) or upper (1) bound on each axis.
void BoxPoint(const float box[6], int ix, int iy, int iz, float out[3])
{
    // The box holds a lower and an upper bound per axis in pairs, so index 2 * axis + bound picks
    // one value; ix 1, iy 0, iz 1 gives (box[1], box[2], box[5]).
    out[0] = box[ix];
    out[1] = box[2 + iy];
    out[2] = box[4 + iz];
}

// Fills bottom and top as strips that close on themselves, and lines with the four vertical edges
// as vertex pairs; bottom and top are written through without a check, so both must point at
// primitives.
void AddBoxLines(const float box[6], ScenePrimitive& lines, ScenePrimitive* bottom, ScenePrimitive* top)
{
    // Five corners with the last repeating the first, so a line strip closes its rectangle without
    // being a loop.
    static constexpr int kLoop[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    float p[3];
    for (const auto& c : kLoop) {
        BoxPoint(box, c[0], c[1], 0, p);
        bottom->Add(p);
        BoxPoint(box, c[0], c[1], 1, p);
        top->Add(p);
    }
    // Only the first four corners are used here: each becomes one vertical edge from the lower to
    // the upper z bound.
    for (int n = 0; n < 4; ++n) {
        BoxPoint(box, kLoop[n][0], kLoop[n][1], 0, p);
        lines.Add(p);
        BoxPoint(box, kLoop[n][0], kLoop[n][1], 1, p);
        lines.Add(p);
    }
}

// The same lines twice: wide in white, then narrow in black.
void Outlined(const ScenePrimitive& shape, float wide, float narrow, SceneOverlay& out)
{
    // The white copy goes first because overlays draw in list order without depth test, so the
    // narrow black copy lands on top of it.
    ScenePrimitive w = shape;
    w.width = wide;
    w.colour = kWhite;
    out.push_back(std::move(w));
    ScenePrimitive b = shape;
    b.width = narrow;
    b.colour = kBlack;
    out.push_back(std::move(b));
}

void OutlinedBox(const float box[6], SceneOverlay& out)
{
    ScenePrimitive edges = OverlayPrimitive(PrimitiveKind::Lines, 1, kBlack);
    ScenePrimitive bottom = OverlayPrimitive(PrimitiveKind::LineStrip, 1, kBlack);
    ScenePrimitive top = bottom;
    AddBoxLines(box, edges, &bottom, &top);
    // Six primitives in all: bottom, top and edges, each drawn wide in white and then narrow in
    // black.
    for (const ScenePrimitive* p : {&bottom, &top, &edges})
        Outlined(*p, 3, 1, out);
}

// Lines through a point along the given axes across the box, 4 px white,
// then 2 px in the axis colours.
void AxisLinesThrough(const float point[3], const float box[6], SceneOverlay& out)
{
    ScenePrimitive white = OverlayPrimitive(PrimitiveKind::Lines, 4, kWhite);
    ScenePrimitive coloured[3];
    for (int a = 0; a < 3; ++a) {
        // Each line keeps the point's other two coordinates and runs from the box's lower to its
        // upper bound on axis a.
        float p[3] = {point[0], point[1], point[2]}, q[3] = {point[0], point[1], point[2]};
        p[a] = box[2 * a];
        q[a] = box[2 * a + 1];
        white.Add(p);
        white.Add(q);
        coloured[a] = OverlayPrimitive(PrimitiveKind::Lines, 2, kOverlayAxisColour[a]);
        coloured[a].Add(p);
        coloured[a].Add(q);
    }
    // All three white lines share one primitive, pushed before the coloured ones so the colours
    // draw over the white.
    out.push_back(std::move(white));
    for (ScenePrimitive& c : coloured)
        out.push_back(std::move(c));
}

} // namespace

ScenePrimitive OverlayPrimitive(PrimitiveKind kind, float width, COLORREF colour)
{
    ScenePrimitive p;
    p.kind = kind;
    p.width = width;
    p.colour = colour;
    return p;
}

float OverlayGrid::Coordinate(int axis, int line) const
{
    const std::span<const float>& c = coords[axis];
    if (line <= 0 || static_cast<std::size_t>(line - 1) >= c.size())
        return 0.0f;
    return c[static_cast<std::size_t>(line - 1)];
}

void OverlayGrid::Box(float box[6]) const
{
    for (int a = 0; a < 3; ++a) {
        box[2 * a] = Coordinate(a, lo[a]);
        box[2 * a + 1] = Coordinate(a, hi[a]);
    }
}

void EmitRangeBox(const float box[6], float width, COLORREF colour, SceneOverlay& out)
{
    ScenePrimitive edges = OverlayPrimitive(PrimitiveKind::Lines, width, colour);
    ScenePrimitive bottom = OverlayPrimitive(PrimitiveKind::LineStrip, width, colour);
    ScenePrimitive top = bottom;
    AddBoxLines(box, edges, &bottom, &top);
    out.push_back(std::move(bottom));
    out.push_back(std::move(top));
    out.push_back(std::move(edges));
}

void EmitAxisCross(const float box[6], SceneOverlay& out)
{
    // The lower corner; each arm runs from it to the upper bound of one axis.
    const float corner[3] = {box[0], box[2], box[4]};
    ScenePrimitive white = OverlayPrimitive(PrimitiveKind::Lines, 4, kWhite);
    ScenePrimitive coloured[3];
    for (int a = 0; a < 3; ++a) {
        float end[3] = {corner[0], corner[1], corner[2]};
        end[a] = box[2 * a + 1];
        white.Add(corner);
        white.Add(end);
        coloured[a] = OverlayPrimitive(PrimitiveKind::Lines, 2, kOverlayAxisColour[a]);
        coloured[a].Add(corner);
        coloured[a].Add(end);
    }
    out.push_back(std::move(white));
    for (ScenePrimitive& c : coloured)
        out.push_back(std::move(c));
}

void EmitSelectionBox(const float box[6], SceneOverlay& out)
{
    // Ten primitives: the box 3 px white, the box 1 px black, then the cross's white lines and its
    // three coloured arms.
    EmitRangeBox(box, 3, kWhite, out);
    EmitRangeBox(box, 1, kBlack, out);
    EmitAxisCross(box, out);
}

void EmitGridPlane(const OverlayGrid& grid, int plane, SceneOverlay& out)
{
    // The plane's two axes and the third, on whose lower side it lies.
    static constexpr int kAxes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    // Any other plane number adds nothing, not even an empty primitive.
    if (plane < 0 || plane > 2)
        return;
    const int a = kAxes[plane][0], b = kAxes[plane][1], c = kAxes[plane][2];
    float box[6];
    grid.Box(box);
    ScenePrimitive lines = OverlayPrimitive(PrimitiveKind::Lines, 1, kGridPlaneColour);
    // Pass 0 puts a line at every grid line of axis a, running across b; pass 1 does the reverse.
    // Every line sits at the lower bound of axis c, so plane 1 (a = x, b = z, c = y) lies at the
    // lowest y of the view box.
    for (int pass = 0; pass < 2; ++pass) {
        const int along = pass == 0 ? a : b, across = pass == 0 ? b : a;
        // Both lo and hi are included; when lo exceeds hi the pass adds nothing.
        for (int line = grid.lo[along]; line <= grid.hi[along]; ++line) {
            float p[3], q[3];
            p[along] = q[along] = grid.Coordinate(along, line);
            p[across] = box[2 * across];
            q[across] = box[2 * across + 1];
            p[c] = q[c] = box[2 * c];
            lines.Add(p);
            lines.Add(q);
        }
    }
    out.push_back(std::move(lines));
}

void EmitAxisGridPlanes(const OverlayGrid& grid, int axis, SceneOverlay& out)
{
    // Each row names the two planes of EmitGridPlane's kAxes whose first two axes include the
    // given axis.
    static constexpr int kPlanes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    if (axis < 0 || axis > 2)
        return;
    EmitGridPlane(grid, kPlanes[axis][0], out);
    EmitGridPlane(grid, kPlanes[axis][1], out);
}

void EmitNodeMarker(const OverlayGrid& grid, const float node[3], bool insideClip, SceneOverlay& out)
{
    for (int plane = 0; plane < 3; ++plane)
        EmitGridPlane(grid, plane, out);
    float box[6];
    grid.Box(box);
    // The lines through the node are added only when it is inside; the planes and the view box's
    // cross are drawn either way.
    if (insideClip) {
        ScenePrimitive lines = OverlayPrimitive(PrimitiveKind::Lines, 1, kBlack);
        for (int a = 0; a < 3; ++a) {
            float p[3] = {node[0], node[1], node[2]}, q[3] = {node[0], node[1], node[2]};
            p[a] = box[2 * a];
            q[a] = box[2 * a + 1];
            lines.Add(p);
            lines.Add(q);
        }
        Outlined(lines, 3, 1, out);
    }
    EmitAxisCross(box, out);
}

void EmitSegmentsOutlined(std::span<const float> segments, SceneOverlay& out)
{
    ScenePrimitive lines = OverlayPrimitive(PrimitiveKind::Lines, 1, kBlack);
    // Trailing values short of a full six are ignored: 13 values give two segments.
    for (std::size_t s = 0; s + 6 <= segments.size(); s += 6) {
        lines.Add(&segments[s]);
        lines.Add(&segments[s + 3]);
    }
    // An empty list adds no primitive rather than two empty ones.
    if (!lines.vertices.empty())
        Outlined(lines, 3, 1, out);
}

OverlayGrid ClipOverlayGrid(const GridAxes& axes, const std::uint16_t lo[3], const std::uint16_t hi[3])
{
    OverlayGrid g;
    for (int k = 0; k < 3; ++k) {
        const GridAxis& axis = axes[static_cast<std::size_t>(k)];
        // The span points into the axis's own coordinates, so the grid is valid only while axes
        // lives and its coords stay unchanged. It is cut to the n lines in use or the vector's
        // length, whichever is shorter, so Coordinate never reads past either.
        g.coords[k] = std::span<const float>(axis.coords.data(), std::min<std::size_t>(axis.n, axis.coords.size()));
        g.lo[k] = lo[k];
        g.hi[k] = hi[k];
    }
    return g;
}

void EmitGridNodeMarker(const OverlayGrid& grid, const int node[3], SceneOverlay& out)
{
    float point[3];
    bool inside = true;
    // A node counts as inside only when every index lies in lo..hi inclusive; a line outside the
    // grid still gets coordinate 0 from Coordinate.
    for (int a = 0; a < 3; ++a) {
        point[a] = grid.Coordinate(a, node[a]);
        inside = inside && node[a] >= grid.lo[a] && node[a] <= grid.hi[a];
    }
    EmitNodeMarker(grid, point, inside, out);
}

bool ClampSpanToClip(const OverlayGrid& grid, int axis, bool touching, std::uint16_t span[6])
{
    for (int k = 0; k < 3; ++k) {
        span[2 * k] = static_cast<std::uint16_t>(std::max<int>(span[2 * k], grid.lo[k]));
        span[2 * k + 1] = static_cast<std::uint16_t>(std::min<int>(span[2 * k + 1], grid.hi[k]));
        // With touching, only a crossed span (lower above upper) fails, so a flat span on the clip
        // box's face stays. Without touching, only the given axis can fail, and it fails when it
        // has no width. For a clip box x 2..5, a span x 6..8 becomes 6..5 and fails either way.
        if (touching ? span[2 * k] > span[2 * k + 1] : span[2 * k] >= span[2 * k + 1] && k == axis)
            return false;
    }
    return true;
}

void SpanBox(const OverlayGrid& grid, const std::uint16_t span[6], float box[6])
{
    // k / 2 is the axis of bound k, so the box keeps the span's layout.
    for (int k = 0; k < 6; ++k)
        box[k] = grid.Coordinate(k / 2, span[k]);
}

void EmitSpanOverlay(const OverlayGrid& grid, int axis, const float span[6], SceneOverlay& out)
{
    // Planes first, then the outlined span box, then its cross, each drawn over the ones before.
    EmitAxisGridPlanes(grid, axis, out);
    OutlinedBox(span, out);
    EmitAxisCross(span, out);
}

void EmitCoordinatesOverlay(const OverlayGrid& grid, int axis, const float span[6], const float origin[3],
                            SceneOverlay& out)
{
    EmitAxisGridPlanes(grid, axis, out);
    float box[6];
    grid.Box(box);
    bool inside = true;
    ScenePrimitive planes = OverlayPrimitive(PrimitiveKind::Lines, 1, kGridPlaneColour);
    for (int a = 0; a < 3; ++a) {
        // An axis whose origin coordinate lies outside the view box gets no plane, and it also
        // stops the axes through the origin from being drawn.
        if (origin[a] < box[2 * a] || origin[a] > box[2 * a + 1]) {
            inside = false;
            continue;
        }
        // u and v are the other two axes in cyclic order: a = 1 gives u = 2 and v = 0.
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        // The plane's outline across the view box...
        static constexpr int kLoop[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        // Edge n joins corner n to corner n + 1 of the plane's rectangle at origin[a].
        for (int n = 0; n < 4; ++n) {
            float p[3], q[3];
            p[a] = q[a] = origin[a];
            p[u] = box[2 * u + kLoop[n][0]];
            p[v] = box[2 * v + kLoop[n][1]];
            q[u] = box[2 * u + kLoop[n + 1][0]];
            q[v] = box[2 * v + kLoop[n + 1][1]];
            planes.Add(p);
            planes.Add(q);
        }
        // ...and its two lines through the origin.
        for (int d : {u, v}) {
            // Each line runs along d across the box and keeps the origin's values on a and on the
            // other axis e.
            const int e = d == u ? v : u;
            float p[3], q[3];
            p[a] = q[a] = origin[a];
            p[e] = q[e] = origin[e];
            p[d] = box[2 * d];
            q[d] = box[2 * d + 1];
            planes.Add(p);
            planes.Add(q);
        }
    }
    // All planes share one primitive, pushed only when some origin coordinate was in range.
    if (!planes.vertices.empty())
        out.push_back(std::move(planes));
    OutlinedBox(span, out);
    if (inside)
        AxisLinesThrough(origin, box, out);
}

} // namespace kernels
