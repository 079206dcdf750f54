// The tables' commands with their dialogs on the wall example: Transform
// Coordinates and Insert File in Blocks, Set Origin in Block Points, Insert
// STL Coordinates and Merge Small Meshes in Grid, Split Colour in Colours. Each change is one undo
// record of its table's kind with the model as the engine's command leaves
// it; a refusal says why and leaves the model and the history as they were;
// the dialogs refuse values beyond their ranges.
#include "TablesFixture.h"

#include "parven/app/BlockView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ColorView.h"
#include "parven/app/GridView.h"
#include "parven/model/editing/BlockCommands.h"
#include "parven/model/editing/BlockPointCommands.h"
#include "parven/model/editing/GridCommands.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/TableDialogIds.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace parven::test {
namespace {

using Fields = std::vector<std::pair<UINT, std::string>>;

// No STL block is moved in these models: a chooser that is never asked.
std::optional<std::string> NoStlFile(std::size_t, const std::string&)
{
    ADD_FAILURE() << "no STL block to move";
    return std::nullopt;
}

class TableCommandsTest : public TablesTest {
  protected:
    // The next dialog gets the texts (a radio button id with an empty text
    // is clicked) and OK; whether it closed.
    std::shared_ptr<bool> FillNextDialog(const Fields& fields)
    {
        auto closed = std::make_shared<bool>(false);
        platform::TestHook::Get().PushDialogScript([fields, closed](CDialog& d) {
            for (const auto& [id, text] : fields) {
                if (text.empty())
                    d.ClickButton(id);
                else
                    d.SetDlgItemText(id, text);
            }
            d.ClickButton(IDOK);
            *closed = d.IsEnded();
            if (!*closed)
                d.ClickButton(IDCANCEL);
        });
        return closed;
    }
    // The command refused with the message: no record, the model as it was.
    void ExpectRefusal(const std::function<void()>& action, const std::string& message)
    {
        const std::string before = File();
        const std::size_t records = TheEngine().history.Count();
        platform::TestHook::Get().ClearMessages();
        action();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], message);
        EXPECT_EQ(File(), before);
        EXPECT_EQ(TheEngine().history.Count(), records);
    }
};

TEST_F(TableCommandsTest, TransformTurnsTheSelectedBlocksAsOneBlocksRecord)
{
    CBlockView& blocks = *View<CBlockView>();
    blocks.GoToCell(3, 2);
    // A quarter turn about z keeps the box a box; the focused block is the selection.
    ExpectOneUndoRecord(
        blocks, 3, 2, kUndoBlocks,
        [&] {
            FillNextDialog({{IDC_TRANSFORM_ROTATION, ""}, {IDC_ROTATION_ANGLE, "90"}, {IDC_ROTATION_AXIS_X, "0"},
                            {IDC_ROTATION_AXIS_Y, "0"}, {IDC_ROTATION_AXIS_Z, "1"}});
            EXPECT_TRUE(Main()->ExecuteCommand(ID_TRANSFORM_COORDINATES));
        },
        [](ShapeModel& m) {
            TransformSettings t;
            t.kind = 1;
            t.angle = 90;
            ASSERT_TRUE(TransformSelectedBlocks(m, 2, t, NoStlFile));
        });
    // (x, y) becomes (-y, x): the insulation from x 10..22, y 0..100 now lies
    // at x -100..0, y 10..22.
    const BlockRecord& turned = TheEngine().model.blocks[2];
    EXPECT_EQ(turned.form, BOX);
    EXPECT_FLOAT_EQ(std::min(turned.points[0][0], turned.points[7][0]), -100);
    EXPECT_FLOAT_EQ(std::max(turned.points[0][0], turned.points[7][0]), 0);
    EXPECT_FLOAT_EQ(std::min(turned.points[0][1], turned.points[7][1]), 10);
    EXPECT_FLOAT_EQ(std::max(turned.points[0][1], turned.points[7][1]), 22);
    EXPECT_EQ(TheEngine().model.session.transform.kind, 1);
}

