// The snap cascade of the fitted grid: points, edges, surface.
#include "parven/model/mesh/NodeSnap.h"

#include "parven/model/mesh/TriangleGeometry.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace parven {

namespace {

// The stamp of a triangle or edge not yet visited for any node.
constexpr std::uint32_t kNoStamp = 0xffffffffu;

// Both faces of the box count as inside.
bool InBox(const Vec3& q, const Vec3& lo, const Vec3& hi)
{
    for (std::size_t a = 0; a < 3; ++a)
        if (q[a] < lo[a] || q[a] > hi[a])
            return false;
    return true;
}

// The nearest point of the segment a-b to p.
Vec3 NearestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b)
{
    // If the angle at b or at a is not acute, that endpoint is nearest. For example, a = (0,0,0),
    // b = (1,0,0) and p = (3,0,0) give pa = 9 and pb + ab = 5, so the result is b. For a
    // zero-length segment pa equals pb and the first test already returns b, so the division by ab
    // is never reached.
    if (p == a || p == b)
        return p;
    const double pa = Distance2(p, a), pb = Distance2(p, b), ab = Distance2(a, b);
    if (!(pa < pb + ab))
        return b;
    if (!(pb < pa + ab))
        return a;
    return Along(a, Sub(b, a), Dot(Sub(p, a), Sub(b, a)) / ab);
}

// Whether x lies in triangle abc projected across the normal's largest
// component, edges included.
bool InProjectedTriangle(const Vec3& x, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n)
{
    // The axis of the normal's largest component is dropped. The point counts as inside when all
    // three edge functions share a sign, whichever way the corners run, and zero counts as either
    // sign.
    std::size_t drop = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (std::fabs(n[k]) > std::fabs(n[drop]))
            drop = k;
    const std::size_t u = (drop + 1) % 3, v = (drop + 2) % 3;
    const auto side = [&](const Vec3& s, const Vec3& e) {
        return (e[u] - s[u]) * (x[v] - s[v]) - (e[v] - s[v]) * (x[u] - s[u]);
    };
    const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// Turns an allocation failure inside fill into EngineError::Memory.
template <class Fill> void Reserve(std::size_t n, Fill&& fill)
{
    try {
        fill(n);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

std::int32_t Round(double x)
{
    // std::lround rounds halves away from zero, since the trees take integer box corners.
    return static_cast<std::int32_t>(std::lround(x));
}

} // namespace

NodeSnapper::NodeSnapper(MeshState& mesh, std::vector<FeatureEdge>& edges, const std::vector<std::uint32_t>& points,
                         EngineHost& host)
    : m_mesh(mesh), m_edges(edges), m_points(points), m_host(host)
{
    auto& triangles = mesh.surface.triangles;
    // The edge tree is set up only when edges exist; Query and MoveNode skip it otherwise.
    if (!m_triangleTree.Init(triangles.size()) || (!edges.empty() && !m_edgeTree.Init(edges.size())))
        throw EngineError::Memory();
    Reserve(triangles.size(), [&](std::size_t n) { m_planes.resize(n); });
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        SurfaceTriangle& tri = triangles[t];
        tri.stamp = kNoStamp;
        const Vec3 a = Vertex(tri.a), b = Vertex(tri.b), c = Vertex(tri.c);
        const Vec3 n = Cross(Sub(b, a), Sub(c, a));
        const double length = std::sqrt(Dot(n, n));
        // A triangle without area keeps the zero plane, so its plane distance is always 0 and
        // SnapToSurface never prunes it.
        if (length > 0)
            m_planes[t] = {{n[0] / length, n[1] / length, n[2] / length}, -Dot(n, a) / length};
        const auto lo = [&](std::size_t k) { return Round(std::min({a[k], b[k], c[k]})); };
        const auto hi = [&](std::size_t k) { return Round(std::max({a[k], b[k], c[k]})); };
        m_triangleTree.AddBox(std::int32_t(t), lo(0), lo(1), lo(2), hi(0), hi(1), hi(2));
    }
    m_triangleTree.Build();
    for (std::size_t e = 0; e < edges.size(); ++e) {
        edges[e].stamp = kNoStamp;
        const Vec3 a = Vertex(edges[e].u), b = Vertex(edges[e].v);
        m_edgeTree.AddBox(std::int32_t(e), Round(std::min(a[0], b[0])), Round(std::min(a[1], b[1])),
                          Round(std::min(a[2], b[2])), Round(std::max(a[0], b[0])), Round(std::max(a[1], b[1])),
                          Round(std::max(a[2], b[2])));
    }
    m_edgeTree.Build();
    Reserve(points.size(), [&](std::size_t n) { m_pointTree.Reserve(n); });
    for (std::size_t p = 0; p < points.size(); ++p) {
        const SurfaceVertex& v = mesh.surface.vertices[points[p]];
        // The payload is the position p in points, and SnapToPoint maps it back to a vertex
        // through m_points.
        m_pointTree.Insert(std::int32_t(p), v.ix, v.iy, v.iz);
    }
    m_pointTree.Build();
    Reserve(triangles.size(), [&](std::size_t n) { m_triangles.reserve(n); });
}

Vec3 NodeSnapper::Vertex(std::uint32_t v) const
{
    const SurfaceVertex& s = m_mesh.surface.vertices[v];
    return {double(s.ix), double(s.iy), double(s.iz)};
}

// Looks up the three trees with a cube of half-width r around p, its corners rounded to the
// nearest integer. If no triangle overlaps the cube, the edge and point lists stay empty, and
// sorting each list puts the candidates in index order.
void NodeSnapper::Query(const Vec3& p, double r)
{
    const std::int32_t lo[3] = {Round(p[0] - r), Round(p[1] - r), Round(p[2] - r)};
    const std::int32_t hi[3] = {Round(p[0] + r), Round(p[1] + r), Round(p[2] + r)};
    const auto collect = [](std::vector<std::int32_t>& out) {
        return [&out](std::int32_t payload) {
            out.push_back(payload);
            return true;
        };
    };
    m_triangles.clear();
    m_foundEdges.clear();
    m_foundPoints.clear();
    m_triangleTree.VisitOverlaps(lo, hi, collect(m_triangles));
    if (m_triangles.empty())
        return;
    std::sort(m_triangles.begin(), m_triangles.end());
    if (!m_edges.empty())
        m_edgeTree.VisitOverlaps(lo, hi, collect(m_foundEdges));
    std::sort(m_foundEdges.begin(), m_foundEdges.end());
    m_pointTree.Query({lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]}, [&](std::int32_t payload, const auto&) {
        m_foundPoints.push_back(payload);
        return true;
    });
    std::sort(m_foundPoints.begin(), m_foundPoints.end());
}

