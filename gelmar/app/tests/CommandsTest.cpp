// The document's display and table commands: Show Temperatures waits for a
// calculated solution, Clip Off for a clip, table commands for their table,
// Show RCL renames itself, and hiding a bar retiles the windows.
#include "AppFixture.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/PendingWindows.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/CellRaster.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace gelmar::test {
namespace {

// Fixture for these tests: each test starts the app with a copy of the example wall.glm already
// open as its document.
class CommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        // The base fixture's setup must run before the program folder is prepared and the app is
        // started; ASSERT_TRUE ends the test at once if the start fails, so no test body runs
        // without an open document.
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    }
    // Opens the menu holding the command and returns its item.
    QAction* Item(UINT id)
    {
        // Walks every top-level menu and emits aboutToShow before reading its items, so whatever
        // the menu's show handling sets (enabled, checked, text) is current when the caller
        // inspects the returned action.
        for (QAction* top : Main()->GetWidget()->findChild<QMenuBar*>()->actions())
            if (QMenu* menu = top->menu()) {
                emit menu->aboutToShow();
                for (QAction* a : menu->actions())
                    if (a->data().toUInt() == id)
                        return a;
            }
        // No menu carries the id; callers use the result directly, so every id passed here has to
        // be on a menu.
        return nullptr;
    }
};

TEST_F(CommandsTest, ShowTemperaturesWaitsForACalculatedSolution)
{
    ASSERT_NE(TheWindows().graphView, nullptr);
    // Before any calculation there is no solution, so the command is refused and ExecuteCommand
    // returns false.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_SHOW_TEMPERATURES));
    // After Calc System the same command switches the graph view to temperatures and its menu item
    // shows as checked.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(TheWindows().graphView->m_viewKind, ViewKind::Temperatures);
    EXPECT_TRUE(Item(ID_SHOW_TEMPERATURES)->isChecked());
    // Its dialog: OK takes the values into the model; Set As Default also
    // makes them the parameter file's defaults.
    const ProgramParameters defaults = TheEngine().parameters;
    // Queues a script that fills the range dialog (min as given, max 30, increments 2 and 10,
    // single 12.5) and presses a button; it is pushed before the command, so it runs when the
    // command opens the dialog.
    const auto fill = [](const char* min, UINT button) {
        platform::TestHook::Get().PushDialogScript([=](CDialog& d) {
            d.SetDlgItemText(common::IDC_RANGE_MIN, min);
            d.SetDlgItemText(common::IDC_RANGE_MAX, "30");
            d.SetDlgItemText(common::IDC_RANGE_INC1, "2");
            d.SetDlgItemText(common::IDC_RANGE_INC2, "10");
            d.SetDlgItemText(common::IDC_RANGE_SINGLE, "12.5");
            d.ClickButton(button);
        });
    };
    // Cleared first so the OK case can show that OK alone leaves the parameters unmarked.
    TheEngine().parametersChanged = false;
    fill("-4", IDOK);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_TEMPERATURE_RANGE));
    EXPECT_FLOAT_EQ(TheEngine().model.tmin, -4.0f);
    EXPECT_FLOAT_EQ(TheEngine().model.tmax, 30.0f);
    EXPECT_FLOAT_EQ(TheEngine().model.tsin, 12.5f);
    // With OK only the model takes -4; the parameters keep their earlier minimum.
    EXPECT_FLOAT_EQ(TheEngine().parameters.tmin, defaults.tmin);
    EXPECT_FALSE(TheEngine().parametersChanged);
    // Set As Default writes the same values into both the model and the parameters, and marks the
    // parameters changed.
    fill("-6", common::IDC_RANGE_SET_AS_DEFAULT);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_TEMPERATURE_RANGE));
    EXPECT_FLOAT_EQ(TheEngine().model.tmin, -6.0f);
    EXPECT_FLOAT_EQ(TheEngine().parameters.tmin, -6.0f);
    EXPECT_FLOAT_EQ(TheEngine().parameters.tmax, 30.0f);
    EXPECT_FLOAT_EQ(TheEngine().parameters.tin1, 2.0f);
    EXPECT_FLOAT_EQ(TheEngine().parameters.tin2, 10.0f);
    EXPECT_FLOAT_EQ(TheEngine().parameters.tsin, 12.5f);
    EXPECT_TRUE(TheEngine().parametersChanged);
    // Puts the engine's parameters and flag back so nothing from the dialog remains in them after
    // the checks.
    TheEngine().parameters = defaults;
    TheEngine().parametersChanged = false;
    // An edit makes the solution stale.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_MATERIALS));
    // Marking the document modified counts as an edit, so the earlier solution no longer qualifies
    // and the command is refused again.
    Doc()->SetModified(TRUE);
    EXPECT_FALSE(Main()->ExecuteCommand(ID_SHOW_TEMPERATURES));
}

