// The tables' own commands and the Clip Object and Coordinates tables on
// the wall example: each command changes the model as the engine's command
// does, with one undo record that Undo takes back to the written file and
// the focus cell; the clip box and the coordinate origin are view settings.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/GridView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/calc/SurfaceRules.h"
#include "novelk/model/editing/TableCommands.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <functional>

namespace novelk::test {
namespace {

using common::testing::Text;
using common::testing::TypeInto;

class TableCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
        ASSERT_NE(Doc(), nullptr);
        common::testing::Activate(Main());
    }
    template <class TView> TView* View() const { return m_app->FindView<TView>(); }
};

// Each command from a focus cell: the model afterwards is the opened model
// with the engine's command applied; Undo gives the opened file back and
// shows the table at the cell the command left; Redo the command again.
TEST_F(TableCommandsTest, TheGridAndBlocksCommandsAreTheEnginesWithUndo)
{
    struct Case {
        const char* name;
        UINT open;
        int row, col;
        UINT command;
        std::function<void(ModelStore&)> engine;
        int focusRow, focusCol;
    };
    const auto gridEdit = [](int mesh, bool after) {
        return [mesh, after](ModelStore& m) {
            ASSERT_EQ(InsertMesh(m, 0, static_cast<std::size_t>(mesh), after), CommandOutcome::Done);
            ComputeAreas(m);
            ComputeElementUValues(m);
        };
    };
    // A new block takes the colour of the focus block (block 1).
    const auto blockEdit = [](std::size_t at) {
        return [at](ModelStore& m) {
            ASSERT_EQ(InsertBlock(m, at, m.blocks[1].colour), CommandOutcome::Done);
            MarkUsedColours(m);
        };
    };
    const Case cases[] = {
        {"Insert Before on the grid", ID_GRID, 3, 1, ID_INSERT_BEFORE, gridEdit(2, false), 3, 1},
        {"Insert After on the grid", ID_GRID, 3, 1, ID_INSERT_AFTER, gridEdit(2, true), 4, 1},
        {"Insert Before on the blocks", ID_BLOCKS, 2, 4, ID_INSERT_BEFORE, blockEdit(1), 2, 2},
        {"Insert After on the blocks", ID_BLOCKS, 2, 4, ID_INSERT_AFTER, blockEdit(2), 3, 2},
        {"Delete on the blocks", ID_BLOCKS, 2, 4, ID_DELETE,
         [](ModelStore& m) {
             ASSERT_EQ(DeleteBlocks(m, 1), 1u);
             MarkUsedColours(m);
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Main()->ExecuteCommand(c.open));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        const std::string opened = FormatDataFile(TheEngine().model);
        ModelStore expected = TheEngine().model;
        c.engine(expected);
        ApplySurfaceRules(expected, TheEngine().run, TheEngine().host, true, false);
        view->SetGridFocus(c.row, c.col);
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        const UndoRecord* previous = TheEngine().history.Current();
        ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected));
        EXPECT_NE(TheEngine().history.Current(), previous);
        EXPECT_EQ(TheEngine().history.Current()->kind, c.open == ID_GRID ? kUndoGrid : kUndoBlocks);
        EXPECT_FALSE(TheEngine().history.CanRedo());
        EXPECT_EQ(view->FocusRow(), c.focusRow);
        EXPECT_EQ(view->FocusColumn(), c.focusCol);
        EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
        view->SetGridFocus(1, 1);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
        EXPECT_EQ(view->FocusRow(), c.focusRow);
        EXPECT_EQ(view->FocusColumn(), c.focusCol);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected));
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        platform::TestHook::Get().ClearMessages();
    }
}

// The new row shows the new mesh and the sum grows by its width of 1.
TEST_F(TableCommandsTest, AnInsertedMeshShowsInTheGridTable)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    const int rows = grid.GetGrid()->GetRowCount();
    const std::string sum = Text(grid, rows - 1, 1);
    grid.SetGridFocus(3, 1);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    EXPECT_EQ(grid.GetGrid()->GetRowCount(), rows + 1);
    EXPECT_EQ(Text(grid, 4, 1), "1.000");
    EXPECT_DOUBLE_EQ(std::stod(Text(grid, rows, 1)), std::stod(sum) + 1.0);
}

// In R/C/L naming the third axis is listed from its far end: Insert After on
// its first row opens the mesh below the listed one, at index 0, and every
// block moves up with its lines.
TEST_F(TableCommandsTest, InsertAfterOnTheThirdAxisInRclOpensTheMeshBelowTheRow)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    ModelStore& m = TheEngine().model;
    ASSERT_EQ(m.axes[2].n, 1);
    m.rcl = 1;
    grid.FillTable();
    const ModelStore before = m;
    grid.SetGridFocus(1, 3);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(m.axes[2].n, 2);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        EXPECT_EQ(m.blocks[b].z1, before.blocks[b].z1 + 1) << b;
        EXPECT_EQ(m.blocks[b].z2, before.blocks[b].z2 + 1) << b;
    }
    EXPECT_EQ(grid.FocusRow(), 2);
    EXPECT_EQ(grid.FocusColumn(), 3);
}

