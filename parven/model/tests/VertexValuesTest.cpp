// Vertex values of a linear temperature field: every vertex of a material
// block's surface, on a node, on a grid edge, on a cell face or inside a cell
// of fitted nodes, takes the field's value at its position; vertices of
// boundary blocks alone keep no value; a second call without a new solution
// changes nothing.
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/tests/FillFixture.h"
#include "parven/model/values/VertexValues.h"

#include <gtest/gtest.h>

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

} // namespace
