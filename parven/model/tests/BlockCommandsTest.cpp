// The Blocks table's commands: insert, delete, copy and move over the
// selection, the 65535-block limit, Transform Coordinates (a quarter turn
// keeps a box, 45 degrees makes a hexahedron, a zero axis is refused, an STL
// block's new file holds the moved triangles) and Insert File.
#include "parven/model/editing/BlockCommands.h"

#include "common/core/WorkFolder.h"
#include "common/testing/InsertedFileFolders.h"
#include "parven/model/tests/EditingFixture.h"

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace {

using namespace parven;
using namespace parven::testing;

class BlockCommandsTest : public ParvenTest {
  protected:
    void SetUp() override
    {
        ParvenTest::SetUp();
        m.dataFilePath = "model.pvn";
    }
    // Blocks of colours 1..n, block i from (i, 0, 0) to (i + 1, 1, 1).
    void Blocks(int n)
    {
        m.blocks.count = 0;
        for (int i = 0; i < n; ++i) {
            const std::size_t b = AddBlock(m, {float(i), 0, 0}, {float(i) + 1, 1, 1});
            m.blocks[b].colour = static_cast<std::uint8_t>(i + 1);
        }
        UpdateColourUsage(m);
    }
    std::vector<int> Colours() const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < m.blocks.count; ++i)
            out.push_back(m.blocks[i].colour);
        return out;
    }
    std::vector<int> Selected() const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < m.blocks.count; ++i)
            if (m.blocks[i].selected)
                out.push_back(int(i));
        return out;
    }
    ShapeModel& m = engine.model;
    Chooser chooser;
};

TEST_F(BlockCommandsTest, InsertDeleteCopyAndMoveFollowTheSelection)
{
    Blocks(5);
    m.currentColour = 9;
    ASSERT_TRUE(InsertBlock(m, 2));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 9, 3, 4, 5}));
    EXPECT_TRUE(m.colours[9].inUse);

    // Delete with nothing selected takes the focused block.
    std::size_t focus = 2;
    ASSERT_TRUE(DeleteSelectedBlocks(m, focus));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(m.colours[9].inUse);
    EXPECT_EQ(focus, 2u);
    SwitchBlockSelect(m, 0);
    SwitchBlockSelect(m, 1);
    focus = 3;
    ASSERT_TRUE(DeleteSelectedBlocks(m, focus));
    EXPECT_EQ(Colours(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(focus, 1u); // still the block of colour 4

    // Copy with the focus inside the run puts the copies after the run.
    Blocks(5);
    SwitchBlockSelectRun(m, 1, 1); // blocks 1.. while unselected: all from 1
    SwitchBlockSelect(m, 4);
    SwitchBlockSelect(m, 3);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    focus = 1;
    ASSERT_TRUE(CopySelectedBlocks(m, focus));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 3, 2, 3, 4, 5}));
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(focus, 2u);

    // Move Selection To: up to the focus, or down to end at it.
    ASSERT_TRUE(CanMoveBlocks(m, 0));
    ASSERT_TRUE(MoveSelectedBlocks(m, 0));
    EXPECT_EQ(Colours(), (std::vector<int>{2, 3, 1, 2, 3, 4, 5}));
    SelectAllBlocks(m, false);
    SwitchBlockSelect(m, 0);
    SwitchBlockSelect(m, 1);
    ASSERT_TRUE(MoveSelectedBlocks(m, 6));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 3, 4, 5, 2, 3}));
    // Disabled with the focus inside the run, for a split run, and for all blocks.
    EXPECT_EQ(Selected(), (std::vector<int>{5, 6}));
    EXPECT_FALSE(CanMoveBlocks(m, 5));
    EXPECT_TRUE(CanMoveBlocks(m, 0));
    SelectAllBlocks(m, false);
    SwitchBlockSelect(m, 1);
    SwitchBlockSelect(m, 3);
    EXPECT_FALSE(CanMoveBlocks(m, 5));
    EXPECT_FALSE(CanCopyBlocks(m));
    SelectAllBlocks(m, true);
    EXPECT_FALSE(CanMoveBlocks(m, 0));
    EXPECT_FALSE(CanDeleteBlocks(m));
    EXPECT_FALSE(DeleteSelectedBlocks(m, focus));
    EXPECT_EQ(m.blocks.count, 7u);
}

