// The tables' commands with their dialogs on the wall example: Transform
// Coordinates and Insert File in Blocks, Set Origin in Block Points, Insert
// STL Coordinates, Merge Small Meshes, Insert, Delete, Split, Auto Split and
// Auto Mesh Generation in Grid, Split Colour in Colours. Each change is one undo
// record of its table's kind with the model as the engine's command leaves
// it; a refusal says why and leaves the model and the history as they were;
// the dialogs refuse values beyond their ranges.
#include "TablesFixture.h"
#include "common/testing/DecoyFiles.h"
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
#include <filesystem>
#include <memory>
#include <numeric>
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
            ASSERT_TRUE(InsertBlockFile(m, mesh, run, e.parameters, e.startColours, m_work + "/two.pvn", 1,
                                        e.host, common::WorkFolder()));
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
            return InsertBlockFile(copy, mesh, run, e.parameters, e.startColours, m_work + "/missing.pvn", 0,
                                   e.host, common::WorkFolder())
                .message;
        }());
}

// Insert File reads a file in a folder the user only reads from, which the
// file dialog made current: nothing of it goes or changes. The model's own
// temporary results, no longer its own once the blocks joined, go from its
// folder.
TEST_F(TableCommandsTest, InsertFileRemovesNothingInTheFolderOfTheFileInserted)
{
    const std::string shared = m_work + "/shared";
    common::testing::WriteDecoys(shared);
    common::testing::WriteDecoys(m_work);
    WriteBytes(shared + "/two.pvn", "nblk=2\nblok=0\nbclr=7\nblok=1\nbclr=8\n");
    const auto theirs = common::testing::FolderContents(shared);
    View<CBlockView>()->GoToCell(2, 2);
    platform::TestHook::Get().PushFileDialogAnswer({shared + "/two.pvn"});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
    ASSERT_EQ(TheEngine().model.blocks.count, 8u);
    EXPECT_EQ(common::testing::FolderContents(shared), theirs);
    for (const char* name : {"tmp.sol", "tmp.flx"})
        EXPECT_FALSE(std::filesystem::exists(m_work + "/" + name)) << name;
    for (const char* name : {"tmp.vwf", "tmp0000.sol", "tmp.tri"})
        EXPECT_TRUE(std::filesystem::exists(m_work + "/" + name)) << name;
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

std::vector<float> Widths(int axis)
{
    const GridAxis& a = TheEngine().model.axes[std::size_t(axis)];
    return {a.widths.begin(), a.widths.begin() + a.n};
}

double Sum(const std::vector<float>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

// The wall's x meshes are 5 (outside air), 10, 12, 15, 1.5 and 5 (inside
// air). Each command on the focused third mesh (12) is one grid record with
// the widths and the origin the grid commands give; the two directions of
// Insert and Delete move the origin or keep it.
TEST_F(TableCommandsTest, InsertDeleteAndSplitChangeTheFocusedMesh)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    const std::vector<float> start = Widths(0);
    ASSERT_EQ(start, (std::vector<float>{5, 10, 12, 15, 1.5f, 5}));
    const float x0 = TheEngine().model.origin[0];
    struct Case {
        const char* name;
        UINT command;
        Fields fields;
        int focusAfter; // the table row the record keeps
        std::function<void(ShapeModel&)> engine;
        std::vector<float> widths;
        float originShift;
    };
    const kernels::SplitSettings geometric{3, 1.0f, 1.0f, kernels::kSplitGeometric};
    const kernels::SplitSettings maximum{2, 1.0f, 5.0f, kernels::kSplitMaximum};
    const kernels::SplitSettings borders{2, 1.0f, 2.0f, kernels::kSplitBorder12};
    const Case cases[] = {
        {"insert before, higher forward", ID_INSERT_BEFORE,
         {{IDC_INSERT_MOVE_HIGHER, ""}, {IDC_INSERT_SIZE, "4"}}, 3,
         [](ShapeModel& m) { ASSERT_TRUE(InsertMesh(m, 0, 2, false, 1, 4, NoStlFile)); },
         {5, 10, 4, 12, 15, 1.5f, 5}, 0},
        {"insert after, lower backwards", ID_INSERT_AFTER,
         {{IDC_INSERT_MOVE_LOWER, ""}, {IDC_INSERT_SIZE, "2.5"}}, 4,
         [](ShapeModel& m) { ASSERT_TRUE(InsertMesh(m, 0, 2, true, 0, 2.5, NoStlFile)); },
         {5, 10, 12, 2.5f, 15, 1.5f, 5}, -2.5f},
        {"delete, higher backwards", ID_DELETE, {{IDC_DELETE_MOVE_HIGHER, ""}}, 3,
         [](ShapeModel& m) { ASSERT_TRUE(DeleteMesh(m, 0, 2, 1, NoStlFile)); }, {5, 10, 15, 1.5f, 5}, 0},
        {"delete, lower forward", ID_DELETE, {{IDC_DELETE_MOVE_LOWER, ""}}, 3,
         [](ShapeModel& m) { ASSERT_TRUE(DeleteMesh(m, 0, 2, 0, NoStlFile)); }, {5, 10, 15, 1.5f, 5}, 12},
        {"split geometric in three", ID_GRID_SPLIT,
         {{IDC_SPLIT_GEOMETRIC, ""}, {IDC_SPLIT_COUNT, "3"}, {IDC_SPLIT_RATIO, "1"}}, 3,
         [&](ShapeModel& m) { ASSERT_TRUE(SplitMeshes(m, GridFocus{0, 2}, geometric)); },
         {5, 10, 4, 4, 4, 15, 1.5f, 5}, 0},
        {"split by a maximum of 5", ID_GRID_SPLIT, {{IDC_SPLIT_MAXIMUM, ""}, {IDC_SPLIT_WIDTH, "5"}}, 3,
         [&](ShapeModel& m) { ASSERT_TRUE(SplitMeshes(m, GridFocus{0, 2}, maximum)); },
         {5, 10, 5, 5, 2, 15, 1.5f, 5}, 0},
        {"split borders of 2", ID_GRID_SPLIT, {{IDC_SPLIT_BORDER12, ""}, {IDC_SPLIT_WIDTH, "2"}}, 3,
         [&](ShapeModel& m) { ASSERT_TRUE(SplitMeshes(m, GridFocus{0, 2}, borders)); },
         {5, 10, 2, 8, 2, 15, 1.5f, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveTheWallAGrid();
        grid.GoToCell(3, 1);
        ExpectOneUndoRecord(
            grid, c.focusAfter, 1, kUndoGrid,
            [&] {
                const auto closed = FillNextDialog(c.fields);
                EXPECT_TRUE(Main()->ExecuteCommand(c.command));
                EXPECT_TRUE(*closed);
            },
            c.engine);
        EXPECT_EQ(Widths(0), c.widths);
        EXPECT_FLOAT_EQ(TheEngine().model.origin[0], x0 + c.originShift);
        // The far end of the axis moves only by what was inserted or deleted.
        EXPECT_NEAR(TheEngine().model.origin[0] + Sum(Widths(0)) - (x0 + Sum(start)),
                    c.originShift + Sum(c.widths) - Sum(start), 1e-5);
        EXPECT_EQ(Widths(1), std::vector<float>{100});
        // Undo is back to the opened grid.
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(Widths(0), start);
    }
}

// Insert and Delete need a direction: OK does nothing until one is chosen;
// a mesh size of 0 is refused. Split refuses a single piece; a split past
// the axis's 16-bit mesh count is refused with a message before anything
// changes.
TEST_F(TableCommandsTest, TheGridDialogsRefuseWhatTheCommandsCannotDo)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    struct Case {
        const char* name;
        UINT command;
        Fields fields;
        bool closes;
    };
    const Case cases[] = {
        {"insert without direction", ID_INSERT_BEFORE, {{IDC_INSERT_SIZE, "4"}}, false},
        {"insert of size 0", ID_INSERT_BEFORE, {{IDC_INSERT_MOVE_HIGHER, ""}, {IDC_INSERT_SIZE, "0"}}, false},
        {"insert of size 1e9", ID_INSERT_BEFORE, {{IDC_INSERT_MOVE_HIGHER, ""}, {IDC_INSERT_SIZE, "1e9"}}, true},
        {"insert of size 2e9", ID_INSERT_BEFORE, {{IDC_INSERT_MOVE_HIGHER, ""}, {IDC_INSERT_SIZE, "2e9"}}, false},
        {"delete without direction", ID_DELETE, {}, false},
        {"split in one", ID_GRID_SPLIT, {{IDC_SPLIT_GEOMETRIC, ""}, {IDC_SPLIT_COUNT, "1"}}, false},
        {"split in two", ID_GRID_SPLIT, {{IDC_SPLIT_GEOMETRIC, ""}, {IDC_SPLIT_COUNT, "2"}}, true},
        {"split in a million and one", ID_GRID_SPLIT, {{IDC_SPLIT_GEOMETRIC, ""}, {IDC_SPLIT_COUNT, "1000001"}},
         false},
        {"split ratio 0", ID_GRID_SPLIT, {{IDC_SPLIT_GEOMETRIC, ""}, {IDC_SPLIT_RATIO, "0"}}, false},
        {"maximum width 0", ID_GRID_SPLIT, {{IDC_SPLIT_MAXIMUM, ""}, {IDC_SPLIT_WIDTH, "0"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveTheWallAGrid();
        grid.GoToCell(3, 1);
        const auto closed = FillNextDialog(c.fields);
        EXPECT_TRUE(Main()->ExecuteCommand(c.command));
        EXPECT_EQ(*closed, c.closes);
    }
    // No direction: OK is disabled in both dialogs until one is checked.
    for (auto [command, first] : {std::pair{ID_INSERT_AFTER, UINT(IDC_INSERT_MOVE_LOWER)},
                                  std::pair{ID_DELETE, UINT(IDC_DELETE_MOVE_LOWER)}}) {
        GiveTheWallAGrid();
        grid.GoToCell(3, 1);
        platform::TestHook::Get().PushDialogScript([first = first](CDialog& d) {
            EXPECT_FALSE(d.IsDlgButtonChecked(first));
            EXPECT_FALSE(d.IsDlgButtonChecked(first + 1));
            EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            d.ClickButton(first + 1);
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            d.ClickButton(IDCANCEL);
        });
        EXPECT_TRUE(Main()->ExecuteCommand(command));
    }
    // A million pieces would pass the mesh count: refused, nothing changed.
    GiveTheWallAGrid();
    grid.GoToCell(3, 1);
    ExpectRefusal(
        [&] {
            FillNextDialog({{IDC_SPLIT_GEOMETRIC, ""}, {IDC_SPLIT_COUNT, "1000000"}, {IDC_SPLIT_RATIO, "1"}});
            Main()->ExecuteCommand(ID_GRID_SPLIT);
        },
        kTooManyMeshes);
}

// Delete works on the focused mesh alone and leaves an axis one mesh; Split
// works on the selection or the focus.
TEST_F(TableCommandsTest, DeleteAndSplitAreEnabledByTheSelectionAndTheCount)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    grid.GoToCell(3, 1);
    EXPECT_TRUE(MenuItemEnabled(ID_DELETE));
    EXPECT_TRUE(MenuItemEnabled(ID_GRID_SPLIT));
    EXPECT_TRUE(MenuItemEnabled(ID_INSERT_BEFORE));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SWITCH_SELECT));
    EXPECT_FALSE(MenuItemEnabled(ID_DELETE));
    EXPECT_TRUE(MenuItemEnabled(ID_GRID_SPLIT));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DESELECT_ALL));
    grid.GoToCell(1, 2); // y has one mesh of 100
    EXPECT_FALSE(MenuItemEnabled(ID_DELETE));
    EXPECT_TRUE(MenuItemEnabled(ID_INSERT_AFTER));
    grid.SetGridFocus(7, 1); // past the last x mesh: the Sum row
    EXPECT_FALSE(MenuItemEnabled(ID_INSERT_BEFORE));
    EXPECT_FALSE(MenuItemEnabled(ID_DELETE));
}

