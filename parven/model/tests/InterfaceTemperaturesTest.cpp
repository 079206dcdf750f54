// The interface table by hand on a small mesh: the area of each touching
// pair with one material, its area-weighted mean and extremes, and nothing
// for pairs that never touch or touch without a material.
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/TinyMesh.h"
#include "parven/model/values/InterfaceTemperatures.h"

#include <gtest/gtest.h>

namespace {

using namespace parven;
using namespace parven::testing;

TEST(InterfaceTemperaturesTest, AreasMeansAndExtremesOfTouchingPairs)
{
    ShapeModel m;
    const int types[] = {0, MATERIAL, BC_SIMPL, BC_SIMPL, MATERIAL};
    for (int c = 1; c <= 4; ++c)
        m.colours[std::size_t(c)].type = types[c];
    // Along x: 2 | 1 | 4, then on top of the 1 a 3; cells 1 × 2 × 1, the
    // middle one 2 wide.
    const TinyMesh mesh(m, {{{1, 2, 1}, {2}, {1, 1}}}, {2, -1, 1, 3, 4, -1});
    std::vector<double> t(std::size_t(mesh.NodeCount()));
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 1; ++j)
            for (int k = 0; k <= 2; ++k)
                if (mesh.NodeAt(i, j, k) >= 0)
                    t[std::size_t(mesh.NodeAt(i, j, k))] = 10.0 * i + k; // linear in the grid indices
    const std::vector<InterfaceRecord> table = ComputeInterfaceTemperatures(m, mesh, t);
    const InterfaceRecord& warm = table[InterfaceIndex(1, 2)];
    EXPECT_DOUBLE_EQ(warm.area, 2.0); // the face x = 1, 2 by 1
    EXPECT_DOUBLE_EQ(warm.Mean(), 10.5);
    EXPECT_EQ(warm.minimum, 10.0f);
    EXPECT_EQ(warm.maximum, 11.0f);
    EXPECT_DOUBLE_EQ(table[InterfaceIndex(4, 1)].Mean(), 20.5);
    const InterfaceRecord& top = table[InterfaceIndex(3, 1)];
    EXPECT_DOUBLE_EQ(top.area, 4.0); // z = 1 over the 2 × 2 cell
    EXPECT_DOUBLE_EQ(top.Mean(), 16.0);
    EXPECT_EQ(top.minimum, 11.0f);
    EXPECT_EQ(top.maximum, 21.0f);
    EXPECT_EQ(table[InterfaceIndex(2, 3)].area, 0.0); // never touch
    EXPECT_EQ(table[InterfaceIndex(1, 1)].area, 0.0);
}

} // namespace
