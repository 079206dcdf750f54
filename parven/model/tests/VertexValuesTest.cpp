// Vertex values of a linear temperature field: every vertex of a material
// block's surface, on a node, on a grid edge, on a cell face or inside a cell
// of fitted nodes, takes the field's value at its position, and so does
// every vertex of a notched STL solid that lies on the fitted faces (its
// re-entrant corner among them); vertices of boundary blocks alone keep no
// value; a second call without a new solution changes nothing; a vertex in a
// cell without nodes takes the value of the node that a brute-force search
// finds nearest in grid indices.
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/Engine.h"
#include "parven/model/tests/FillFixture.h"
#include "parven/model/values/VertexValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

using namespace parven;
using namespace parven::testing;

class VertexValuesTest : public FillTest {
  protected:
    static double Field(double x, double y, double z) { return 1 + 2 * x - 3 * y + 5 * z; }
    void Solve(double offset)
    {
        const std::vector<FitNode>& nodes = engine.mesh.nodes.nodes;
        engine.run.nodeTemperatures.clear();
        engine.run.nodeFluxes.clear();
        for (const FitNode& n : nodes) {
            engine.run.nodeTemperatures.push_back(Field(n.x, n.y, n.z) + offset);
            engine.run.nodeFluxes.push_back(float(2 * Field(n.x, n.y, n.z)));
        }
        engine.run.resultsPresent = true;
        engine.run.nodeStamp = engine.mesh.nodes.stamp;
        engine.run.vertexValuesCurrent = false;
    }
    // Checks every vertex; counts those of the material block and those left.
    void Check(double offset, int& computed, int& left) const
    {
        const double unit = double(engine.model.settings.reso) / 16;
        computed = left = 0;
        for (const SurfaceVertex& v : engine.mesh.surface.vertices) {
            if (v.temperature == kNoVertexValue) {
                ++left;
                continue;
            }
            const double expected = Field(v.x * unit, v.y * unit, v.z * unit);
            ASSERT_NEAR(v.temperature, expected + offset, 1e-4) << v.x * unit << " " << v.y * unit << " " << v.z * unit;
            ASSERT_NEAR(v.flux, 2 * expected, 1e-4);
            ++computed;
        }
    }
};

TEST_F(VertexValuesTest, VerticesOfMaterialBlocksTakeTheLinearFieldOnAndOffTheGridLines)
{
    SetGrid(0, 0.1, 10);
    SetColour(2, 0.04f, BC_SIMPL);
    AddBox(2, {0, 0, 0}, {1, 1, 1});
    SetColour(1, 0.04f, MATERIAL);
    AddBox(1, {0.2, 0.3, 0.1}, {0.6, 0.7, 0.5});   // faces on grid lines
    AddBox(1, {0.43, 0.12, 0.63}, {0.77, 0.58, 0.86}); // faces between them
    Fill();
    ASSERT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
    Solve(0);
    ComputeStlVertexValues(engine.model, engine.mesh, engine.run);
    EXPECT_TRUE(engine.run.vertexValuesCurrent);
    int computed = 0, left = 0;
    Check(0, computed, left);
    EXPECT_GT(computed, 100);
    EXPECT_GT(left, 0); // the outer box's own surface

    // Without a new solution nothing changes; a new one is taken.
    engine.run.nodeTemperatures.assign(engine.run.nodeTemperatures.size(), -7.0);
    ComputeStlVertexValues(engine.model, engine.mesh, engine.run);
    Check(0, computed, left);
    Solve(4);
    ComputeStlVertexValues(engine.model, engine.mesh, engine.run);
    Check(4, computed, left);
}

// A cube of side lo..hi (all axes) cut at `cut` into 2 x 2 x 2 parts, the
// part of the octant `missing` (bit a set: the high side of axis a) taken
// away, as outward facets.
std::vector<Facet> NotchedCube(float lo, float cut, float hi, int missing)
{
    const float lines[3] = {lo, cut, hi};
    const auto filled = [&](const std::array<int, 3>& at) {
        for (int a = 0; a < 3; ++a)
            if (at[std::size_t(a)] < 0 || at[std::size_t(a)] > 1)
                return false;
        return (at[0] | at[1] << 1 | at[2] << 2) != missing;
    };
    std::vector<Facet> facets;
    for (int part = 0; part < 8; ++part) {
        const std::array<int, 3> at = {part & 1, part >> 1 & 1, part >> 2 & 1};
        if (!filled(at))
            continue;
        for (int d = 0; d < 3; ++d)
            for (int side = 0; side < 2; ++side) {
                std::array<int, 3> next = at;
                next[std::size_t(d)] += side == 0 ? -1 : 1;
                if (filled(next))
                    continue;
                // The quad (u0, v0), (u1, v0), (u1, v1), (u0, v1) faces +d.
                const int u = (d + 1) % 3, v = (d + 2) % 3;
                Point q[4];
                for (int c = 0; c < 4; ++c) {
                    q[c][std::size_t(d)] = lines[at[std::size_t(d)] + side];
                    q[c][std::size_t(u)] = lines[at[std::size_t(u)] + (c == 1 || c == 2)];
                    q[c][std::size_t(v)] = lines[at[std::size_t(v)] + (c >= 2)];
                }
                if (side == 0)
                    std::swap(q[1], q[3]);
                facets.push_back({q[0], q[1], q[2]});
                facets.push_back({q[0], q[2], q[3]});
            }
    }
    return facets;
}

