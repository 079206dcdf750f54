// Feature edges and feature points of the surface mesh.
#include "parven/model/mesh/FeatureEdges.h"

#include "common/kernels/PointTree.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace parven {

namespace {

const std::uint32_t* Corners(const SurfaceTriangle& t)
{
    return &t.a;
}

// Whether triangle s has the directed edge (from, to).
bool HasEdge(const SurfaceTriangle& s, std::uint32_t from, std::uint32_t to)
{
    const std::uint32_t* c = Corners(s);
    // The test is direction-sensitive. Two triangles sharing an edge with consistent orientation
    // run along it in opposite directions, so callers ask for (v, u).
    for (int n = 0; n < 3; ++n)
        if (c[n] == from && c[(n + 1) % 3] == to)
            return true;
    return false;
}

double NormalDot(const MeshState& mesh, const SurfaceTriangle& s, const SurfaceTriangle& t)
{
    const TrianglePlane& a = mesh.planes[s.plane];
    const TrianglePlane& b = mesh.planes[t.plane];
    return a.nx * b.nx + a.ny * b.ny + a.nz * b.nz;
}

// Every triangle corner at its integer position (payload: the triangle).
void FillCornerTree(const MeshState& mesh, kernels::CPointTree& tree, FillProgress& progress)
{
    const auto& triangles = mesh.surface.triangles;
    try {
        // Room for three corners per triangle is reserved up front, and a failed allocation is
        // reported as EngineError::Memory.
        tree.Reserve(3 * triangles.size());
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        progress.At(n, triangles.size(), 5000);
        for (int c = 0; c < 3; ++c) {
            const SurfaceVertex& v = mesh.surface.vertices[Corners(triangles[n])[c]];
            // The payload is the triangle index, so a lookup at a vertex position yields the
            // triangles that touch it.
            tree.Insert(std::int32_t(n), v.ix, v.iy, v.iz);
        }
    }
    // The tree is built once all corners are inserted, before any query.
    tree.Build();
}

// Whether the edge (u, v) of triangle t is a feature edge: another triangle
// of the same colour runs along it the other way and bends by more than 30
// degrees.
bool IsFeatureEdge(const MeshState& mesh, const kernels::CPointTree& tree, std::size_t t, std::uint32_t u,
                   std::uint32_t v)
{
    const SurfaceTriangle& own = mesh.surface.triangles[t];
    const SurfaceVertex& p = mesh.surface.vertices[u];
    bool feature = false;
    // The zero-size box matches only entries at u's exact integer position. The candidate must be
    // another triangle of the same colour with the reverse edge and a normal dot below
    // kFeatureCosine. The callback's return turns false as soon as a match is found.
    tree.Query({p.ix, p.ix, p.iy, p.iy, p.iz, p.iz}, [&](std::int32_t s, const kernels::CPointTree::Point&) {
        const SurfaceTriangle& other = mesh.surface.triangles[std::size_t(s)];
        if (std::size_t(s) != t && other.ownColour == own.ownColour && HasEdge(other, v, u) &&
            NormalDot(mesh, own, other) < kFeatureCosine)
            feature = true;
        return !feature;
    });
    return feature;
}

struct Direction {
    double x = 0, y = 0, z = 0;
    bool valid = false;
};

// The unit vector from a to b (integer positions); invalid for a zero length.
Direction Unit(const SurfaceVertex& a, const SurfaceVertex& b)
{
    // Integer positions are widened to double before subtracting.
    const double x = double(b.ix) - a.ix, y = double(b.iy) - a.iy, z = double(b.iz) - a.iz;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return {};
    return {x / length, y / length, z / length, true};
}

} // namespace