// Auto Split's Set As Default keeps the three values for the session and as
// the program's defaults and splits nothing; OK splits every ticked axis.
TEST_F(TableCommandsTest, AutoSplitSetAsDefaultKeepsTheValuesAndDoesNotSplit)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    const std::string before = File();
    const std::size_t records = TheEngine().history.Count();
    bool ticked[3] = {};
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        for (int k = 0; k < 3; ++k)
            ticked[k] = d.IsDlgButtonChecked(IDC_AUTO_X + UINT(k));
        d.SetDlgItemText(IDC_AUTO_LIMIT, "3");
        d.SetDlgItemText(IDC_AUTO_DISTANCE, "0.5");
        d.SetDlgItemText(IDC_AUTO_RATIO, "2");
        d.ClickButton(IDC_AUTO_SET_AS_DEFAULT);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_SPLIT));
    // Only x has more than one mesh.
    EXPECT_TRUE(ticked[0]);
    EXPECT_FALSE(ticked[1]);
    EXPECT_FALSE(ticked[2]);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(TheEngine().history.Count(), records);
    const Engine& e = TheEngine();
    EXPECT_FLOAT_EQ(e.model.session.mesh.tras, 3);
    EXPECT_FLOAT_EQ(e.model.session.mesh.diss, 0.5f);
    EXPECT_FLOAT_EQ(e.model.session.mesh.rats, 2);
    EXPECT_FLOAT_EQ(e.parameters.tras, 3);
    EXPECT_FLOAT_EQ(e.parameters.diss, 0.5f);
    EXPECT_FLOAT_EQ(e.parameters.rats, 2);
    EXPECT_TRUE(e.parametersChanged);

    // The limits: a ratio below 1 or a distance of 0 keeps the dialog open.
    for (auto [field, text] : {std::pair{UINT(IDC_AUTO_RATIO), "0.99"}, std::pair{UINT(IDC_AUTO_DISTANCE), "0"},
                               std::pair{UINT(IDC_AUTO_LIMIT), "2e9"}}) {
        SCOPED_TRACE(text);
        const auto closed = FillNextDialog({{field, text}});
        EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_SPLIT));
        EXPECT_FALSE(*closed);
    }

    // OK with the stored values: the air meshes of 5 and the plaster are
    // cut to 0.5, the layers above 3 graded; the wall keeps its length.
    const std::vector<float> start = Widths(0);
    const bool xOnly[3] = {true, false, false};
    platform::TestHook::Get().ClearMessages();
    ExpectOneUndoRecord(
        grid, 1, 1, kUndoGrid,
        [&] {
            const auto closed = FillNextDialog({});
            EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_SPLIT));
            EXPECT_TRUE(*closed);
        },
        [&](ShapeModel& m) { ASSERT_TRUE(AutoSplit(m, xOnly, 3, 0.5, 2)); });
    EXPECT_GT(Widths(0).size(), start.size());
    EXPECT_NEAR(Sum(Widths(0)), Sum(start), 1e-4);
    EXPECT_EQ(Widths(1), std::vector<float>{100});
}