Vec3 NodeSnapper::MoveNode(std::uint32_t node, const Vec3& p, const NodeWidths& widths)
{
    Boxes boxes;
    std::vector<double> scales;
    for (std::size_t a = 0; a < 3; ++a) {
        // A width missing on one side borrows the other side's. Points and edges must lie in the
        // half-width box, while surface points may lie in the box of twice the widths.
        const double before = widths.before[a] > 0 ? widths.before[a] : widths.after[a];
        const double after = widths.after[a] > 0 ? widths.after[a] : widths.before[a];
        boxes.halfLo[a] = p[a] - before / 2;
        boxes.halfHi[a] = p[a] + after / 2;
        boxes.doubleLo[a] = p[a] - 2 * before;
        boxes.doubleHi[a] = p[a] + 2 * after;
        for (double w : {widths.before[a], widths.after[a]})
            if (w > 0)
                scales.push_back(w);
    }
    std::sort(scales.begin(), scales.end());
    Best best{DBL_MAX, p};
    for (std::size_t s = 0; s < scales.size(); ++s) {
        // A scale is skipped while the next one is under twice it. For example, the widths 1, 1.5,
        // 4, 4, 5 and 10 query radii 1.5, 5 and 10 only.
        if (s + 1 < scales.size() && scales[s + 1] < 2 * scales[s])
            continue;
        Query(p, scales[s]);
        if (m_triangles.empty())
            continue;
        // Because of the short-circuit, edges are tried only when no point was taken, and the
        // surface only when neither a point nor an edge was. best carries over between cubes, and
        // stamps keep a triangle or edge from being tested twice for the same node.
        if ((!m_foundPoints.empty() && SnapToPoint(p, boxes, best)) ||
            (!m_foundEdges.empty() && SnapToEdge(node, p, boxes, best)) || SnapToSurface(node, p, boxes, best))
            return best.position;
    }
    return p;
}

