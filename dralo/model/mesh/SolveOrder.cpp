// Strips by point count along the mesh's longer side, each point's strip
// from its rank in that direction; a point linked to a point of an earlier
// strip lies on an edge. The new numbers come from one sort by (group, row,
// place in the row, old number).
#include "dralo/model/mesh/SolveOrder.h"

#include "common/kernels/Parallel.h"

#include <algorithm>
#include <numeric>

namespace dralo {

namespace {

// Points per strip, and the most strips: enough strips to keep every thread
// of a desktop busy with some to spare for a thread held back, few enough
// that the edges stay a small share of the points.
constexpr std::size_t kStripPoints = 1024;
constexpr std::size_t kMostStrips = 64;

std::size_t U(std::int32_t i)
{
    return static_cast<std::size_t>(i);
}

} // namespace

std::vector<std::int32_t> OrderMeshForSolve(Mesh& mesh)
{
    const std::size_t n = mesh.points.size();
    if (n < static_cast<std::size_t>(kernels::kParallelRows))
        return {};
    std::int32_t lo[2] = {mesh.points[0].x, mesh.points[0].y}, hi[2] = {lo[0], lo[1]};
    for (const MeshVertex& p : mesh.points) {
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    // The strips lie across the longer side; rows run across each strip.
    const int across = hi[0] - lo[0] >= hi[1] - lo[1] ? 0 : 1;
    auto coordinate = [&](std::size_t p, int axis) {
        const MeshVertex& v = mesh.points[p];
        return static_cast<std::uint64_t>((axis == 0 ? v.x : v.y) - lo[axis]);
    };
    // Coordinates are below 2^20 (1/16 of a pixel, sides below 32768 pixels).
    auto sortBy = [&](std::vector<std::int32_t>& points, auto&& key) {
        std::vector<std::pair<std::uint64_t, std::int32_t>> keyed(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            keyed[i] = {key(U(points[i])), points[i]};
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = keyed[i].second;
    };

    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    sortBy(order, [&](std::size_t p) { return coordinate(p, across) << 21 | coordinate(p, 1 - across); });
    const std::size_t strips = std::clamp<std::size_t>(n / kStripPoints, 2, kMostStrips);
    std::vector<std::uint8_t> group(n);
    for (std::size_t rank = 0; rank < n; ++rank)
        group[U(order[rank])] = static_cast<std::uint8_t>(rank * strips / n);
    // Edge points form groups of their own behind the strips' insides.
    std::vector<std::uint8_t> edge(n, 0);
    auto link = [&](std::int32_t a, std::int32_t b) {
        if (group[U(a)] != group[U(b)])
            edge[U(group[U(a)] > group[U(b)] ? a : b)] = 1;
    };
    for (const MeshTriangle& t : mesh.triangles)
        for (int k = 0; k < 3; ++k)
            link(t.v[k], t.v[(k + 1) % 3]);
    for (const BorderEdge& e : mesh.borders)
        link(e.start, e.end);
    sortBy(order, [&](std::size_t p) {
        const std::uint64_t g = group[p] + (edge[p] ? strips : 0);
        return g << 42 | coordinate(p, 1 - across) << 21 | coordinate(p, across);
    });

    std::vector<std::int32_t> number(n);
    std::vector<MeshVertex> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        number[U(order[i])] = static_cast<std::int32_t>(i);
        points[i] = mesh.points[U(order[i])];
    }
    mesh.points.swap(points);
    for (MeshTriangle& t : mesh.triangles)
        for (std::int32_t& v : t.v)
            v = number[U(v)];
    for (BorderEdge& e : mesh.borders) {
        e.start = number[U(e.start)];
        e.end = number[U(e.end)];
    }
    return number;
}

} // namespace dralo
