// The Block Points table's commands: the rows of each point form, typed
// coordinates, the form changes, Switch Base's order of the corners, and Set
// Origin, which moves model and grid alike: the calculation of the moved
// model gives the same temperatures and flows.
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/editing/BlockPointCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/tests/EditingFixture.h"
#include "parven/model/tests/FillFixture.h"

#include <cmath>

namespace {

using namespace parven;
using namespace parven::testing;

using Corners = std::array<std::array<float, 3>, 8>;

// Copies a block's eight corners into plain arrays so that whole corner sets can be compared with
// == and sorted lexicographically.
Corners CornersOf(const BlockRecord& b)
{
    Corners c;
    for (std::size_t i = 0; i < 8; ++i)
        c[i] = {b.points[i][0], b.points[i][1], b.points[i][2]};
    return c;
}

TEST(BlockPointRows, EachFormShowsItsDefiningPoints)
{
    struct Case {
        BlockKind kind;
        PointForm form;
        std::vector<int> points;
    };
    // Each form's expected rows hold point indices: a box shows P1 and P8 (0, 7), a parallelepiped
    // P1 to P4, a hexahedron all eight, a point one row and an STL block none.
    const Case cases[] = {
        {SOLID, BOX, {0, 7}},
        {SOLID, PARALLELEPIPED, {0, 1, 2, 3}},
        {SOLID, HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}},
        {POINT, BOX, {0}},
        {STL, BOX, {}},
    };
    for (const Case& c : cases) {
        BlockRecord b;
        b.kind = c.kind;
        b.form = c.form;
        // ASSERT rather than EXPECT, so that a wrong row count stops before c.points is indexed
        // out of range.
        ASSERT_EQ(BlockPointRowCount(b), int(c.points.size()));
        for (int row = 0; row < BlockPointRowCount(b); ++row) {
            EXPECT_EQ(PointOfRow(b, row), c.points[std::size_t(row)]);
            EXPECT_EQ(RowOfPoint(b, c.points[std::size_t(row)]), row);
        }
        // The row one past the last maps to no point, so it gives -1.
        EXPECT_EQ(PointOfRow(b, BlockPointRowCount(b)), -1);
    }
    EXPECT_STREQ(PointLabel(7), "Grey");
}

TEST(BlockPointCommands, SwitchBaseOrdersTheCorners)
{
    ShapeModel m = FreshModel();
    const std::size_t b = AddBlock(m, {0, 0, 0}, {1, 1, 1});
    m.blocks[b].form = HEXAHEDRON;
    // Each coordinate is i*10+k, so every corner differs (corner 3 is (30, 31, 32)) and any
    // reordering shows.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            m.blocks[b].points[i][k] = float(i * 10 + k);
    const Corners before = CornersOf(m.blocks[b]);
    ASSERT_TRUE(SwitchBase(m, b));
    // New corner i holds old corner order[i]; for example, the new corner 1 is the old corner 3,
    // at (30, 31, 32).
    const int order[8] = {0, 3, 1, 2, 5, 6, 4, 7};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(CornersOf(m.blocks[b])[i], before[std::size_t(order[i])]) << i;

    // A box becomes a parallelepiped of the same corners; point 8 becomes point 1.
    const std::size_t box = AddBlock(m, {0, 0, 0}, {1, 2, 3});
    // P8 has no row in a parallelepiped, so the switch must move the selection back to row 0.
    m.blocks[box].selectedPoint = 7;
    Corners sorted = CornersOf(m.blocks[box]);
    ASSERT_TRUE(SwitchBase(m, box));
    EXPECT_EQ(m.blocks[box].form, PARALLELEPIPED);
    EXPECT_EQ(m.blocks[box].selectedPoint, 0);
    Corners now = CornersOf(m.blocks[box]);
    // Sorting both sets checks that the switch only reorders the corners and changes no
    // coordinate.
    std::sort(sorted.begin(), sorted.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, sorted);
    // Its corners still belong together as a parallelepiped.
    BlockRecord derived = m.blocks[box];
    // Deriving the corners again from the parallelepiped's defining points gives the same eight
    // corners, so the reordered corners are consistent.
    DeriveBlockCorners(derived, false);
    EXPECT_EQ(CornersOf(derived), CornersOf(m.blocks[box]));
    // A point block has no base to switch, so the command refuses it.
    EXPECT_FALSE(SwitchBase(m, AddBlock(m, {0, 0, 0}, {0, 0, 0}, POINT)));
}

