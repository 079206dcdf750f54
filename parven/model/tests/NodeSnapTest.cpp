// The snap cascade on hand-made surfaces (mesh units): a feature point
// behind a surface is not taken, ties go to the lower index, feature edges
// give their nearest point, and without features a node goes straight to
// the surface.
#include "parven/model/mesh/NodeSnap.h"

#include "parven/model/tests/ParvenFixture.h"

namespace {

using namespace parven;

class NodeSnapTest : public ::testing::Test {
  protected:
    std::uint32_t Vertex(int x, int y, int z)
    {
        SurfaceVertex v;
        v.ix = x;
        v.iy = y;
        v.iz = z;
        mesh.surface.vertices.push_back(v);
        return std::uint32_t(mesh.surface.vertices.size() - 1);
    }
    // A large triangle in the plane z = h.
    void Plane(int h)
    {
        SurfaceTriangle t;
        t.a = Vertex(-1000, -1000, h);
        t.b = Vertex(1000, -1000, h);
        t.c = Vertex(0, 1000, h);
        mesh.surface.triangles.push_back(t);
    }
    Vec3 Move(const Vec3& p, double width)
    {
        NodeSnapper snapper(mesh, edges, points, host);
        NodeWidths w;
        for (int a = 0; a < 3; ++a)
            w.before[a] = w.after[a] = width;
        return snapper.MoveNode(0, p, w);
    }

    NullEngineHost host;
    MeshState mesh;
    std::vector<FeatureEdge> edges;
    std::vector<std::uint32_t> points;
};

TEST_F(NodeSnapTest, APointBehindASurfaceIsNotTaken)
{
    Plane(10);
    points.push_back(Vertex(0, 0, 16)); // above the plane, the node below it
    EXPECT_EQ(Move({0, 0, 5}, 40), (Vec3{0, 0, 10}));
    points.back() = Vertex(0, 0, 8); // on the node's side
    EXPECT_EQ(Move({0, 0, 5}, 40), (Vec3{0, 0, 8}));
}

TEST_F(NodeSnapTest, EqualDistancesGoToTheLowerIndex)
{
    Plane(-30);
    for (int n = 0; n < 60; ++n) // enough points for a built tree
        points.push_back(Vertex(n % 2 ? 4 : -4, 0, 0));
    points.push_back(Vertex(0, 4, 0));
    EXPECT_EQ(Move({0, 0, 0}, 40), (Vec3{-4, 0, 0}));
    std::swap(points[0], points[1]);
    EXPECT_EQ(Move({0, 0, 0}, 40), (Vec3{4, 0, 0}));
}

TEST_F(NodeSnapTest, EdgesGiveTheirNearestPointAndNoFeaturesTheSurface)
{
    Plane(-6);
    edges.push_back({Vertex(-100, 3, 2), Vertex(100, 3, 2), 0});
    EXPECT_EQ(Move({7, 0, 0}, 20), (Vec3{7, 3, 2}));
    // Beyond its end the nearer end; outside the half box nothing.
    edges.back() = {Vertex(-100, 3, 2), Vertex(5, 3, 2), 0};
    EXPECT_EQ(Move({7, 0, 0}, 20), (Vec3{5, 3, 2}));
    edges.clear();
    EXPECT_EQ(Move({7, 0, 0}, 20), (Vec3{7, 0, -6}));
    // Nothing within the cube: the node stays.
    EXPECT_EQ(Move({7, 0, 30}, 20), (Vec3{7, 0, 30}));
}

} // namespace