void NodeSnapper::Candidate()
{
    // m_candidates runs across all nodes, so Esc is polled every 1000 candidates in total.
    if (++m_candidates % 1000 == 0 && m_host.EscPressed())
        throw EscAbort{};
}

bool NodeSnapper::Offer(const Vec3& p, const Vec3& q, const Boxes& boxes, Best& best)
{
    const double d2 = Distance2(p, q);
    // An exact hit skips the crossing test and returns true, which ends the caller's loop because
    // nothing can be closer.
    if (InBox(q, boxes.halfLo, boxes.halfHi) && d2 < best.distance2 && (d2 == 0 || !Crosses(p, q))) {
        best = {d2, q, true};
        return d2 == 0;
    }
    return false;
}

bool NodeSnapper::SnapToPoint(const Vec3& p, const Boxes& boxes, Best& best)
{
    for (std::int32_t n : m_foundPoints) {
        Candidate();
        if (Offer(p, Vertex(m_points[std::size_t(n)]), boxes, best))
            break;
    }
    return best.found;
}

bool NodeSnapper::SnapToEdge(std::uint32_t node, const Vec3& p, const Boxes& boxes, Best& best)
{
    for (std::int32_t n : m_foundEdges) {
        FeatureEdge& e = m_edges[std::size_t(n)];
        // An edge already tested for this node in a smaller cube is skipped. Its box test and
        // distance would come out the same.
        if (e.stamp == node)
            continue;
        e.stamp = node;
        Candidate();
        if (Offer(p, NearestOnSegment(p, Vertex(e.u), Vertex(e.v)), boxes, best))
            break;
    }
    return best.found;
}

bool NodeSnapper::SnapToSurface(std::uint32_t node, const Vec3& p, const Boxes& boxes, Best& best)
{
    for (std::int32_t n : m_triangles) {
        SurfaceTriangle& t = m_mesh.surface.triangles[std::size_t(n)];
        if (t.stamp == node)
            continue;
        t.stamp = node;
        const SnapPlane& plane = m_planes[std::size_t(n)];
        const double s = Dot(plane.n, p) + plane.d;
        // The plane distance is a lower bound on the distance to the triangle, so triangles that
        // cannot beat best are skipped before NearestOnTriangle. Surface candidates get no
        // crossing test.
        if (!(s * s < best.distance2))
            continue;
        const Vec3 f = NearestOnTriangle(p, Vertex(t.a), Vertex(t.b), Vertex(t.c));
        const double d2 = Distance2(p, f);
        if (InBox(f, boxes.doubleLo, boxes.doubleHi) && d2 < best.distance2)
            best = {d2, f, true};
    }
    return best.found;
}

bool NodeSnapper::Crosses(const Vec3& p, const Vec3& q) const
{
    const double length = std::sqrt(Distance2(p, q));
    if (length == 0)
        return false;
    // s lies 0.4 mesh units beyond p, on the side away from q. For example, p = (0,0,0) and q =
    // (0,0,2) give s = (0,0,-0.4).
    const Vec3 s = Along(p, Sub(p, q), 0.4 / length);
    for (std::int32_t n : m_triangles) {
        const SnapPlane& plane = m_planes[std::size_t(n)];
        const double dq = Dot(plane.n, q) + plane.d, ds = Dot(plane.n, s) + plane.d;
        // Only planes with q and s more than 0.1 on opposite sides count, so the surface that q
        // itself lies on is not taken as a crossing.
        if (!((dq < -0.1 && ds >= 0.1) || (dq > 0.1 && ds <= -0.1)))
            continue;
        const SurfaceTriangle& t = m_mesh.surface.triangles[std::size_t(n)];
        // x is where the line from q to s meets the plane, found by linear interpolation of the
        // two signed distances.
        const Vec3 x = Along(q, Sub(s, q), dq / (dq - ds));
        if (InProjectedTriangle(x, Vertex(t.a), Vertex(t.b), Vertex(t.c), plane.n))
            return true;
    }
    return false;
}

} // namespace parven