TEST_F(TableCommandsTest, TransformRefusesARotationAboutNoAxis)
{
    View<CBlockView>()->GoToCell(2, 2);
    ExpectRefusal(
        [&] {
            FillNextDialog({{IDC_TRANSFORM_ROTATION, ""}, {IDC_ROTATION_ANGLE, "45"}, {IDC_ROTATION_AXIS_X, "0"},
                            {IDC_ROTATION_AXIS_Y, "0"}, {IDC_ROTATION_AXIS_Z, "0"}});
            Main()->ExecuteCommand(ID_TRANSFORM_COORDINATES);
        },
        "The rotation axis must not be (0, 0, 0).");
}

TEST_F(TableCommandsTest, InsertFilePutsItsBlocksBeforeTheFocusAsOneBlocksRecord)
{
    WriteBytes(m_work + "/two.pvn", "nblk=2\nblok=0\nbclr=7\nblok=1\nbclr=8\n");
    CBlockView& blocks = *View<CBlockView>();
    blocks.GoToCell(2, 2);
    ExpectOneUndoRecord(
        blocks, 2, 2, kUndoBlocks,
        [&] {
            platform::TestHook::Get().PushFileDialogAnswer({m_work + "/two.pvn"});
            EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
        },
        [this](ShapeModel& m) {
            Engine& e = TheEngine();
            MeshState mesh;
            RunState run;
            ASSERT_TRUE(InsertBlockFile(m, mesh, run, e.parameters, e.startColours, m_work + "/two.pvn", 1, e.host));
        });
    const ShapeModel& m = TheEngine().model;
    ASSERT_EQ(m.blocks.count, 8u);
    EXPECT_EQ(m.blocks[1].colour, 7);
    EXPECT_EQ(m.blocks[2].colour, 8);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 9);

    // A file that cannot be read leaves the model as it was.
    ExpectRefusal(
        [&] {
            platform::TestHook::Get().PushFileDialogAnswer({m_work + "/missing.pvn"});
            Main()->ExecuteCommand(ID_INSERT_FILE);
        },
        [this] {
            Engine& e = TheEngine();
            ShapeModel copy = e.model;
            MeshState mesh;
            RunState run;
            return InsertBlockFile(copy, mesh, run, e.parameters, e.startColours, m_work + "/missing.pvn", 0, e.host)
                .message;
        }());
}

TEST_F(TableCommandsTest, SetOriginMovesTheModelAsOneBlockPointsRecord)
{
    GiveTheWallAGrid();
    View<CBlockView>()->GoToPoint(3, 2, 7); // the insulation's P8 (22, 100, 100)
    CBpntView& points = *View<CBpntView>();
    ASSERT_EQ(points.FocusRow(), 2);
    ASSERT_EQ(points.FocusColumn(), 1);
    const float x0 = TheEngine().model.origin[0];
    ExpectOneUndoRecord(
        points, 2, 1, kUndoBlockPoints, [&] { EXPECT_TRUE(Main()->ExecuteCommand(ID_SET_ORIGIN)); },
        [](ShapeModel& m) { ASSERT_TRUE(SetOrigin(m, 2, NoStlFile)); });
    const ShapeModel& m = TheEngine().model;
    EXPECT_FLOAT_EQ(m.blocks[2].points[7][0], 0);
    EXPECT_FLOAT_EQ(m.blocks[0].points[0][0], -27);
    EXPECT_FLOAT_EQ(m.origin[0], x0 - 22);
}

