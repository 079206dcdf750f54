// The Grid table's commands: the worked example of the maximum split, sums
// of widths kept by split and merge and changed by exactly the inserted or
// deleted mesh, block points kept on their grid lines with Link to Block
// Points, refusals that leave the grid as it was, Auto Split and Auto Mesh
// Generation, and a stretched STL block written to the chosen file.
#include "parven/model/editing/GridCommands.h"
#include "parven/model/tests/EditingFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace parven;
using namespace parven::testing;

class GridCommandsTest : public ParvenTest {
  protected:
    void SetUp() override
    {
        ParvenTest::SetUp();
        m.dataFilePath = "model.pvn";
    }
    ShapeModel& m = engine.model;
    Chooser chooser;
};

kernels::SplitSettings Split(int method, int n, float ratio, float width)
{
    kernels::SplitSettings s;
    s.method = method;
    s.subdivisions = n;
    s.ratio = ratio;
    s.meshWidth = width;
    return s;
}

TEST_F(GridCommandsTest, MaximumSplitLeavesNoSliverOfTheRemainder)
{
    SetAxis(m, 0, {10.0005f});
    ASSERT_TRUE(SplitMeshes(m, {0, 0}, Split(kernels::kSplitMaximum, 2, 1, 1)));
    const std::vector<float> w = Widths(m, 0);
    ASSERT_EQ(w.size(), 10u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w[std::size_t(i)], 1.0f);
    EXPECT_NEAR(w[9], 1.0005, 1e-6);
    EXPECT_EQ(m.session.mesh.splitMethod, kernels::kSplitMaximum);
}

TEST_F(GridCommandsTest, SplitMergeInsertAndDeleteKeepTheSumOfWidths)
{
    struct Case {
        const char* name;
        std::function<EditResult(ShapeModel&, const StlFileChooser&)> run;
        std::size_t count; // meshes after
        double change;     // of the sum
    };
    const Case cases[] = {
        {"geometric 3 by 2", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 1}, Split(0, 3, 2, 1)); }, 6, 0},
        {"maximum 0.7", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 3}, Split(1, 2, 1, 0.7f)); }, 13, 0},
        {"border 1 & 2", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 2}, Split(4, 2, 1, 1)); }, 6, 0},
        {"merge", [](ShapeModel& s, const StlFileChooser&) { GridFocus f{0, 1}; return MergeMeshes(s, f); }, 3, 0},
        {"insert before", [](ShapeModel& s, const StlFileChooser& c) { return InsertMesh(s, 0, 0, false, 1, 1.5, c); }, 5, 1.5},
        {"insert after, lower back", [](ShapeModel& s, const StlFileChooser& c) { return InsertMesh(s, 0, 3, true, 0, 2, c); }, 5, 2},
        {"delete", [](ShapeModel& s, const StlFileChooser& c) { return DeleteMesh(s, 0, 2, 1, c); }, 3, -5},
    };
    for (const Case& c : cases) {
        SetAxis(m, 0, {2, 3, 5, 7});
        ASSERT_TRUE(c.run(m, chooser.Get())) << c.name;
        EXPECT_EQ(m.axes[0].n, c.count) << c.name;
        EXPECT_NEAR(WidthSum(m, 0), 17 + c.change, 1e-5) << c.name;
        EXPECT_NEAR(m.axes[0].coords[m.axes[0].n - 1], 17 + c.change, 1e-5) << c.name;
        EXPECT_EQ(m.clipHi[0], int(c.count)) << c.name;
    }
    // Insert with direction 0 lowers the origin by the new mesh.
    EXPECT_EQ(m.origin[0], 0.0f);
    SetAxis(m, 0, {2, 3}, 1);
    ASSERT_TRUE(InsertMesh(m, 0, 1, false, 0, 4, chooser.Get()));
    EXPECT_EQ(m.origin[0], -3.0f);
    EXPECT_EQ(Widths(m, 0), (std::vector<float>{2, 4, 3}));
}

