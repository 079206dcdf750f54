// Fill Grid: cell colours against a brute-force location of every cell
// centre, shared run lists against unshared ones, colour volumes against
// block volumes, swell layers, POINT regions, the fill's refusals and the
// blocks it names (no cell held, no volume enclosed).
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/mesh/FitGrid.h"

#include "parven/model/mesh/EmptyBlocks.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/RegionFill.h"
#include "parven/model/tests/FillFixture.h"

#include <random>

namespace {

using namespace parven;
using namespace parven::testing;

using FillGridTest = FillTest;

TEST_F(FillGridTest, RandomBoxSetsMatchABruteForceLocationOfEveryCellCentre)
{
    std::mt19937 random(49);
    for (int round = 0; round < 4; ++round) {
        engine.model.blocks.count = 0;
        SetGrid(-0.1, 0.05, 24);
        const std::vector<Box> boxes = RandomBoxes(random, 6, 4, 100, 100.0, 2);
        AddBoxes(boxes);
        Fill();
        const FillColumnTable& t = engine.mesh.fill;
        std::size_t unsharedWords = 0;
        ColumnIterator columns(t);
        for (int i = 0; i < t.nx; ++i)
            for (int j = 0; j < t.ny; ++j) {
                std::vector<int> expected;
                for (int k = 0; k < t.nz; ++k)
                    expected.push_back(BruteColour(boxes, {Centre(0, i), Centre(1, j), Centre(2, k)}));
                ASSERT_EQ(ColumnColours(i, j), expected) << "column " << i << ", " << j;
                // The shared list reads as the unshared one would.
                const std::vector<std::uint16_t> runs = Runs(expected);
                const std::span<const std::uint16_t> stored = ColumnRuns(t, i, j);
                ASSERT_EQ(std::vector<std::uint16_t>(stored.begin(), stored.end()), runs);
                const std::span<const std::uint16_t> read = columns.Load(i, j);
                for (int k = 0; k < t.nz; ++k)
                    ASSERT_EQ(read[std::size_t(k)],
                              expected[std::size_t(k)] < 0 ? kVoidColour : expected[std::size_t(k)]);
                unsharedWords += runs.size();
            }
        EXPECT_LT(t.runs.size(), unsharedWords / 4);
    }
}

TEST_F(FillGridTest, AColumnMeetingNoBlockIsOneVoidRun)
{
    SetGrid(0, 0.1, 5);
    AddBoxes({{2, {0, 0, 0}, {0.1, 0.1, 0.3}}});
    Fill();
    const std::span<const std::uint16_t> empty = ColumnRuns(engine.mesh.fill, 4, 4);
    EXPECT_EQ(std::vector<std::uint16_t>(empty.begin(), empty.end()),
              (std::vector<std::uint16_t>{kVoidColour, 4}));
    const std::span<const std::uint16_t> cut = ColumnRuns(engine.mesh.fill, 0, 0);
    EXPECT_EQ(std::vector<std::uint16_t>(cut.begin(), cut.end()),
              (std::vector<std::uint16_t>{2, 2, kVoidColour, 4}));
    EXPECT_EQ(host.statusText, "");
}

TEST_F(FillGridTest, CentresOnATopOrBottomFaceLieOutside)
{
    SetGrid(0, 0.1, 6);
    AddBoxes({{3, {0, 0, 0.05}, {0.6, 0.6, 0.35}}});
    Fill();
    EXPECT_EQ(ColumnColours(2, 2), (std::vector<int>{-1, 3, 3, -1, -1, -1}));
}

TEST_F(FillGridTest, ColourVolumesEqualBlockVolumesForBoxesOnGridLines)
{
    SetGrid(0, 0.1, 10);
    const std::vector<Box> boxes = {{1, {0.1, 0.2, 0.0}, {0.5, 0.6, 0.3}},
                                    {2, {0.5, 0.0, 0.3}, {1.0, 0.4, 0.9}},
                                    {3, {0.2, 0.7, 0.4}, {0.8, 1.0, 1.0}}};
    AddBoxes(boxes);
    Fill();
    double volume[4] = {};
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            for (int k = 0; k < 10; ++k)
                if (Cell(i, j, k) > 0)
                    volume[Cell(i, j, k)] += 0.001;
    for (const Box& b : boxes)
        EXPECT_NEAR(volume[b.colour], (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]), 1e-9);
}

