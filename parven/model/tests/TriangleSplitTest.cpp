// The cutting of triangles on small hand-made meshes: the 2-unit band at
// the corners, slivers, the limit on the splits descending from one
// triangle, and the joining of vertices by position.
#include "parven/model/mesh/TrianglePlanes.h"
#include "parven/model/mesh/TriangleSplit.h"
#include "parven/model/tests/MeshFixture.h"

namespace {

using namespace parven;
using namespace parven::testing;

class SplitTest : public ::testing::Test {
  protected:
    std::uint32_t Vertex(double x, double y, double z) { return AddSurfaceVertex(mesh.surface, index, x, y, z); }
    void Triangle(std::uint32_t block, const Vec& a, const Vec& b, const Vec& c)
    {
        SurfaceTriangle t;
        t.a = Vertex(a[0], a[1], a[2]);
        t.b = Vertex(b[0], b[1], b[2]);
        t.c = Vertex(c[0], c[1], c[2]);
        t.block = block;
        mesh.surface.triangles.push_back(t);
    }
    // A large triangle of block 1 in the plane x = x0, standing on the plane
    // z = 0 of block 0's triangles (which so does not cut it).
    void CuttingPlane(double x0) { Triangle(1, {x0, -5000, 0}, {x0, 5000, 0}, {x0, 0, 5000}); }
    SplitCounts Split(std::uint32_t limit = kSplitLimit)
    {
        BuildTrianglePlanes(mesh);
        BuildTrianglePlaneTree(mesh);
        FillProgress progress(host, false);
        return SplitCrossingTriangles(mesh, index, progress, limit);
    }
    // The area of block 0's triangles not marked for removal.
    double BlockZeroArea() const
    {
        double area = 0;
        for (const SurfaceTriangle& t : mesh.surface.triangles)
            if (t.block == 0 && !t.removed)
                area += Area({Corners(mesh.surface, t)});
        return area;
    }

