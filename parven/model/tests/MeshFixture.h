// What the tests of the block surfaces share: blocks placed in a model with
// scal 1 (model units are metres) and reso 0.01 (a mesh unit is 0.625 mm),
// and checks of triangle surfaces computed here on their own: closedness,
// Euler characteristic, enclosed volume and area, and a brute-force
// point-in-surface test by a ray of its own direction.
#pragma once
#include "parven/model/shapes/TriangulateBlocks.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/stl/StlMesh.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/StlTestFiles.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace parven::testing {

using Vec = std::array<double, 3>;

inline Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline double Norm(const Vec& a)
{
    return std::sqrt(Dot(a, a));
}

// A triangle as three positions (mesh units).
using Tri = std::array<Vec, 3>;

inline Vec Position(const SurfaceVertex& v)
{
    return {v.x, v.y, v.z};
}

inline Tri Corners(const SurfaceMesh& mesh, const SurfaceTriangle& t)
{
    return {Position(mesh.vertices[t.a]), Position(mesh.vertices[t.b]), Position(mesh.vertices[t.c])};
}

// The volume enclosed by triangles whose (b - a) x (c - a) points inward
// (negative when they point outward), and their area.
inline double InwardVolume(const std::vector<Tri>& tris)
{
    double v = 0;
    for (const Tri& t : tris)
        v -= Dot(t[0], Cross(t[1], t[2])) / 6;
    return v;
}
inline double Area(const std::vector<Tri>& tris)
{
    double a = 0;
    for (const Tri& t : tris)
        a += Norm(Cross(Sub(t[1], t[0]), Sub(t[2], t[0]))) / 2;
    return a;
}

// The surface triangles of one block.
inline std::vector<const SurfaceTriangle*> BlockTriangles(const SurfaceMesh& mesh, std::uint32_t block)
{
    std::vector<const SurfaceTriangle*> out;
    for (const SurfaceTriangle& t : mesh.triangles)
        if (t.block == block)
            out.push_back(&t);
    return out;
}

inline std::vector<Tri> Positions(const SurfaceMesh& mesh, const std::vector<const SurfaceTriangle*>& tris)
{
    std::vector<Tri> out;
    for (const SurfaceTriangle* t : tris)
        out.push_back(Corners(mesh, *t));
    return out;
}

// Every edge used exactly twice, once in each direction; the Euler
// characteristic V - E + F over the vertices the triangles use.
struct Closure {
    bool closed = true;
    long euler = 0;
};
inline Closure CheckClosure(const std::vector<const SurfaceTriangle*>& tris)
{
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    std::set<std::uint32_t> vertices;
    for (const SurfaceTriangle* t : tris) {
        const std::uint32_t v[3] = {t->a, t->b, t->c};
        for (int k = 0; k < 3; ++k) {
            ++directed[{v[k], v[(k + 1) % 3]}];
            vertices.insert(v[k]);
        }
    }
    Closure c;
    for (const auto& [edge, uses] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (uses != 1 || back == directed.end() || back->second != 1)
            c.closed = false;
    }
    c.euler = long(vertices.size()) - long(directed.size() / 2) + long(tris.size());
    return c;
}

// Whether p lies inside the closed triangles: the parity of the crossings of
// a ray in a fixed slanted direction (Moller-Trumbore, both sides counted).
inline bool InsideSurface(const std::vector<Tri>& tris, const Vec& p)
{
    const Vec dir = {0.2921701536040572, 0.5433129020351846, 0.7870499932184026};
    int crossings = 0;
    for (const Tri& t : tris) {
        const Vec e1 = Sub(t[1], t[0]), e2 = Sub(t[2], t[0]);
        const Vec h = Cross(dir, e2);
        const double a = Dot(e1, h);
        if (std::fabs(a) < 1e-12)
            continue;
        const Vec s = Sub(p, t[0]);
        const double u = Dot(s, h) / a;
        if (u < 0 || u > 1)
            continue;
        const Vec q = Cross(s, e1);
        const double v = Dot(dir, q) / a;
        if (v < 0 || u + v > 1)
            continue;
        if (Dot(e2, q) / a > 0)
            ++crossings;
    }
    return crossings % 2 == 1;
}

// The distance from p to the triangle (closest point on the triangle).
inline double DistanceToTriangle(const Vec& p, const Tri& t)
{
    const Vec ab = Sub(t[1], t[0]), ac = Sub(t[2], t[0]), ap = Sub(p, t[0]);
    const auto at = [&](double v, double w) {
        const Vec q = {t[0][0] + ab[0] * v + ac[0] * w, t[0][1] + ab[1] * v + ac[1] * w, t[0][2] + ab[2] * v + ac[2] * w};
        return Norm(Sub(p, q));
    };
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return at(0, 0);
    const Vec bp = Sub(p, t[1]);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return at(1, 0);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return at(d1 / (d1 - d3), 0);
    const Vec cp = Sub(p, t[2]);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return at(0, 1);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return at(0, d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return at(1 - w, w);
    }
    const double denom = 1 / (va + vb + vc);
    return at(vb * denom, vc * denom);
}

