// The classification of the cut surface triangles.
#include "parven/model/mesh/Classification.h"

#include "parven/model/mesh/PointLocation.h"

#include <cmath>
#include <vector>

namespace parven {

namespace {

void RemoveMarked(std::vector<SurfaceTriangle>& triangles)
{
    // The first call drops triangles marked before this step, and the second drops those Classify
    // marked.
    std::erase_if(triangles, [](const SurfaceTriangle& t) { return t.removed != 0; });
}

// Marks the triangle for removal, or records its second block.
void Classify(const ShapeModel& m, const PlaneSet& planes, SurfaceTriangle& t, std::vector<std::int32_t>& scratch)
{
    const auto& v = planes.vertices;
    const SurfaceVertex &a = v[t.a], &b = v[t.b], &c = v[t.c];
    // (c - a) x (b - a): the outward normal.
    const double u[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const double w[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    // With the cross product taken in this order, the normal points out of the triangle's own
    // block. Classify relies on this when it probes the inner side at g - n and the outer side at
    // g + n.
    double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle whose corners are collinear or coincide has no normal, and it goes.
    if (length == 0) {
        t.removed = 1;
        return;
    }
    double g[3] = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    for (double& x : n)
        x /= length;
    // The probe points lie one unit from the centroid g along the unit normal.
    const BlockAtPoint inner = FindBlockAtPoint(planes, g[0] - n[0], g[1] - n[1], g[2] - n[2], scratch);
    // If the inside probe finds a different block, a block of higher index covers this face, and
    // the face goes.
    if (inner.block != std::int64_t(t.block)) {
        t.removed = 1; // inside a block of higher index
        return;
    }
    const BlockAtPoint outer = FindBlockAtPoint(planes, g[0] + n[0], g[1] + n[1], g[2] + n[2], scratch);
    // A negative block means no block lies outside, so the triangle stays as a boundary to void
    // without a second colour.
    if (outer.block < 0)
        return; // a boundary to void
    if (m.blocks[static_cast<std::size_t>(outer.block)].colour == m.blocks[t.block].colour) {
        t.removed = 1; // an inner face of one colour
        return;
    }
    t.hasSecond = 1;
    t.secondBlock = static_cast<std::uint32_t>(outer.block);
}

} // namespace

void ClassifySurfaceTriangles(const ShapeModel& m, MeshState& mesh, FillProgress& progress)
{
    std::vector<SurfaceTriangle>& triangles = mesh.surface.triangles;
    RemoveMarked(triangles);
    const PlaneSet planes{mesh.planes, mesh.surface.vertices, mesh.planeTree};
    // One scratch buffer serves every point query of the loop.
    std::vector<std::int32_t> scratch;
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        progress.At(n, triangles.size(), 500);
        Classify(m, planes, triangles[n], scratch);
    }
    progress.Done();
    RemoveMarked(triangles);
    for (SurfaceTriangle& t : triangles) {
        // Colours are set after the last removal, so only the triangles kept get them.
        t.ownColour = m.blocks[t.block].colour;
        if (t.hasSecond)
            t.secondColour = m.blocks[t.secondBlock].colour;
    }
}

} // namespace parven