TEST(BlockPointCommands, FormsAndTypedCoordinates)
{
    ShapeModel m = FreshModel();
    const std::size_t b = AddBlock(m, {0, 0, 0}, {10, 10, 10});
    const std::size_t other = AddBlock(m, {10, 10, 10}, {20, 20, 20});
    // Row 2 of a box is P8; the box follows.
    ASSERT_TRUE(SetBlockPointCoordinate(m, b, 1, 0, "12"));
    EXPECT_EQ(m.blocks[b].points[7][0], 12.0f);
    // One of P2 and P3 lies at x 0 and the other at x 12, so their sum is 12 whichever order they
    // take.
    EXPECT_EQ(m.blocks[b].points[1][0] + m.blocks[b].points[2][0], 12.0f); // one of P2, P3 at x1
    // The model's upper bound stays at 20, set by the other block, which reaches 20.
    EXPECT_EQ(m.bounds.max[0], 20.0f);
    // A number that is not finite keeps the stored one.
    for (const char* text : {"1e999", "nan", "inf", "abc"})
        EXPECT_FALSE(SetBlockPointCoordinate(m, b, 1, 0, text)) << text;
    // Every refused text leaves the 12 stored before it.
    EXPECT_EQ(m.blocks[b].points[7][0], 12.0f);
    // Link Equal Points takes the other block's equal point along.
    m.session.linkEqualPoints = true;
    // The other block's P1 y changes to 8 and then to 9. No point of b equals it yet, so b stays
    // unchanged.
    ASSERT_TRUE(SetBlockPointCoordinate(m, other, 0, 1, "8"));
    ASSERT_TRUE(SetBlockPointCoordinate(m, other, 0, 1, "9"));
    EXPECT_EQ(m.blocks[other].points[0][1], 9.0f);
    // This makes b's P8 (10, 9, 10), equal to the other block's P1.
    m.blocks[b].points[7][1] = 9; // now equal to the other's P1 but x
    m.blocks[b].points[7][0] = 10;
    // The box's derived corners must follow the hand-set P8 before the linked edit.
    DeriveBlockCorners(m.blocks[b], false);
    // Setting z on the other block's P1 carries b's equal P8 along to z 11.
    ASSERT_TRUE(SetBlockPointCoordinate(m, other, 0, 2, "11"));
    EXPECT_EQ(m.blocks[b].points[7][2], 11.0f);

    // Box -> parallelepiped keeps the corners; hexahedron -> parallelepiped derives P5..P8.
    const Corners box = CornersOf(m.blocks[b]);
    ASSERT_TRUE(MakeParallelepiped(m, b));
    EXPECT_EQ(CornersOf(m.blocks[b]), box);
    ASSERT_TRUE(MakeHexahedron(m, b));
    EXPECT_EQ(CornersOf(m.blocks[b]), box);
    // This moves only P8 of the hexahedron, out of the box's shape.
    m.blocks[b].points[7][0] = 50;
    m.blocks[b].selectedPoint = 5; // no row of a parallelepiped shows P6
    // Making a parallelepiped derives P5 to P8 from P1 to P4, so P8 returns to the box's corner.
    ASSERT_TRUE(MakeParallelepiped(m, b));
    EXPECT_EQ(CornersOf(m.blocks[b]), box);
    EXPECT_EQ(m.blocks[b].selectedPoint, 0);
    // The block is already a parallelepiped, so the command reports no change.
    EXPECT_FALSE(MakeParallelepiped(m, b));
    m.blocks[b].selectedPoint = 2;
    ASSERT_TRUE(MakeBox(m, b));
    EXPECT_EQ(m.blocks[b].form, BOX);
    EXPECT_EQ(m.blocks[b].selectedPoint, 0);
    ToggleGridNumberMode(m);
    EXPECT_EQ(m.settings.grcd, 1);
}

TEST(BlockPointCommands, TheGridFollowsAPointToItsMesh)
{
    ShapeModel m = FreshModel();
    // Judging by the expectations below, the grid lines lie at 5, 15, 25 and 35. A coordinate on
    // the last line, 35, gives the last mesh, 3.
    SetAxis(m, 0, {10, 10, 10}, 5);
    EXPECT_EQ(GridMeshOfCoordinate(m, 0, 5), 0u);      // on line 0: the mesh starting there
    EXPECT_EQ(GridMeshOfCoordinate(m, 0, 9), 0u);
    EXPECT_EQ(GridMeshOfCoordinate(m, 0, 15.005f), 1u); // within the resolution of line 1
    EXPECT_EQ(GridMeshOfCoordinate(m, 0, 27), 2u);
    EXPECT_EQ(GridMeshOfCoordinate(m, 0, 35), 3u);
}

// A wall of two materials in centimetres between a warm and a cold side.
class SetOriginTest : public FillTest {
  protected:
    // Sets up a wall in centimetres (scal 0.01). Along x it runs 16 cells of 2.5 from 0 to 40:
    // warm air 0 to 10, material 10 to 30 with a core of colour 4 in its lower half, and cold air
    // 30 to 40.
    void BuildModel()
    {
        ShapeModel& m = engine.model;
        m.settings.scal = 0.01f;
        m.settings.reso = 0.5f;
        m.settings.mxdt = 1e-7f;
        m.dataFilePath = "wall.pvn";
        SetAxis(0, 0, 2.5, 16);
        SetAxis(1, 0, 2.5, 4);
        SetAxis(2, 0, 5, 2);
        SetColour(1, 10.0f, MATERIAL);
        SetColour(4, 10.0f, MATERIAL);
        SetColour(2, 10.0f, BC_SIMPL);
        SetColour(3, 10.0f, BC_SIMPL);
        m.colours[1].lamb = 0.5f;
        m.colours[4].lamb = 2.0f;
        m.colours[2].temp = 20.0f, m.colours[2].hglo = 7.7f;
        m.colours[3].temp = 0.0f, m.colours[3].hglo = 25.0f;
        AddBox(2, {0, 0, 0}, {10, 10, 10});
        AddBox(1, {10, 0, 0}, {30, 10, 10});
        AddBox(4, {10, 0, 0}, {20, 5, 10});
        AddBox(3, {30, 0, 0}, {40, 10, 10});
        // The bounds are computed only after every box is added, so that Set Origin moves them
        // with the blocks.
        ComputeModelBounds(m);
    }
    void Calculate()
    {
        // A fresh mesh and a cleared run make the second calculation fit the moved grid anew
        // instead of reusing the first run's results.
        engine.mesh = MeshState{};
        ClearRun(engine.run);
        ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
    }
};

