// What the tests of the filled and fitted grid share: uniform grid axes,
// boxes of their own colours, and Fill Blocks followed by Fill Grid.
#pragma once
#include "parven/model/editing/GridOperations.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/tests/MeshFixture.h"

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
    int Cell(int i, int j, int k) const { return GetCellColour(engine.mesh.fill, i, j, k); }
};

} // namespace parven::testing
