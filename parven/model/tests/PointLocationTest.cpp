// Point location by the upward ray cast: faces, overlaps, the projection
// test, and random points against a brute-force crossing count.
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/mesh/PointLocation.h"
#include "parven/model/mesh/TrianglePlanes.h"
#include "parven/model/tests/MeshFixture.h"

#include <random>

namespace {

using namespace parven;
using namespace parven::testing;

class LocationTest : public MeshTest {
  protected:
    // Fill Blocks, then the plane tree that the locations use.
    void Fill()
    {
        ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, host).Normal());
        FillPlaneTree(engine.mesh.planes, engine.mesh.surface.vertices, tree);
    }
    PlaneSet Planes() const { return {engine.mesh.planes, engine.mesh.surface.vertices, tree}; }
    int ColourAt(double x, double y, double z, double* next = nullptr)
    {
        return FindColourAtPoint(engine.model, Planes(), x, y, z, scratch, next);
    }

    kernels::CBoxTree tree;
    std::vector<std::int32_t> scratch;
};

TEST_F(LocationTest, PointsOnATopOrBottomFaceLieOutside)
{
    SetColour(4, 0.5f);
    AddBox(4, {0, 0, 0}, {1, 1, 1});
    Fill();
    double next = 0;
    EXPECT_EQ(ColourAt(0.3, 0.6, 0.5, &next), 4);
    // The top face shifted 0.1 mesh unit down, in model units.
    EXPECT_NEAR(next, 1.0 - 0.1 / 1600, 1e-6);
    EXPECT_EQ(ColourAt(0.3, 0.6, 1.0), -1);
    EXPECT_EQ(ColourAt(0.3, 0.6, 0.0), -1);
    EXPECT_EQ(ColourAt(0.3, 0.6, 0.001), 4);
    EXPECT_EQ(ColourAt(0.3, 0.6, -0.5, &next), -1);
    EXPECT_NEAR(next, 0.1 / 1600, 1e-6); // the bottom face shifted up
    EXPECT_EQ(ColourAt(0.3, 0.6, 1.5, &next), -1);
    EXPECT_EQ(next, kNoSurfaceAbove / 1600.0f);
    EXPECT_EQ(ColourAt(1.5, 0.6, 0.5), -1);
}

TEST_F(LocationTest, TheHigherBlockWinsWhereBlocksOverlap)
{
    for (int c = 1; c <= 3; ++c)
        SetColour(c, 0.5f);
    AddBox(1, {0, 0, 0}, {2, 2, 2});
    AddBox(2, {0.5, 0.5, 0.5}, {1, 1, 1});       // inside block 0
    AddBox(3, {1.5, 1.5, 1.5}, {3, 3, 3});       // over its corner
    AddBox(1, {0.2, 0.2, 0.2}, {0.7, 0.7, 0.7}); // over block 1
    Fill();
    EXPECT_EQ(ColourAt(0.1, 0.1, 0.1), 1);
    EXPECT_EQ(ColourAt(0.9, 0.9, 0.9), 2);
    EXPECT_EQ(ColourAt(0.6, 0.6, 0.6), 1);
    EXPECT_EQ(ColourAt(1.7, 1.7, 1.7), 3);
    EXPECT_EQ(ColourAt(2.5, 2.5, 2.5), 3);
    EXPECT_EQ(ColourAt(2.5, 0.5, 0.5), -1);
}

TEST_F(LocationTest, ProjectionTestIncludesTheEdges)
{
    SetColour(1, 10.0f);
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    Fill();
    const auto& planes = engine.mesh.planes;
    const auto& v = engine.mesh.surface.vertices;
    int horizontal = 0;
    for (const TrianglePlane& p : planes) {
        if (std::fabs(p.nz) < 0.5)
            continue;
        ++horizontal;
        const SurfaceVertex &a = v[p.a], &b = v[p.b], &c = v[p.c];
        EXPECT_TRUE(PointInTriangleXY(p, v, a.ix, a.iy)); // a corner
        const double mx = (double(a.ix) + b.ix) / 2, my = (double(a.iy) + b.iy) / 2;
        EXPECT_TRUE(PointInTriangleXY(p, v, mx, my)); // on an edge
        const double gx = (double(a.ix) + b.ix + c.ix) / 3, gy = (double(a.iy) + b.iy + c.iy) / 3;
        EXPECT_TRUE(PointInTriangleXY(p, v, gx, gy));
        // Just beyond the edge a-b, away from c.
        EXPECT_FALSE(PointInTriangleXY(p, v, mx + (mx - gx) * 0.01, my + (my - gy) * 0.01));
    }
    EXPECT_EQ(horizontal, 4); // both facings
}

// Random points among random boxes, cylinders and balls: the block found
// is the highest block whose surface holds the point by a crossing count
// along a slanted ray.
TEST_F(LocationTest, RandomPointsAgreeWithABruteForceCrossingCount)
{
    std::mt19937 gen(17);
    std::uniform_int_distribution<int> corner(0, 6), size(2, 5), shape(0, 2);
    std::uniform_real_distribution<double> position(-0.05, 1.15);
    SetColour(1, 0.08f);
    const int kinds[] = {RECT, CYL, BAL};
    for (int n = 0; n < 6; ++n) {
        Vec lo, hi;
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = 0.1 * corner(gen);
            hi[a] = lo[a] + 0.1 * size(gen);
        }
        AddBox(1, lo, hi, kinds[shape(gen)]);
    }
    Fill();
    std::vector<std::vector<Tri>> surfaces(engine.model.blocks.count);
    const auto& v = engine.mesh.surface.vertices;
    for (const TrianglePlane& p : engine.mesh.planes)
        surfaces[p.block].push_back({Vec{double(v[p.a].ix), double(v[p.a].iy), double(v[p.a].iz)},
                                     Vec{double(v[p.b].ix), double(v[p.b].iy), double(v[p.b].iz)},
                                     Vec{double(v[p.c].ix), double(v[p.c].iy), double(v[p.c].iz)}});
    int inside = 0;
    for (int n = 0; n < 3000; ++n) {
        const Vec p = {position(gen) * Units(), position(gen) * Units(), position(gen) * Units()};
        std::int64_t want = -1;
        for (std::size_t b = surfaces.size(); b-- > 0 && want < 0;)
            if (InsideSurface(surfaces[b], p))
                want = std::int64_t(b);
        const BlockAtPoint got = FindBlockAtPoint(Planes(), p[0], p[1], p[2], scratch);
        if (got.block != want) {
            // Only a point within the 0.1-unit shift of a surface may differ.
            double nearest = 1e300;
            for (const auto& s : surfaces)
                for (const Tri& t : s)
                    nearest = std::min(nearest, DistanceToTriangle(p, t));
            EXPECT_LT(nearest, 0.2) << p[0] << " " << p[1] << " " << p[2];
        }
        EXPECT_GT(got.nextHeight, p[2]);
        inside += want >= 0 ? 1 : 0;
    }
    EXPECT_GT(inside, 300);
}

} // namespace
