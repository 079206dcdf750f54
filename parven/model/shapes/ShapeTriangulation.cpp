// The block triangulator: corner slots, quadrilateral faces and the shapes.
// Angles and parameters advance by repeated addition of their step; the
// outer loop of each part is named first.
#include "parven/model/shapes/ShapeTriangulation.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace parven {

namespace {

using Point = std::array<double, 3>;

} // namespace

// Remembers where this block's triangles start, so that EndBlock turns only them, and resets S.
void BlockTriangulator::StartBlock(std::uint32_t block)
{
    m_block = block;
    m_firstTriangle = m_mesh.triangles.size();
    m_s = 0;
}

void BlockTriangulator::EndBlock()
{
    // S >= 0, including exactly 0, keeps the order.
    if (m_s >= 0)
        return;
    // Swapping b and c reverses each triangle's winding and so its normal.
    for (std::size_t n = m_firstTriangle; n < m_mesh.triangles.size(); ++n)
        std::swap(m_mesh.triangles[n].b, m_mesh.triangles[n].c);
}

void BlockTriangulator::SetCorner(int slot, const MeshPoint& p)
{
    // The corner becomes a mesh vertex at once; its integer position is kept for the faces and
    // maps built later.
    AddVertex({double(p[0]), double(p[1]), double(p[2])});
    m_corner[static_cast<std::size_t>(slot)] = p;
}

void BlockTriangulator::RotateTriangleCorners(int rotation)
{
    // Copied first because the slots are overwritten in place. With rotation 1, slots 0, 1, 2 take
    // the old corners 1, 2, 0.
    const std::array<MeshPoint, 3> c = {m_corner[0], m_corner[1], m_corner[2]};
    for (std::size_t k = 0; k < 3; ++k)
        m_corner[k] = c[(k + static_cast<std::size_t>(rotation)) % 3];
}

std::uint32_t BlockTriangulator::AddVertex(const Point& p)
{
    return AddSurfaceVertex(m_mesh, m_index, p[0], p[1], p[2]);
}

void BlockTriangulator::AddSurfaceTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Checked on indices after vertices at one position were joined, so a collapsed triangle is
    // neither stored nor counted in S.
    if (a == b || a == c || b == c)
        return;
    // Checked with the count the mesh would have, before the push.
    CheckSurfaceCount(m_mesh.triangles.size() + 1);
    SurfaceTriangle t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.block = m_block;
    m_mesh.triangles.push_back(t);
    if (progress && m_mesh.triangles.size() % kProgressTriangles == 0)
        progress(m_mesh.triangles.size());
    const SurfaceVertex &va = m_mesh.vertices[a], &vb = m_mesh.vertices[b], &vc = m_mesh.vertices[c];
    // Adds the corners' z sum times minus the z component of (b - a) x (c - a). Over a closed
    // surface these terms add to six times the enclosed volume, positive when the normals point
    // inward; hence EndBlock turns a block with S < 0.
    m_s += (va.z + vb.z + vc.z) * ((vb.y - va.y) * (vc.x - va.x) - (vc.y - va.y) * (vb.x - va.x));
}

void BlockTriangulator::AddQuad(const Point& a, const Point& b, const Point& c, const Point& d, bool reversed)
{
    // All four corners go through AddVertex, so neighbouring quadrilaterals share vertices at
    // common positions. A collapsed corner drops its degenerate triangle in AddSurfaceTriangle.
    const std::uint32_t va = AddVertex(a), vb = AddVertex(b), vc = AddVertex(c), vd = AddVertex(d);
    if (reversed) {
        AddSurfaceTriangle(va, vc, vb);
        AddSurfaceTriangle(va, vd, vc);
    } else {
        AddSurfaceTriangle(va, vb, vc);
        AddSurfaceTriangle(va, vc, vd);
    }
}

