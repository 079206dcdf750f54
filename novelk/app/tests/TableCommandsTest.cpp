// The tables' own commands and the Clip Object and Coordinates tables on
// the wall example: each command changes the model as the engine's command
// does, with one undo record that Undo takes back to the written file and
// the focus cell; the clip box and the coordinate origin are view settings.
#include "novelk/model/editing/TableCommands.h"

#include "WallFixture.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/GridView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/calc/SurfaceRules.h"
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

class TableCommandsTest : public WallFixture {};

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
        std::vector<int> selected = {}; // blocks marked before the command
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
        // Without a selection Copy copies the focus block.
        {"Copy on the blocks", ID_BLOCKS, 2, 4, ID_BLOCKS_COPY,
         [](ModelStore& m) {
             m.blocks[1].flags = kBlockSelected;
             ASSERT_EQ(CopySelectedBlocks(m, 1), CommandOutcome::Done);
             MarkUsedColours(m);
         },
         2, 4},
        {"Move Selection To on the blocks", ID_BLOCKS, 5, 3, ID_BLOCKS_MOVE_SELECTION,
         [](ModelStore& m) {
             m.blocks[1].flags = m.blocks[2].flags = kBlockSelected;
             ASSERT_TRUE(kernels::MoveMarkedRun(m.blocks, 4));
             MarkUsedColours(m);
         },
         5, 3, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Main()->ExecuteCommand(c.open));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        const std::string opened = FormatDataFile(TheEngine().model);
        ModelStore expected = TheEngine().model;
        c.engine(expected);
        for (int b : c.selected)
            TheEngine().model.blocks[static_cast<std::size_t>(b)].flags = kBlockSelected;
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

// Transform Coordinates moves the selected blocks (the focus block when
// none is) as the engine's command does, one undo record; a transform that
// flattens a block, or an entry that is no number, is refused with its
// message and changes nothing.
TEST_F(TableCommandsTest, TransformCoordinatesIsTheEnginesWithUndo)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    const std::string opened = FormatDataFile(TheEngine().model);
    ModelStore expected = TheEngine().model;
    expected.blocks[5].flags = kBlockSelected;
    kernels::TransformSettings shift;
    shift.translation[1] = 20;
    ASSERT_EQ(TransformSelectedBlocks(expected, shift), CommandOutcome::Done);
    ComputeAreas(expected);
    ComputeElementUValues(expected);
    MarkUsedColours(expected);
    ApplySurfaceRules(expected, TheEngine().run, TheEngine().host, true, false);

    blocks.SetGridFocus(6, 3);
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckRadioButton(1060, 1062, 1060);
        d.SetDlgItemText(1053, "20");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_TRANSFORM_COORDINATES));
    EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected));
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBlocks);
    // The table shows the moved block's bounds on the rebuilt grid.
    EXPECT_EQ(Text(blocks, 6, 5), std::to_string(expected.blocks[5].y1));
    EXPECT_EQ(Text(blocks, 6, 6), std::to_string(expected.blocks[5].y2));
    EXPECT_NE(expected.blocks[5].y1, 0);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);

    struct Refusal {
        const char* name;
        std::function<void(CDialog&)> script;
        const char* message;
    };
    const Refusal refusals[] = {
        {"scaling to no width",
         [](CDialog& d) {
             d.CheckRadioButton(1060, 1062, 1062);
             d.SetDlgItemText(1063, "0");
             d.ClickButton(IDOK);
         },
         "The transformation leaves a block without thickness; nothing was changed."},
        {"a translation that is no number",
         [](CDialog& d) {
             d.CheckRadioButton(1060, 1062, 1060);
             d.SetDlgItemText(1051, "abc");
             d.ClickButton(IDOK);
             d.ClickButton(IDCANCEL);
         },
         "Please enter a number."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const std::size_t records = TheEngine().history.Count();
        blocks.SetGridFocus(6, 3);
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushDialogScript(r.script);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_TRANSFORM_COORDINATES));
        EXPECT_EQ(Messages(), std::vector<std::string>{r.message});
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
        EXPECT_EQ(TheEngine().history.Count(), records);
    }
}

