// Auto merge grid: a homogeneous block leaves one mesh per axis; on random
// box models with faces on grid lines the merged grid keeps every face
// line, and its fill read at the old cell centres equals the fill of the
// unmerged grid.
#include "parven/model/editing/AutoMerge.h"

#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/tests/FillFixture.h"

#include <cmath>
#include <random>

namespace {

using namespace parven;
using namespace parven::testing;

class AutoMergeTest : public FillTest {
  protected:
    // Runs AutoMergeGrid and requires a normal outcome, printing the error message, or "Esc" when
    // there is none. It then checks that the merge leaves the mesh unfilled: fill stage 0, no
    // fill, no surface triangles or planes, and an empty status text.
    void Merge()
    {
        const WorkOutcome outcome = AutoMergeGrid(engine.model, engine.mesh, host);
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        EXPECT_EQ(engine.mesh.fillStage, 0);
        EXPECT_FALSE(engine.mesh.fill.Present());
        EXPECT_TRUE(engine.mesh.surface.triangles.empty() && engine.mesh.planes.empty());
        EXPECT_EQ(host.statusText, "");
    }
    bool IsGridLine(int axis, double c) const
    {
        const GridAxis& a = engine.model.axes[std::size_t(axis)];
        // Checks each of the a.n + 1 lines of the axis against c within 1e-5: the origin for i =
        // 0, then the origin plus each cumulative coordinate. With origin 0 and coords 0.1, 0.2, c
        // = 0.2 matches at i = 2.
        for (int i = 0; i <= a.n; ++i)
            if (std::fabs(engine.model.origin[axis] + (i == 0 ? 0.0 : a.coords[std::size_t(i - 1)]) - c) < 1e-5)
                return true;
        return false;
    }
    // The centre of cell i of the model's axis, from the axis origin.
    static double CentreIn(const ShapeModel& m, int axis, int i)
    {
        const GridAxis& a = m.axes[std::size_t(axis)];
        // coords[i - 1] is where cell i starts, so half its width is added to reach its centre.
        // With widths of 0.1, cell 3 starts at 0.3 and its centre is 0.35.
        return (i == 0 ? 0.0 : a.coords[std::size_t(i - 1)]) + a.widths[std::size_t(i)] / 2.0;
    }
};

TEST_F(AutoMergeTest, OneHomogeneousBlockLeavesOneMeshPerAxis)
{
    SetGrid(0, 0.1, 8);
    AddBoxes({{4, {0, 0, 0}, {0.8, 0.8, 0.8}}});
    // The 0.8 box covers the whole grid, so no inner line separates different fill and each axis
    // keeps a single cell of width 0.8. clipHi follows that count.
    Merge();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(engine.model.axes[std::size_t(axis)].n, 1) << axis;
        EXPECT_NEAR(engine.model.axes[std::size_t(axis)].widths[0], 0.8, 1e-6);
        EXPECT_EQ(engine.model.clipHi[axis], 1);
    }
}

TEST_F(AutoMergeTest, AFittedGridLosesItsNodesWithTheOldCells)
{
    SetGrid(0, 0.1, 8);
    AddBoxes({{4, {0, 0, 0}, {0.8, 0.8, 0.8}}});
    Fill();
    ASSERT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
    // The fitted grid has a node at its far corner (8, 8, 8). After the merge even (0, 0, 0) is
    // absent, so the node list went with the cells.
    ASSERT_GE(GetNodeIndex(engine.mesh.nodes, 8, 8, 8), 0);
    Merge();
    EXPECT_EQ(GetNodeIndex(engine.mesh.nodes, 0, 0, 0), -1);
}