    NullEngineHost host;
    MeshState mesh;
    SurfaceVertexIndex index;
};

TEST_F(SplitTest, CutWithinTwoUnitsOfACornerDoesNotSplit)
{
    struct Case {
        double x0;
        std::size_t triangles; // of block 0 afterwards
    };
    for (const Case c : {Case{1.5, 1}, Case{98.5, 1}, Case{2.0, 1}, Case{2.5, 3}, Case{50, 3}}) {
        SCOPED_TRACE(c.x0);
        mesh = MeshState{};
        index.Clear();
        Triangle(0, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        CuttingPlane(c.x0);
        const SplitCounts counts = Split();
        EXPECT_EQ(BlockTriangles(mesh.surface, 0).size(), c.triangles);
        EXPECT_EQ(counts.splits, c.triangles > 1 ? 1u : 0u);
        EXPECT_NEAR(BlockZeroArea(), 5000, 1e-9);
        // Every piece lies on one side of the plane, within the band.
        for (const SurfaceTriangle* t : BlockTriangles(mesh.surface, 0)) {
            const Tri tri = Corners(mesh.surface, *t);
            const double lo = std::min({tri[0][0], tri[1][0], tri[2][0]}) - c.x0;
            const double hi = std::max({tri[0][0], tri[1][0], tri[2][0]}) - c.x0;
            EXPECT_TRUE(c.triangles == 1 || lo >= -2 || hi <= 2) << lo << " " << hi;
        }
    }
}

TEST_F(SplitTest, SliversAreMarkedForRemoval)
{
    Triangle(0, {0, 0, 0}, {100, 0, 0}, {50, 2, 0});   // 2 units high
    Triangle(0, {0, 10, 0}, {100, 10, 0}, {50, 13, 0}); // 3 units high
    Triangle(0, {0, 20, 0}, {100, 20, 0}, {50, 20, 0}); // no area
    Split();
    EXPECT_EQ(mesh.surface.triangles[0].removed, 1);
    EXPECT_EQ(mesh.surface.triangles[1].removed, 0);
    EXPECT_EQ(mesh.surface.triangles[2].removed, 1);
}

// A triangle crossed by three planes: without a limit it is cut along all
// three; with a limit of one split, one piece crossing a plane stays whole
// and is counted, and the mesh stays whole and valid.
TEST_F(SplitTest, SplitsDescendingFromOneTriangleAreLimited)
{
    for (const std::uint32_t limit : {kSplitLimit, 1u}) {
        SCOPED_TRACE(limit);
        mesh = MeshState{};
        index.Clear();
        Triangle(0, {0, 0, 0}, {0, 1000, 0}, {1000, 0, 0});
        for (double x0 : {100.0, 200.0, 300.0})
            CuttingPlane(x0);
        const SplitCounts counts = Split(limit);
        EXPECT_NEAR(BlockZeroArea(), 500000, 1e-6);
        for (const SurfaceTriangle& t : mesh.surface.triangles) {
            EXPECT_LT(t.a, mesh.surface.vertices.size());
            EXPECT_LT(t.b, mesh.surface.vertices.size());
            EXPECT_LT(t.c, mesh.surface.vertices.size());
            EXPECT_EQ(t.plane, t.block == 0 ? 0u : t.plane);
        }
        int crossing = 0;
        for (const SurfaceTriangle* t : BlockTriangles(mesh.surface, 0)) {
            const Tri tri = Corners(mesh.surface, *t);
            for (double x0 : {100.0, 200.0, 300.0})
                if (std::min({tri[0][0], tri[1][0], tri[2][0]}) < x0 - 2 && std::max({tri[0][0], tri[1][0], tri[2][0]}) > x0 + 2)
                    ++crossing;
        }
        if (limit == 1) {
            EXPECT_EQ(counts.splits, 1u);
            EXPECT_GE(counts.leftWhole, 1u);
            EXPECT_GT(crossing, 0);
        } else {
            EXPECT_EQ(counts.leftWhole, 0u);
            EXPECT_GE(counts.splits, 3u);
            EXPECT_EQ(crossing, 0);
        }
    }
}

// Vertices of one integer position join into the one of lowest index, in
// order, the triangles and plane records renumbered; triangles whose
// corners joined are removed apart.
TEST(SurfaceMesh, MergeKeepsTheLowestIndexInOrder)
{
    SurfaceMesh mesh;
    const double positions[][3] = {{0, 0, 0}, {10, 0, 0}, {0.3, -0.4, 0.2}, {0, 10, 0}, {10.4, 0, 0}, {5, 5, 5}};
    for (const auto& p : positions) {
        SurfaceVertex v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        v.ix = static_cast<std::int32_t>(std::round(p[0]));
        v.iy = static_cast<std::int32_t>(std::round(p[1]));
        v.iz = static_cast<std::int32_t>(std::round(p[2]));
        mesh.vertices.push_back(v);
    }
    SurfaceTriangle t;
    t.a = 2;
    t.b = 4;
    t.c = 3;
    mesh.triangles.push_back(t);
    t.a = 0;
    t.b = 2;
    t.c = 5; // joins to (0, 0, 5): degenerate
    mesh.triangles.push_back(t);
    std::vector<TrianglePlane> planes(1);
    planes[0].a = 4;
    planes[0].b = 5;
    planes[0].c = 2;
    SurfaceVertexIndex index;
    MergeSurfaceVertices(mesh, planes, index);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[1].x, 10);  // the first of (10, 0, 0) kept
    EXPECT_EQ(mesh.vertices[3].z, 5);   // the rest moved down in order
    EXPECT_EQ(mesh.triangles[0].a, 0u);
    EXPECT_EQ(mesh.triangles[0].b, 1u);
    EXPECT_EQ(mesh.triangles[0].c, 2u);
    EXPECT_EQ(planes[0].a, 1u);
    EXPECT_EQ(planes[0].b, 3u);
    EXPECT_EQ(planes[0].c, 0u);
    RemoveDegenerateTriangles(mesh);
    EXPECT_EQ(mesh.triangles.size(), 1u);
    // The index finds the joined vertices: adding a position taken gives its vertex.
    EXPECT_EQ(AddSurfaceVertex(mesh, index, 9.6, 0.1, -0.2), 1u);
    EXPECT_EQ(AddSurfaceVertex(mesh, index, 7, 7, 7), 4u);
}

} // namespace
