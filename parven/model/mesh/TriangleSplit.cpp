// The splitting of crossing triangles: the sliver test, the search for a
// cutting plane with the overlap of its cut, and the split itself.
#include "parven/model/mesh/TriangleSplit.h"

#include "parven/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace parven {

namespace {

// Distances within this band (mesh units) of a plane count as on it.
constexpr double kBand = 2.0;

using Vec = std::array<double, 3>;

Vec Position(const SurfaceVertex& v)
{
    // Real coordinates: cut distances and new cut points use these, while the sliver test and the
    // plane triangles use the integer positions.
    return {v.x, v.y, v.z};
}

Vec IntegerPosition(const SurfaceVertex& v)
{
    return {double(v.ix), double(v.iy), double(v.iz)};
}

Vec Between(const Vec& p, const Vec& q, double t)
{
    return {p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, p[2] + (q[2] - p[2]) * t};
}

bool Crosses(double di, double dj)
{
    // Both values must lie strictly beyond the band on opposite sides: (-3, 5) crosses, while
    // (-1.5, 5) does not, because a corner within 2 units counts as lying on the plane.
    return (di < -kBand && dj > kBand) || (di > kBand && dj < -kBand);
}

// Height above the longest edge at most 2 units: |(a - c) x (c - b)|^2 <= 4 L^2.
bool IsSliver(const Vec& a, const Vec& b, const Vec& c)
{
    const Vec u = {a[0] - c[0], a[1] - c[1], a[2] - c[2]};
    const Vec v = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
    const Vec w = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // |u x v| is twice the triangle's area, which is the longest edge times its height, so |n|^2
    // <= 4 L^2 means a height of at most 2. Example: a longest edge of 10 and a height of 2 give
    // |n|^2 = 400 = 4 * 100, which is a sliver.
    const Vec n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const auto squared = [](const Vec& e) { return e[0] * e[0] + e[1] * e[1] + e[2] * e[2]; };
    const double longest = std::max({squared(u), squared(v), squared(w)});
    return squared(n) <= 4 * longest;
}

// The 2D coordinates of a point projected along the axis of the normal's
// largest component.
struct Projection {
    int u = 0, v = 1;
    explicit Projection(const TrianglePlane& p)
    {
        const double x = std::fabs(p.nx), y = std::fabs(p.ny), z = std::fabs(p.nz);
        // Drops the axis of the largest normal component, so the projection of a plane triangle
        // with area keeps a nonzero area.
        if (z >= x && z >= y) {
            u = 0;
            v = 1;
        } else if (x >= y && x >= z) {
            u = 1;
            v = 2;
        } else {
            u = 2;
            v = 0;
        }
    }
    std::array<double, 2> operator()(const Vec& p) const { return {p[static_cast<std::size_t>(u)], p[static_cast<std::size_t>(v)]}; }
};

// The bounding box of each block's surface in a box tree: a triangle whose
// box meets no other block's needs no look at the planes.
void FillBlockBoxes(const MeshState& mesh, kernels::CBoxTree& boxes)
{
    struct Box {
        // A box starts inverted (lo above hi), so a block index without triangles keeps lo[0] >
        // hi[0] and is left out of the tree below.
        std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    };
    std::vector<Box> box;
    const auto& v = mesh.surface.vertices;
    for (const TrianglePlane& p : mesh.planes) {
        // Block numbers index the box list directly; it grows to the highest block seen.
        if (p.block >= box.size())
            box.resize(p.block + 1);
        Box& b = box[p.block];
        for (std::uint32_t corner : {p.a, p.b, p.c}) {
            const std::int32_t x[3] = {v[corner].ix, v[corner].iy, v[corner].iz};
            for (int k = 0; k < 3; ++k) {
                b.lo[k] = std::min(b.lo[k], x[k]);
                b.hi[k] = std::max(b.hi[k], x[k]);
            }
        }
    }
    if (!boxes.Init(box.size()))
        throw EngineError::Memory();
    for (std::size_t n = 0; n < box.size(); ++n)
        if (box[n].lo[0] <= box[n].hi[0])
            boxes.AddBox(static_cast<std::int32_t>(n), box[n].lo[0], box[n].lo[1], box[n].lo[2], box[n].hi[0],
                         box[n].hi[1], box[n].hi[2]);
    boxes.Build();
}

class Splitter {
  public:
    Splitter(MeshState& mesh, SurfaceVertexIndex& index, std::uint32_t limit)
        : m_mesh(mesh), m_index(index), m_limit(limit), m_splitsOf(mesh.planes.size(), 0)
    {
        FillBlockBoxes(mesh, m_blockBoxes);
    }

    // Splits triangle n until no plane cuts it; returns when it is done.
    void Process(std::size_t n);
    SplitCounts counts;

  private:
    // The plane that cuts triangle n and the distances of its corners.
    bool FindCut(std::size_t n, std::array<double, 3>& distances);
    bool CutOverlaps(const std::array<Vec, 3>& t, const std::array<double, 3>& d, const TrianglePlane& p) const;
    void Split(std::size_t n, const std::array<double, 3>& d);