// The distance from p to the nearest face triangle of the fitted cells
// within two cells of the cell at `low`, found by trying them all.
double DistanceToFittedFaces(const NodeTable& nodes, const std::array<int, 3>& low, const Vec& p)
{
    constexpr int kTriangles[12][3] = {{0, 2, 6}, {0, 6, 3}, {1, 7, 4}, {1, 5, 7}, {0, 5, 1}, {0, 3, 5},
                                       {2, 4, 7}, {2, 7, 6}, {0, 1, 4}, {0, 4, 2}, {3, 7, 5}, {3, 6, 7}};
    // (i, j, k), (i+1, j, k), (i, j+1, k), (i, j, k+1), (i+1, j+1, k), (i+1, j, k+1), (i, j+1, k+1), (i+1,
    // j+1, k+1)
    constexpr int kOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                   {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    double best = 1e30;
    for (int i = low[0] - 2; i <= low[0] + 2; ++i)
        for (int j = low[1] - 2; j <= low[1] + 2; ++j)
            for (int k = low[2] - 2; k <= low[2] + 2; ++k) {
                std::array<Vec, 8> corner;
                bool whole = true;
                for (int c = 0; c < 8 && whole; ++c) {
                    const std::int32_t n = GetNodeIndex(nodes, i + kOffset[c][0], j + kOffset[c][1], k + kOffset[c][2]);
                    whole = n >= 0;
                    if (whole) {
                        const FitNode& f = nodes.nodes[std::size_t(n)];
                        corner[std::size_t(c)] = {f.x, f.y, f.z};
                    }
                }
                for (int t = 0; t < 12 && whole; ++t)
                    best = std::min(best, DistanceToTriangle(p, {corner[std::size_t(kTriangles[t][0])],
                                                                 corner[std::size_t(kTriangles[t][1])],
                                                                 corner[std::size_t(kTriangles[t][2])]}));
            }
    return best;
}

TEST_F(VertexValuesTest, VerticesOfANotchedStlSolidOnTheFittedFacesTakeTheLinearField)
{
    // The cut on a grid line, just above one and just below one; each
    // octant notched in turn, so that the re-entrant corner faces every way.
    // A vertex may lie on a face of a cell next to its own when fitted nodes
    // moved toward a corner of the surface. Where the fitted faces pass by a
    // vertex (an edge of the solid that no nodes follow) its value is not
    // the field's; every vertex on them takes the field within what the
    // location tolerance (reso / 16 on each axis) allows.
    const double tolerance = 0.01 / 16 * (2 + 3 + 5);
    for (const float cut : {0.5f, 0.53f, 0.47f})
        for (int missing = 0; missing < 8; ++missing) {
            SCOPED_TRACE(::testing::Message() << "cut " << cut << " octant " << missing);
            NewModel(engine);
            WorkHere();
            engine.model.settings.scal = 1.0f;
            engine.model.settings.reso = 0.01f;
            SetGrid(0, 0.1, 10);
            SetColour(1, 0.04f, MATERIAL);
            AddStlBlock(1, NotchedCube(0.12f, cut, 0.88f, missing));
            Fill();
            ASSERT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
            Solve(0);
            ComputeStlVertexValues(engine.model, engine.mesh, engine.run);
            const double unit = double(engine.model.settings.reso) / 16;
            int onFaces = 0, corners = 0;
            for (const SurfaceVertex& v : engine.mesh.surface.vertices) {
                const Vec p = {v.x * unit, v.y * unit, v.z * unit};
                ASSERT_NE(v.temperature, kNoVertexValue);
                std::array<int, 3> low;
                for (std::size_t a = 0; a < 3; ++a)
                    low[a] = int(std::floor(p[a] * 10));
                if (DistanceToFittedFaces(engine.mesh.nodes, low, p) > 1e-6)
                    continue;
                ++onFaces;
                EXPECT_NEAR(v.temperature, Field(p[0], p[1], p[2]), tolerance) << p[0] << " " << p[1] << " " << p[2];
                if (std::abs(p[0] - cut) < 1e-6 && std::abs(p[1] - cut) < 1e-6 && std::abs(p[2] - cut) < 1e-6)
                    ++corners;
            }
            EXPECT_GT(onFaces, int(engine.mesh.surface.vertices.size()) * 3 / 4);
            if (cut == 0.5f) {
                EXPECT_EQ(corners, 1); // the re-entrant corner lies on a node
            }
        }
}

TEST_F(VertexValuesTest, VerticesInACellWithoutNodesTakeTheNearestNodeOfTheShellSearch)
{
    // A body of cells and a speck of the same material too small to colour
    // the cell it stands in: none of that cell's corners is a node.
    struct Case {
        std::vector<std::array<Vec, 2>> bodies;
        Vec speck;
    };
    const Case cases[] = {
        {{{{{0, 0, 0}, {0.3, 0.3, 0.3}}}}, {0.81, 0.81, 0.81}}, // one nearest node, (3, 3, 3)
        {{{{{0.5, 0, 0}, {1, 1, 0.2}}}}, {0.11, 0.71, 0.81}},   // many at the nearest shell
        {{{{{0, 0.6, 0.6}, {0.2, 1, 1}}}}, {0.91, 0.01, 0.05}}, // the shell reaching the far side
        {{{{{0.4, 0.4, 0.4}, {0.6, 0.6, 0.6}}}}, {0.01, 0.41, 0.95}},
        // Two cells at the same distance, (3, 9, 4) and (9, 3, 4) their
        // nearest nodes: the lower i wins.
        {{{{{0.9, 0.2, 0.4}, {1, 0.3, 0.5}}}, {{{0.2, 0.9, 0.4}, {0.3, 1, 0.5}}}}, {0.61, 0.61, 0.51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speck[0] << " " << c.speck[1] << " " << c.speck[2]);
        NewModel(engine);
        WorkHere();
        engine.model.settings.scal = 1.0f;
        engine.model.settings.reso = 0.01f;
        SetGrid(0, 0.1, 10);
        SetColour(1, 0.04f, MATERIAL);
        for (const std::array<Vec, 2>& body : c.bodies)
            AddBox(1, body[0], body[1]);
        const Vec speckHi = {c.speck[0] + 0.02, c.speck[1] + 0.02, c.speck[2] + 0.02};
        AddBox(1, c.speck, speckHi);
        Fill();
        ASSERT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
        Solve(0);
        ComputeStlVertexValues(engine.model, engine.mesh, engine.run);

        // The speck's cell and the node nearest to it: the least of the
        // largest index distance over the three axes, ties to the lowest
        // i, then j, then k.
        std::array<int, 3> cell;
        for (std::size_t a = 0; a < 3; ++a)
            cell[a] = int(std::floor(c.speck[a] * 10));
        for (int q = 0; q < 8; ++q)
            ASSERT_LT(GetNodeIndex(engine.mesh.nodes, cell[0] + (q & 1), cell[1] + (q >> 1 & 1), cell[2] + (q >> 2)),
                      0);
        std::tuple<int, int, int, int> best = {1 << 30, 0, 0, 0};
        std::int32_t nearest = -1;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j)
                for (int k = 0; k <= 10; ++k) {
                    const std::int32_t n = GetNodeIndex(engine.mesh.nodes, i, j, k);
                    const int d = std::max({std::abs(i - cell[0]), std::abs(j - cell[1]), std::abs(k - cell[2])});
                    if (n >= 0 && std::make_tuple(d, i, j, k) < best)
                        best = {d, i, j, k}, nearest = n;
                }
        ASSERT_GE(nearest, 0);
        const FitNode& node = engine.mesh.nodes.nodes[std::size_t(nearest)];
        const double expected = Field(node.x, node.y, node.z);

        const double unit = double(engine.model.settings.reso) / 16;
        int specks = 0;
        for (const SurfaceVertex& v : engine.mesh.surface.vertices) {
            const Vec p = {v.x * unit, v.y * unit, v.z * unit};
            bool inSpeck = true;
            for (std::size_t a = 0; a < 3; ++a)
                inSpeck = inSpeck && p[a] > c.speck[a] - 1e-3 && p[a] < speckHi[a] + 1e-3;
            if (inSpeck) {
                ++specks;
                EXPECT_NEAR(v.temperature, expected, 1e-4) << p[0] << " " << p[1] << " " << p[2];
                EXPECT_NEAR(v.flux, 2 * expected, 1e-4);
            } else {
                EXPECT_NEAR(v.temperature, Field(p[0], p[1], p[2]), 1e-4) << p[0] << " " << p[1] << " " << p[2];
            }
        }
        EXPECT_EQ(specks, 8);
    }
}

} // namespace