// Copy puts the copies after the focus, or after the run when the focus lies
// inside it; a run after the insertion point is copied from its shifted place.
TEST_F(BlockCommandsTest, CopyPutsTheCopiesAfterTheFocusOrAfterTheRun)
{
    struct Case {
        std::size_t focus;
        std::vector<int> colours;
        std::vector<int> copies;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 2, 3, 4, 5}, {3, 4}}, // inside the run: after its end
        {3, {1, 2, 3, 4, 2, 3, 5}, {4, 5}}, // after the focus
        {0, {1, 2, 3, 2, 3, 4, 5}, {1, 2}}, // the run lies after the insertion point
    };
    for (const Case& c : cases) {
        Blocks(5);
        SwitchBlockSelect(m, 1);
        SwitchBlockSelect(m, 2);
        std::size_t focus = c.focus;
        ASSERT_TRUE(CopySelectedBlocks(m, focus)) << c.focus;
        EXPECT_EQ(Colours(), c.colours) << c.focus;
        EXPECT_EQ(Selected(), c.copies) << c.focus;
    }
    // A selection of two runs copies nothing.
    Blocks(4);
    SwitchBlockSelect(m, 0);
    SwitchBlockSelect(m, 2);
    std::size_t focus = 3;
    EXPECT_FALSE(CopySelectedBlocks(m, focus));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 3, 4}));
}

