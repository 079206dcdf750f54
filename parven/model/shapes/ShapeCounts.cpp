// Subdivision counts of the shapes and STL triangles, and their mesh bounds.
#include "parven/model/shapes/ShapeCounts.h"

#include "parven/model/store/Records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace parven {

namespace {

// The cap on every count: NaN, infinite and larger values all become 2^31.
constexpr double kMaxCount = 2147483648.0; // 2^31

std::int64_t CeilCount(double v, std::int64_t least = 0)
{
    const double c = std::isnan(v) ? kMaxCount : std::min(std::ceil(v), kMaxCount);
    return std::max(static_cast<std::int64_t>(c), least);
}

double SquaredLength(const MeshPoint& a, const MeshPoint& b)
{
    double s = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double d = double(a[k] - b[k]);
        s += d * d;
    }
    return s;
}

// The longest of four corner-to-corner edges, a length in mesh units.
double LongestEdge(const std::array<MeshPoint, 8>& c, const int (&edges)[4][2])
{
    // Compares squared lengths and takes a single square root at the end.
    double longest = 0;
    for (const auto& e : edges)
        longest = std::max(longest, SquaredLength(c[static_cast<std::size_t>(e[0])], c[static_cast<std::size_t>(e[1])]));
    return std::sqrt(longest);
}

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b)
{
    // Clamps at the largest uint64 instead of wrapping, so an oversized bound stays oversized.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b)
{
    // The same clamp for products; b = 0 gives 0.
    return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                       : a * b;
}

} // namespace

ShapeCounts SetTriangulationCounts(int shape, const std::array<MeshPoint, 8>& corners, double f)
{
    // Corner pairs that differ only in s1, s2 or s3 under HexahedronMap's numbering, so each l is
    // the longest edge along that direction.
    static constexpr int kS1[4][2] = {{0, 1}, {2, 4}, {3, 5}, {6, 7}};
    static constexpr int kS2[4][2] = {{0, 2}, {1, 4}, {3, 6}, {5, 7}};
    static constexpr int kS3[4][2] = {{0, 3}, {1, 5}, {2, 6}, {4, 7}};
    const double l1 = LongestEdge(corners, kS1), l2 = LongestEdge(corners, kS2), l3 = LongestEdge(corners, kS3);
    const double pi = std::numbers::pi;
    ShapeCounts c;
    switch (shape) {
    case RECT:
        // RECT counts have no lower limit; a side of length 0 gets 0 parts and then yields no
        // triangles.
        c.n1 = CeilCount(l1 * f);
        c.n2 = CeilCount(l2 * f);
        c.n3 = CeilCount(l3 * f);
        break;
    case CYL: {
        const double d = std::max(l1, l2);
        // The diameter d gives nr = d f / 2 rings over the radius and ntheta = π d f parts round
        // the circumference, with at least 4.
        c.nr = CeilCount(d * f / 2, 1);
        c.ntheta = CeilCount(d * f * pi, 4);
        c.n3 = CeilCount(l3 * f, 1);
        break;
    }
    case BAL: {
        const double d = std::max({l1, l2, l3});
        c.ntheta = CeilCount(d * f * pi, 4);
        // ntheta is made even because the ball uses ntheta/2 latitude bands with the same angle
        // step. Example: d f = 2.2 gives 7, raised to 8.
        c.ntheta += c.ntheta % 2;
        break;
    }
    case PCYL: {
        const double d = std::max(l1, l2);
        // The quarter cylinder's radius is the whole edge, so nr = d f and the quarter arc gets π
        // d f / 2 parts.
        c.nr = CeilCount(d * f, 1);
        c.ntheta = CeilCount(d * f * pi / 2, 1);
        c.n3 = CeilCount(l3 * f, 1);
        break;
    }
    case PBAL: {
        const double d = std::max({l1, l2, l3});
        c.nr = CeilCount(d * f, 1);
        c.ntheta = CeilCount(d * f * pi / 2, 1);
        break;
    }
    default:
        break;
    }
    return c;
}

StlCounts SetStlTriangleCounts(const std::array<MeshPoint, 3>& p, double f)
{
    const double d01 = SquaredLength(p[0], p[1]), d12 = SquaredLength(p[1], p[2]), d20 = SquaredLength(p[2], p[0]);
    StlCounts c;
    double shortest = 0, longest = 0;
    // Ties go to the earlier edge, d01 first and then d12. The rotation is the one
    // RotateTriangleCorners applies to bring that edge to slots 0 and 1.
    if (d01 <= d12 && d01 <= d20) {
        shortest = d01;
        longest = std::max(d12, d20);
    } else if (d12 <= d01 && d12 <= d20) {
        c.rotation = 1;
        shortest = d12;
        longest = std::max(d20, d01);
    } else {
        c.rotation = 2;
        shortest = d20;
        longest = std::max(d01, d12);
    }
    c.ns = CeilCount(std::sqrt(shortest) * f);
    c.nl = CeilCount(std::sqrt(longest) * f);
    return c;
}

void MeshBound::Add(const MeshBound& b)
{
    vertices = SaturatingAdd(vertices, b.vertices);
    triangles = SaturatingAdd(triangles, b.triangles);
}

void MeshBound::AddGrid(std::int64_t n, std::int64_t m, std::uint64_t copies)
{
    const auto un = static_cast<std::uint64_t>(n), um = static_cast<std::uint64_t>(m);
    // Positions are counted as grid points rather than four per quadrilateral, since vertices at
    // one position are joined.
    vertices = SaturatingAdd(vertices, SaturatingMul(copies, SaturatingMul(un + 1, um + 1)));
    triangles = SaturatingAdd(triangles, SaturatingMul(copies, SaturatingMul(2, SaturatingMul(un, um))));
}

MeshBound ShapeBound(int shape, const ShapeCounts& c)
{
    MeshBound b;
    // Then one grid per surface part, as BlockTriangulator draws them. RECT has six faces; CYL has
    // a mantle and two caps; BAL has one ntheta x ntheta/2 grid. PCYL adds two flat sides, and
    // PBAL has the sphere part and three flat faces.
    b.vertices = 8; // the corners
    switch (shape) {
    case RECT:
        b.AddGrid(c.n1, c.n2, 2);
        b.AddGrid(c.n3, c.n1, 2);
        b.AddGrid(c.n2, c.n3, 2);
        break;
    case CYL:
        b.AddGrid(c.ntheta, c.n3);
        b.AddGrid(c.ntheta, c.nr, 2);
        break;
    case BAL:
        b.AddGrid(c.ntheta, c.ntheta / 2);
        break;
    case PCYL:
        b.AddGrid(c.ntheta, c.n3);
        b.AddGrid(c.ntheta, c.nr, 2);
        b.AddGrid(c.n3, c.nr, 2);
        break;
    case PBAL:
        b.AddGrid(c.ntheta, c.ntheta);
        b.AddGrid(c.ntheta, c.nr, 3);
        break;
    default:
        break;
    }
    return b;
}

MeshBound StlTriangleBound(const StlCounts& c)
{
    MeshBound b;
    b.vertices = 3; // the corners
    b.AddGrid(c.ns, c.nl);
    return b;
}

} // namespace parven