void BlockTriangulator::TriangulateQuadFace(int c0, int c1, int c2, int c3, std::int64_t na, std::int64_t nb)
{
    const MeshPoint &p0 = Corner(c0), &p1 = Corner(c1), &p2 = Corner(c2), &p3 = Corner(c3);
    // Returns without triangles when corners c0, c1 and c3 are one point.
    if (p0 == p1 && p0 == p3)
        return;
    // Products before divisions: a point that lies on a half-unit is
    // computed exactly, whichever face of an edge computes it.
    const auto q = [&](std::int64_t i, std::int64_t j) {
        Point p;
        // A bilinear patch: i/na runs c0→c1, j/nb runs c0→c3, and the last term bends it toward
        // c2. Example: i = na gives p1 + (p2 - p1) j/nb, the edge c1→c2.
        for (std::size_t k = 0; k < 3; ++k)
            p[k] = double(p0[k]) + double(p1[k] - p0[k]) * double(i) / double(na) +
                   double(p3[k] - p0[k]) * double(j) / double(nb) +
                   double(p2[k] - p1[k] - p3[k] + p0[k]) * double(i) * double(j) / (double(na) * double(nb));
        return p;
    };
    // With na or nb zero no quadrilateral is made, and q, which divides by them, is never called.
    for (std::int64_t i = 0; i < na; ++i)
        for (std::int64_t j = 0; j < nb; ++j)
            AddQuad(q(i, j), q(i + 1, j), q(i + 1, j + 1), q(i, j + 1), false);
}

void BlockTriangulator::TriangulateRect(const ShapeCounts& n)
{
    // Three faces start from corner 0 and three from corner 7, one per side of the hexahedron;
    // EndBlock sets their winding right.
    TriangulateQuadFace(0, 1, 4, 2, n.n1, n.n2);
    TriangulateQuadFace(0, 3, 5, 1, n.n3, n.n1);
    TriangulateQuadFace(0, 2, 6, 3, n.n2, n.n3);
    TriangulateQuadFace(7, 4, 1, 5, n.n3, n.n2);
    TriangulateQuadFace(7, 6, 2, 4, n.n1, n.n3);
    TriangulateQuadFace(7, 5, 3, 6, n.n2, n.n1);
}

template <class Map> void BlockTriangulator::CylinderSurface(const ShapeCounts& n, double dTheta, Map map)
{
    // The mantle at r = 1, then the caps at t = 0 and t = 1. The t = 1 cap is drawn reversed, so
    // the two caps wind opposite ways.
    const double dt = 1.0 / double(n.n3), dr = 1.0 / double(n.nr);
    double theta = 0;
    for (std::int64_t i = 0; i < n.ntheta; ++i, theta += dTheta) {
        double t = 0;
        for (std::int64_t j = 0; j < n.n3; ++j, t += dt)
            AddQuad(map(1, theta, t), map(1, theta, t + dt), map(1, theta + dTheta, t + dt), map(1, theta + dTheta, t),
                    false);
    }
    for (const double t : {0.0, 1.0}) {
        theta = 0;
        for (std::int64_t i = 0; i < n.ntheta; ++i, theta += dTheta) {
            double r = 0;
            for (std::int64_t j = 0; j < n.nr; ++j, r += dr)
                AddQuad(map(r, theta, t), map(r + dr, theta, t), map(r + dr, theta + dTheta, t), map(r, theta + dTheta, t),
                        t == 1.0);
        }
    }
}

void BlockTriangulator::TriangulateCylinder(const ShapeCounts& n)
{
    m_map = SetHexahedronMap(m_corner);
    CylinderSurface(n, 2 * std::numbers::pi / double(n.ntheta), [this](double r, double theta, double t) {
        // The unit disc, scaled by 1/2 about (1/2, 1/2), fills the s1-s2 square over a full turn.
        return m_map((1 + r * std::cos(theta)) / 2, (1 + r * std::sin(theta)) / 2, t);
    });
}

