// CPU picks of the 3D view (see Picks.h).
#include "parven/graphics/core/Picks.h"

#include "parven/graphics/core/SceneColours.h"
#include "parven/graphics/core/Wireframes.h"

#include <cmath>
#include <limits>

namespace parven {

namespace {

// Half the side of the square in which a point is picked, pixels.
constexpr double kPointPickHalf = 4.0;

bool NearPointer(const double w[3], double x, double y)
{
    // A point is picked within 4 pixels on each window axis, and only if its depth lies in -1..1.
    // Points cut off by the near or far plane are not picked.
    return std::fabs(w[0] - x) <= kPointPickHalf && std::fabs(w[1] - y) <= kPointPickHalf && w[2] >= -1.0 &&
           w[2] <= 1.0;
}

} // namespace

bool ProjectPoint(const double f[16], const double p[3], double out[3], double* clipW)
{
    const double w = f[12] * p[0] + f[13] * p[1] + f[14] * p[2] + f[15];
    // A w that is zero, negative or NaN fails this test, so such a point is reported as not
    // projected.
    if (!(w > 0))
        return false;
    if (clipW)
        *clipW = w;
    for (int r = 0; r < 3; ++r)
        out[r] = (f[4 * r] * p[0] + f[4 * r + 1] * p[1] + f[4 * r + 2] * p[2] + f[4 * r + 3]) / w;
    return true;
}

std::optional<BlockPointPick> PickBlockPoint(const ShapeModel& m, const double forward[16],
                                             const BlockPointQuery& q)
{
    // A box tries corners 0 and 7 first. Within one block they are taken before other corners at
    // the same spot, both as the current hit and at equal depth.
    static constexpr int kBoxOrder[8] = {0, 7, 1, 2, 3, 4, 5, 6};
    std::optional<BlockPointPick> nearest, current;
    double nearestDepth = std::numeric_limits<double>::infinity();
    // Blocks are scanned from last to first. The strict depth test keeps the first hit at equal
    // depth, so later blocks win ties.
    for (std::size_t i = m.blocks.count; i-- > 0;) {
        const BlockRecord& b = m.blocks[i];
        const bool isCurrent = std::int64_t(i) == q.currentBlock;
        // Hidden blocks are skipped, except the current block while the Blocks overlay shows it.
        if (b.kind != SOLID || !m.colours[b.colour].shown ||
            (BlockHidden(b, q.fillStage) && !(q.blocksOverlay && isCurrent)))
            continue;
        for (int n = 0; n < 8; ++n) {
            const int c = b.form == BOX ? kBoxOrder[n] : n;
            const float* p = b.points[c];
            // A point that exactly matches the exclude coordinates is never returned.
            if (q.exclude && p[0] == q.exclude[0] && p[1] == q.exclude[1] && p[2] == q.exclude[2])
                continue;
            const double at[3] = {p[0], p[1], p[2]};
            double w[3];
            if (!ProjectPoint(forward, at, w) || !NearPointer(w, q.x, q.y))
                continue;
            const BlockPointPick hit{std::uint32_t(i), c};
            if (isCurrent && !current)
                current = hit;
            if (w[2] < nearestDepth)
                nearestDepth = w[2], nearest = hit;
        }
    }
    // A hit on the current block wins over any nearer hit on another block.
    return current ? current : nearest;
}

std::optional<std::uint32_t> PickStlVertex(const ShapeModel& m, const double forward[16], double x, double y)
{
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        if (b.kind != STL || !m.colours[b.colour].shown)
            continue;
        const std::size_t end = std::size_t(b.firstTriangle) + b.triangleCount;
        // The block's triangle range is cut at the end of the triangle list, and vertex indices
        // past the vertex list are skipped.
        for (std::size_t t = b.firstTriangle; t < end && t < m.stl.triangles.size(); ++t)
            for (std::uint32_t v : m.stl.triangles[t].v) {
                if (v >= m.stl.vertices.size())
                    continue;
                const StlVertex& s = m.stl.vertices[v];
                const double at[3] = {s.x, s.y, s.z};
                double w[3];
                // The first vertex near the pointer is returned, not the nearest in depth.
                if (ProjectPoint(forward, at, w) && NearPointer(w, x, y))
                    return v;
            }
    }
    return std::nullopt;
}

std::optional<std::size_t> PickNearestTriangle(const PickTriangles& t, const double forward[16], double x,
                                               double y)
{
    std::optional<std::size_t> best;
    double bestDepth = std::numeric_limits<double>::infinity();
    for (std::size_t n = 0; n < t.Count(); ++n) {
        double w[3][3];
        bool visible = true;
        for (int k = 0; k < 3 && visible; ++k) {
            const float* p = &t.positions[9 * n + 3 * std::size_t(k)];
            const double at[3] = {p[0], p[1], p[2]};
            visible = ProjectPoint(forward, at, w[k]);
        }
        // A triangle with any corner failing the projection is dropped whole.
        if (!visible)
            continue;
        // Edge functions of either winding; a point on an edge is inside.
        const auto edge = [&](int a, int b) {
            return (w[b][0] - w[a][0]) * (y - w[a][1]) - (w[b][1] - w[a][1]) * (x - w[a][0]);
        };
        const double e0 = edge(0, 1), e1 = edge(1, 2), e2 = edge(2, 0);
        const double area = e0 + e1 + e2;
        // All three edge values sharing one sign means inside, whatever the winding. A zero sum is
        // a triangle with no area in the window.
        if (area == 0 || !((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)))
            continue;
        // The depth is linear over the window within one plane.
        const double depth = (e1 * w[0][2] + e2 * w[1][2] + e0 * w[2][2]) / area;
        // The depth weights each corner by the edge value opposite it over the area. With the
        // pointer on corner 0, e0 = e2 = 0 and e1 = area, so the depth is w[0][2]. Depths outside
        // -1..1 are dropped.
        if (depth >= -1.0 && depth <= 1.0 && depth < bestDepth)
            bestDepth = depth, best = n;
    }
    return best;
}

} // namespace parven
