// The filled and fitted volume of every block shape against its analytic
// volume on three grid sizes whose lines pass through the block's faces,
// edges and poles (cells its surface only touches), and the ball of the
// shapes example on its 2 cm Auto Mesh grid without cells below or above it.
#include "parven/model/editing/GridCommands.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/tests/FillFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

class FilledVolumeTest : public FillTest {
  protected:
    void Fit()
    {
        Fill();
        const WorkOutcome outcome = FitGrid(engine.model, engine.mesh, host);
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
    }
    double ColourVolume(int colour) const
    {
        double sum = 0;
        for (int i = 0; i < engine.model.axes[0].n; ++i)
            for (int j = 0; j < engine.model.axes[1].n; ++j)
                for (int k = 0; k < engine.model.axes[2].n; ++k)
                    if (Cell(i, j, k) == colour)
                        sum += CellVolume(engine.model, engine.mesh, i, j, k);
        return sum;
    }
    // Cells of the colour whose centre lies outside [lo, hi] on the axis.
    int CellsOutside(int colour, int axis, double lo, double hi) const
    {
        int outside = 0;
        for (int i = 0; i < engine.model.axes[0].n; ++i)
            for (int j = 0; j < engine.model.axes[1].n; ++j)
                for (int k = 0; k < engine.model.axes[2].n; ++k) {
                    const double c = Centre(axis, axis == 0 ? i : axis == 1 ? j : k);
                    outside += Cell(i, j, k) == colour && (c < lo || c > hi);
                }
        return outside;
    }
};

TEST_F(FilledVolumeTest, EveryShapeFillsItsAnalyticVolumeOnThreeGrids)
{
    const double pi = std::numbers::pi;
    // The block spans 0.2..0.8 on every axis: radius 0.3 for CYL and BAL,
    // 0.6 about the block's first edge for PCYL and PBAL.
    // The fitted volume tends to the shape's: within 12%, 5% and 2% of it on
    // the three grids (the octahedron's corners need the finest). A mesh size of 1 m makes the ball an
    // octahedron, whose edges the cell centres' columns pass through.
    struct Case {
        int shape;
        float csiz;
        double volume;
    } cases[] = {{RECT, 0.02f, 0.6 * 0.6 * 0.6},
                 {CYL, 0.02f, pi * 0.3 * 0.3 * 0.6},
                 {BAL, 0.02f, 4.0 / 3 * pi * 0.3 * 0.3 * 0.3},
                 {BAL, 1.0f, 4.0 / 3 * 0.3 * 0.3 * 0.3},
                 {PCYL, 0.02f, pi / 4 * 0.6 * 0.6 * 0.6},
                 {PBAL, 0.02f, pi / 6 * 0.6 * 0.6 * 0.6}};
    for (const Case& c : cases)
        for (int n : {10, 20, 40}) {
            // Lines every 1/n from 0: through the block's faces and its axis.
            ResetModel(engine.model, engine.parameters, engine.startColours);
            engine.model.settings.scal = 1.0f;
            engine.model.settings.reso = 0.001f;
            SetColour(1, c.csiz);
            AddBox(1, {0.2, 0.2, 0.2}, {0.8, 0.8, 0.8}, c.shape);
            SetGrid(0, 1.0 / n, n);
            Fit();
            EXPECT_EQ(CellsOutside(1, 2, 0.2, 0.8), 0) << c.shape << " " << c.csiz << " " << n;
            EXPECT_EQ(CellsOutside(1, 0, 0.2, 0.8), 0) << c.shape << " " << c.csiz << " " << n;
            EXPECT_NEAR(ColourVolume(1), c.volume,
                        (n == 10   ? 0.12
                         : n == 20 ? 0.05
                                   : 0.02) *
                            c.volume)
                << c.shape << " " << c.csiz << " " << n;
        }
}

TEST_F(FilledVolumeTest, TheShapesExamplesBallHasNoLegsOnATwoCentimetreGrid)
{
    StartEngine(engine, SUITE_EXAMPLES_DIR);
    WorkHere();
    host.messages.clear();
    Open(std::string(SUITE_EXAMPLES_DIR) + "/shapes.pvn");
    ASSERT_TRUE(AutoMeshGeneration(engine.model, engine.mesh, host, 2, 1.5, 0.1));
    Fit();
    // The brick ball spans z 20..40 about (40, 40, 30); its colour's mesh
    // size of 1 m makes it an octahedron of radius 10 (volume 4/3 r^3).
    EXPECT_EQ(CellsOutside(2, 2, 20, 40), 0);
    EXPECT_EQ(CellsOutside(2, 0, 30, 50), 0);
    EXPECT_NEAR(ColourVolume(2), 4000.0 / 3, 0.05 * 4000 / 3);
}

} // namespace