// Delete takes every selected block, in one run or not, and keeps the order
// of the others; Move with the focus inside the run changes nothing.
TEST_F(BlockCommandsTest, DeleteKeepsTheOrderAndMoveInsideTheRunDoesNothing)
{
    Blocks(6);
    for (std::size_t b : {0u, 2u, 5u})
        SwitchBlockSelect(m, b);
    std::size_t focus = 4;
    ASSERT_TRUE(DeleteSelectedBlocks(m, focus));
    EXPECT_EQ(Colours(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(focus, 2u);
    EXPECT_FALSE(m.colours[1].inUse);
    EXPECT_TRUE(m.colours[4].inUse);

    Blocks(5);
    SwitchBlockSelect(m, 1);
    SwitchBlockSelect(m, 2);
    EXPECT_FALSE(MoveSelectedBlocks(m, 2));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BlockCommandsTest, BlockArraysStopAt65535)
{
    Blocks(3);
    GrowBlockArray(m, kMaxBlocks);
    m.blocks.count = kMaxBlocks - 1;
    ASSERT_TRUE(InsertBlock(m, 0));
    EXPECT_EQ(InsertBlock(m, 0).message, kTooManyBlocksText);
    EXPECT_EQ(m.blocks.count, kMaxBlocks);
    std::size_t focus = 0;
    SwitchBlockSelect(m, 0);
    EXPECT_EQ(CopySelectedBlocks(m, focus).message, kTooManyBlocksText);
    EXPECT_EQ(m.blocks.count, kMaxBlocks);

    // Insert File past the limit leaves the model as it was.
    WriteBytes("two.pvn", "nblk=2\nblok=0\nbclr=7\nblok=1\nbclr=8\n");
    m.blocks.count = kMaxBlocks - 1;
    EXPECT_EQ(InsertBlockFile(m, engine.mesh, engine.run, engine.parameters, engine.startColours, "two.pvn",
                              0, host, common::WorkFolder())
                  .message,
              kTooManyBlocksText);
    EXPECT_EQ(m.blocks.count, kMaxBlocks - 1);
}

TEST_F(BlockCommandsTest, TypeShapeAndColourCells)
{
    Blocks(1);
    m.blocks[0].selectedPoint = 7;
    CycleBlockType(m, 0);
    EXPECT_EQ(m.blocks[0].kind, STL);
    CycleBlockType(m, 0);
    EXPECT_EQ(m.blocks[0].kind, POINT);
    EXPECT_EQ(m.blocks[0].selectedPoint, 0);
    CycleBlockShape(m, 0); // only SOLID blocks have a shape
    EXPECT_EQ(m.blocks[0].shape, RECT);
    CycleBlockType(m, 0);
    EXPECT_EQ(m.blocks[0].kind, SOLID);
    for (int k = 0; k < 5; ++k)
        CycleBlockShape(m, 0);
    EXPECT_EQ(m.blocks[0].shape, RECT);

    EXPECT_TRUE(SetBlockColour(m, 0, 255));
    EXPECT_EQ(m.currentColour, 255);
    EXPECT_TRUE(m.colours[255].inUse);
    EXPECT_FALSE(SetBlockColour(m, 0, 256));
    EXPECT_FALSE(SetBlockColour(m, 0, -1));
    EXPECT_EQ(m.blocks[0].colour, 255);
}

TEST_F(BlockCommandsTest, RotationsKeepOrBendABox)
{
    Blocks(0);
    AddBlock(m, {1, 2, 0}, {11, 22, 5});
    TransformSettings t;
    t.kind = 1;
    t.angle = 90;
    ASSERT_TRUE(TransformSelectedBlocks(m, 0, t, chooser.Get()));
    const BlockRecord& b = m.blocks[0];
    EXPECT_EQ(b.form, BOX);
    EXPECT_EQ(m.bounds.min[0], -22.0f);
    EXPECT_EQ(m.bounds.max[0], -2.0f);
    EXPECT_EQ(m.bounds.min[1], 1.0f);
    EXPECT_EQ(m.bounds.max[1], 11.0f);
    EXPECT_EQ(m.bounds.max[2], 5.0f);
    // The corners still form the box: every corner is one of its eight.
    for (const auto& p : b.points) {
        EXPECT_TRUE(p[0] == -22.0f || p[0] == -2.0f);
        EXPECT_TRUE(p[1] == 1.0f || p[1] == 11.0f);
    }

    t.angle = 45;
    ASSERT_TRUE(TransformSelectedBlocks(m, 0, t, chooser.Get()));
    EXPECT_EQ(b.form, HEXAHEDRON);
    // The turned box's corner (-2, 11) lies at 45 degrees: (-9.19, 6.36), snapped.
    bool found = false;
    for (const auto& p : b.points)
        found = found || (std::fabs(p[0] + 9.19f) < 1e-4f && std::fabs(p[1] - 6.36f) < 1e-4f);
    EXPECT_TRUE(found);

    // An oblique axis bends a box even by a quarter turn; a zero axis is refused.
    Blocks(1);
    t.angle = 90;
    t.rotationAxis[0] = 1;
    ASSERT_TRUE(TransformSelectedBlocks(m, 0, t, chooser.Get()));
    EXPECT_EQ(m.blocks[0].form, HEXAHEDRON);
    const BlockRecord before = m.blocks[0];
    t.rotationAxis[0] = t.rotationAxis[1] = t.rotationAxis[2] = 0;
    const EditResult r = TransformSelectedBlocks(m, 0, t, chooser.Get());
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(m.blocks[0], before);
}

TEST_F(BlockCommandsTest, TranslationAndScalingMoveSolidAndPointBlocks)
{
    Blocks(2);
    m.blocks[1].kind = POINT;
    SelectAllBlocks(m, true);
    TransformSettings t;
    t.translation[0] = 0.5f;
    t.translation[2] = -1;
    ASSERT_TRUE(TransformSelectedBlocks(m, 0, t, chooser.Get()));
    EXPECT_EQ(m.blocks[0].points[7][0], 1.5f);
    EXPECT_EQ(m.blocks[0].points[7][2], 0.0f);
    EXPECT_EQ(m.blocks[1].points[0][0], 1.5f);
    t.kind = 2;
    t.scaling[0] = -2;
    ASSERT_TRUE(TransformSelectedBlocks(m, 0, t, chooser.Get()));
    EXPECT_EQ(m.bounds.min[0], -3.0f);
    EXPECT_EQ(m.bounds.max[0], -1.0f);
    EXPECT_EQ(m.blocks[0].form, BOX);
    t.scaling[1] = std::nanf("");
    EXPECT_FALSE(TransformSelectedBlocks(m, 0, t, chooser.Get()));
}

TEST_F(BlockCommandsTest, ATransformedStlBlockIsWrittenWithItsMovedTriangles)
{
    Blocks(0);
    const std::size_t cube = AddStlCube(m, "cube", 10, host);
    const std::vector<Facet> original = ReadFacets("cube.stl");
    TransformSettings t;
    t.kind = 1;
    t.angle = 90;

    chooser.answer.reset();
    EditResult r = TransformSelectedBlocks(m, cube, t, chooser.Get());
    EXPECT_TRUE(r.stlCancelled);
    EXPECT_EQ(m.bounds.min[0], 0.0f);

    chooser.answer = "turned.stl";
    r = TransformSelectedBlocks(m, cube, t, chooser.Get());
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_EQ(StlName(m, m.blocks[cube]), "turned");
    EXPECT_EQ(m.bounds.min[0], -10.0f);
    const std::vector<Facet> turned = ReadFacets("turned.stl");
    ASSERT_EQ(turned.size(), original.size());
    for (std::size_t f = 0; f < turned.size(); ++f)
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(turned[f][k][0], -original[f][k][1], 1e-6);
            EXPECT_NEAR(turned[f][k][1], original[f][k][0], 1e-6);
            EXPECT_NEAR(turned[f][k][2], original[f][k][2], 1e-6);
        }

    // A copy owns triangles of its own with the moved geometry.
    std::size_t focus = cube;
    SelectAllBlocks(m, false);
    ASSERT_TRUE(CopySelectedBlocks(m, focus));
    ASSERT_EQ(m.blocks.count, 2u);
    EXPECT_NE(m.blocks[1].firstTriangle, m.blocks[0].firstTriangle);
    EXPECT_TRUE(SameTriangles(m.stl, m.blocks[0].firstTriangle, m.stl, m.blocks[1].firstTriangle, 12));
}

TEST_F(BlockCommandsTest, InsertFilePutsTheNewBlocksBeforeTheFocus)
{
    Blocks(3);
    WriteBytes("two.pvn", "nblk=2\nblok=0\nbclr=7\nbpnt=7 5 5 5\nblok=1\nbclr=8\n");
    ASSERT_TRUE(InsertBlockFile(m, engine.mesh, engine.run, engine.parameters, engine.startColours, "two.pvn",
                                1, host, common::WorkFolder()));
    EXPECT_EQ(Colours(), (std::vector<int>{1, 7, 8, 2, 3}));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(m.colours[8].inUse);
    EXPECT_EQ(m.blocks[1].points[7][0], 5.0f);

    const EditResult r = InsertBlockFile(m, engine.mesh, engine.run, engine.parameters, engine.startColours,
                                         "missing.pvn", 0, host, common::WorkFolder());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Cannot open file missing.pvn");
    EXPECT_EQ(m.blocks.count, 5u);
}

// Insert File reads another model's file in a folder the user only reads
// from, which the file dialog made current: nothing of that folder goes,
// with or without a model's folder, whether the insert is taken or fails.
// The open model's own results, no longer its own once blocks joined, go
// from its folder. Run as a second user (as root: the user nobody) in a
// folder open to all, where root's files could be removed.
TEST_F(BlockCommandsTest, InsertFileRemovesNothingInTheFolderOfTheFileInserted)
{
    struct Case {
        const char* name;
        const char* file;
        bool modelFolder;
        bool inserted;
    };
    const Case cases[] = {
        {"a model without a folder", "two.pvn", false, true},
        {"a model with its folder", "two.pvn", true, true},
        {"a file that fails", "bad.pvn", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::testing::InsertedFileFolders folders(
            {{"two.pvn", "nblk=2\nblok=0\nbclr=7\nblok=1\nbclr=8\n"},
             {"bad.pvn", "nblk=2\nblok=0\nbclr=700\n"}});
        Blocks(3);
        const auto ran = folders.Run(c.modelFolder, [&](const common::WorkFolder& folder) {
            return InsertBlockFile(m, engine.mesh, engine.run, engine.parameters, engine.startColours, c.file,
                                   1, host, folder)
                       ? std::string("inserted")
                       : std::string("refused");
        });
        if (!ran.ran)
            GTEST_SKIP() << ran.text;
        EXPECT_EQ(ran.text, c.inserted ? "inserted" : "refused");
        folders.Expect({"tmp.sol", "tmp.flx"}, c.modelFolder && c.inserted);
    }
}

} // namespace