TEST_F(GridCommandsTest, SplitAndMergeFollowTheSelection)
{
    SetAxis(m, 0, {2, 3, 5, 7});
    SetAxis(m, 1, {4, 4});
    m.clipLo[0] = 1;
    m.clipHi[0] = 3;
    SwitchSelect(m, {0, 0});
    SwitchSelect(m, {0, 3});
    SwitchSelect(m, {1, 1});
    ASSERT_TRUE(SplitMeshes(m, {2, 0}, Split(0, 2, 1, 1)));
    EXPECT_EQ(Widths(m, 0), (std::vector<float>{1, 1, 3, 5, 3.5f, 3.5f}));
    EXPECT_EQ(Widths(m, 1), (std::vector<float>{4, 2, 2}));
    // The clip range stays on the lines it was on: 2..20 becomes lines 2..4.
    EXPECT_EQ(m.clipLo[0], 2);
    EXPECT_EQ(m.clipHi[0], 4);
    EXPECT_EQ(CountSelectedMeshes(m, 0), 0);

    // Two runs of one axis and one of another; the focus goes to the first.
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u})
        SwitchSelect(m, {0, i});
    SwitchSelectRun(m, {1, 1}, 1);
    GridFocus focus{2, 0};
    ASSERT_TRUE(CanMergeMeshes(m, focus));
    ASSERT_TRUE(MergeMeshes(m, focus));
    EXPECT_EQ(Widths(m, 0), (std::vector<float>{2, 3, 12}));
    EXPECT_EQ(Widths(m, 1), (std::vector<float>{4, 4}));
    EXPECT_EQ(focus.axis, 0);
    EXPECT_EQ(focus.mesh, 0u);
    // Nothing selected and the focus on the last mesh: nothing to merge.
    focus = {0, 2};
    EXPECT_FALSE(CanMergeMeshes(m, focus));
    EXPECT_FALSE(MergeMeshes(m, focus));
}

TEST_F(GridCommandsTest, RefusalsLeaveTheGridAsItWas)
{
    AddBlock(m, {0, 0, 0}, {10, 10, 10});
    struct Case {
        const char* name;
        std::function<EditResult(ShapeModel&, const StlFileChooser&)> run;
        std::string message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const bool x[3] = {true, false, false};
    const Case cases[] = {
        {"a million pieces", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 0}, Split(0, 1000000, 1, 1)); }, kTooManyMeshes},
        {"maximum of a tiny width", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 0}, Split(1, 2, 1, 1e-6f)); }, kTooManyMeshes},
        {"maximum of width 0", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 0}, Split(1, 2, 1, 0)); }, kWidthNotPositive},
        {"border of width -1", [](ShapeModel& s, const StlFileChooser&) { return SplitMeshes(s, {0, 0}, Split(2, 2, 1, -1)); }, kWidthNotPositive},
        {"width 0", [](ShapeModel& s, const StlFileChooser& c) { return SetMeshWidth(s, 0, 0, 0, c); }, kWidthNotPositive},
        {"width -2", [](ShapeModel& s, const StlFileChooser& c) { return SetMeshWidth(s, 0, 0, -2, c); }, kWidthNotPositive},
        {"width NaN", [nan](ShapeModel& s, const StlFileChooser& c) { return SetMeshWidth(s, 0, 0, nan, c); }, kWidthNotPositive},
        {"width infinite", [inf](ShapeModel& s, const StlFileChooser& c) { return SetMeshWidth(s, 0, 0, inf, c); }, kWidthNotPositive},
        {"width past a float", [](ShapeModel& s, const StlFileChooser& c) { return SetMeshWidth(s, 0, 0, 1e39, c); }, kWidthNotPositive},
        {"insert of size 0", [](ShapeModel& s, const StlFileChooser& c) { return InsertMesh(s, 0, 0, true, 1, 0, c); }, kWidthNotPositive},
        {"auto split to tiny pieces", [x](ShapeModel& s, const StlFileChooser&) { return AutoSplit(s, x, 20, 1e-5, 1.5); }, kTooManyMeshes},
    };
    for (const Case& c : cases) {
        SetAxis(m, 0, {10, 10}, 1);
        const EditResult r = c.run(m, chooser.Get());
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(Widths(m, 0), (std::vector<float>{10, 10})) << c.name;
        EXPECT_EQ(m.origin[0], 1.0f) << c.name;
    }
    // An axis at the 16-bit count takes no more meshes.
    SetAxis(m, 0, std::vector<float>(kMaxAxisCells, 1.0f));
    EXPECT_EQ(InsertMesh(m, 0, 5, false, 1, 1, chooser.Get()).message, kTooManyMeshes);
    EXPECT_EQ(m.axes[0].n, kMaxAxisCells);
    // The last mesh of an axis stays.
    SetAxis(m, 0, {10});
    EXPECT_FALSE(DeleteMesh(m, 0, 0, 1, chooser.Get()));
    EXPECT_EQ(m.axes[0].n, 1);
    // The width a mesh has already is no edit, and nothing is said.
    const EditResult same = SetMeshWidth(m, 0, 0, 10, chooser.Get());
    EXPECT_FALSE(same);
    EXPECT_TRUE(same.message.empty());
}

