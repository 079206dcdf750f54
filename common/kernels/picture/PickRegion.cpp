// The pick region filter and the hit readers (see PickRegion.h).
#include "common/kernels/picture/PickRegion.h"

namespace kernels {

bool PickRegionFilter::Keep(const float corners[4][3]) const
{
    // m is read column by column, OpenGL style: element 12 + row is the translation.
    const double* m = m_clip.m;
    unsigned all = 0x3F;
    for (int n = 0; n < 4 && all; ++n) {
        const double x = corners[n][0], y = corners[n][1], z = corners[n][2];
        const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
        const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
        const double cz = m[2] * x + m[6] * y + m[10] * z + m[14];
        const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
        // One bit per plane of the clip cube, x/y/z against -w and w.
        const unsigned code = (cx < -w ? 0x01u : 0u) | (cx > w ? 0x02u : 0u) | (cy < -w ? 0x04u : 0u) |
                              (cy > w ? 0x08u : 0u) | (cz < -w ? 0x10u : 0u) | (cz > w ? 0x20u : 0u);
        // The AND keeps a bit only while every corner so far lies outside that same plane; once it
        // is 0 the loop stops. A quad whose corners lie outside different planes is kept, even if
        // it misses the volume.
        all &= code;
    }
    return all == 0;
}

namespace {

// Walks the hit records; visit(minimum depth, first name) returns false to stop.
template <class Visit> void ForEachHit(const std::uint32_t* buffer, std::size_t size, int hits, Visit&& visit)
{
    std::size_t p = 0;
    // Stops at the hit count or when a record's three-value header no longer fits in size.
    for (int h = 0; h < hits && p + 3 <= size; ++h) {
        const std::uint32_t names = buffer[p];
        // A record with no names is passed over, and the first name is read only when it lies
        // inside size.
        if (names > 0 && p + 3 < size && !visit(buffer[p + 1], buffer[p + 3]))
            return;
        // Each record is three values plus its names.
        p += 3 + names;
    }
}

} // namespace

std::int64_t NearestHitName(const std::uint32_t* buffer, std::size_t size, int hits)
{
    std::int64_t name = -1;
    std::uint32_t depth = 0;
    ForEachHit(buffer, size, hits, [&](std::uint32_t zmin, std::uint32_t first) {
        // The strict < keeps the earliest of equal minimum depths.
        if (name < 0 || zmin < depth) {
            name = first;
            depth = zmin;
        }
        return true;
    });
    return name;
}

std::int64_t FirstHitName(const std::uint32_t* buffer, std::size_t size, int hits)
{
    std::int64_t name = -1;
    ForEachHit(buffer, size, hits, [&](std::uint32_t, std::uint32_t first) {
        // Returning false stops the walk after the first record that has a name.
        name = first;
        return false;
    });
    return name;
}

} // namespace kernels