TEST_F(TableCommandsTest, MergeSmallMeshesAndStlCoordinatesAreGridRecords)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    // The plaster's mesh of 1.5 is merged into its neighbour below 2.
    ExpectOneUndoRecord(
        grid, 1, 1, kUndoGrid,
        [&] {
            FillNextDialog({{IDC_MERGE_SMALL_THRESHOLD, "2"}});
            EXPECT_TRUE(Main()->ExecuteCommand(ID_MERGE_SMALL_MESHES));
        },
        [](ShapeModel& m) { ASSERT_TRUE(MergeSmallMeshesCommand(m, 2)); },
        true);
    const GridAxis& x = TheEngine().model.axes[0];
    EXPECT_GE(*std::min_element(x.widths.begin(), x.widths.begin() + x.n), 2.0f);
    EXPECT_FLOAT_EQ(TheEngine().model.session.mesh.mergeThreshold, 2);

    const std::size_t records = TheEngine().history.Count();
    FillNextDialog({{IDC_STL_MINIMUM_AREA, "0.5"}});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_STL_COORDINATES));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheEngine().history.Count(), records + 1);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoGrid);
    EXPECT_FLOAT_EQ(TheEngine().model.session.mesh.minStlArea, 0.5f);
}

// The brick is one connected part of the filled grid: it takes the first
// new colour with the brick's conductivity, and a POINT block keeps it.
TEST_F(TableCommandsTest, SplitColourGivesTheFilledBrickAColourOfItsOwn)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    CColorView& colours = *View<CColorView>();
    colours.GoToCell(2, 2);
    EXPECT_FALSE(MenuItemEnabled(ID_SPLIT_COLOUR)); // no filled grid yet
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    ASSERT_EQ(TheEngine().mesh.fillStage, 2);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    colours.GoToCell(2, 2);
    EXPECT_TRUE(MenuItemEnabled(ID_SPLIT_COLOUR));
    const std::size_t records = TheEngine().history.Count();
    platform::TestHook::Get().ClearMessages();
    FillNextDialog({{IDC_SPLIT_FIRST_COLOUR, "20"}, {IDC_SPLIT_MINIMUM_VOLUME, "0"}});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SPLIT_COLOUR));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheEngine().history.Count(), records + 1);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoColours);
    const ShapeModel& m = TheEngine().model;
    ASSERT_EQ(m.blocks.count, 7u);
    EXPECT_EQ(m.blocks[6].kind, POINT);
    EXPECT_EQ(m.blocks[6].colour, 20);
    EXPECT_TRUE(m.colours[20].inUse);
    EXPECT_FLOAT_EQ(m.colours[20].lamb, 0.9f);
    EXPECT_EQ(m.session.splitFirstColour, 20);
}

// With Link to Block Points a narrower brick takes every point at or beyond
// its old end (x 10) back by the difference; the points before it stay.
TEST_F(TableCommandsTest, AWidthWithLinkToBlockPointsMovesThePointsBeyondIt)
{
    GiveTheWallAGrid();
    TheEngine().model.session.linkToBlockPoints = true;
    const ShapeModel before = TheEngine().model;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    ExpectOneUndoRecord(grid, 2, 1, kUndoGrid, [&] { common::testing::TypeInto(grid, 2, 1, "7.5"); },
                        [](ShapeModel& m) { ASSERT_TRUE(SetMeshWidth(m, 0, 1, 7.5, NoStlFile)); });
    const ShapeModel& m = TheEngine().model;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        for (int p : {0, 7}) {
            const float x = before.blocks[b].points[p][0];
            EXPECT_FLOAT_EQ(m.blocks[b].points[p][0], x >= 10 ? x - 2.5f : x) << b << " " << p;
        }
}

TEST_F(TableCommandsTest, TheDialogsRefuseValuesBeyondTheirRanges)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    struct Case {
        UINT command, field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {ID_MERGE_SMALL_MESHES, IDC_MERGE_SMALL_THRESHOLD, "-0.1", false},
        {ID_MERGE_SMALL_MESHES, IDC_MERGE_SMALL_THRESHOLD, "2e9", false},
        {ID_MERGE_SMALL_MESHES, IDC_MERGE_SMALL_THRESHOLD, "0", true},
        {ID_INSERT_STL_COORDINATES, IDC_STL_MINIMUM_AREA, "-1", false},
        {ID_INSERT_STL_COORDINATES, IDC_STL_MINIMUM_AREA, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto closed = FillNextDialog({{c.field, c.text}});
        Main()->ExecuteCommand(c.command);
        EXPECT_EQ(*closed, c.accepted);
    }
}

} // namespace
} // namespace parven::test
