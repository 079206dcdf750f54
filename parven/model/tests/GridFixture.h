// What the tests of the filled and fitted grid share: uniform grid axes,
// boxes of their own colours, and Fill Blocks followed by Fill Grid.
#pragma once
#include "parven/model/editing/GridOperations.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/tests/MeshFixture.h"

#include <algorithm>
#include <random>
#include <vector>

namespace parven::testing {

struct Box {
    int colour;
    Vec lo, hi;
};

class FilledGridTest : public MeshTest {
  protected:
    // Uniform lines from lo in n steps of w on the axis.
    void SetAxis(int axis, double lo, double w, int n)
    {
        std::vector<float> lines;
        for (int i = 0; i <= n; ++i)
            AddGridCoordinate(lines, engine.model.settings, lo + w * i);
        FinishGridAxis(engine.model, axis, lines);
    }
    void SetGrid(double lo, double w, int n)
    {
        for (int axis = 0; axis < 3; ++axis)
            SetAxis(axis, lo, w, n);
    }
    void AddBoxes(const std::vector<Box>& boxes)
    {
        for (const Box& b : boxes) {
            SetColour(b.colour, 10.0f);
            AddBox(b.colour, b.lo, b.hi);
        }
    }
    void Fill()
    {
        if (engine.model.settings.nofb != 1) {
            ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, host).Normal());
        }
        const WorkOutcome outcome = FillGridFromBlocks(engine.model, engine.mesh, host);
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        EXPECT_EQ(engine.mesh.fillStage, 2);
    }
    // Six boxes of colours 1..4 with corners on the 0.01 lattice of 0..1.02.
    static std::vector<Box> RandomBoxes(std::mt19937& random)
    {
        std::uniform_int_distribution<int> coordinate(0, 100);
        std::vector<Box> boxes;
        for (int n = 0; n < 6; ++n) {
            Box b{1 + n % 4, {}, {}};
            for (std::size_t k = 0; k < 3; ++k) {
                const int a = coordinate(random), c = coordinate(random);
                b.lo[k] = std::min(a, c) / 100.0;
                b.hi[k] = (std::max(a, c) + 2) / 100.0;
            }
            boxes.push_back(b);
        }
        return boxes;
    }
    int Cell(int i, int j, int k) const { return GetCellColour(engine.mesh.fill, i, j, k); }
};

} // namespace parven::testing