// Where the x bounds of three boxes and a point lie after a command with
// Link to Block Points: A 0..10 below, B 12..18 inside and C 20..30 above
// mesh 1 (10..20) of the grid 0, 10, 20, 30.
TEST_F(GridCommandsTest, LinkToBlockPointsKeepsPointsOnTheirLines)
{
    struct Case {
        const char* name;
        std::function<EditResult(ShapeModel&, const StlFileChooser&)> run;
        std::array<float, 7> x; // A, B, C low and high, the point
    };
    const Case cases[] = {
        {"insert after", [](ShapeModel& s, const StlFileChooser& c) { return InsertMesh(s, 0, 1, true, 1, 4, c); },
         {0, 10, 12, 18, 20, 34, 15}},
        {"insert before, lower back", [](ShapeModel& s, const StlFileChooser& c) { return InsertMesh(s, 0, 1, false, 0, 4, c); },
         {-4, 6, 12, 18, 20, 30, 15}},
        {"insert before", [](ShapeModel& s, const StlFileChooser& c) { return InsertMesh(s, 0, 1, false, 1, 4, c); },
         {0, 10, 16, 22, 24, 34, 19}},
        {"delete, lower forward", [](ShapeModel& s, const StlFileChooser& c) { return DeleteMesh(s, 0, 1, 0, c); },
         {10, 20, 20, 20, 20, 30, 20}},
        {"delete, higher back", [](ShapeModel& s, const StlFileChooser& c) { return DeleteMesh(s, 0, 1, 1, c); },
         {0, 10, 10, 10, 10, 20, 10}},
        {"width 10 to 20", [](ShapeModel& s, const StlFileChooser& c) { return SetMeshWidth(s, 0, 1, 20, c); },
         {0, 10, 14, 26, 30, 40, 20}},
    };
    for (bool link : {true, false}) {
        for (const Case& c : cases) {
            m.blocks.count = 0;
            AddBlock(m, {0, 0, 0}, {10, 1, 1});
            AddBlock(m, {12, 0, 0}, {18, 1, 1});
            AddBlock(m, {20, 0, 0}, {30, 1, 1});
            AddBlock(m, {15, 0, 0}, {15, 0, 0}, POINT);
            SetAxis(m, 0, {10, 10, 10});
            m.session.linkToBlockPoints = link;
            ASSERT_TRUE(c.run(m, chooser.Get())) << c.name;
            const std::array<float, 7> at = {m.blocks[0].points[0][0], m.blocks[0].points[7][0], m.blocks[1].points[0][0],
                                             m.blocks[1].points[7][0], m.blocks[2].points[0][0], m.blocks[2].points[7][0],
                                             m.blocks[3].points[0][0]};
            const std::array<float, 7> unmoved = {0, 10, 12, 18, 20, 30, 15};
            EXPECT_EQ(at, link ? c.x : unmoved) << c.name << (link ? " linked" : "");
            // The stretched boxes keep their corners: P2 lies at P8's x or P1's.
            for (std::size_t b = 0; b < 3; ++b)
                EXPECT_TRUE(m.blocks[b].points[1][0] == m.blocks[b].points[7][0] ||
                            m.blocks[b].points[1][0] == m.blocks[b].points[0][0])
                    << c.name;
        }
    }
    // A parallelepiped across the stretched part becomes a hexahedron.
    m.blocks.count = 0;
    const std::size_t p = AddBlock(m, {5, 0, 0}, {15, 1, 1});
    m.blocks[p].form = PARALLELEPIPED;
    SetAxis(m, 0, {10, 10, 10});
    m.session.linkToBlockPoints = true;
    ASSERT_TRUE(SetMeshWidth(m, 0, 1, 20, chooser.Get()));
    EXPECT_EQ(m.blocks[p].form, HEXAHEDRON);
    EXPECT_EQ(m.blocks[p].points[7][0], 20.0f);
}

