// The table selections the 3D views outline: a span of grid lines clamped to
// the clip box, its box, the grid lines of a minimum-grid cell, and a node's
// marker, whose lines cross the view box
// only for a node inside the clip box.
#include "common/kernels/MinimumGrid.h"
#include "common/kernels/picture/SceneOverlays.h"

#include <gtest/gtest.h>
#include <vector>

namespace kernels {
namespace {

const std::vector<float> kX = {1, 3, 4}, kY = {2, 5}, kZ = {1};

// The clip box runs over lines 1..3 in x, 0..2 in y, 0..1 in z.
OverlayGrid Grid()
{
    OverlayGrid g;
    g.coords[0] = kX, g.coords[1] = kY, g.coords[2] = kZ;
    g.lo[0] = 1, g.hi[0] = 3;
    g.lo[1] = 0, g.hi[1] = 2;
    g.lo[2] = 0, g.hi[2] = 1;
    return g;
}

TEST(SceneSpanTest, SpanIsClampedToTheClipBox)
{
    struct Case {
        const char* name;
        std::uint16_t span[6];
        int axis;
        bool touching;
        bool shown;
        std::uint16_t clamped[6];
    };
    const Case cases[] = {
        {"inside", {1, 2, 0, 2, 0, 1}, 0, false, true, {1, 2, 0, 2, 0, 1}},
        {"model range cut to the clip box", {0, 3, 0, 2, 0, 1}, 1, false, true, {1, 3, 0, 2, 0, 1}},
        {"axis span left of the clip box", {0, 1, 0, 2, 0, 1}, 0, false, false, {}},
        {"only touching counts when asked", {0, 1, 0, 2, 0, 1}, 0, true, true, {1, 1, 0, 2, 0, 1}},
        {"outside even when touching", {4, 4, 0, 2, 0, 1}, 0, true, false, {}},
        {"flat off-axis range kept", {1, 2, 0, 0, 0, 1}, 0, false, true, {1, 2, 0, 0, 0, 1}},
        {"no selection past the last line", {1, 3, 3, 3, 0, 1}, 1, false, false, {}},
    };
    for (const Case& c : cases) {
        std::uint16_t span[6];
        std::copy(c.span, c.span + 6, span);
        ASSERT_EQ(ClampSpanToClip(Grid(), c.axis, c.touching, span), c.shown) << c.name;
        if (c.shown)
            EXPECT_EQ(std::vector<std::uint16_t>(span, span + 6), std::vector<std::uint16_t>(c.clamped, c.clamped + 6))
                << c.name;
    }
}

TEST(SceneSpanTest, SpanBoxTakesTheGridLinesCoordinates)
{
    const std::uint16_t span[6] = {1, 3, 0, 2, 0, 1};
    float box[6];
    SpanBox(Grid(), span, box);
    EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{1, 4, 0, 5, 0, 1}));
}

TEST(SceneSpanTest, MinimumGridCellSpansItsGridCells)
{
    // Five grid cells; the minimum grid keeps lines 0, 2, 3 and 5.
    MinimumGridAxis grid;
    grid.map = {0, 0, 1, 2, 2};
    struct Case {
        std::size_t cell;
        int first, next;
    };
    const Case cases[] = {{0, 0, 2}, {1, 2, 3}, {2, 3, 5}, {3, 5, 5}};
    for (const Case& c : cases) {
        int first = -1, next = -1;
        MinimumGridCellLines(grid, 5, c.cell, first, next);
        EXPECT_EQ(first, c.first) << c.cell;
        EXPECT_EQ(next, c.next) << c.cell;
    }
}

// The black 1 px lines of the marker through the node (the axis cross and
// grid planes use other colours or widths).
std::vector<float> MarkerLines(const SceneOverlay& overlay)
{
    std::vector<float> out;
    for (const ScenePrimitive& p : overlay)
        if (p.colour == RGB(0, 0, 0) && p.width == 1 && p.kind == PrimitiveKind::Lines)
            out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    return out;
}

TEST(SceneSpanTest, NodeMarkerCrossesTheViewBoxOnlyInsideTheClipBox)
{
    struct Case {
        int node[3];
        bool crossed;
    };
    const Case cases[] = {{{2, 1, 1}, true}, {{1, 0, 0}, true}, {{3, 2, 1}, true}, {{0, 1, 1}, false}, {{2, 1, 2}, false}};
    for (const Case& c : cases) {
        SceneOverlay overlay;
        EmitGridNodeMarker(Grid(), c.node, overlay);
        const std::vector<float> lines = MarkerLines(overlay);
        ASSERT_EQ(lines.size(), c.crossed ? 18u : 0u) << c.node[0] << c.node[1] << c.node[2];
        if (!c.crossed)
            continue;
        // The x line runs across the view box at the node's y and z.
        EXPECT_EQ(std::vector<float>(lines.begin(), lines.begin() + 6),
                  (std::vector<float>{1, Grid().Coordinate(1, c.node[1]), Grid().Coordinate(2, c.node[2]), 4,
                                      Grid().Coordinate(1, c.node[1]), Grid().Coordinate(2, c.node[2])}));
    }
}

} // namespace
} // namespace kernels