TEST_F(CommandsTest, ClipOffNeedsAClipAndRestoresTheWholeModel)
{
    // With the clip bounds covering the whole axis there is no clip, so Clip Off is refused.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CLIP_OFF));
    TheEngine().model.clipLo[0] = 2;
    // Raising clipLo on the x axis to 2 makes a clip; Clip Off then resets the bounds to 0..n and
    // puts the graph view into its total view.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_OFF));
    EXPECT_EQ(TheEngine().model.clipLo[0], 0);
    EXPECT_EQ(TheEngine().model.clipHi[0], TheEngine().model.axes[0].n);
    EXPECT_TRUE(TheWindows().graphView->m_totalView);
}

TEST_F(CommandsTest, TableCommandsAreDisabledWhileTheirTableIsClosed)
{
    // The Coordinates table is not open: Set Origin is disabled.
    EXPECT_FALSE(Item(ID_SET_ORIGIN)->isEnabled());
    // The command is refused as well as greyed, not only shown disabled on the menu.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_SET_ORIGIN));
    // Arrange Blocks goes with the Blocks table, which the file opened.
    CBlockView* blocks = m_app->FindView<CBlockView>();
    ASSERT_NE(blocks, nullptr);
    EXPECT_TRUE(Item(ID_ARRANGE_BLOCKS)->isEnabled());
    // Closing the Blocks frame greys Arrange Blocks the next time its menu is shown.
    blocks->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(Item(ID_ARRANGE_BLOCKS)->isEnabled());
}

TEST_F(CommandsTest, ShowRclRenamesItselfAndTurnsBack)
{
    EXPECT_EQ(Item(ID_SHOW_RCL)->text().toStdString(), "&Show RCL");
    // The command toggles rcl between 0 and 1, and the menu text follows it between "&Show RCL"
    // and "&Show XYZ".
    Main()->ExecuteCommand(ID_SHOW_RCL);
    EXPECT_EQ(TheEngine().model.rcl, 1);
    EXPECT_EQ(Item(ID_SHOW_RCL)->text().toStdString(), "&Show XYZ");
    Main()->ExecuteCommand(ID_SHOW_RCL);
    EXPECT_EQ(TheEngine().model.rcl, 0);
}

TEST_F(CommandsTest, HidingTheToolbarRetilesTheWindows)
{
    // A fixed 1000 by 800 frame and an explicit arrange give a known layout to measure before the
    // toolbar goes.
    Main()->MoveWindow(0, 0, 1000, 800);
    Main()->ArrangeViewFrames();
    auto* blocks = m_app->FindView<CBlockView>();
    const int before = blocks->GetParentFrame()->GetOuterWidget()->geometry().bottom();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(Main()->ToolBarVisible());
    const int client = Main()->GetMdiArea()->viewport()->height();
    const int after = blocks->GetParentFrame()->GetOuterWidget()->geometry().bottom();
    EXPECT_GT(after, before);
    // QRect::bottom() is top + height - 1, so a frame that reaches the viewport's last row has
    // bottom client - 1; the tolerance of 1 allows for rounding in the tiling.
    EXPECT_NEAR(after, client - 1, 1);
}

TEST_F(CommandsTest, ConvertVoidProposesAFreeColourAndCancelChangesNothing)
{
    // The command is refused while no cell of the grid is void.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CONVERT_VOID)); // the wall fills its grid
    // The middle block now covers x cells 1..3 only: cell 4 is void.
    TheEngine().model.blocks[1].x2 = 4;
    g_app.voidColour = 1;
    const std::string before = FormatDataFile(TheEngine().model);
    const std::size_t records = UndoRecordCount(TheEngine().history);
    // Both the Cancel button and the Escape key must leave the file text, the undo record count
    // and the modified flag exactly as they were.
    const std::function<void(CDialog&)> cancels[] = {
        [](CDialog& d) { d.ClickButton(IDCANCEL); },
        [](CDialog& d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d.GetWidget(), &esc);
        },
    };
    for (const auto& cancel : cancels) {
        platform::TestHook::Get().PushDialogScript(cancel);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CONVERT_VOID));
        EXPECT_EQ(FormatDataFile(TheEngine().model), before);
        EXPECT_EQ(UndoRecordCount(TheEngine().history), records);
        EXPECT_FALSE(Doc()->IsModified());
    }
    std::string proposed;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        // Reads the colour the dialog proposes before accepting it.
        proposed = d.GetDlgItemText(1279);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CONVERT_VOID));
    // Colours 1 to 3 are in use: the search goes on upward to 4.
    EXPECT_EQ(proposed, "4");
    const CellRaster cells = RasteriseModel(TheEngine().model);
    // Only the void cell x = 4 takes the new colour; cell x = 1 keeps colour 1.
    EXPECT_EQ(cells.At(4, 0, 0), 4);
    EXPECT_EQ(cells.At(1, 0, 0), 1);
    // With the void filled nothing is left to convert, so the command is refused again.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CONVERT_VOID));
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_NE(CurrentUndoRecord(TheEngine().history), nullptr);
    EXPECT_EQ(CurrentUndoRecord(TheEngine().history)->kind, kUndoBaseline);
}