TEST_F(FillGridTest, ASwellLayerThinnerThanACellColoursEveryCellItPasses)
{
    SetGrid(0, 0.1, 6);
    AddBoxes({{1, {0, 0, 0}, {0.6, 0.6, 0.6}}, {2, {0, 0, 0.32}, {0.6, 0.6, 0.34}}});
    Fill();
    EXPECT_EQ(Cell(3, 3, 3), 1); // no centre lies in the layer
    engine.model.colours[2].swell = 1;
    Fill();
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            ASSERT_EQ(ColumnColours(i, j), (std::vector<int>{1, 1, 1, 2, 1, 1}));
}

TEST_F(FillGridTest, WhereTwoSwellSurfacesCutACellTheHigherBlockWins)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0, 0, 0.12}, {0.4, 0.4, 0.13}}, {2, {0, 0, 0.16}, {0.4, 0.4, 0.17}}});
    engine.model.colours[1].swell = 1;
    engine.model.colours[2].swell = 1;
    Fill();
    EXPECT_EQ(ColumnColours(1, 2), (std::vector<int>{-1, 2, -1, -1}));
}

TEST_F(FillGridTest, APointBlockFloodsAClosedVoidAndNothingOutsideIt)
{
    SetGrid(0, 0.1, 8);
    // A closed shell from 0.1 to 0.7 with walls one cell thick.
    AddBoxes({{1, {0.1, 0.1, 0.1}, {0.7, 0.7, 0.2}},
              {1, {0.1, 0.1, 0.6}, {0.7, 0.7, 0.7}},
              {1, {0.1, 0.1, 0.2}, {0.2, 0.7, 0.6}},
              {1, {0.6, 0.1, 0.2}, {0.7, 0.7, 0.6}},
              {1, {0.2, 0.1, 0.2}, {0.6, 0.2, 0.6}},
              {1, {0.2, 0.6, 0.2}, {0.6, 0.7, 0.6}}});
    AddPoint(5, {0.35, 0.45, 0.3});
    AddPoint(6, {2.0, 0.45, 0.3}); // outside the grid
    Fill();
    int flooded = 0, voids = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            for (int k = 0; k < 8; ++k) {
                const bool inner = i >= 2 && i < 6 && j >= 2 && j < 6 && k >= 2 && k < 6;
                const bool wall = !inner && i >= 1 && i < 7 && j >= 1 && j < 7 && k >= 1 && k < 7;
                ASSERT_EQ(Cell(i, j, k), inner ? 5 : wall ? 1 : -1) << i << " " << j << " " << k;
                flooded += Cell(i, j, k) == 5;
                voids += Cell(i, j, k) == -1;
            }
    EXPECT_EQ(flooded, 64);
    EXPECT_EQ(voids, 512 - 216);
    EXPECT_TRUE(engine.mesh.working.columns.empty());
}

TEST_F(FillGridTest, RegionFillSumsTheVolumeAndRecolourJoinsRuns)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0, 0, 0}, {0.4, 0.4, 0.2}}, {2, {0, 0, 0.2}, {0.4, 0.4, 0.4}}});
    Fill();
    const double volume = FillConnectedRegion(engine.model, engine.mesh, 0, 0, 3, 2, 1, true, true);
    // The colour-1 cells below lie outside the region's bounding box.
    EXPECT_NEAR(volume, 0.032, 1e-7);
    const std::span<const std::uint16_t> runs = ColumnRuns(engine.mesh.fill, 3, 3);
    EXPECT_EQ(std::vector<std::uint16_t>(runs.begin(), runs.end()), (std::vector<std::uint16_t>{1, 3}));
    EXPECT_EQ(GetRunColour(engine.mesh, 3, 3, 0), 1);
    FreeElementTables(engine.mesh);
}

