// Plane records of the surface triangles and their box tree.
#include "parven/model/mesh/TrianglePlanes.h"

#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace parven {

TrianglePlane ComputeTrianglePlane(const std::vector<SurfaceVertex>& vertices, const SurfaceTriangle& t)
{
    // The normal is (c - a) x (b - a), taken from the integer positions.
    const SurfaceVertex &a = vertices[t.a], &b = vertices[t.b], &c = vertices[t.c];
    const double u[3] = {double(c.ix) - a.ix, double(c.iy) - a.iy, double(c.iz) - a.iz};
    const double v[3] = {double(b.ix) - a.ix, double(b.iy) - a.iy, double(b.iz) - a.iz};
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    TrianglePlane p;
    p.a = t.a;
    p.b = t.b;
    p.c = t.c;
    p.block = t.block;
    // A zero-area triangle keeps the record's default normal components.
    if (length > 0) {
        p.nx = n[0] / length;
        p.ny = n[1] / length;
        p.nz = n[2] / length;
    }
    // Chosen so that nx*x + ny*y + nz*z + d is 0 at vertex a; with a unit normal this is the
    // signed distance in mesh units used by the splitter.
    p.d = -(p.nx * a.ix + p.ny * a.iy + p.nz * a.iz);
    // Only the vertex order in the record flips; the normal and d keep their downward sense, and
    // the surface triangle itself is left unchanged.
    if (p.nz < 0) {
        p.facingDown = 1;
        std::swap(p.b, p.c);
    }
    return p;
}

void BuildTrianglePlanes(MeshState& mesh, FillProgress* progress)
{
    // Each triangle's plane field is set to its own index here, and split pieces later copy it
    // from their parent, so the splitter counts splits per original triangle through it.
    FreeTrianglePlanes(mesh);
    std::vector<SurfaceTriangle>& triangles = mesh.surface.triangles;
    mesh.planes.resize(triangles.size());
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        if (progress)
            progress->At(n, triangles.size(), 5000);
        mesh.planes[n] = ComputeTrianglePlane(mesh.surface.vertices, triangles[n]);
        triangles[n].plane = static_cast<std::uint32_t>(n);
    }
}

void FreeTrianglePlanes(MeshState& mesh)
{
    std::vector<TrianglePlane>().swap(mesh.planes);
}

void FillPlaneTree(const std::vector<TrianglePlane>& planes, const std::vector<SurfaceVertex>& vertices,
                   kernels::CBoxTree& tree, FillProgress* progress)
{
    // Sized to one entry per record; the payload of each box is the record's index.
    if (!tree.Init(planes.size()))
        throw EngineError::Memory();
    for (std::size_t n = 0; n < planes.size(); ++n) {
        if (progress)
            progress->At(n, planes.size(), 5000);
        const TrianglePlane& p = planes[n];
        const SurfaceVertex &a = vertices[p.a], &b = vertices[p.b], &c = vertices[p.c];
        tree.AddBox(static_cast<std::int32_t>(n), std::min({a.ix, b.ix, c.ix}), std::min({a.iy, b.iy, c.iy}),
                    std::min({a.iz, b.iz, c.iz}), std::max({a.ix, b.ix, c.ix}), std::max({a.iy, b.iy, c.iy}),
                    std::max({a.iz, b.iz, c.iz}));
    }
    // Without progress the build uses its default arguments. With progress, Done closes the
    // counting pass before the build reports its placements.
    if (!progress) {
        tree.Build();
    } else {
        // The records once more, as the build places them.
        progress->Done();
        tree.Build(3, kernels::SplitAxis::Cycling,
                   [progress, n = planes.size()](std::size_t placed) { progress->At(placed, n, 5000); });
    }
}

void BuildTrianglePlaneTree(MeshState& mesh, FillProgress* progress)
{
    // Reads mesh.planes, so BuildTrianglePlanes must have run on the current surface first.
    FillPlaneTree(mesh.planes, mesh.surface.vertices, mesh.planeTree, progress);
}

} // namespace parven
