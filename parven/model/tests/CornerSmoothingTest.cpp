// Corner smoothing by hand on a box of material in a boundary colour: a
// convex corner node takes the 1/w-weighted mean of its three edge
// midpoints, an edge node that of its two edges across the edge, a node
// inside the material or on a face keeps its value.
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/tests/FillFixture.h"
#include "parven/model/values/CornerSmoothing.h"

#include <gtest/gtest.h>

namespace {

using namespace parven;
using namespace parven::testing;

class CornerSmoothingTest : public FillTest {
  protected:
    std::int32_t Node(int i, int j, int k) const { return GetNodeIndex(engine.mesh.nodes, i, j, k); }
    double Original(int i, int j, int k) const { return 1.0 + 0.37 * Node(i, j, k); }
};

TEST_F(CornerSmoothingTest, CornersAndEdgesOfABlockTakeTheMeanOfTheirEdgeMidpoints)
{
    SetAxis(0, 0, 0.1, 8);
    SetAxis(1, 0, 0.2, 8);
    SetAxis(2, 0, 0.05, 8);
    AddBoxes({{2, {0, 0, 0}, {0.8, 1.6, 0.4}}});
    SetColour(2, 10.0f, BC_SIMPL);
    AddBox(1, {0.2, 0.4, 0.1}, {0.5, 1.0, 0.25}); // cells 2..4, 2..4, 2..4
    Fill();
    ASSERT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
    std::vector<double> t(engine.mesh.nodes.nodes.size());
    for (std::size_t n = 0; n < t.size(); ++n)
        t[n] = 1.0 + 0.37 * double(n);
    CopyResultsToGrid(engine.model, engine.mesh, t);
    const auto at = [&](int i, int j, int k) { return t[std::size_t(Node(i, j, k))]; };
    const double wx = 0.1, wy = 0.2, wz = 0.05;

    // The convex corner (2, 2, 2): toward the material on all three axes.
    const double t0 = Original(2, 2, 2);
    const double corner = ((t0 + Original(3, 2, 2)) / wx + (t0 + Original(2, 3, 2)) / wy + (t0 + Original(2, 2, 3)) / wz) /
                          (2 * (1 / wx + 1 / wy + 1 / wz));
    EXPECT_NEAR(at(2, 2, 2), corner, 1e-12);
    // The edge through (2, 3, 2) along y: toward the material on x and z.
    const double e0 = Original(2, 3, 2);
    const double edge = ((e0 + Original(3, 3, 2)) / wx + (e0 + Original(2, 3, 3)) / wz) / (2 * (1 / wx + 1 / wz));
    EXPECT_NEAR(at(2, 3, 2), edge, 1e-12);
    // The far corner (5, 5, 5) toward the material at -x, -y, -z.
    const double f0 = Original(5, 5, 5);
    const double far = ((f0 + Original(4, 5, 5)) / wx + (f0 + Original(5, 4, 5)) / wy + (f0 + Original(5, 5, 4)) / wz) /
                       (2 * (1 / wx + 1 / wy + 1 / wz));
    EXPECT_NEAR(at(5, 5, 5), far, 1e-12);
    // Inside the material and on a face: unchanged.
    EXPECT_EQ(at(3, 3, 3), Original(3, 3, 3));
    EXPECT_EQ(at(3, 3, 2), Original(3, 3, 2));
}

} // namespace