void BlockTriangulator::TriangulateQuarterCylinder(const ShapeCounts& n)
{
    m_map = SetHexahedronMap(m_corner);
    // A quarter turn in ntheta steps about the s1 = s2 = 0 edge, with the radius spanning the
    // whole unit square.
    CylinderSurface(n, std::numbers::pi / (2 * double(n.ntheta)), [this](double r, double theta, double t) {
        return m_map(r * std::cos(theta), r * std::sin(theta), t);
    });
    // The two flat sides, s2 = 0 (corners 0, 3, 5, 1) and s1 = 0 (corners 0, 2, 6, 3), each n3 x
    // nr.
    TriangulateQuadFace(0, 3, 5, 1, n.n3, n.nr);
    TriangulateQuadFace(0, 2, 6, 3, n.nr, n.n3);
}

void BlockTriangulator::TriangulateBall(const ShapeCounts& n)
{
    m_map = SetHexahedronMap(m_corner);
    const auto map = [this](double phi, double lambda) {
        return m_map((1 + std::cos(phi) * std::cos(lambda)) / 2, (1 + std::sin(phi) * std::cos(lambda)) / 2,
                     (1 + std::sin(lambda)) / 2);
    };
    // One step serves both angles. Longitude covers 2π in ntheta steps; latitude starts at -π/2
    // and takes ntheta/2 steps, reaching π/2 because ntheta is even. Example: ntheta = 8 gives d =
    // π/4 and four bands.
    const double d = 2 * std::numbers::pi / double(n.ntheta);
    double phi = 0;
    for (std::int64_t i = 0; i < n.ntheta; ++i, phi += d) {
        double lambda = -std::numbers::pi / 2;
        for (std::int64_t j = 0; j < n.ntheta / 2; ++j, lambda += d)
            AddQuad(map(phi, lambda), map(phi, lambda + d), map(phi + d, lambda + d), map(phi + d, lambda), false);
    }
}

void BlockTriangulator::TriangulateSphereOctant(const ShapeCounts& n)
{
    m_map = SetHexahedronMap(m_corner);
    const auto map = [this](double r, double phi, double lambda) {
        return m_map(r * std::cos(lambda) * std::cos(phi), r * std::cos(lambda) * std::sin(phi), r * std::sin(lambda));
    };
    // The octant of the unit sphere in the s1, s2, s3 >= 0 corner, with an angle step of π/(2
    // ntheta).
    const double d = std::numbers::pi / (2 * double(n.ntheta)), dr = 1.0 / double(n.nr);
    double phi = 0;
    for (std::int64_t i = 0; i < n.ntheta; ++i, phi += d) {
        double lambda = 0;
        for (std::int64_t j = 0; j < n.ntheta; ++j, lambda += d)
            AddQuad(map(1, phi, lambda), map(1, phi, lambda + d), map(1, phi + d, lambda + d), map(1, phi + d, lambda),
                    false);
    }
    // The flat quarter disc at latitude 0, where s3 = 0.
    phi = 0;
    for (std::int64_t i = 0; i < n.ntheta; ++i, phi += d) {
        double r = 0;
        for (std::int64_t j = 0; j < n.nr; ++j, r += dr)
            AddQuad(map(r, phi, 0), map(r + dr, phi, 0), map(r + dr, phi + d, 0), map(r, phi + d, 0), false);
    }
    // The sides at longitude 0 and π/2; the first is reversed so the two wind opposite ways.
    for (const double side : {0.0, std::numbers::pi / 2}) {
        double lambda = 0;
        for (std::int64_t i = 0; i < n.ntheta; ++i, lambda += d) {
            double r = 0;
            for (std::int64_t j = 0; j < n.nr; ++j, r += dr)
                AddQuad(map(r, side, lambda), map(r + dr, side, lambda), map(r + dr, side, lambda + d),
                        map(r, side, lambda + d), side == 0.0);
        }
    }
}

} // namespace parven