std::vector<FeatureEdge> FindFeatureEdges(const MeshState& mesh, FillProgress& progress)
{
    const auto& triangles = mesh.surface.triangles;
    std::vector<FeatureEdge> edges;
    {
        // The tree lives only in this block, so its memory is released before the sort.
        kernels::CPointTree corners;
        FillCornerTree(mesh, corners, progress);
        edges.reserve(triangles.size() + triangles.size() / 2);
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            progress.At(t, triangles.size(), 500);
            const std::uint32_t* c = Corners(triangles[t]);
            for (int n = 0; n < 3; ++n) {
                const std::uint32_t u = c[n], v = c[(n + 1) % 3];
                // Each edge is tested only from the side where u < v. A manifold edge appears that
                // way in just one of its two triangles, but several triangles can share an edge,
                // hence the sort and unique below.
                if (u < v && IsFeatureEdge(mesh, corners, t, u, v))
                    edges.push_back({u, v, 0});
            }
        }
    }
    const auto key = [](const FeatureEdge& e) { return std::pair(e.u, e.v); };
    // Sorting by (u, v) brings duplicates together, so unique leaves one entry per edge, in
    // increasing (u, v).
    std::sort(edges.begin(), edges.end(), [&](const FeatureEdge& a, const FeatureEdge& b) { return key(a) < key(b); });
    edges.erase(std::unique(edges.begin(), edges.end(), [&](const FeatureEdge& a, const FeatureEdge& b) {
                    return key(a) == key(b);
                }),
                edges.end());
    edges.shrink_to_fit();
    return edges;
}

std::vector<std::uint32_t> FindFeaturePoints(const MeshState& mesh, const std::vector<FeatureEdge>& edges,
                                             FillProgress& progress)
{
    const auto& vertices = mesh.surface.vertices;
    // The edges at each vertex, in edge order.
    std::vector<std::uint32_t> start(vertices.size() + 1, 0), at(2 * edges.size());
    // CSR adjacency: each vertex's edge count is placed at slot v + 1, and the prefix sum turns
    // the counts into start offsets. For example, counts {0, 2, 1} give starts {0, 0, 2, 3}.
    for (const FeatureEdge& e : edges) {
        ++start[e.u + 1];
        ++start[e.v + 1];
    }
    for (std::size_t n = 0; n < vertices.size(); ++n)
        start[n + 1] += start[n];
    // fill is a write cursor per vertex, starting at its offset. Edges are stored in increasing
    // index order.
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::uint32_t n = 0; n < edges.size(); ++n) {
        at[fill[edges[n].u]++] = n;
        at[fill[edges[n].v]++] = n;
    }
    std::vector<std::uint8_t> isPoint(vertices.size(), 0);
    std::vector<std::uint32_t> points;
    points.reserve(edges.size());
    for (std::size_t n = 0; n < edges.size(); ++n) {
        progress.At(n, edges.size(), 5000);
        for (int end = 0; end < 2; ++end) {
            const std::uint32_t v = end == 0 ? edges[n].u : edges[n].v, o = end == 0 ? edges[n].v : edges[n].u;
            if (isPoint[v])
                continue;
            // d1 runs from the far end o into v. d2 leaves v towards w, so a straight continuation
            // gives dot 1.
            const Direction d1 = Unit(vertices[o], vertices[v]);
            for (std::uint32_t a = start[v]; a < start[v + 1] && d1.valid && !isPoint[v]; ++a) {
                const FeatureEdge& e = edges[at[a]];
                const std::uint32_t w = e.u == v ? e.v : e.u;
                // Skipping w <= o drops the edge to o itself and tests each pair of edges at v
                // just once, from the smaller far end.
                if (w <= o)
                    continue;
                const Direction d2 = Unit(vertices[v], vertices[w]);
                // A zero-length edge ends the scan of this vertex.
                if (!d2.valid)
                    break;
                // A turn sharper than the feature angle makes v a feature point. For example, o
                // (0,0,0), v (1,0,0), w (1,1,0) give dot 0, which marks v whenever kFeatureCosine
                // exceeds 0. isPoint keeps v from being added twice.
                if (d1.x * d2.x + d1.y * d2.y + d1.z * d2.z < kFeatureCosine) {
                    isPoint[v] = 1;
                    points.push_back(v);
                }
            }
        }
    }
    points.shrink_to_fit();
    return points;
}

} // namespace parven
