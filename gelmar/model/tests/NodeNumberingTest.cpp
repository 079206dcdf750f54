// Rasterising blocks and numbering grid points: boundary records first,
// then the calculation nodes in point order.
#include "CalcModel.h"
#include "gelmar/model/calc/Assembly.h"

namespace gelmar::test {
namespace {

// Fixture for the numbering tests; Number() always rasterises the blocks into the work cell array
// before numbering the grid points, so every test that calls it reads indices built from the
// current blocks.
class NodeNumberingTest : public CalcEngineTest {
  protected:
    void Number()
    {
        RasteriseBlocks(engine.model, engine.run);
        BuildNodeNumbering(engine.model, engine.run, Host());
    }
};

// Three cells along x. Block 1 covers x 0..2 and block 2 covers x 1..3, so cell 1 is covered by
// both and takes colour 2 from the later block. Cell (2,1,0) lies outside both blocks in y and
// reads -1, as do x = 3 and x = -1, which fall outside the grid.
TEST_F(NodeNumberingTest, CellArrayTakesTheLastBlockAndLeavesVoidCells)
{
    SetGrid(Uniform(3, 1), Uniform(2, 1), Uniform(1, 1));
    Colour(1, MATERIAL);
    Colour(2, MATERIAL);
    Block(1, 0, 2, 0, 2, 0, 1);
    Block(2, 1, 3, 0, 1, 0, 1);
    RasteriseBlocks(engine.model, engine.run);
    EXPECT_EQ(GetCellColour(engine.model, engine.run.work, 0, 0, 0), 1);
    EXPECT_EQ(GetCellColour(engine.model, engine.run.work, 1, 0, 0), 2);
    EXPECT_EQ(GetCellColour(engine.model, engine.run.work, 2, 1, 0), -1);
    EXPECT_EQ(GetCellColour(engine.model, engine.run.work, 3, 0, 0), -1);
    EXPECT_EQ(GetCellColour(engine.model, engine.run.work, -1, 0, 0), -1);
    // With the clip at x 1..2, y 0..2 and z 0..1, cell 0 reads -1 although it is coloured 1, while
    // cell 1 inside the clip keeps colour 2.
    engine.model.clipLo[0] = 1;
    engine.model.clipHi[0] = 2;
    engine.model.clipHi[1] = 2;
    engine.model.clipHi[2] = 1;
    EXPECT_EQ(GetCellColourInClip(engine.model, engine.run.work, 0, 0, 0), -1);
    EXPECT_EQ(GetCellColourInClip(engine.model, engine.run.work, 1, 0, 0), 2);
}

// Two cells on each axis give 27 grid points, 0..2 per axis. Colour 1 fills the x = 0 cells, the
// boundary colour 2 fills x = 1, y = 0, and colour 3 fills x = 1, y = 1, z = 0, so cell (1,1,1)
// stays void. Boundary records get -2, -3, ... in the order they are made.
TEST_F(NodeNumberingTest, BoundaryRecordsAndCalculationNodes)
{
    SetGrid(Uniform(2, 1), Uniform(2, 1), Uniform(2, 1));
    Colour(1, MATERIAL);
    Colour(2, BC_SIMPL);
    Colour(3, MATERIAL);
    Block(1, 0, 1, 0, 2, 0, 2);
    Block(2, 1, 2, 0, 1, 0, 2);
    Block(3, 1, 2, 1, 2, 0, 1);
    NodeBc(1, 0, 0, 0).power = 5;       // -2: a power claims no point
    NodeBc(0, 1, 1, 1).temperature = 7; // -3
    NodeBc(0, 1, 1, 1).temperature = 8; // -4: the later record wins
    FixedMaterial(3, 4);                // -5
    Number();
    // No record claims the first point, so it becomes calculation node 0.
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 0, 0, 0), 0);
    // Both temperature records name point (1,1,1), and its value is read through the same index
    // that the later record won.
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 1, 1, 1), -4);
    EXPECT_EQ(GetNodeValueAt(engine.model, engine.run.work, 1, 1, 1, 0), 8.0);
    // Point (2,2,0) has a cell of colour 3 among those around it, so the fixed material record
    // claims it with value 4.
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 2, 2, 0), -5); // touches colour 3
    EXPECT_EQ(GetNodeValueAt(engine.model, engine.run.work, 2, 2, 0, 0), 4.0);
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 2, 0, 2), -1); // only the boundary colour
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 2, 2, 2), -1); // void
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 3, 0, 0), -1); // beyond the grid
    // Calculation nodes in order x outermost, z innermost.
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 0, 0, 1), 1);
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 0, 0, 2), 2);
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 0, 1, 0), 3);
    // Every point from 0 to 2 on each axis is scanned. The count check then shows that calculation
    // nodes run without a gap from 0 up to the highest index, and that there is one matrix row per
    // node.
    std::int32_t highest = -1;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            for (int k = 0; k <= 2; ++k)
                highest = std::max(highest, GetNodeIndex(engine.model, engine.run.work, i, j, k));
    EXPECT_EQ(engine.run.work.gridNodeCount, highest + 1);
    EXPECT_EQ(engine.run.work.rowCount, engine.run.work.gridNodeCount);
}

