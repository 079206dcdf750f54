// The open edges of an STL block: positions numbered by sorting, directed
// edges sorted, and each edge's use in both directions counted.
#include "parven/model/shapes/StlClosure.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace parven {

namespace {

bool Before(const StlVertex& a, const StlVertex& b)
{
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

} // namespace

std::vector<StlEdge> OpenStlEdges(const StlMesh& mesh, const BlockRecord& block)
{
    const std::size_t first = std::min<std::size_t>(block.firstTriangle, mesh.triangles.size());
    const std::size_t end = std::min<std::size_t>(first + block.triangleCount, mesh.triangles.size());
    const auto valid = [&](const StlTriangle& t) {
        return t.v[0] < mesh.vertices.size() && t.v[1] < mesh.vertices.size() && t.v[2] < mesh.vertices.size();
    };
    // The vertices the run uses, then one number per position among them.
    constexpr std::uint32_t kUnused = 0xffffffffu;
    std::vector<std::uint32_t> number(mesh.vertices.size(), kUnused);
    std::vector<std::uint32_t> used;
    for (std::size_t t = first; t < end; ++t)
        if (valid(mesh.triangles[t]))
            for (std::uint32_t v : mesh.triangles[t].v)
                if (number[v] == kUnused) {
                    number[v] = 0;
                    used.push_back(v);
                }
    std::sort(used.begin(), used.end(), [&](std::uint32_t a, std::uint32_t b) {
        return Before(mesh.vertices[a], mesh.vertices[b]) || (!Before(mesh.vertices[b], mesh.vertices[a]) && a < b);
    });
    std::vector<StlVertex> positions;
    for (std::uint32_t v : used) {
        if (positions.empty() || !(positions.back() == mesh.vertices[v]))
            positions.push_back(mesh.vertices[v]);
        number[v] = static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Each edge as its two position numbers, the lower first, over one bit
    // for its direction: a closed run has every edge once each way. The
    // numbers take 31 bits: a run of more positions makes a mesh too large
    // for its indices, which the triangulation refuses before it asks here.
    std::vector<std::uint64_t> edges;
    edges.reserve(3 * (end - first));
    for (std::size_t t = first; t < end; ++t) {
        const StlTriangle& tri = mesh.triangles[t];
        if (!valid(tri))
            continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint64_t u = number[tri.v[k]], w = number[tri.v[(k + 1) % 3]];
            if (u != w)
                edges.push_back((std::min(u, w) << 32 | std::max(u, w)) << 1 | (u < w ? 0 : 1));
        }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<StlEdge> open;
    for (std::size_t n = 0; n < edges.size();) {
        const std::uint64_t edge = edges[n] >> 1;
        std::size_t uses[2] = {0, 0};
        for (; n < edges.size() && edges[n] >> 1 == edge; ++n)
            ++uses[edges[n] & 1];
        if (uses[0] != 1 || uses[1] != 1)
            open.emplace_back(positions[edge >> 32], positions[edge & 0xffffffffu]);
    }
    return open;
}

} // namespace parven
