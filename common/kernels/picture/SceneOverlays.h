// The overlays of the 3D views, drawn over the surface without depth test:
// grid planes, boxes, axis crosses and node markers that show what the open
// table view has selected, and outlined segment lists. All over explicit
// parameters: the grid lines of the view box, boxes as coordinates (x lower,
// x upper, y lower, y upper, z lower, z upper), points in model coordinates.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/SceneMesh.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kernels {

// The grid of the view box: the coordinate of line n of an axis is 0 for
// n = 0, else coords[n - 1]; the view box runs from line lo to line hi.
struct OverlayGrid {
    std::span<const float> coords[3];
    int lo[3] = {}, hi[3] = {};

    float Coordinate(int axis, int line) const;
    // The view box's coordinates.
    void Box(float box[6]) const;
};

// The grid of the clip box lo..hi (line indices per axis) of a model's axes.
OverlayGrid ClipOverlayGrid(const GridAxes& axes, const std::uint16_t lo[3], const std::uint16_t hi[3]);

constexpr COLORREF kGridPlaneColour = RGB(223, 223, 223);
// The colours of the x, y and z axes.
constexpr COLORREF kOverlayAxisColour[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// An empty primitive of the kind, line or point width and colour.
ScenePrimitive OverlayPrimitive(PrimitiveKind kind, float width, COLORREF colour);

// The wire box: bottom and top rectangles and the four vertical edges.
void EmitRangeBox(const float box[6], float width, COLORREF colour, SceneOverlay& out);
// Lines along the box's edges through its lower corner: 4 px white, then
// 2 px red (x), green (y), blue (z).
void EmitAxisCross(const float box[6], SceneOverlay& out);
// The box 3 px white, then 1 px black, then its axis cross.
void EmitSelectionBox(const float box[6], SceneOverlay& out);
// Plane 0 (x-y), 1 (x-z) or 2 (y-z): every grid line of the view box in that
// plane, on the view box's lower side of the third axis, 1 px grey.
void EmitGridPlane(const OverlayGrid& grid, int plane, SceneOverlay& out);
// The grid planes that contain axis 0, 1 or 2 (x: planes 0 and 1; y: 0 and
// 2; z: 1 and 2).
void EmitAxisGridPlanes(const OverlayGrid& grid, int axis, SceneOverlay& out);
// The three grid planes; for a node inside the clip box three lines through
// it across the view box, 3 px white then 1 px black; the view box's axis
// cross.
void EmitNodeMarker(const OverlayGrid& grid, const float node[3], bool insideClip, SceneOverlay& out);
// The marker of a node at grid lines node (x, y, z): the point's lines cross
// the view box only when the node lies inside the clip box (the view box).
void EmitGridNodeMarker(const OverlayGrid& grid, const int node[3], SceneOverlay& out);
// A span of grid lines (lower and upper line per axis, the layout of a box)
// clamped to the clip box (the view box); false when it leaves nothing to
// show: with touching, a span that only touches the clip box still counts on
// every axis; without, only the span's axis must keep a width.
bool ClampSpanToClip(const OverlayGrid& grid, int axis, bool touching, std::uint16_t span[6]);
// The box of a span of grid lines.
void SpanBox(const OverlayGrid& grid, const std::uint16_t span[6], float box[6]);
// Segments (x, y, z of both ends, six values each) 3 px white, then 1 px black.
void EmitSegmentsOutlined(std::span<const float> segments, SceneOverlay& out);

// The marker of record n of a list of node records (grid lines i, j, k), as
// EmitGridNodeMarker; nothing for an n outside the list.
template <class NodeRecords>
void EmitNodeRecordMarker(const OverlayGrid& grid, const NodeRecords& records, int n, SceneOverlay& out)
{
    if (n < 0 || n >= records.count)
        return;
    const auto& r = records[static_cast<std::size_t>(n)];
    const int node[3] = {r.i, r.j, r.k};
    EmitGridNodeMarker(grid, node, out);
}

// A model's outline segments (grid lines x1, y1, z1 and x2, y2, z2 of their
// ends) at the coordinates `coordinate(axis, line)` gives, outlined.
template <class Segments, class Coordinate>
void EmitGridSegmentsOutlined(const Segments& outlines, Coordinate coordinate, SceneOverlay& out)
{
    std::vector<float> segments;
    for (std::int32_t s = 0; s < outlines.count; ++s) {
        const auto& o = outlines[static_cast<std::size_t>(s)];
        const int ends[6] = {o.x1, o.y1, o.z1, o.x2, o.y2, o.z2};
        for (int e = 0; e < 6; ++e)
            segments.push_back(coordinate(e % 3, ends[e]));
    }
    EmitSegmentsOutlined(segments, out);
}
// The Grid and Minimum Grid overlays: the grid planes containing the table's
// axis and the selected span's box with its axis cross.
void EmitSpanOverlay(const OverlayGrid& grid, int axis, const float span[6], SceneOverlay& out);
// The Coordinates overlay: as EmitSpanOverlay, with the planes through the
// origin for each axis whose origin coordinate lies in the view box, and the
// axes through the origin when it lies inside the view box.
void EmitCoordinatesOverlay(const OverlayGrid& grid, int axis, const float span[6], const float origin[3],
                            SceneOverlay& out);

} // namespace kernels
