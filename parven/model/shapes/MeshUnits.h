// Mesh units: the integer lattice of the surface mesh, 16 units per
// coordinate resolution `reso`. Positions are rounded half away from zero;
// every mesh position stays within +-2^30 units, so that differences and
// the ray casts' upward bound (the largest 32-bit integer) never overflow.
#pragma once
#include <cmath>
#include <cstdint>

namespace parven {

constexpr double kMaxMeshCoordinate = 1073741824.0; // 2^30

// v rounded to the nearest integer, halves away from zero.
inline double RoundHalfAway(double v)
{
    return std::round(v);
}

// A model coordinate p (model length units) in mesh units: 16 round(p / reso).
inline double ToMeshUnits(float p, float reso)
{
    return 16.0 * RoundHalfAway(double(p) / double(reso));
}

// Whether a position in mesh units lies within the mesh's range.
inline bool InMeshRange(double v)
{
    return std::fabs(v) <= kMaxMeshCoordinate;
}

} // namespace parven