// New Colour gives every block of the focus block's colour the colour typed,
// one undo record; a colour past 255 is refused in the dialog.
TEST_F(TableCommandsTest, NewColourRecoloursEveryBlockOfTheColour)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    const std::string opened = FormatDataFile(TheEngine().model);
    blocks.SetGridFocus(3, 2); // block 3, colour 2, as block 5
    std::string prompt;
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushDialogScript([&prompt](CDialog& d) {
        prompt = d.GetDlgItemText(1236);
        d.SetDlgItemText(1235, "256");
        d.ClickButton(IDOK);
        d.SetDlgItemText(1235, "7");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_NEW_COLOUR));
    EXPECT_EQ(prompt, "All blocks with colour number 2 get colour number");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter an integer between 0 and 255."});
    const int colours[] = {10, 4, 7, 3, 7, 12};
    for (std::size_t b = 0; b < 6; ++b)
        EXPECT_EQ(TheEngine().model.blocks[b].colour, colours[b]) << b;
    EXPECT_TRUE(TheEngine().model.colours[7].inUse);
    EXPECT_FALSE(TheEngine().model.colours[2].inUse);
    EXPECT_EQ(Text(blocks, 5, 2), "7");
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBlocks);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
}

// List Same Colour lists only the blocks of the focus block's colour, each
// row numbered with its block and its colour read-only; the selection
// commands reach only the listed blocks; List All lists every block again.
TEST_F(TableCommandsTest, TheOneColourListShowsOnlyThatColoursBlocks)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    const auto& model = TheEngine().model;
    blocks.SetGridFocus(5, 3); // block 5, colour 2
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_SAME));
    EXPECT_EQ(blocks.ListMode(), 1);
    ASSERT_EQ(blocks.GetGrid()->GetRowCount(), 3);
    EXPECT_EQ(Text(blocks, 1, 0), "3");
    EXPECT_EQ(Text(blocks, 2, 0), "5");
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(Text(blocks, row, 2), "2") << row;
        EXPECT_TRUE(blocks.GetGrid()->GetItemState(row, 2) & common::GVIS_READONLY) << row;
    }
    EXPECT_EQ(blocks.FocusRow(), 2);
    EXPECT_EQ(blocks.FocusBlock(), 4);
    // A bound typed in the list changes the listed block.
    TypeInto(blocks, 2, 4, "9");
    EXPECT_EQ(model.blocks[4].x2, 9);
    // Select All marks only the listed blocks; the list's commands that
    // change the list's order are not offered.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_SELECT_ALL));
    for (std::size_t b = 0; b < model.blocks.count; ++b)
        EXPECT_EQ(model.blocks[b].flags, model.blocks[b].colour == 2 ? kBlockSelected : 0u) << b;
    EXPECT_FALSE(Main()->ExecuteCommand(ID_INSERT_BEFORE));
    EXPECT_FALSE(Main()->ExecuteCommand(ID_BLOCKS_COPY));
    EXPECT_FALSE(Main()->ExecuteCommand(ID_TRANSFORM_COORDINATES));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_DESELECT_ALL));
    // Switch Select Upward from the second listed block passes over the
    // blocks of other colours.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SWITCH_SELECT_UP));
    for (std::size_t b = 0; b < model.blocks.count; ++b)
        EXPECT_EQ(model.blocks[b].flags, b == 2 || b == 4 ? kBlockSelected : 0u) << b;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_ALL));
    EXPECT_EQ(blocks.ListMode(), 0);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 7);
    EXPECT_EQ(blocks.FocusBlock(), 4);
    EXPECT_FALSE(blocks.GetGrid()->GetItemState(5, 2) & common::GVIS_READONLY);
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