class MeshTest : public ParvenTest {
  protected:
    MeshTest()
    {
        engine.model.settings.scal = 1.0f;
        engine.model.settings.reso = 0.01f;
    }

    // The colour's mesh size and type.
    void SetColour(int colour, float csiz, int type = MATERIAL)
    {
        ColourRecord& c = engine.model.colours[static_cast<std::size_t>(colour)];
        c.meshSize = csiz;
        c.type = type;
        c.inUse = 1;
    }
    BlockRecord& NewBlock(int colour)
    {
        ShapeModel& m = engine.model;
        if (m.blocks.count == m.blocks.capacity) {
            EXPECT_TRUE(GrowBlockArray(m, m.blocks.capacity + 100));
        }
        const std::size_t i = m.blocks.count++;
        InitBlock(m, i);
        m.blocks[i].colour = static_cast<std::uint8_t>(colour);
        return m.blocks[i];
    }
    // A box from lo to hi of the shape.
    std::uint32_t AddBox(int colour, const Vec& lo, const Vec& hi, int shape = RECT)
    {
        BlockRecord& b = NewBlock(colour);
        b.shape = static_cast<std::uint8_t>(shape);
        b.form = BOX;
        for (int k = 0; k < 3; ++k) {
            b.points[0][k] = float(lo[static_cast<std::size_t>(k)]);
            b.points[7][k] = float(hi[static_cast<std::size_t>(k)]);
        }
        DeriveBlockCorners(b, false);
        return static_cast<std::uint32_t>(engine.model.blocks.count - 1);
    }
    // A parallelepiped at p1 spanned by the edges to p2, p3, p4.
    std::uint32_t AddParallelepiped(int colour, const std::array<Vec, 4>& p, int shape = RECT)
    {
        BlockRecord& b = NewBlock(colour);
        b.shape = static_cast<std::uint8_t>(shape);
        b.form = PARALLELEPIPED;
        for (std::size_t n = 0; n < 4; ++n)
            for (std::size_t k = 0; k < 3; ++k)
                b.points[n][k] = float(p[n][k]);
        DeriveBlockCorners(b, false);
        return static_cast<std::uint32_t>(engine.model.blocks.count - 1);
    }
    // An STL block of the facets (stored as the STL reader stores them).
    std::uint32_t AddStlBlock(int colour, const std::vector<Facet>& facets)
    {
        StlMesh& stl = engine.model.stl;
        BlockRecord& b = NewBlock(colour);
        b.kind = STL;
        b.firstTriangle = static_cast<std::uint32_t>(stl.triangles.size());
        const std::size_t firstVertex = stl.vertices.size();
        for (const Facet& f : facets) {
            std::uint32_t v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = AddStlVertex(stl, f[static_cast<std::size_t>(k)][0], f[static_cast<std::size_t>(k)][1],
                                    f[static_cast<std::size_t>(k)][2], firstVertex);
            AddStlTriangle(stl, v[0], v[2], v[1]);
        }
        b.triangleCount = static_cast<std::uint32_t>(stl.triangles.size() - b.firstTriangle);
        return static_cast<std::uint32_t>(engine.model.blocks.count - 1);
    }

    // An STL block of the facets written as a file (ASCII or binary) and
    // read back by the STL reader.
    void AddStlFileBlock(int colour, const std::vector<Facet>& facets, bool binary)
    {
        {
            std::ofstream out("block.stl", std::ios::binary);
            out << (binary ? BinaryStl(facets) : AsciiStl(facets));
        }
        StlMesh& stl = engine.model.stl;
        const std::size_t first = stl.triangles.size();
        ASSERT_TRUE(ReadStlFile(stl, "block.stl"));
        BlockRecord& b = NewBlock(colour);
        b.kind = STL;
        b.firstTriangle = static_cast<std::uint32_t>(first);
        b.triangleCount = static_cast<std::uint32_t>(stl.triangles.size() - first);
    }

    void Triangulate() { TriangulateBlocks(engine.model, engine.mesh, host); }
    const SurfaceMesh& Surface() const { return engine.mesh.surface; }

    // Metres to mesh units: 16 per centimetre.
    static constexpr double Units() { return 1600.0; }
};

} // namespace parven::testing