TEST_F(FillGridTest, RegionVolumeCountsOnlyTheRegionsOwnCells)
{
    // An L of colour 2 round a cell that already has the new colour 5, in
    // the region's bounding box.
    SetCells(2, 2, 1, [](int i, int j, int) { return i == 0 && j == 1 ? 5 : 2; });
    const double volume = FillConnectedRegion(engine.model, engine.mesh, 0, 0, 0, 2, 5, true, true);
    EXPECT_NEAR(volume, 0.003, 1e-9);
    EXPECT_EQ(Cell(1, 1, 0), 5);
    FreeElementTables(engine.mesh);
}

TEST_F(FillGridTest, SetCellColourChangesOnlyItsOwnColumn)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0, 0, 0}, {0.4, 0.4, 0.2}}});
    Fill();
    FillColumnTable& t = engine.mesh.fill;
    ASSERT_EQ(t.columns[0], t.columns[1]); // the lists are shared
    SetCellColour(t, 7, 0, 0, 1);
    SetCellColour(t, 8, 0, 0, 3);
    EXPECT_EQ(ColumnColours(0, 0), (std::vector<int>{7, 7, 8, 8}));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i + j > 0) {
                ASSERT_EQ(ColumnColours(i, j), (std::vector<int>{1, 1, -1, -1}));
            }
    SetCellColour(t, 9, 4, 0, 0);
    EXPECT_EQ(Cell(4, 0, 0), -1);
    EXPECT_EQ(Cell(-1, 0, 0), -1);
}

TEST_F(FillGridTest, WithNofbTheFillTriangulatesFirst)
{
    SetGrid(0, 0.1, 6);
    AddBoxes({{1, {0, 0, 0}, {0.6, 0.6, 0.6}}, {2, {0, 0, 0.32}, {0.6, 0.6, 0.34}}});
    engine.model.colours[2].swell = 1;
    engine.model.settings.nofb = 1;
    Fill();
    EXPECT_EQ(ColumnColours(2, 4), (std::vector<int>{1, 1, 1, 2, 1, 1}));
}

TEST_F(FillGridTest, EscAndAnOverlongZAxisLeaveTheStageBelowTwoAndNoGrid)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0, 0, 0}, {0.4, 0.4, 0.2}}});
    Fill();
    host.escPressed = true;
    SetAxis(0, 0, 0.01, 1000); // 1000 queries reach the Esc check
    WorkOutcome outcome = FillGridFromBlocks(engine.model, engine.mesh, host);
    EXPECT_EQ(outcome.end, WorkOutcome::End::Esc);
    EXPECT_EQ(engine.mesh.fillStage, 1);
    // The partly filled grid is given back, so that no Fit Grid takes it.
    EXPECT_FALSE(engine.mesh.fill.Present());
    EXPECT_EQ(engine.mesh.fill.columns.capacity() + engine.mesh.fill.runs.capacity(), 0u);
    host.escPressed = false;

    ASSERT_TRUE(SetGridCapacity(engine.model, kMaxAxisCells + 1));
    engine.model.axes[2].n = std::uint16_t(kMaxAxisCells + 1);
    outcome = FillGridFromBlocks(engine.model, engine.mesh, host);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_NE(outcome.error->Message().find("65534"), std::string::npos);
    EXPECT_EQ(engine.mesh.fillStage, 1);
}

// Esc in Fit Grid, while it numbers the nodes or once it places them,
// leaves no nodes: no later calculation or picture takes a fit cut short for
// a fitted grid, and the next Fit Grid fits the whole grid.
TEST_F(FillGridTest, EscInFitGridLeavesNoFittedNodes)
{
    // Esc pressed as the numbering ends and the placing starts.
    struct EscWhenPlacing : NullEngineHost {
        void ShowFillNodeCount(long long) override { escPressed = true; }
    };
    SetGrid(0, 0.01, 30); // 31³ nodes reach the Esc checks
    AddBoxes({{1, {0, 0, 0}, {0.3, 0.3, 0.3}}});
    Fill();
    NullEngineHost numbering;
    numbering.escPressed = true;
    EscWhenPlacing placing;
    for (NullEngineHost* h : {static_cast<NullEngineHost*>(&numbering), static_cast<NullEngineHost*>(&placing)}) {
        EXPECT_EQ(FitGrid(engine.model, engine.mesh, *h).end, WorkOutcome::End::Esc);
        EXPECT_EQ(engine.mesh.fillStage, 2);
        EXPECT_FALSE(engine.mesh.nodes.Present());
    }
    EXPECT_TRUE(FitGrid(engine.model, engine.mesh, host).Normal());
    EXPECT_TRUE(engine.mesh.nodes.Present());
}

} // namespace