    MeshState& m_mesh;
    SurfaceVertexIndex& m_index;
    std::uint32_t m_limit;
    std::vector<std::uint32_t> m_splitsOf; // per triangle of the triangulation (its plane record)
    std::vector<std::int32_t> m_scratch;
    kernels::CBoxTree m_blockBoxes;
};

void Splitter::Process(std::size_t n)
{
    for (;;) {
        // Copied by value because Split appends to the triangle vector, which can reallocate.
        const SurfaceTriangle t = m_mesh.surface.triangles[n];
        const auto& v = m_mesh.surface.vertices;
        // Slivers are dropped before any cut is looked for, so a piece that comes out thin ends
        // the loop for this index.
        if (IsSliver(IntegerPosition(v[t.a]), IntegerPosition(v[t.b]), IntegerPosition(v[t.c]))) {
            m_mesh.surface.triangles[n].removed = 1;
            return;
        }
        std::array<double, 3> d;
        if (!FindCut(n, d))
            return;
        // The limit is checked only once a cut has been found, so only triangles that would really
        // be split again are counted as left whole.
        if (m_splitsOf[t.plane] >= m_limit) {
            ++counts.leftWhole;
            return;
        }
        ++m_splitsOf[t.plane];
        ++counts.splits;
        // Split replaces triangle n with its first upper piece, so the loop tests the same index
        // again; the other pieces are appended and reached later by the caller's loop.
        Split(n, d);
    }
}

bool Splitter::FindCut(std::size_t n, std::array<double, 3>& d)
{
    const SurfaceTriangle& t = m_mesh.surface.triangles[n];
    const auto& v = m_mesh.surface.vertices;
    const SurfaceVertex* c[3] = {&v[t.a], &v[t.b], &v[t.c]};
    const std::int32_t lo[3] = {std::min({c[0]->ix, c[1]->ix, c[2]->ix}), std::min({c[0]->iy, c[1]->iy, c[2]->iy}),
                                std::min({c[0]->iz, c[1]->iz, c[2]->iz})};
    const std::int32_t hi[3] = {std::max({c[0]->ix, c[1]->ix, c[2]->ix}), std::max({c[0]->iy, c[1]->iy, c[2]->iy}),
                                std::max({c[0]->iz, c[1]->iz, c[2]->iz})};
    // The planes of other blocks, by block (highest first) and index.
    const auto& planes = m_mesh.planes;
    const std::uint32_t own = planes[t.plane].block;
    // The callback accepts only the triangle's own block, and nearOthers is the negated result of
    // the visit; when it is false the plane tree is not searched at all.
    const bool nearOthers = !m_blockBoxes.VisitOverlaps(lo, hi, [&](std::int32_t b) { return std::uint32_t(b) == own; });
    if (!nearOthers)
        return false;
    m_scratch.clear();
    // Planes of the triangle's own block are never taken as cutters.
    m_mesh.planeTree.VisitOverlaps(lo, hi, [&](std::int32_t p) {
        if (planes[static_cast<std::size_t>(p)].block != own)
            m_scratch.push_back(p);
        return true;
    });
    // The first qualifying plane in this order is used, so higher blocks cut first, and ties go to
    // the lower record index for a repeatable result.
    std::sort(m_scratch.begin(), m_scratch.end(), [&](std::int32_t a, std::int32_t b) {
        const std::uint32_t ba = planes[static_cast<std::size_t>(a)].block, bb = planes[static_cast<std::size_t>(b)].block;
        return ba != bb ? ba > bb : a < b;
    });
    const std::array<Vec, 3> corners = {Position(*c[0]), Position(*c[1]), Position(*c[2])};
    for (std::int32_t k : m_scratch) {
        const TrianglePlane& p = planes[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < 3; ++i)
            d[i] = p.nx * corners[i][0] + p.ny * corners[i][1] + p.nz * corners[i][2] + p.d;
        const double low = std::min({d[0], d[1], d[2]}), high = std::max({d[0], d[1], d[2]});
        // At least one corner must be more than 2 units below and another more than 2 units above;
        // only then is the extent of the cut checked.
        if (low < -kBand && high > kBand && CutOverlaps(corners, d, p))
            return true;
    }
    return false;
}

bool Splitter::CutOverlaps(const std::array<Vec, 3>& t, const std::array<double, 3>& d, const TrianglePlane& p) const
{
    // The cut: the crossing points of the edges, or one crossing point and
    // the corner within the band.
    std::vector<Vec> ends;
    // Example: d = (-3, 0.5, 4) gives one crossing edge (corner 2 to corner 0), and corner 1 lies
    // within the band, so the cut runs from that crossing point to corner 1.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t j = (i + 1) % 3;
        if (Crosses(d[i], d[j]))
            ends.push_back(Between(t[i], t[j], d[i] / (d[i] - d[j])));
    }
    if (ends.size() == 1)
        for (std::size_t i = 0; i < 3; ++i)
            if (std::fabs(d[i]) <= kBand)
                ends.push_back(t[i]);
    // Any other count of ends, for example none, leaves no segment to test, and the plane is
    // rejected.
    if (ends.size() != 2)
        return false;

