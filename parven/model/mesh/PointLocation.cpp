// The upward ray cast of point location.
#include "parven/model/mesh/PointLocation.h"

#include <algorithm>
#include <cmath>

namespace parven {

bool PointInTriangleXY(const TrianglePlane& p, const std::vector<SurfaceVertex>& vertices, double x, double y)
{
    // The records run clockwise in the projection: inside, every edge
    // function is 0 or positive.
    const SurfaceVertex* corners[3] = {&vertices[p.a], &vertices[p.b], &vertices[p.c]};
    for (int k = 0; k < 3; ++k) {
        const SurfaceVertex& s = *corners[k];
        const SurfaceVertex& e = *corners[(k + 1) % 3];
        const double edge = (double(s.ix) - e.ix) * (y - s.iy) + (double(e.iy) - s.iy) * (x - s.ix);
        if (edge < 0)
            return false;
    }
    return true;
}

namespace {

// Whether (x, y) moved by an infinitesimal step (e, e^2) lies in the xy
// projection of the record's triangle. A point on a shared edge or corner
// then lies in exactly one of the triangles that meet there, and a ray
// through the fold of a surface (where its upper and lower faces meet in the
// projection) passes through both of them or through neither.
bool PerturbedPointInTriangleXY(const TrianglePlane& p, const std::vector<SurfaceVertex>& vertices, double x,
                                double y)
{
    const SurfaceVertex* corners[3] = {&vertices[p.a], &vertices[p.b], &vertices[p.c]};
    for (int k = 0; k < 3; ++k) {
        const SurfaceVertex& s = *corners[k];
        const SurfaceVertex& e = *corners[(k + 1) % 3];
        const double dx = double(e.iy) - s.iy, dy = double(s.ix) - e.ix;
        double edge = dy * (y - s.iy) + dx * (x - s.ix);
        if (edge == 0)
            edge = dx != 0 ? dx : dy;
        if (edge < 0)
            return false;
    }
    return true;
}

// The height of a ray through (x + e, y + e^2) on a face: its height at
// (x, y) from the face's rounded corners (faces that meet there give the same
// height up to rounding), then the slopes along x and along y that the step
// meets. Heights closer than a millionth of a mesh unit are the same.
struct RayHeight {
    double z, slopeX, slopeY;
    bool operator<(const RayHeight& o) const
    {
        if (std::fabs(z - o.z) > 1e-6)
            return z < o.z;
        if (slopeX != o.slopeX)
            return slopeX < o.slopeX;
        return slopeY < o.slopeY;
    }
};

RayHeight FaceHeight(const TrianglePlane& p, const std::vector<SurfaceVertex>& vertices, double x, double y)
{
    const SurfaceVertex& a = vertices[p.a];
    const SurfaceVertex& b = vertices[p.b];
    const SurfaceVertex& c = vertices[p.c];
    const double ux = double(b.ix) - a.ix, uy = double(b.iy) - a.iy, uz = double(b.iz) - a.iz;
    const double vx = double(c.ix) - a.ix, vy = double(c.iy) - a.iy, vz = double(c.iz) - a.iz;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (nz == 0) // a face upright at its rounded corners: the plane record decides
        return {-(p.nx * x + p.ny * y + p.d) / p.nz, -p.nx / p.nz, -p.ny / p.nz};
    return {a.iz - (nx * (x - a.ix) + ny * (y - a.iy)) / nz, -nx / nz, -ny / nz};
}

} // namespace

BlockAtPoint FindBlockAtPoint(const PlaneSet& set, double x, double y, double z, std::vector<std::int32_t>& scratch)
{
    const auto bound = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -kNoSurfaceAbove, kNoSurfaceAbove)); };
    const std::int32_t lo[3] = {bound(std::floor(x)), bound(std::floor(y)), bound(std::floor(z))};
    const std::int32_t hi[3] = {bound(std::ceil(x)), bound(std::ceil(y)), std::int32_t(kNoSurfaceAbove)};
    scratch.clear();
    set.tree.VisitOverlaps(lo, hi, [&](std::int32_t n) {
        scratch.push_back(n);
        return true;
    });
    std::sort(scratch.begin(), scratch.end(), [&](std::int32_t a, std::int32_t b) {
        const std::uint32_t ba = set.planes[static_cast<std::size_t>(a)].block;
        const std::uint32_t bb = set.planes[static_cast<std::size_t>(b)].block;
        return ba != bb ? ba > bb : a < b;
    });

    // The nearest face above the point decides: inside when it faces up.
    // The faces are compared at their true heights (a face shifted by 0.1
    // would pass a face close above it where a ray grazes a surface's fold);
    // the shift only decides which faces count as above the point.
    BlockAtPoint found;
    const RayHeight none{kNoSurfaceAbove, 0, 0};
    RayHeight best = none;
    const TrianglePlane* previous = nullptr;
    for (std::int32_t n : scratch) {
        const TrianglePlane& p = set.planes[static_cast<std::size_t>(n)];
        if (previous != nullptr && p.block < previous->block) {
            if (found.block == std::int64_t(previous->block))
                return found;
            best = none;
        }
        previous = &p;
        if (std::fabs(p.nz) <= 1e-10 || !PerturbedPointInTriangleXY(p, set.vertices, x, y))
            continue;
        const double hit = -(p.nx * x + p.ny * y + p.d + 0.1) / p.nz;
        if (hit <= z)
            continue;
        const RayHeight height = FaceHeight(p, set.vertices, x, y);
        if (height < best) {
            best = height;
            found.block = p.facingDown ? -1 : std::int64_t(p.block);
        }
        found.nextHeight = std::min(found.nextHeight, hit);
    }
    return found;
}

int FindColourAtPoint(const ShapeModel& m, const PlaneSet& planes, double x, double y, double z,
                      std::vector<std::int32_t>& scratch, double* nextSurface)
{
    const float f = 16.0f / m.settings.reso;
    const BlockAtPoint at = FindBlockAtPoint(planes, double(float(x) * f), double(float(y) * f), double(float(z) * f), scratch);
    if (nextSurface != nullptr)
        *nextSurface = at.nextHeight / double(f);
    if (at.block < 0 || std::uint64_t(at.block) >= m.blocks.count)
        return -1;
    return m.blocks[static_cast<std::size_t>(at.block)].colour;
}

} // namespace parven