TEST_F(SetOriginTest, ModelAndGridMoveAlikeAndCalculateAlike)
{
    BuildModel();
    ShapeModel& m = engine.model;
    Calculate();
    const std::vector<double> temperatures = engine.run.nodeTemperatures;
    std::vector<std::array<float, 2>> flows;
    for (const ColourRecord& c : m.colours)
        flows.push_back({c.flowIn, c.flowOut});
    ASSERT_GT(flows[2][0], 0.0f);
    const float line = LinePosition(m, 0, 8), block = m.blocks[2].points[7][0];
    ASSERT_EQ(line, block);
    // This gives area 0 a set point, so the shift by -20 can be seen (30 becomes 10).
    m.areas[0].points[1][0] = 30;

    m.blocks[2].selectedPoint = 7; // (20, 5, 10) becomes the origin
    Chooser none;
    ASSERT_TRUE(SetOrigin(m, 2, none.Get()));
    // The origin records the negative of the chosen point (20, 5, 10).
    EXPECT_EQ(m.origin[0], -20.0f);
    EXPECT_EQ(m.origin[1], -5.0f);
    EXPECT_EQ(m.origin[2], -10.0f);
    EXPECT_EQ(m.blocks[2].points[7][0], 0.0f);
    EXPECT_EQ(LinePosition(m, 0, 8), 0.0f);
    // The warm block's P1 moves from x 0 to x -20, by the same shift as every other point.
    EXPECT_EQ(m.blocks[0].points[0][0], -20.0f);
    EXPECT_EQ(m.bounds.min[1], -5.0f);
    EXPECT_EQ(m.areas[0].points[1][0], 10.0f);
    EXPECT_EQ(m.areas[1].points[0][0], 0.0f); // an unset area stays
    EXPECT_TRUE(none.asked.empty());

    Calculate();
    ASSERT_EQ(engine.run.nodeTemperatures.size(), temperatures.size());
    for (std::size_t n = 0; n < temperatures.size(); ++n)
        ASSERT_NEAR(engine.run.nodeTemperatures[n], temperatures[n], 1e-6) << n;
    for (std::size_t c = 0; c < flows.size(); ++c) {
        EXPECT_NEAR(m.colours[c].flowIn, flows[c][0], 1e-6) << c;
        EXPECT_NEAR(m.colours[c].flowOut, flows[c][1], 1e-6) << c;
    }
}

TEST_F(SetOriginTest, AnStlBlockWhoseSaveIsCancelledStays)
{
    ShapeModel& m = engine.model;
    m.dataFilePath = "model.pvn";
    const std::size_t box = AddBlock(m, {5, 5, 5}, {10, 10, 10});
    const std::size_t cube = AddStlCube(m, "cube", 2, host);
    Chooser cancel;
    // The chooser cancels the STL block's save. The cube then stays where it is while the box
    // still moves by -5, to 0..5.
    const EditResult r = SetOrigin(m, box, cancel.Get());
    EXPECT_TRUE(r.stlCancelled);
    EXPECT_EQ(cancel.asked, (std::vector<std::size_t>{cube}));
    EXPECT_EQ(m.blocks[box].points[0][0], 0.0f);
    // The minimum of 0 comes from the unmoved cube at 0..2, and the maximum of 5 from the moved
    // box's far corner.
    EXPECT_EQ(m.bounds.min[0], 0.0f); // the cube still from 0 to 2
    EXPECT_EQ(m.bounds.max[0], 5.0f);

    Chooser save;
    save.answer = "moved.stl";
    // After the first move the box spans 0..5, so P8 at (5, 5, 5) shifts everything by -5 again.
    m.blocks[box].selectedPoint = 7; // (5, 5, 5)
    ASSERT_TRUE(SetOrigin(m, box, save.Get()));
    const std::vector<Facet> moved = ReadFacets("moved.stl");
    const std::vector<Facet> original = ReadFacets("cube.stl");
    ASSERT_EQ(moved.size(), original.size());
    for (std::size_t f = 0; f < moved.size(); ++f)
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t a = 0; a < 3; ++a)
                EXPECT_NEAR(moved[f][k][a], original[f][k][a] - 5, 1e-6);
}

} // namespace
