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

    BlockAtPoint found;
    double best = kNoSurfaceAbove;
    const TrianglePlane* previous = nullptr;
    for (std::int32_t n : scratch) {
        const TrianglePlane& p = set.planes[static_cast<std::size_t>(n)];
        if (previous != nullptr && p.block < previous->block) {
            if (found.block == std::int64_t(previous->block))
                return found;
            best = kNoSurfaceAbove;
        }
        previous = &p;
        if (std::fabs(p.nz) <= 1e-10 || !PointInTriangleXY(p, set.vertices, x, y))
            continue;
        const double hit = -(p.nx * x + p.ny * y + p.d + 0.1) / p.nz;
        if (hit <= z)
            continue;
        if (hit < best) {
            best = hit;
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