namespace {

using namespace parven;
using namespace parven::testing;

// A closed tetrahedron with its right-angled corner at o and legs of d.
std::vector<Facet> TetrahedronAt(float x, float y, float z, float d)
{
    const Point p[4] = {{x, y, z}, {x + d, y, z}, {x, y + d, z}, {x, y, z + d}};
    return {{p[0], p[2], p[1]}, {p[0], p[1], p[3]}, {p[0], p[3], p[2]}, {p[1], p[2], p[3]}};
}

// A block holds a cell when a cell centre inside its bounding box took its
// colour: a tetrahedron smaller than a cell, one whose box holds a centre
// outside it and a layer between centres hold none; a swelling layer and a
// tetrahedron around a centre do. A box of no thickness holds none either,
// but is named as a block without volume instead.
TEST_F(FillGridTest, TheFillNamesTheBlocksNoCellHolds)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0, 0, 0}, {0.4, 0.4, 0.4}}});
    AddStlBlock(2, TetrahedronAt(0.21f, 0.21f, 0.21f, 0.02f)); // between the centres
    AddStlBlock(3, TetrahedronAt(0.2f, 0.2f, 0.2f, 0.1f)); // its box holds (0.25, 0.25, 0.25), it does not
    AddStlBlock(4, TetrahedronAt(0.0f, 0.0f, 0.0f, 0.2f)); // holds (0.05, 0.05, 0.05)
    AddBoxes({{5, {0.1, 0.1, 0.1}, {0.3, 0.3, 0.1}}});     // no thickness
    AddBoxes({{6, {0, 0, 0.32}, {0.4, 0.4, 0.34}}});       // a layer between centres
    for (int c : {2, 3, 4})
        SetColour(c, 10.0f);
    Fill();
    EXPECT_EQ(Cell(0, 0, 0), 4);
    EXPECT_EQ(engine.mesh.unplacedBlocks, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(UnplacedBlocksText(engine.mesh.unplacedBlocks).substr(0, 44),
              "Blocks 2, 3 and 6 hold no cell of the grid a");
    EXPECT_EQ(FindEmptyBlocks(engine.model), (std::vector<int>{4}));
    engine.model.colours[6].swell = 1;
    Fill();
    EXPECT_EQ(engine.mesh.unplacedBlocks, (std::vector<int>{1, 2}));
    EXPECT_EQ(UnplacedBlocksText({0}).substr(0, 26), "Block 1 holds no cell of t");
}

// SOLID blocks whose corners lie in one plane, on one line or at one point
// enclose no volume, whatever their shape; a sheared parallelepiped and a
// ball in a thin box do not. Fill Blocks names them.
TEST_F(FillGridTest, BlocksWithoutVolumeAreFoundAndNamed)
{
    AddBox(1, {0, 0, 0}, {1, 1, 1});                                            // 0
    AddBox(1, {0, 0, 0}, {1, 0, 1});                                            // 1: no depth
    AddParallelepiped(1, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}});       // 2: edges in a plane
    AddParallelepiped(1, {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}});       // 3: on a line
    AddParallelepiped(1, {{{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}});       // 4: at a point
    AddParallelepiped(1, {{{-5, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}}}); // 5: sheared
    AddBox(1, {0, 0, 0}, {1, 1, 1e-3}, BAL);                                    // 6: thin, not empty
    AddBox(1, {0, 0, 0}, {1, 1, 0}, CYL);                                       // 7: flat
    EXPECT_EQ(FindEmptyBlocks(engine.model), (std::vector<int>{1, 2, 3, 4, 7}));
    EXPECT_EQ(EmptyBlocksText({2}).substr(0, 26), "Block 3 encloses no volume");
    EXPECT_EQ(EmptyBlocksText({1, 3, 7}).substr(0, 37), "Blocks 2, 4 and 8 enclose no volume: ");

    SetColour(1, 10.0f);
    ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, host).Normal());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], EmptyBlocksText({1, 2, 3, 4, 7}));
}

} // namespace