TEST_F(GridCommandsTest, AutoSplitLeavesASingleMeshWhole)
{
    const bool all[3] = {true, true, true};
    SetAxis(m, 0, {50});
    SetAxis(m, 1, {3.5f});
    SetAxis(m, 2, {10, 10});
    ASSERT_TRUE(AutoSplit(m, all, 5, 1, 2));
    EXPECT_EQ(Widths(m, 0), (std::vector<float>{50}));
    EXPECT_EQ(Widths(m, 1), (std::vector<float>{1, 1, 1, 0.5f}));
    // Graded towards the line between the two meshes.
    EXPECT_EQ(Widths(m, 2), (std::vector<float>{3, 4, 2, 1, 1, 2, 4, 3}));
    EXPECT_EQ(m.session.mesh.tras, 5.0f);
    EXPECT_EQ(m.clipHi[2], 8);
}

TEST_F(GridCommandsTest, AutoMeshGenerationCutsTheBlocksGrid)
{
    AddBlock(m, {0, 0, 0}, {10, 4, 4});
    const std::size_t other = AddBlock(m, {10, 0, 0}, {13, 4, 4});
    m.blocks[other].colour = 2;
    m.colours[2].inUse = 1;
    m.session.mesh.tras = 5;
    ASSERT_TRUE(AutoMeshGeneration(m, engine.mesh, host, 1, 2, 0.1));
    // x: 10 graded towards the colour change at 10, then 3 cut by 1.
    EXPECT_EQ(Widths(m, 0), (std::vector<float>{3, 4, 2, 1, 1, 1, 1}));
    EXPECT_NEAR(WidthSum(m, 1), 4, 1e-6);
    EXPECT_EQ(m.origin[0], 0.0f);
    EXPECT_EQ(m.clipHi[0], 7);

    // Too fine a split distance gives the grid back.
    const std::vector<float> before = Widths(m, 0);
    EXPECT_EQ(AutoMeshGeneration(m, engine.mesh, host, 1e-4, 1, 0.1).message, kTooManyMeshes);
    EXPECT_EQ(Widths(m, 0), before);
}

TEST_F(GridCommandsTest, AStretchedStlBlockIsWrittenToTheChosenFile)
{
    const std::size_t cube = AddStlCube(m, "cube", 10, host);
    ASSERT_EQ(m.blocks[cube].triangleCount, 12u);
    const std::vector<Facet> original = ReadFacets("cube.stl");
    SetAxis(m, 0, {10, 10});
    m.session.linkToBlockPoints = true;

    // Files the model reads are never written over; a failed write keeps the block.
    for (const char* path : {"cube.stl", "model.pvn", "no-such-folder/moved.stl"}) {
        WriteBytes("model.pvn", "");
        chooser.answer = path;
        const EditResult r = SetMeshWidth(m, 0, 0, 20, chooser.Get());
        EXPECT_FALSE(r.message.empty()) << path;
        EXPECT_EQ(StlName(m, m.blocks[cube]), "cube") << path;
        EXPECT_EQ(ReadFacets("cube.stl"), original) << path;
        ASSERT_TRUE(SetMeshWidth(m, 0, 0, 10, chooser.Get())); // back, the block unmoved
    }
    // Cancelled: the block stays, the caller hears of it.
    chooser.answer.reset();
    EditResult r = SetMeshWidth(m, 0, 0, 20, chooser.Get());
    EXPECT_TRUE(r.stlCancelled);
    ASSERT_TRUE(SetMeshWidth(m, 0, 0, 10, chooser.Get()));

    chooser.answer = "moved.stl";
    r = SetMeshWidth(m, 0, 0, 20, chooser.Get());
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_EQ(StlName(m, m.blocks[cube]), "moved");
    const std::vector<Facet> moved = ReadFacets("moved.stl");
    ASSERT_EQ(moved.size(), original.size());
    for (std::size_t t = 0; t < moved.size(); ++t)
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(moved[t][k][0], 2 * original[t][k][0], 1e-6);
            EXPECT_NEAR(moved[t][k][1], original[t][k][1], 1e-6);
        }
    EXPECT_EQ(m.bounds.max[0], 20.0f);
}

} // namespace