TEST_F(CommandsTest, UndoAndRedoStepThroughTheEnginesHistory)
{
    // Nothing has been edited yet, so Undo is refused.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    const std::string old = TheEngine().model.title;
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(1018, "New title");
        d.ClickButton(IDOK);
    });
    Main()->ExecuteCommand(ID_TITLE);
    ASSERT_EQ(TheEngine().model.title, "New title");
    // A fresh edit leaves nothing to redo.
    EXPECT_FALSE(Item(ID_EDIT_REDO)->isEnabled());
    // Undo and Redo bring the Title dialog back, showing the title they restored.
    const auto expectTitleDialog = [](std::string title) {
        // The title is captured by copy because the script runs later, inside the Undo or Redo
        // command, after this lambda has returned.
        platform::TestHook::Get().PushDialogScript([title](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(1018), title);
            d.ClickButton(IDCANCEL);
        });
    };
    expectTitleDialog(old);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.title, old);
    // Back at the baseline of the opened file: not modified.
    EXPECT_FALSE(Doc()->IsModified());
    expectTitleDialog("New title");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(TheEngine().model.title, "New title");
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(CommandsTest, ReduceToClipKeepsTheClippedBlocksOnAGridOfTheirOwn)
{
    // clipHi[0] = 3 keeps x cells 0 to 2 inside the clip.
    TheEngine().model.clipHi[0] = 3; // the inside surface and two cells of the wall
    // The axis tables, focused away from their first cell, start again there.
    Main()->ExecuteCommand(ID_GRID); // before Coordinates, which it would close
    Main()->ExecuteCommand(ID_COORDINATES);
    auto* grid = m_app->FindView<CGridView>();
    auto* coord = m_app->FindView<CCoordView>();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(coord, nullptr);
    // The focus is moved away from row 1, column 1 so the checks below show that it returns there.
    grid->SetGridFocus(4, 2);
    coord->SetGridFocus(5, 3);
    // Answers Yes to the confirmation the reduction asks for.
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP));
    EXPECT_EQ(std::pair(grid->FocusRow(), grid->FocusColumn()), std::pair(1, 1));
    EXPECT_EQ(std::pair(coord->FocusRow(), coord->FocusColumn()), std::pair(1, 1));
    // The x axis keeps only the clipped cells: n becomes 2 and the clip's upper bound follows it
    // down to 2.
    EXPECT_EQ(TheEngine().model.axes[0].n, 2);
    EXPECT_FLOAT_EQ(TheEngine().model.axes[0].widths[1], 0.1f);
    const CellRaster cells = RasteriseModel(TheEngine().model);
    EXPECT_EQ(cells.At(0, 0, 0), 2);
    EXPECT_EQ(cells.At(1, 0, 0), 1);
    EXPECT_EQ(TheEngine().model.clipHi[0], 2);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(CurrentUndoRecord(TheEngine().history)->kind, kUndoBaseline);
}

TEST_F(CommandsTest, DragModeIsKeptAsASetting)
{
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        // The dialog opens with button 1146 checked; CheckRadioButton then selects 1147 within the
        // group 1146 to 1147, which the engine stores as drag = 1 and marks as a changed
        // parameter.
        EXPECT_TRUE(d.IsDlgButtonChecked(1146));
        d.CheckRadioButton(1146, 1147, 1147);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DRAG_MODE));
    EXPECT_EQ(TheEngine().parameters.drag, 1);
    EXPECT_TRUE(TheEngine().parametersChanged);
}

} // namespace
} // namespace gelmar::test
