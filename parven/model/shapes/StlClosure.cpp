// The open edges of an STL block: positions numbered by sorting, directed
// edges sorted, and each edge's use in both directions counted.
#include "parven/model/shapes/StlClosure.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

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
    // The vertices the run uses, and one number per position among them.
    std::vector<std::uint32_t> used;
    used.reserve(3 * (end - first));
    for (std::size_t t = first; t < end; ++t)
        for (std::uint32_t v : mesh.triangles[t].v)
            if (v < mesh.vertices.size())
                used.push_back(v);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<std::uint32_t> order(used.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<std::uint32_t>(k);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return Before(mesh.vertices[used[a]], mesh.vertices[used[b]]);
    });
    std::vector<std::uint32_t> position(used.size());
    std::vector<StlVertex> positions;
    for (std::uint32_t k : order) {
        const StlVertex& v = mesh.vertices[used[k]];
        if (positions.empty() || !(positions.back() == v))
            positions.push_back(v);
        position[k] = static_cast<std::uint32_t>(positions.size() - 1);
    }
    const auto number = [&](std::uint32_t v) {
        return std::uint64_t(position[static_cast<std::size_t>(std::lower_bound(used.begin(), used.end(), v) - used.begin())]);
    };

    std::vector<std::uint64_t> edges;
    edges.reserve(3 * (end - first));
    for (std::size_t t = first; t < end; ++t) {
        const auto& v = mesh.triangles[t].v;
        if (v[0] >= mesh.vertices.size() || v[1] >= mesh.vertices.size() || v[2] >= mesh.vertices.size())
            continue;
        for (int k = 0; k < 3; ++k)
            edges.push_back(number(v[static_cast<std::size_t>(k)]) << 32 | number(v[static_cast<std::size_t>((k + 1) % 3)]));
    }
    std::sort(edges.begin(), edges.end());
    const auto uses = [&](std::uint64_t e) {
        const auto [lo, hi] = std::equal_range(edges.begin(), edges.end(), e);
        return hi - lo;
    };
    std::vector<StlEdge> open;
    for (std::size_t n = 0; n < edges.size();) {
        const std::uint64_t e = edges[n];
        std::size_t next = n;
        while (next < edges.size() && edges[next] == e)
            ++next;
        const std::uint64_t u = e >> 32, w = e & 0xffffffffu;
        const auto forward = static_cast<std::ptrdiff_t>(next - n), backward = uses(w << 32 | u);
        // An edge used both ways is looked at from its lower end only.
        if ((u < w && (forward != 1 || backward != 1)) || (u > w && backward == 0))
            open.emplace_back(positions[u], positions[w]);
        n = next;
    }
    return open;
}

} // namespace parven