    const Projection project(p);
    const auto& v = m_mesh.surface.vertices;
    std::array<std::array<double, 2>, 3> q = {project(IntegerPosition(v[p.a])), project(IntegerPosition(v[p.b])),
                                              project(IntegerPosition(v[p.c]))};
    // This is twice the signed area of the plane's triangle in the projection; zero means that
    // triangle has no extent to overlap.
    const double area = (q[1][0] - q[0][0]) * (q[2][1] - q[0][1]) - (q[1][1] - q[0][1]) * (q[2][0] - q[0][0]);
    if (area == 0)
        return false;
    if (area < 0)
        std::swap(q[1], q[2]); // counter-clockwise: the inside left of every edge
    std::array<double, 2> s0 = project(ends[0]), s1 = project(ends[1]);
    // Clips the cut segment against each edge line of the plane triangle moved 2 units outward, in
    // projected coordinates. If both ends lie outside any one line, the segment misses.
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& a = q[k];
        const auto& b = q[(k + 1) % 3];
        const double ex = b[0] - a[0], ey = b[1] - a[1];
        const double length = std::sqrt(ex * ex + ey * ey);
        // Distance inside the edge line moved 2 units toward the outside.
        const auto inside = [&](const std::array<double, 2>& s) {
            // A positive cross product means the point is left of the edge, so after the swap,
            // dividing by the length gives the inward distance.
            return (ex * (s[1] - a[1]) - ey * (s[0] - a[0])) / length + kBand;
        };
        const double h0 = inside(s0), h1 = inside(s1);
        if (h0 < 0 && h1 < 0)
            return false;
        if (h0 < 0 || h1 < 0) {
            // This is the fraction of the way from s0 to s1 where h reaches 0. Example: h0 = -1
            // and h1 = 3 give f = 0.25, and the outside end moves there.
            const double f = h0 / (h0 - h1);
            const std::array<double, 2> x = {s0[0] + (s1[0] - s0[0]) * f, s0[1] + (s1[1] - s0[1]) * f};
            (h0 < 0 ? s0 : s1) = x;
        }
    }
    // Some part of the segment survived all three edges, so the cut comes within 2 units of the
    // plane's triangle.
    return true;
}

void Splitter::Split(std::size_t n, const std::array<double, 3>& d)
{
    const SurfaceTriangle t = m_mesh.surface.triangles[n];
    const std::uint32_t corner[3] = {t.a, t.b, t.c};
    std::uint32_t upper[4], lower[4];
    int nu = 0, nl = 0;
    // A corner within the band goes into both pieces, and a crossing edge adds its cut vertex to
    // both right after corner i, keeping each list in cyclic order. At most 4 vertices reach one
    // side.
    for (std::size_t i = 0; i < 3; ++i) {
        if (d[i] >= -kBand)
            upper[nu++] = corner[i];
        if (d[i] <= kBand)
            lower[nl++] = corner[i];
        const std::size_t j = (i + 1) % 3;
        if (Crosses(d[i], d[j])) {
            const auto& v = m_mesh.surface.vertices;
            const Vec x = Between(Position(v[corner[i]]), Position(v[corner[j]]), d[i] / (d[i] - d[j]));
            // The cut point may join an existing vertex at its position, which can move it by up
            // to a mesh unit.
            const std::uint32_t cut = AddSurfaceVertex(m_mesh.surface, m_index, x[0], x[1], x[2]);
            upper[nu++] = cut;
            lower[nl++] = cut;
        }
    }
    auto& triangles = m_mesh.surface.triangles;
    CheckSurfaceCount(triangles.size() + 3);
    const auto piece = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Copying t carries the block, colours and plane index into every piece, which ties their
        // split count to the original triangle.
        SurfaceTriangle p = t;
        p.a = a;
        p.b = b;
        p.c = c;
        return p;
    };
    // The first upper piece takes index n, and a quadrilateral is split as the fan (0, 1, 2), (0,
    // 2, 3).
    triangles[n] = piece(upper[0], upper[1], upper[2]);
    if (nu == 4)
        triangles.push_back(piece(upper[0], upper[2], upper[3]));
    triangles.push_back(piece(lower[0], lower[1], lower[2]));
    if (nl == 4)
        triangles.push_back(piece(lower[0], lower[2], lower[3]));
}

} // namespace

SplitCounts SplitCrossingTriangles(MeshState& mesh, SurfaceVertexIndex& index, FillProgress& progress,
                                   std::uint32_t splitLimit)
{
    Splitter splitter(mesh, index, splitLimit);
    // The size is re-read on each pass, so pieces appended by earlier splits are also processed,
    // each once, in order.
    for (std::size_t n = 0; n < mesh.surface.triangles.size(); ++n) {
        progress.At(n, mesh.surface.triangles.size(), 200);
        splitter.Process(n);
    }
    progress.Done();
    return splitter.counts;
}

} // namespace parven