TEST_F(AutoMergeTest, RandomBoxModelsKeepTheirFaceLinesAndTheirFill)
{
    // A fixed seed makes every round repeat exactly.
    std::mt19937 random(123);
    for (int round = 0; round < 6; ++round) {
        engine.model.blocks.count = 0;
        SetAxis(0, 0, 0.05, 24);
        SetAxis(1, 0, 0.1, 12);
        // The z axis starts below zero, so the tests compare lines through a nonzero origin.
        SetAxis(2, -0.1, 0.05, 26);
        const std::vector<Box> boxes = RandomBoxes(random, 5, 3, 10, 10.0, 1);
        AddBoxes(boxes);
        // Swell layers on the surfaces as Auto merge grid sees them: the
        // blocks triangulated, not cut against each other.
        engine.model.settings.nofb = round % 2;
        // Odd rounds switch nofb and colour 2's swell on; even rounds switch them off.
        engine.model.colours[2].swell = round % 2;
        Fill();
        // Keeps the unmerged axes and origin, because the merge rewrites engine.model.
        const ShapeModel before = engine.model;
        const int n[3] = {before.axes[0].n, before.axes[1].n, before.axes[2].n};
        std::vector<int> colours;
        for (int i = 0; i < n[0]; ++i)
            for (int j = 0; j < n[1]; ++j)
                for (int k = 0; k < n[2]; ++k)
                    colours.push_back(Cell(i, j, k));
        // The cells are stored i-major, so cell (i, j, k) sits at (i·n1 + j)·n2 + k.
        const auto old = [&](int i, int j, int k) { return colours[std::size_t((i * n[1] + j) * n[2] + k)]; };

        Merge();
        // A line across which the old fill changes stays: the face lines.
        for (int i = 0; i < n[0]; ++i)
            for (int j = 0; j < n[1]; ++j)
                for (int k = 0; k < n[2]; ++k) {
                    const int cell[3] = {i, j, k};
                    for (int axis = 0; axis < 3; ++axis) {
                        // The last cell on an axis has no next cell to compare with.
                        if (cell[axis] + 1 == n[axis])
                            continue;
                        const int next = old(i + (axis == 0), j + (axis == 1), k + (axis == 2));
                        // Where the fill changes, the line at the end of this cell, coords[cell],
                        // must still be a grid line after the merge.
                        if (next != old(i, j, k))
                            ASSERT_TRUE(IsGridLine(axis, before.origin[axis] +
                                                             before.axes[std::size_t(axis)].coords[std::size_t(cell[axis])]))
                                << round << ": axis " << axis << " after cell " << cell[axis];
                    }
                }
        std::size_t cells = 1;
        for (int axis = 0; axis < 3; ++axis)
            cells *= engine.model.axes[std::size_t(axis)].n;
        // A merge that removes no line would not reduce the cell count, so the count must drop.
        EXPECT_LT(cells, colours.size());

        Fill();
        for (int i = 0; i < n[0]; ++i)
            for (int j = 0; j < n[1]; ++j)
                for (int k = 0; k < n[2]; ++k) {
                    // Each old cell centre is located in the merged grid. The colour there must
                    // equal the cell's old colour.
                    const int at[3] = {
                        AxisCellAt(engine.model, 0, before.origin[0] + CentreIn(before, 0, i)),
                        AxisCellAt(engine.model, 1, before.origin[1] + CentreIn(before, 1, j)),
                        AxisCellAt(engine.model, 2, before.origin[2] + CentreIn(before, 2, k))};
                    ASSERT_EQ(Cell(at[0], at[1], at[2]), old(i, j, k)) << round << ": " << i << " " << j << " " << k;
                }
    }
}

TEST_F(AutoMergeTest, EscLeavesTheAxisBeingMergedAsItWas)
{
    SetGrid(0, 0.1, 40);
    // Esc is already pressed before the call on a 40-cell grid, so the outcome must be Escaped.
    // All three axes keep their 40 cells and the fill stage stays 0.
    host.escPressed = true;
    const WorkOutcome outcome = AutoMergeGrid(engine.model, engine.mesh, host);
    EXPECT_TRUE(outcome.Escaped());
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(engine.model.axes[std::size_t(axis)].n, 40);
    EXPECT_EQ(engine.mesh.fillStage, 0);
}

} // namespace