// Deleting a block asks first; No keeps it.
TEST_F(TableCommandsTest, DeletingABlockAsksFirst)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    const std::string opened = FormatDataFile(TheEngine().model);
    blocks.SetGridFocus(2, 3);
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_DELETE));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Delete selected block(s) ?"});
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_FALSE(TheEngine().history.CanUndo());
}

// Insert File: the wall's own blocks join after the focus block, selected
// and tinted; Undo takes them out. A file that fails says why and changes
// nothing.
TEST_F(TableCommandsTest, InsertFileJoinsAFilesBlocksAfterTheFocusBlock)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    const std::string opened = FormatDataFile(TheEngine().model);
    const int count = TheEngine().model.blocks.count;
    blocks.SetGridFocus(1, 3);
    platform::TestHook::Get().PushFileDialogAnswer({CopyExample("wall.nvk", "other.nvk")});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
    ASSERT_EQ(TheEngine().model.blocks.count, 2 * count);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 2 * count + 1);
    for (int b = 0; b < 2 * count; ++b)
        EXPECT_EQ(TheEngine().model.blocks[static_cast<std::size_t>(b)].flags,
                  b >= 1 && b <= count ? kBlockSelected : 0u)
            << b;
    EXPECT_NE(blocks.GetGrid()->GetItemBkColour(2, 3), blocks.GetGrid()->GetItemBkColour(1, 3));
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBlocks);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);

    WriteBytes("bad.nvk", "nxwi=1\r\nxwid=5\r\nnywi=1\r\nywid=1\r\nnzwi=1\r\nzwid=1\r\n"
                          "nblk=1\r\nblok=0 9 0 1 0 1 0 1\r\nblok=7 9 0 1 0 1 0 1\r\n");
    const std::size_t records = TheEngine().history.Count();
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({"bad.nvk"});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Syntax error in file"), std::string::npos);
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_EQ(TheEngine().history.Count(), records);
}

// The Clip Object table: entries out of their range change nothing; one
// meeting the other bound pushes it; each change is an undo record of its
// own kind that leaves the model unmodified.
TEST_F(TableCommandsTest, TheClipObjectTableEditsTheClipBoxWithItsOwnUndo)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CLIP_OBJECT));
    CClipView& clip = *View<CClipView>();
    ModelStore& m = TheEngine().model;
    ASSERT_EQ(m.axes[0].n, 11);
    EXPECT_EQ(Text(clip, 0, 1), "     X");
    EXPECT_EQ(Text(clip, 3, 1), "11");
    EXPECT_EQ(Text(clip, 2, 1), "11");
    struct Case {
        int row;
        const char* text;
        int lo, hi;
        bool recorded;
    };
    const Case cases[] = {
        {2, "0", 0, 11, false}, // a high bound of 0 is refused
        {2, "3", 0, 3, true},
        {1, "5", 5, 6, true}, // the high bound follows
        {1, "11", 5, 6, false},
        {2, "12", 5, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row));
        const std::size_t records = TheEngine().history.Count();
        TypeInto(clip, c.row, 1, c.text);
        EXPECT_EQ(m.clipLo[0], c.lo);
        EXPECT_EQ(m.clipHi[0], c.hi);
        EXPECT_EQ(Text(clip, 1, 1), std::to_string(c.lo));
        EXPECT_EQ(Text(clip, 2, 1), std::to_string(c.hi));
        EXPECT_EQ(TheEngine().history.Count(), records + (c.recorded ? 1 : 0));
        if (c.recorded)
            EXPECT_EQ(TheEngine().history.Current()->kind, kUndoClip);
    }
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
    clip.SetGridFocus(2, 3);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(m.clipLo[0], 0);
    EXPECT_EQ(m.clipHi[0], 3);
    EXPECT_EQ(clip.FocusRow(), 1);
    EXPECT_EQ(clip.FocusColumn(), 1);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(m.clipLo[0], 5);
    EXPECT_EQ(Text(clip, 1, 1), "5");
}

// The Coordinates table lists the lines from the origin; Set Origin on the
// last line of x moves it there without an undo record or the modified
// mark; the Grid command closes the table.
TEST_F(TableCommandsTest, SetOriginMovesTheCoordinatesOrigin)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COORDINATES));
    CCoordView& coords = *View<CCoordView>();
    const int n = TheEngine().model.axes[0].n;
    EXPECT_EQ(Text(coords, 1, 1), "0.000");
    // The wall's layers: 50 + 15 + 190 + 100 + 100 + 50 mm.
    const std::string last = Text(coords, n + 1, 1);
    EXPECT_EQ(last, "505.000");
    const std::size_t records = TheEngine().history.Count();
    coords.SetGridFocus(n + 1, 1);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SET_ORIGIN));
    EXPECT_EQ(Text(coords, 1, 1), "-" + last);
    EXPECT_EQ(Text(coords, n + 1, 1), "0.000");
    EXPECT_EQ(TheEngine().history.Count(), records);
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
    coords.SetGridFocus(1, 1);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SET_ORIGIN));
    EXPECT_EQ(Text(coords, 1, 1), "0.000");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRID));
    EXPECT_EQ(View<CCoordView>(), nullptr);
}

} // namespace
} // namespace novelk::test