// A grid one cell thick in z has point layers z = 0 and z = 1. A record set on layer 0 also claims
// the point above it, and both points show -2, the first record's index.
TEST_F(NodeNumberingTest, FlatGridSetsNodeBcsOnBothLayers)
{
    SetGrid(Uniform(2, 1), Uniform(2, 1), Uniform(1, 1));
    Colour(1, MATERIAL);
    Block(1, 0, 2, 0, 2, 0, 1);
    NodeBc(0, 1, 1, 0).temperature = 3;
    Number();
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 1, 1, 0), -2);
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 1, 1, 1), -2);
}

// Colour 1 fills x 0..2 and colour 2 fills x 2..3, so the only face between them is the plane x =
// 2. The array is grown before the count is set, and the record is value-initialised before its
// fields are written. The border record between colours 2 and 1 is the first record, so all four
// points on that plane get -2, while the points at x = 1 and x = 3 stay calculation nodes.
TEST_F(NodeNumberingTest, BorderFaceBcClaimsPointsOnTheBorderOnly)
{
    SetGrid(Uniform(3, 1), Uniform(1, 1), Uniform(1, 1));
    Colour(1, MATERIAL);
    Colour(2, MATERIAL);
    Block(1, 0, 2, 0, 1, 0, 1);
    Block(2, 2, 3, 0, 1, 0, 1);
    GrowBorderBcArray(engine.model, 1);
    engine.model.borderBcs.count = 1;
    engine.model.borderBcs[0] = BorderFaceBcRecord{};
    engine.model.borderBcs[0].colour1 = 2;
    engine.model.borderBcs[0].colour2 = 1;
    engine.model.borderBcs[0].temperature = 6;
    Number();
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
            EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 2, j, k), -2);
            EXPECT_GE(GetNodeIndex(engine.model, engine.run.work, 1, j, k), 0);
            EXPECT_GE(GetNodeIndex(engine.model, engine.run.work, 3, j, k), 0);
        }
    EXPECT_EQ(GetNodeValueAt(engine.model, engine.run.work, 2, 0, 0, 0), 6.0);
}

// Only a boundary colour is present, so no point becomes a calculation node. The pattern is built
// after numbering and ends up with no rows and no couplings.
TEST_F(NodeNumberingTest, ModelWithoutConductiveCellsHasNoRows)
{
    SetGrid(Uniform(2, 1), Uniform(2, 1), Uniform(2, 1));
    Colour(2, BC_SIMPL);
    Block(2, 0, 2, 0, 2, 0, 2);
    Number();
    BuildMatrixPattern(engine.model, engine.run, Host());
    EXPECT_EQ(engine.run.work.rowCount, 0);
    EXPECT_EQ(engine.run.work.pattern->LowerCount(), 0);
}

// A single material block fills the 2 x 2 x 2 grid, so all 27 points are nodes. LowerCount equals
// the number of grid edges, so each neighbour pair is stored once.
TEST_F(NodeNumberingTest, PatternCouplesAxisNeighboursOnce)
{
    SetGrid(Uniform(2, 1), Uniform(2, 1), Uniform(2, 1));
    Colour(1, MATERIAL);
    Block(1, 0, 2, 0, 2, 0, 2);
    Number();
    BuildMatrixPattern(engine.model, engine.run, Host());
    // 27 points, 3 x 2 x 9 = 54 grid edges.
    EXPECT_EQ(engine.run.work.rowCount, 27);
    EXPECT_EQ(engine.run.work.pattern->LowerCount(), 54);
    // Points one step apart along x are coupled, so Find gives a position of 0 or more.
    EXPECT_GE(engine.run.work.pattern->Find(GetNodeIndex(engine.model, engine.run.work, 1, 1, 1),
                                            GetNodeIndex(engine.model, engine.run.work, 0, 1, 1)),
              0);
    // Points (1,1,1) and (0,0,1) differ in two coordinates, and Find gives -1 for them because no
    // diagonal coupling is stored.
    EXPECT_EQ(engine.run.work.pattern->Find(GetNodeIndex(engine.model, engine.run.work, 1, 1, 1),
                                            GetNodeIndex(engine.model, engine.run.work, 0, 0, 1)),
              -1);
}

// One material cell at x 0..1 lies next to the colour 2 surface cell at x 1..2. After Run the cell
// array and numbering are still present, point (0,0,0) comes out at 10 (the first value given to
// Surface), and the matrix pointer is null.
TEST_F(NodeNumberingTest, EditFreesTheResultsAndTheEndOfARunKeepsThem)
{
    SetGrid(Uniform(2, 1), Uniform(1, 1), Uniform(1, 1));
    Colour(1, MATERIAL);
    Surface(2, 10, 5);
    Block(1, 0, 1, 0, 1, 0, 1);
    Block(2, 1, 2, 0, 1, 0, 1);
    ASSERT_TRUE(Run());
    EXPECT_FALSE(CellArrayMissing(engine.run.work));
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 0, 0, 0), 0);
    EXPECT_NEAR(T(0, 0, 0), 10.0, 1e-9);
    EXPECT_EQ(engine.run.work.matrix, nullptr);
    // Freeing the after-edit group drops the cell array. Node lookups then return -1 and the
    // solution vector is empty.
    FreeWorkArrays(engine.run, WorkGroup::AfterEdit);
    EXPECT_TRUE(CellArrayMissing(engine.run.work));
    EXPECT_EQ(GetNodeIndex(engine.model, engine.run.work, 0, 0, 0), -1);
    EXPECT_TRUE(engine.run.work.solution.empty());
}

} // namespace
} // namespace gelmar::test