// Auto Mesh Generation builds the grid from the blocks alone: every layer
// face of the wall is a grid line, the length unchanged, the values kept
// for the session.
TEST_F(TableCommandsTest, AutoMeshGenerationBuildsTheGridFromTheBlocks)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    ExpectOneUndoRecord(
        grid, 1, 1, kUndoGrid,
        [&] {
            const auto closed = FillNextDialog(
                {{IDC_AUTO_DISTANCE, "2"}, {IDC_AUTO_RATIO, "1.5"}, {IDC_AUTO_MERGE_THRESHOLD, "0.1"}});
            EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_MESH));
            EXPECT_TRUE(*closed);
        },
        [](ShapeModel& m) {
            Engine& e = TheEngine();
            ASSERT_TRUE(AutoMeshGeneration(m, e.mesh, e.host, 2, 1.5, 0.1));
        });
    const std::vector<float> x = Widths(0);
    EXPECT_NEAR(Sum(x), 48.5, 1e-4);
    // Every layer face of the wall is a grid line.
    const float origin = TheEngine().model.origin[0];
    for (double face : {0.0, 10.0, 22.0, 37.0, 38.5}) {
        double at = origin;
        bool found = std::fabs(at - face) < 1e-4;
        for (float w : x)
            found = found || std::fabs((at += w) - face) < 1e-4;
        EXPECT_TRUE(found) << face;
    }
    const Engine& e = TheEngine();
    EXPECT_FLOAT_EQ(e.model.session.mesh.diss, 2);
    EXPECT_FLOAT_EQ(e.model.session.mesh.mergeThreshold, 0.1f);
    // The out-of-range values keep the dialog open.
    for (auto [field, text] : {std::pair{UINT(IDC_AUTO_DISTANCE), "0"}, std::pair{UINT(IDC_AUTO_RATIO), "100.5"},
                               std::pair{UINT(IDC_AUTO_MERGE_THRESHOLD), "-0.1"}}) {
        SCOPED_TRACE(text);
        const auto closed = FillNextDialog({{field, text}});
        EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_MESH));
        EXPECT_FALSE(*closed);
    }
}

} // namespace
} // namespace parven::test
