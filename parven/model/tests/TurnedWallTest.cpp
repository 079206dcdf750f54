// The plane wall turned about two axes, so that none of its faces lies in a
// grid plane, on cells of a sixteenth and a twenty-fourth of its thickness: as parallelepipeds
// and with the wall as a binary STL file, its heat flow against the unturned
// wall's q·A, and the two forms against each other.
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/FillFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

// λ 0.5, 0.2 m thick, 20 °C with h 7.7 and 0 °C with h 25: W/m².
constexpr double kFlux = 20.0 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0);
constexpr double kSide = 0.4; // the wall's face is kSide × kSide

class TurnedWallTest : public FillTest {
  protected:
    // Local (thickness, width, height) to model coordinates: turned 30°
    // about z, then 20° about x, about the grid's middle.
    static Vec Place(const Vec& local)
    {
        const double a = std::numbers::pi / 6, b = std::numbers::pi / 9;
        const Vec c = {local[0] - 0.1, local[1] - kSide / 2, local[2] - kSide / 2};
        const Vec z = {c[0] * std::cos(a) - c[1] * std::sin(a), c[0] * std::sin(a) + c[1] * std::cos(a), c[2]};
        return {z[0], z[1] * std::cos(b) - z[2] * std::sin(b), z[1] * std::sin(b) + z[2] * std::cos(b)};
    }
    // The layer from x0 to x1 (local) as a parallelepiped.
    void AddLayer(int colour, double x0, double x1)
    {
        AddParallelepiped(colour, {Place({x0, 0, 0}), Place({x1, 0, 0}), Place({x0, kSide, 0}), Place({x0, 0, kSide})});
    }
    void AddStlLayer(int colour, double x0, double x1)
    {
        std::vector<Facet> facets = Cube(1.0f);
        for (Facet& f : facets)
            for (Point& p : f) {
                const Vec q = Place({x0 + (x1 - x0) * p[0], kSide * p[1], kSide * p[2]});
                p = {float(q[0]), float(q[1]), float(q[2])};
            }
        AddStlFileBlock(colour, facets, true);
    }
    double Flow(bool stl, int cellsPerThickness)
    {
        NewModel(engine);
        WorkHere();
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol"});
        engine.model.settings.scal = 1.0f;
        engine.model.settings.reso = 0.0005f;
        engine.model.dataFilePath = "turned.pvn";
        const double cell = 0.2 / cellsPerThickness, half = 0.4;
        for (int axis = 0; axis < 3; ++axis)
            SetAxis(axis, -half, cell, int(std::lround(2 * half / cell)));
        SetColour(1, 0.05f, MATERIAL);
        SetColour(2, 0.05f, BC_SIMPL);
        SetColour(3, 0.05f, BC_SIMPL);
        ColourRecord* c = &engine.model.colours[0];
        c[1].lamb = 0.5f;
        c[2].temp = 20.0f, c[2].hglo = 7.7f;
        c[3].temp = 0.0f, c[3].hglo = 25.0f;
        AddLayer(2, -0.05, 0);
        if (stl)
            AddStlLayer(1, 0, 0.2);
        else
            AddLayer(1, 0, 0.2);
        AddLayer(3, 0.2, 0.25);
        EXPECT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
        EXPECT_NEAR(c[2].flowIn, c[3].flowOut, 1e-4 * c[2].flowIn);
        return c[2].flowIn;
    }
};

TEST_F(TurnedWallTest, TurnedWallAsParallelepipedsAndAsStl)
{
    const double unturned = kFlux * kSide * kSide;
    for (int cells : {16, 24}) {
        const double blocks = Flow(false, cells), stl = Flow(true, cells);
        EXPECT_NEAR(blocks, unturned, 0.05 * unturned) << cells;
        EXPECT_NEAR(stl, unturned, 0.05 * unturned) << cells;
        EXPECT_NEAR(stl, blocks, 0.01 * blocks) << cells;
    }
}

} // namespace
