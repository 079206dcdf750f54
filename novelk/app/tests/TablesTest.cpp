// The Grid, Blocks and Colours tables on the wall example: Open shows them
// beside the 3D view; a typed width, block colour or conductivity changes
// the model as the engine's edit does, with one undo record that Undo takes
// back to the cell; a refused entry says why, keeps the stored value and
// leaves the editor open.
#include "WallFixture.h"
#include "common/blockui/DlgCreateMinGrid.h"
#include "common/kernels/GridAxes.h"
#include "common/testing/DesktopLocale.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GrepView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/UView.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/IndexBoxEdits.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/App.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::Click;
using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

class TablesTest : public WallFixture {
  protected:
    // The view's frame becomes the active one and its grid takes the
    // keyboard at the cell, as after a click there.
    void FocusCell(common::CTableView& view, int row, int col)
    {
        Main()->MDIActivate(view.GetParentFrame());
        view.SetGridFocus(row, col);
        view.GetGrid()->SetFocus();
        QApplication::processEvents();
    }

    // The edit made the model modified (" *" in the title) and left one
    // grid undo record: Undo gives the opened model back, Redo the edit, and
    // a last Undo leaves the model as opened.
    void ExpectOneGridUndoRecord(const std::string& opened)
    {
        EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
        ASSERT_TRUE(TheEngine().history.CanUndo());
        EXPECT_EQ(TheEngine().history.Current()->kind, kUndoGrid);
        const std::string edited = FormatDataFile(TheEngine().model);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_FALSE(TheEngine().history.CanUndo()); // a single record
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), edited);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    }

    // The Grid table as the active view, which the Grid commands reach.
    CGridView& ActiveGrid()
    {
        EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
        auto* grid = dynamic_cast<CGridView*>(Main()->MDIGetActive()->GetActiveView());
        EXPECT_NE(grid, nullptr);
        return *grid;
    }

    // Types into a table and checks that the model then is the opened model
    // with the engine's edit applied; Undo gives the opened model back and
    // shows the cell, Redo the edit.
    void ExpectEditAsEngine(common::CTableView& view, int row, int col, const std::string& text,
                            const std::function<void(ModelStore&)>& engineEdit)
    {
        const std::string opened = FormatDataFile(TheEngine().model);
        ModelStore expected = TheEngine().model;
        engineEdit(expected);
        TypeInto(view, row, col, text);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected));
        EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
        EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
        EXPECT_EQ(view.FocusRow(), row);
        EXPECT_EQ(view.FocusColumn(), col);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected));
        EXPECT_FALSE(TheEngine().history.CanRedo());
    }
};

TEST_F(TablesTest, OpenShowsTheGridBlocksAndColoursBesideThe3DView)
{
    EXPECT_NE(TheWindows().graphView, nullptr);
    ASSERT_NE(View<CGridView>(), nullptr);
    ASSERT_NE(View<CBlockView>(), nullptr);
    ASSERT_NE(View<CColorView>(), nullptr);
    // Eleven meshes on x, the sum row below them; six blocks; 256 colours.
    CGridView& grid = *View<CGridView>();
    EXPECT_EQ(grid.GetGrid()->GetRowCount(), 13);
    EXPECT_EQ(Text(grid, 2, 1), "15.000");
    EXPECT_EQ(Text(grid, 1, 2), "1000.000");
    EXPECT_EQ(Text(grid, 2, 2), "");
    CBlockView& blocks = *View<CBlockView>();
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 7);
    const std::string block3[] = {"3", "", "2", "2", "6", "0", "1", "0", "1"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(Text(blocks, 3, c), block3[c]) << "column " << c;
    CColorView& colours = *View<CColorView>();
    EXPECT_EQ(colours.GetGrid()->GetRowCount(), 257);
    EXPECT_EQ(Text(colours, 4, 2), "MATERIAL");
    EXPECT_EQ(Text(colours, 4, 4), "Insulation");
    EXPECT_EQ(Text(colours, 4, 6), "0.035");
    EXPECT_EQ(Text(colours, 11, 3), "HI_NORML");
    EXPECT_EQ(Text(colours, 11, 8), "20.0");
    // The 3D view and the three tables tile the main window.
    for (CView* v : {static_cast<CView*>(&grid), static_cast<CView*>(&blocks), static_cast<CView*>(&colours)}) {
        CRect r;
        v->GetParentFrame()->GetWindowRect(&r);
        EXPECT_GT(r.Width(), 0);
        EXPECT_GT(r.Height(), 0);
    }
    // The Window commands bring a closed table back.
    blocks.GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(View<CBlockView>(), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    EXPECT_NE(View<CBlockView>(), nullptr);
}

TEST_F(TablesTest, AWidthIsTheEnginesEditWithUndo)
{
    ExpectEditAsEngine(*View<CGridView>(), 2, 1, "20", [](ModelStore& m) { SetMeshWidth(m, 0, 1, 20.0f); });
    EXPECT_EQ(Text(*View<CGridView>(), 2, 1), "20.000");
}

TEST_F(TablesTest, ABlockColourIsTheEnginesEditWithUndo)
{
    ExpectEditAsEngine(*View<CBlockView>(), 3, 2, "3", [](ModelStore& m) {
        SetBlockColour(m, 2, 3);
        MarkUsedColours(m);
    });
    EXPECT_EQ(TheEngine().model.blocks[2].colour, 3);
}

TEST_F(TablesTest, AConductivityIsTheEnginesEditWithUndo)
{
    ExpectEditAsEngine(*View<CColorView>(), 4, 6, "0.04",
                       [](ModelStore& m) { SetColourField(m, 3, kFieldLambda, 0.04f); });
    EXPECT_EQ(Text(*View<CColorView>(), 4, 6), "0.040");
}

// Copy takes the focus cell's width; Paste types it into another mesh's
// cell as the editor would, one undo record each that Undo takes back to the
// cell. Text the cell's editor would refuse, and the Sum row, change nothing.
TEST_F(TablesTest, CopyAndPasteCarryAWidthDownTheGridColumn)
{
    CGridView& grid = ActiveGrid();
    const std::string opened = FormatDataFile(TheEngine().model);
    FocusCell(grid, 2, 1);
    platform::SetClipboardText("");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(platform::GetClipboardText(), "15.000");
    ModelStore expected = TheEngine().model;
    std::vector<std::string> steps{opened};
    for (int row = 3; row <= 5; ++row) {
        FocusCell(grid, row, 1);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_PASTE));
        ASSERT_TRUE(SetMeshWidth(expected, 0, std::size_t(row - 1), 15.0f));
        EXPECT_EQ(Text(grid, row, 1), "15.000");
        EXPECT_EQ(TheEngine().history.Current()->kind, kUndoGrid);
        EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected)) << "row " << row;
        steps.push_back(FormatDataFile(expected));
    }
    // Three meshes of 47.5 became 15: the sum drops from 505 by 97.5.
    EXPECT_EQ(Text(grid, 12, 1), "407.500");
    EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);

    const std::size_t records = TheEngine().history.Count();
    // Text the width editor takes but the width may not be says why, as
    // typed; text the editor would not take, and the Sum row, say nothing.
    struct Refused {
        int row;
        const char* text;
        const char* message; // "" none, "*" any
    };
    const Refused refusals[] = {{2, "abc", ""},
                                {2, "0", ""},
                                {2, "-15", "The width must be greater than 0."},
                                {2, "1e40", "*"},
                                {12, "15", ""}};
    for (const Refused& r : refusals) {
        FocusCell(grid, r.row, 1);
        platform::SetClipboardText(r.text);
        platform::TestHook::Get().ClearMessages();
        Main()->ExecuteCommand(ID_EDIT_PASTE);
        EXPECT_EQ(TheEngine().history.Count(), records) << r.text;
        EXPECT_EQ(FormatDataFile(TheEngine().model), steps.back()) << r.text;
        if (std::string(r.message) == "*")
            EXPECT_EQ(Messages().size(), 1u) << r.text;
        else if (*r.message)
            EXPECT_EQ(Messages(), std::vector<std::string>{r.message}) << r.text;
        else
            EXPECT_TRUE(Messages().empty()) << r.text;
        EXPECT_EQ(Text(grid, r.row, 1), r.row == 2 ? "15.000" : "407.500") << r.text;
    }

    for (int row = 5; row >= 3; --row) {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), steps[std::size_t(row - 3)]);
        EXPECT_EQ(grid.FocusRow(), row);
        EXPECT_EQ(grid.FocusColumn(), 1);
    }
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
}

// The Colours table copies and pastes a value cell under the same rules
// (one undo record of its kind); the Minimum Grid table copies its cell.
TEST_F(TablesTest, TheColoursAndMinimumGridTablesCopyTheFocusCell)
{
    CColorView& colours = *View<CColorView>();
    FocusCell(colours, 4, 6); // the insulation's conductivity
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(platform::GetClipboardText(), "0.035");
    ModelStore expected = TheEngine().model;
    ASSERT_TRUE(SetColourField(expected, 2, kFieldLambda, 0.035f));
    FocusCell(colours, 3, 6); // the brick's
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(FormatDataFile(TheEngine().model), FormatDataFile(expected));
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoColours);
    EXPECT_EQ(Text(colours, 3, 6), "0.035");

    ASSERT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID));
    CMinGridView& minimum = *View<CMinGridView>();
    FocusCell(minimum, 2, 0); // plaster 15 mm after the 50 mm boundary layer
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(platform::GetClipboardText(), "15.000");
}

// The wall's minimum grid: plaster 15, brick 190, insulation 100, brick 100
// and the two 50 mm boundary layers. Stretching the first brick layer to
// 380 mm doubles its four meshes.
TEST_F(TablesTest, TheMinimumGridReplacesTheGridAndStretchesItsMeshesWithUndo)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID));
    EXPECT_EQ(View<CGridView>(), nullptr);
    ASSERT_NE(View<CMinGridView>(), nullptr);
    CMinGridView& minimum = *View<CMinGridView>();
    const char* const widths[] = {"50.000", "15.000", "190.000", "100.000", "100.000", "50.000", "505.000"};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(Text(minimum, r, 0), widths[r - 1]) << "row " << r;
    EXPECT_EQ(Text(minimum, 1, 1), "1000.000");
    ExpectEditAsEngine(minimum, 3, 0, "380", [](ModelStore& m) {
        ScaleMinimumMesh(m, 0, BuildMinimumGridAxis(m, 0), 2, 380);
    });
    EXPECT_FLOAT_EQ(TheEngine().model.axes[0].widths[2], 95.0f);
    EXPECT_EQ(Text(minimum, 3, 0), "380.000");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    EXPECT_EQ(View<CMinGridView>(), nullptr);
    EXPECT_NE(View<CGridView>(), nullptr);
}

// The X widths of the wall (grid units) and the X coordinates (grid units)
// of every block's bounds, which grid commands keep.
std::vector<float> XWidths()
{
    const GridAxis& a = TheEngine().model.axes[0];
    return {a.widths.begin(), a.widths.begin() + a.n};
}

std::vector<float> BlockXCoordinates()
{
    const ModelStore& m = TheEngine().model;
    std::vector<float> coords;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        for (std::uint16_t line : {m.blocks[b].x1, m.blocks[b].x2})
            coords.push_back(kernels::SnappedLineCoordinate(m.axes[0], line));
    return coords;
}

TEST_F(TablesTest, SplitAndMergeChangeTheFocusColumnWithOneUndoRecord)
{
    // The wall's X meshes: 50, 15, 47.5 x 4, 50 x 5 (505 in all).
    struct Case {
        const char* name;
        UINT command;
        int row;                          // focus row in the X column
        std::function<void(CDialog&)> ok; // fills the Split dialog, empty for Merge
        std::vector<float> widths;        // the first meshes after the command
        std::size_t count;                // meshes after the command
    };
    const auto split = [](UINT method, const char* count, const char* width, const char* ratio = "1") {
        return [=](CDialog& d) {
            d.CheckRadioButton(IDC_SPLIT_GEOMETRIC, IDC_SPLIT_BORDER12, method);
            d.SetDlgItemText(IDC_SPLIT_COUNT, count);
            d.SetDlgItemText(IDC_SPLIT_RATIO, ratio);
            d.SetDlgItemText(IDC_SPLIT_WIDTH, width);
            d.ClickButton(IDOK);
        };
    };
    const Case cases[] = {
        {"geometric halves", ID_GRID_SPLIT, 3, split(IDC_SPLIT_GEOMETRIC, "2", "1"), {50, 15, 23.75f, 23.75f, 47.5f}, 12},
        {"geometric fifths", ID_GRID_SPLIT, 1, split(IDC_SPLIT_GEOMETRIC, "5", "1"), {10, 10, 10, 10, 10, 15}, 15},
        // Maximum: a rest below the width times the ratio joins the last piece.
        {"maximum, rest kept", ID_GRID_SPLIT, 3, split(IDC_SPLIT_MAXIMUM, "2", "20", "0.1"), {50, 15, 20, 20, 7.5f, 47.5f}, 13},
        {"maximum, rest joined", ID_GRID_SPLIT, 2, split(IDC_SPLIT_MAXIMUM, "2", "4", "0.5"), {50, 4, 4, 7, 47.5f}, 13},
        {"maximum above the width", ID_GRID_SPLIT, 2, split(IDC_SPLIT_MAXIMUM, "2", "20", "0.5"), {50, 15, 47.5f}, 11},
        {"border 1", ID_GRID_SPLIT, 3, split(IDC_SPLIT_BORDER1, "2", "5"), {50, 15, 5, 42.5f, 47.5f}, 12},
        {"border 2", ID_GRID_SPLIT, 3, split(IDC_SPLIT_BORDER2, "2", "5"), {50, 15, 42.5f, 5, 47.5f}, 12},
        {"border 1 and 2", ID_GRID_SPLIT, 3, split(IDC_SPLIT_BORDER12, "2", "5"), {50, 15, 5, 37.5f, 5, 47.5f}, 13},
        {"merge with the next", ID_GRID_MERGE, 3, {}, {50, 15, 95, 47.5f}, 10},
    };
    const std::string opened = FormatDataFile(TheEngine().model);
    const std::vector<float> blocks = BlockXCoordinates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(TheEngine().history.CanUndo());
        ActiveGrid().SetGridFocus(c.row, 1);
        if (c.ok)
            platform::TestHook::Get().PushDialogScript(c.ok);
        EXPECT_TRUE(Main()->ExecuteCommand(c.command));
        EXPECT_TRUE(Messages().empty());
        const std::vector<float> after = XWidths();
        ASSERT_EQ(after.size(), c.count);
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_NEAR(after[i], c.widths[i], 1e-4) << "mesh " << i;
        double sum = 0;
        for (float w : after)
            sum += w;
        EXPECT_NEAR(sum, 505.0, 1e-3);
        EXPECT_EQ(BlockXCoordinates(), blocks);
        if (c.count == 11) { // nothing to cut: no record, the model as opened
            EXPECT_FALSE(TheEngine().history.CanUndo());
            EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
            continue;
        }
        ExpectOneGridUndoRecord(opened);
    }
}

// Auto Split with the wall's settings (meshes up to 5 cut to 1, larger ones
// graded from 1 by 1.5 towards both halves' inner ends): the boundary-colour
// planes at both ends stay whole; Y and Z, of one mesh, start switched off.
TEST_F(TablesTest, AutoSplitGradesTheConductiveMeshesWithOneUndoRecord)
{
    const std::string opened = FormatDataFile(TheEngine().model);
    const std::vector<float> blocks = BlockXCoordinates();
    const kernels::GridAxes axes = TheEngine().model.axes;
    ActiveGrid();
    // A ratio below 1 keeps the dialog open; Set As Default keeps the
    // values as the program's defaults and leaves it open.
    platform::TestHook::Get().PushDialogScript([this](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_AUTO_X));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_AUTO_Y));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_AUTO_Z));
        d.SetDlgItemText(IDC_SPLIT_RATIO, "0.5");
        platform::TestHook::Get().ClearMessages();
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Messages().size(), 1u);
        d.SetDlgItemText(IDC_SPLIT_RATIO, "1.5");
        d.SetDlgItemText(IDC_AUTO_DISTANCE, "1");
        d.ClickButton(IDC_AUTO_SET_AS_DEFAULT);
        EXPECT_FALSE(d.IsEnded());
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_SPLIT));
    EXPECT_FLOAT_EQ(TheEngine().parameters.rats, 1.5f);
    EXPECT_FLOAT_EQ(TheEngine().parameters.diss, 1.0f);
    EXPECT_TRUE(m_app->settingsChanged);
    const std::vector<float> after = XWidths();
    ASSERT_GT(after.size(), 11u);
    EXPECT_FLOAT_EQ(after.front(), 50.0f);
    EXPECT_FLOAT_EQ(after.back(), 50.0f);
    // The plaster's lower half of 7.5: 1, 1.5, 2.25 and the rest 2.75.
    const std::vector<float> plaster(after.begin() + 1, after.begin() + 5);
    EXPECT_EQ(plaster, (std::vector<float>{1, 1.5f, 2.25f, 2.75f}));
    double sum = 0;
    for (float w : after)
        sum += w;
    EXPECT_NEAR(sum, 505.0, 1e-3);
    EXPECT_EQ(BlockXCoordinates(), blocks);
    EXPECT_EQ(TheEngine().model.axes[1], axes[1]);
    EXPECT_EQ(TheEngine().model.axes[2], axes[2]);
    ASSERT_TRUE(TheEngine().history.CanUndo());
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoGrid);
    const std::string edited = FormatDataFile(TheEngine().model);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), edited);
    // With every axis switched off nothing happens.
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckDlgButton(IDC_AUTO_X, 0);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AUTO_SPLIT));
    EXPECT_EQ(FormatDataFile(TheEngine().model), edited);
    EXPECT_FALSE(TheEngine().history.CanRedo());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(TheEngine().history.CanUndo());
}

// The wall's blocks bound X at lines 0, 1, 2, 6, 8, 10 and 11: the minimum
// grid joins the brick's four meshes and the pairs of the outer layers.
TEST_F(TablesTest, CreateMinimumGridKeepsTheBlockLinesWithOneUndoRecord)
{
    const std::string opened = FormatDataFile(TheEngine().model);
    const std::vector<float> blocks = BlockXCoordinates();
    ActiveGrid().SetGridFocus(3, 1);
    // No axis checked: nothing happens.
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        for (UINT check : {common::kMinGridCheckX, common::kMinGridCheckY, common::kMinGridCheckZ})
            d.CheckDlgButton(check, 0);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID_CREATE));
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_FALSE(TheEngine().history.CanUndo());
    platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDOK); });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID_CREATE));
    EXPECT_EQ(XWidths(), (std::vector<float>{50, 15, 190, 100, 100, 50}));
    EXPECT_EQ(BlockXCoordinates(), blocks);
    EXPECT_EQ(View<CGridView>()->FocusRow(), 1);
    ASSERT_TRUE(TheEngine().history.CanUndo());
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoGrid);
    const std::string edited = FormatDataFile(TheEngine().model);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), edited);
    // Once minimum, the grid stays and nothing is recorded.
    platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDOK); });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID_CREATE));
    EXPECT_EQ(FormatDataFile(TheEngine().model), edited);
    EXPECT_FALSE(TheEngine().history.CanRedo());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(TheEngine().history.CanUndo());
}

// The X meshes marked selected.
std::vector<int> SelectedX()
{
    const GridAxis& a = TheEngine().model.axes[0];
    std::vector<int> marked;
    for (int i = 0; i < a.n; ++i)
        if (a.flags[static_cast<std::size_t>(i)] & kernels::kLineSelected)
            marked.push_back(i);
    return marked;
}

// The select commands from focus rows of the X column (row r shows mesh
// r - 1): what each sequence leaves marked, and the tint of a marked cell.
TEST_F(TablesTest, TheSelectCommandsMarkTheMeshesAsListed)
{
    struct Step {
        int row;
        UINT command;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"switch one", {{3, ID_SWITCH_SELECT}}, {2}},
        {"switch one twice", {{3, ID_SWITCH_SELECT}, {3, ID_SWITCH_SELECT}}, {}},
        {"downward to the end", {{3, ID_SWITCH_SELECT_DOWN}}, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"downward up to a marked mesh", {{6, ID_SWITCH_SELECT}, {3, ID_SWITCH_SELECT_DOWN}}, {2, 3, 4, 5}},
        {"downward from a marked run clears it", {{5, ID_SWITCH_SELECT}, {4, ID_SWITCH_SELECT}, {4, ID_SWITCH_SELECT_DOWN}}, {}},
        {"upward to the start", {{3, ID_SWITCH_SELECT_UP}}, {0, 1, 2}},
        {"select all of the axis", {{3, ID_SWITCH_SELECT}, {1, ID_EDIT_SELECT_ALL}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    CGridView& grid = ActiveGrid();
    const COLORREF plain = grid.GetGrid()->GetItemBkColour(3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            grid.SetGridFocus(step.row, 1);
            EXPECT_TRUE(Main()->ExecuteCommand(step.command));
        }
        EXPECT_EQ(SelectedX(), c.marked);
        const bool third = std::find(c.marked.begin(), c.marked.end(), 2) != c.marked.end();
        EXPECT_EQ(grid.GetGrid()->GetItemBkColour(3, 1) != plain, third);
        // Y and Z keep their marks; nothing is recorded.
        EXPECT_EQ(TheEngine().model.axes[1].flags[0] & kernels::kLineSelected, 0);
        EXPECT_FALSE(TheEngine().history.CanUndo());
        // Deselect All is there while something is marked.
        EXPECT_EQ(Main()->ExecuteCommand(ID_DESELECT_ALL), !c.marked.empty());
        EXPECT_TRUE(SelectedX().empty());
    }
    // Select All is done once every mesh of the axis is marked; (3x) marks
    // the three axes, and is then done too.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_DESELECT_ALL));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_SELECT_ALL));
    EXPECT_FALSE(Main()->ExecuteCommand(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_SELECT_ALL));
    for (const GridAxis& a : TheEngine().model.axes)
        for (int i = 0; i < a.n; ++i)
            EXPECT_NE(a.flags[static_cast<std::size_t>(i)] & kernels::kLineSelected, 0);
    EXPECT_FALSE(Main()->ExecuteCommand(ID_GRID_SELECT_ALL));
}

// Split and Merge take the marked meshes, wherever the focus is: the focus
// mesh stays as it is.
TEST_F(TablesTest, SplitAndMergeTakeTheSelectedMeshesNotTheFocus)
{
    struct Case {
        const char* name;
        std::vector<int> rows; // switched on, in the X column
        UINT command;
        std::vector<float> widths;
    };
    const std::vector<float> rest(5, 50.0f);
    const auto with = [&rest](std::vector<float> head) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    const Case cases[] = {
        {"split two apart", {3, 5}, ID_GRID_SPLIT, with({50, 15, 23.75f, 23.75f, 47.5f, 23.75f, 23.75f, 47.5f})},
        {"merge a run of two", {3, 4}, ID_GRID_MERGE, with({50, 15, 95, 47.5f, 47.5f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridView& grid = ActiveGrid();
        for (int row : c.rows) {
            grid.SetGridFocus(row, 1);
            EXPECT_TRUE(Main()->ExecuteCommand(ID_SWITCH_SELECT));
        }
        grid.SetGridFocus(1, 1);
        if (c.command == ID_GRID_SPLIT)
            platform::TestHook::Get().PushDialogScript([](CDialog& d) {
                d.CheckRadioButton(IDC_SPLIT_GEOMETRIC, IDC_SPLIT_BORDER12, IDC_SPLIT_GEOMETRIC);
                d.SetDlgItemText(IDC_SPLIT_COUNT, "2");
                d.SetDlgItemText(IDC_SPLIT_RATIO, "1");
                d.ClickButton(IDOK);
            });
        EXPECT_TRUE(Main()->ExecuteCommand(c.command));
        EXPECT_EQ(XWidths(), c.widths);
        EXPECT_TRUE(SelectedX().empty());
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_FALSE(TheEngine().history.CanUndo());
    }
}

// The X lines of every block in metres, which Grid Unit with Yes keeps.
std::vector<double> BlockXMetres()
{
    const ModelStore& m = TheEngine().model;
    std::vector<double> metres;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        for (std::uint16_t line : {m.blocks[b].x1, m.blocks[b].x2})
            metres.push_back(double(kernels::LineCoordinate(m.axes[0], line)) * m.gridUnit);
    return metres;
}

// Grid Unit from the wall's 1 mm: Yes to "Transform grid widths ?" rescales
// the widths so every line stays where it lies in metres; No keeps the
// widths, so the wall grows or shrinks by new unit / old unit. Each is one
// grid record that Undo takes back. The dialog refuses units just beyond
// its limits 1e-9 and 1e9 m and takes the limits themselves.
TEST_F(TablesTest, GridUnitRescalesTheWidthsOrTheModelWithOneUndoRecord)
{
    const std::string opened = FormatDataFile(TheEngine().model);
    const std::vector<float> widths = XWidths();
    const std::vector<double> metres = BlockXMetres();
    struct Case {
        const char* name;
        const char* unit;
        int answer;
        double grown; // the wall's size after / before
    };
    const Case cases[] = {
        {"centimetres, widths transformed", "0.01", IDYES, 1},
        {"centimetres, widths kept", "0.01", IDNO, 10},
        {"the lower limit, widths transformed", "1e-9", IDYES, 1},
        {"the upper limit, widths kept", "1e9", IDNO, 1e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridView& grid = ActiveGrid();
        grid.SetGridFocus(3, 1);
        platform::TestHook::Get().PushDialogScript([this, &c](CDialog& d) {
            EXPECT_FLOAT_EQ(std::stof(d.GetDlgItemText(1003)), 0.001f);
            for (const char* bad : {"0", "9.9e-10", "1.01e9", "-1"}) {
                d.SetDlgItemText(1003, bad);
                platform::TestHook::Get().ClearMessages();
                d.ClickButton(IDOK);
                EXPECT_FALSE(d.IsEnded()) << bad;
                EXPECT_EQ(Messages().size(), 1u) << bad;
            }
            d.SetDlgItemText(1003, c.unit);
            // The answer to "Transform grid widths ?", after the refusals.
            platform::TestHook::Get().PushMessageBoxAnswer(c.answer);
            d.ClickButton(IDOK);
        });
        EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_UNIT));
        const float unit = std::stof(c.unit);
        EXPECT_FLOAT_EQ(TheEngine().model.gridUnit, unit);
        const std::vector<float> after = XWidths();
        ASSERT_EQ(after.size(), widths.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            const double expected = c.answer == IDYES ? widths[i] * 0.001 / unit : widths[i];
            EXPECT_NEAR(after[i], expected, 1e-6 * expected) << "mesh " << i;
        }
        const std::vector<double> moved = BlockXMetres();
        ASSERT_EQ(moved.size(), metres.size());
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_NEAR(moved[i], metres[i] * c.grown, 1e-5 * metres[i] * c.grown) << "line " << i;
        EXPECT_NE(Text(grid, 0, 1).find(FormatGridUnitLabel(unit)), std::string::npos);
        ExpectOneGridUndoRecord(opened);
    }
}

// The same unit changes nothing and asks nothing; Set As Default keeps the
// unit as the program's default and goes on as OK; widths that would leave
// a float's range in the new unit are refused with the model kept.
TEST_F(TablesTest, GridUnitKeepsTheModelWhenNothingOrTooMuchWouldChange)
{
    const std::string opened = FormatDataFile(TheEngine().model);
    ActiveGrid().SetGridFocus(1, 1);
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDOK); });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_UNIT));
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);

    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(1003, "0.01");
        d.ClickButton(IDC_PARAM_SET_AS_DEFAULT);
        EXPECT_TRUE(d.IsEnded());
    });
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_UNIT));
    EXPECT_FLOAT_EQ(TheEngine().parameters.grun, 0.01f);
    EXPECT_TRUE(m_app->settingsChanged);
    EXPECT_FLOAT_EQ(TheEngine().model.gridUnit, 0.01f);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);

    // A width of 1e35 mm is 1e38 µm: still a float; 1e36 mm would not be.
    for (const auto& [width, refused] : {std::pair{1e35f, false}, std::pair{1e36f, true}}) {
        SCOPED_TRACE(width);
        TheEngine().model.axes[1].widths[0] = width;
        const std::string before = FormatDataFile(TheEngine().model);
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(1003, "1e-6");
            d.ClickButton(IDOK);
        });
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_UNIT));
        if (refused) {
            EXPECT_EQ(FormatDataFile(TheEngine().model), before);
            EXPECT_FALSE(Messages().empty());
        } else {
            EXPECT_FLOAT_EQ(TheEngine().model.axes[1].widths[0], 1e38f);
            EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        }
    }
}

TEST_F(TablesTest, SplitRefusesBadSettingsAndDeselectAllKeepsTheModel)
{
    const std::string opened = FormatDataFile(TheEngine().model);
    ActiveGrid().SetGridFocus(3, 1);
    // A count of one, a ratio or width of 0 keep the dialog open with a message.
    for (const auto& [field, text] : {std::pair{IDC_SPLIT_COUNT, "1"}, std::pair{IDC_SPLIT_COUNT, "70000"},
                                      std::pair{IDC_SPLIT_RATIO, "0"}, std::pair{IDC_SPLIT_WIDTH, "0"}}) {
        SCOPED_TRACE(text);
        platform::TestHook::Get().PushDialogScript([this, id = field, value = text](CDialog& d) {
            d.SetDlgItemText(id, value);
            platform::TestHook::Get().ClearMessages();
            d.ClickButton(IDOK);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(Messages().size(), 1u);
            d.ClickButton(IDCANCEL);
        });
        EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_SPLIT));
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
        EXPECT_FALSE(TheEngine().history.CanUndo());
    }
    // Deselect All clears the marks and records nothing.
    for (GridAxis& a : TheEngine().model.axes)
        a.flags[0] |= kernels::kLineSelected;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DESELECT_ALL));
    for (const GridAxis& a : TheEngine().model.axes)
        EXPECT_EQ(a.flags[0] & kernels::kLineSelected, 0);
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
}

TEST_F(TablesTest, ATypeClickCyclesTheTypeWithUndo)
{
    CColorView& colours = *View<CColorView>();
    Click(colours, 4, 2);
    EXPECT_EQ(TheEngine().model.colours[3].type, EQUIMAT);
    EXPECT_EQ(Text(colours, 4, 2), "EQUIMAT");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[3].type, MATERIAL);
    EXPECT_EQ(Text(colours, 4, 2), "MATERIAL");
}

// A refused entry says why, keeps the stored value and leaves the editor
// open with the text typed; Esc gives it up.
TEST_F(TablesTest, RefusedEntriesSayWhyAndKeepTheModel)
{
    struct Case {
        UINT open;
        int row, col;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {ID_GRID, 2, 1, "0", "The width must be greater than 0."},
        {ID_GRID, 2, 1, "-5", "The width must be greater than 0."},
        {ID_GRID, 2, 1, "1e", "Please enter a number."},
        {ID_MIN_GRID, 3, 0, "0", "The width must be greater than 0."},
        {ID_GRID, 2, 1, "1e40", "Please enter a number between 1e-09 and 1e+09."},
        {ID_BLOCKS, 3, 2, "300", "Please enter a number between 0 and 255."},
        {ID_BLOCKS, 3, 3, "11", "Please enter a number between 0 and 10."},
        {ID_BLOCKS, 3, 4, "0", "Please enter a number between 1 and 11."},
        {ID_COLOURS, 4, 6, "-0.5", "Please enter a number between 0 and 1e+09."},
        {ID_COLOURS, 4, 6, "-1e-12", "Please enter a number between 0 and 1e+09."},
        {ID_COLOURS, 4, 6, "1e", "Please enter a number."},
        {ID_COLOURS, 11, 10, "1e", "Please enter a number."},
        {ID_U_VALUES, 1, 8, "1e999", "Please enter a number between -1e+09 and 1e+09."},
        {ID_U_VALUES, 1, 8, "2e9", "Please enter a number between -1e+09 and 1e+09."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.col));
        platform::TestHook::Get().ClearMessages();
        Main()->ExecuteCommand(c.open);
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        const std::string file = FormatDataFile(TheEngine().model);
        const std::string before = Text(*view, c.row, c.col);
        TypeInto(*view, c.row, c.col, c.text);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        common::CGridInPlaceEdit* editor = OpenEditor(*view);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetWindowText(), c.text);
        EXPECT_EQ(FormatDataFile(TheEngine().model), file);
        QTest::keyClick(editor->GetWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(Text(*view, c.row, c.col), before);
        EXPECT_FALSE(TheEngine().history.CanUndo());
    }
}

TEST_F(TablesTest, NewOpensTheTablesOfTheEmptyModel)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    ASSERT_NE(View<CGridView>(), nullptr);
    ASSERT_NE(View<CBlockView>(), nullptr);
    ASSERT_NE(View<CColorView>(), nullptr);
    EXPECT_EQ(View<CBlockView>()->GetGrid()->GetRowCount(), 2);
    EXPECT_EQ(View<CGridView>()->GetGrid()->GetRowCount(), 3);
}

// The wall's A1 is the plaster's inside face, x line 1, 1 m x 1 m; its U1
// runs along x through every layer.
TEST_F(TablesTest, AnAreaBoundIsTheEnginesEditWithUndo)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    CAreaView& areas = *View<CAreaView>();
    const std::string row1[] = {"1", "1", "1", "0", "1", "0", "1", "1"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(Text(areas, 1, c), row1[c]) << "column " << c;
    EXPECT_FALSE(TheEngine().history.CanUndo()); // set areas are not proposed again
    ExpectEditAsEngine(areas, 1, 1, "3", [](ModelStore& m) {
        SetBoxBound(m, m.areas[0], 1, 3);
        ComputeAreas(m);
    });
    EXPECT_EQ(Text(areas, 1, 2), "3");
}

TEST_F(TablesTest, AreaEdgeCases)
{
    ModelStore& m = TheEngine().model;
    // Two areas of the same box are both red.
    m.areas[1] = m.areas[0];
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    CAreaView& areas = *View<CAreaView>();
    EXPECT_EQ(areas.GetGrid()->GetItemFgColour(1, 7), RGB(255, 0, 0));
    EXPECT_EQ(areas.GetGrid()->GetItemFgColour(2, 7), RGB(255, 0, 0));
    EXPECT_NE(areas.GetGrid()->GetItemFgColour(3, 7), RGB(255, 0, 0));
    // The status bar warns while the focus is on one of them.
    areas.SetGridFocus(2, 1);
    Main()->UpdateControlBars();
    EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(1), "Warning : Overlapping areas");
    areas.SetGridFocus(3, 1);
    Main()->UpdateControlBars();
    EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(1), "");
    // Beyond the eleven meshes: nothing changes, nothing to undo.
    const std::string file = FormatDataFile(m);
    TypeInto(areas, 1, 1, "12");
    EXPECT_EQ(FormatDataFile(m), file);
    EXPECT_EQ(Text(areas, 1, 1), "1");
    EXPECT_FALSE(TheEngine().history.CanUndo());
}

TEST_F(TablesTest, AreasInRclNumberingHalveTheEntry)
{
    TheEngine().model.rcl = 1;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    CAreaView& areas = *View<CAreaView>();
    EXPECT_EQ(Text(areas, 0, 1), "Rmin");
    EXPECT_EQ(Text(areas, 1, 1), "3");
    EXPECT_EQ(Text(areas, 1, 5), "1"); // L of z high 1: 2(1 - 1) + 1
    TypeInto(areas, 1, 1, "5");
    EXPECT_EQ(TheEngine().model.areas[0].x1, 2);
    EXPECT_EQ(TheEngine().model.areas[0].x2, 2);
}

// A model without areas gets them proposed, with an undo record and the
// modified mark, when the window opens.
TEST_F(TablesTest, OpeningTheAreasOfAModelWithoutProposesThem)
{
    ModelStore& m = TheEngine().model;
    m.areas = {};
    m.elements = {};
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    EXPECT_GT(m.areas[0].value, 0);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoAreas);
    EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
    // The U lines came with the areas; opening U Values proposes nothing.
    EXPECT_NEAR(m.elements[0].value, 0.296, 5e-4);
    const std::size_t records = TheEngine().history.Count();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    EXPECT_EQ(TheEngine().history.Count(), records);
}

TEST_F(TablesTest, AnEnforcedUIsTypedWithUndoAndZeroMeansNone)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CUView& u = *View<CUView>();
    EXPECT_EQ(Text(u, 1, 7), "0.296");
    EXPECT_EQ(Text(u, 1, 8), "");
    ExpectEditAsEngine(u, 1, 8, "0.25", [](ModelStore& m) { m.elements[0].enforced = 0.25; });
    EXPECT_EQ(Text(u, 1, 8), "0.250");
    // 0 empties the cell and is still an edit.
    const std::size_t before = TheEngine().history.Count();
    TypeInto(u, 1, 8, "0");
    EXPECT_EQ(TheEngine().model.elements[0].enforced, 0);
    EXPECT_EQ(Text(u, 1, 8), "");
    EXPECT_EQ(TheEngine().history.Count(), before + 1);
    // A bound that leaves the line: no computed U.
    TypeInto(u, 1, 4, "1");
    EXPECT_EQ(TheEngine().model.elements[0].y2, 1);
    EXPECT_EQ(Text(u, 1, 7), "0.000");
}

// On a desktop of a decimal comma the tables show their numbers with a point,
// a number typed with a point reaches the saved file as typed, and one typed
// with a comma is refused with the dialogs' message.
TEST_F(TablesTest, ATypedValueIsSavedWithAPointOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CUView& u = *View<CUView>();
    EXPECT_EQ(Text(u, 1, 7), "0.296");
    common::testing::ExpectPointTakenAndCommaRefused(u, 1, 8, "0.35", "0.350");
    CColorView& colours = *View<CColorView>();
    EXPECT_EQ(Text(colours, 4, 6), "0.035");
    common::testing::ExpectPointTakenAndCommaRefused(colours, 4, 6, "0.04", "0.040");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    const std::string saved = common::testing::ReadBytes(m_work + "/wall.nvk");
    EXPECT_NE(saved.find("\nuenf=0 0.35\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nlamb=0.04\r\n"), std::string::npos);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// On a desktop of a decimal comma a colour's name that reads as a number
// with a comma is a name like any other: taken as typed and saved.
TEST_F(TablesTest, AColourNameMayHoldACommaOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    CColorView& colours = *View<CColorView>();
    common::testing::ExpectCommaNumbersTakenAsText(colours, 4, 4);
    EXPECT_EQ(TheEngine().model.colours[3].name, ",5");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    const std::string saved = common::testing::ReadBytes(m_work + "/wall.nvk");
    EXPECT_NE(saved.find("\nname=,5\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(TablesTest, TheReportDefinitionCyclesByClicksKeepingTheResultsWithoutUndo)
{
    TheEngine().run.resultsLoaded = true;
    TheEngine().model.report.graphicReport[0] = {};
    ASSERT_TRUE(Main()->ExecuteCommand(ID_REPORT_DEFINITION));
    CGrepView& grep = *View<CGrepView>();
    EXPECT_EQ(Text(grep, 0, 8), "Flow\nLines"); // one mesh along y and z: 2D
    EXPECT_EQ(Text(grep, 1, 1), "NO");
    EXPECT_EQ(Text(grep, 1, 2), "");
    Click(grep, 1, 1);
    EXPECT_EQ(Text(grep, 1, 1), "YES");
    EXPECT_EQ(Text(grep, 1, 2), "PERSP");
    EXPECT_EQ(Text(grep, 1, 3), "30");
    Click(grep, 1, 9);
    EXPECT_EQ(Text(grep, 1, 9), "MAT");
    TypeInto(grep, 1, 4, "45");
    EXPECT_FLOAT_EQ(TheEngine().model.report.graphicReport[0].altitude, 45);
    EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
    EXPECT_TRUE(TheEngine().run.resultsLoaded);
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SET_AS_DEFAULT));
    EXPECT_EQ(TheEngine().parameters.graphicReport[0], TheEngine().model.report.graphicReport[0]);
}

TEST_F(TablesTest, ClipColoursSwitchWhatTheViewDrawsWithoutMarkingTheModel)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    CClipColorView& clip = *View<CClipColorView>();
    // The wall's colours in use: 2, 3, 4, 10, 12.
    EXPECT_EQ(clip.GetGrid()->GetRowCount(), 6);
    EXPECT_EQ(Text(clip, 2, 0), "3");
    EXPECT_EQ(Text(clip, 2, 4), "Insulation");
    EXPECT_EQ(Text(clip, 2, 5), "YES");
    Click(clip, 2, 5);
    EXPECT_EQ(TheEngine().model.colours[3].show, 0);
    EXPECT_EQ(Text(clip, 2, 5), "NO");
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
    EXPECT_FALSE(TheEngine().history.CanUndo());
    clip.GoToCell(12, 5);
    EXPECT_EQ(clip.FocusRow(), 5);
}

// The wall's U1 (0.296 W/(m².K), the sum of the layers' resistances worked
// in the file's comment) and A1 follow every kind of edit into the open
// Areas and U Values tables.
TEST_F(TablesTest, TheAreasAndUValuesTablesFollowEveryEdit)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CAreaView& areas = *View<CAreaView>();
    CUView& u = *View<CUView>();
    const auto fixed3 = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        return std::string(text);
    };
    double r = 1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9 + 0.1 / 0.035 + 0.1 / 0.9 + 1 / 25.0;
    EXPECT_EQ(Text(u, 1, 7), fixed3(1 / r));
    EXPECT_EQ(Text(areas, 1, 7), "1");
    // The insulation's conductivity 0.035 -> 0.04.
    TypeInto(*View<CColorView>(), 4, 6, "0.04");
    r += 0.1 / 0.04 - 0.1 / 0.035;
    EXPECT_EQ(Text(u, 1, 7), fixed3(1 / r));
    // Its first mesh 50 -> 55 mm wide.
    TypeInto(*View<CGridView>(), 7, 1, "55");
    r += 0.005 / 0.04;
    EXPECT_EQ(Text(u, 1, 7), fixed3(1 / r));
    // The wall 2 m high: A1 2 m², U1 as it was.
    TypeInto(*View<CGridView>(), 1, 2, "2000");
    EXPECT_EQ(Text(areas, 1, 7), "2");
    EXPECT_EQ(Text(u, 1, 7), fixed3(1 / r));
    // A stretched minimum mesh: the insulation 110 mm thick.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID));
    CMinGridView& minimum = *View<CMinGridView>();
    int insulation = 0;
    for (int row = 1; row < minimum.GetGrid()->GetRowCount(); ++row)
        if (Text(minimum, row, 0) == "105.000")
            insulation = row;
    ASSERT_GT(insulation, 0);
    TypeInto(minimum, insulation, 0, "110");
    r += 0.005 / 0.04;
    EXPECT_EQ(Text(u, 1, 7), fixed3(1 / r));
    // Init Areas && U Values: the tables show what it set.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INIT_AREAS_U));
    EXPECT_EQ(Text(u, 1, 7), fixed3(TheEngine().model.elements[0].value));
    char area[32];
    std::snprintf(area, sizeof area, "%g", TheEngine().model.areas[0].value);
    EXPECT_EQ(Text(areas, 1, 7), area);
    EXPECT_TRUE(Messages().empty());
}

// The Clip Colours table follows the colours in use as the Blocks table
// changes them (a typed colour, Delete, New Colour): each row names the
// colour its Show click switches. Undo brings the rows back too.
TEST_F(TablesTest, ClipColoursFollowTheColoursTheBlocksTableUses)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    CClipColorView& clip = *View<CClipColorView>();
    const auto expectRows = [&](const std::vector<int>& inUse) {
        ASSERT_EQ(clip.GetGrid()->GetRowCount(), static_cast<int>(inUse.size()) + 1);
        for (std::size_t r = 0; r < inUse.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            EXPECT_EQ(Text(clip, row, 0), std::to_string(inUse[r])) << row;
            EXPECT_EQ(Text(clip, row, 4), TheEngine().model.colours[std::size_t(inUse[r])].name) << row;
        }
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<int> inUse;
        int switched; // the colour whose row's Show is clicked
    };
    const Case cases[] = {
        {"block 2's colour 4 typed as 5", [&] { TypeInto(blocks, 2, 2, "5"); }, {2, 3, 5, 10, 12}, 5},
        {"block 2, the only one of colour 4, deleted",
         [&] {
             blocks.SetGridFocus(2, 3);
             platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
             ASSERT_TRUE(Main()->ExecuteCommand(ID_DELETE));
         },
         {2, 3, 10, 12},
         10},
        {"colour 3 renumbered 7 by New Colour",
         [&] {
             blocks.SetGridFocus(4, 2);
             platform::TestHook::Get().PushDialogScript([](CDialog& d) {
                 d.SetDlgItemText(1235, "7");
                 d.ClickButton(IDOK);
             });
             ASSERT_TRUE(Main()->ExecuteCommand(ID_NEW_COLOUR));
         },
         {2, 4, 7, 10, 12},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        expectRows(c.inUse);
        const auto at = std::find(c.inUse.begin(), c.inUse.end(), c.switched);
        ASSERT_NE(at, c.inUse.end());
        Click(clip, static_cast<int>(at - c.inUse.begin()) + 1, 5);
        for (int k : c.inUse)
            EXPECT_EQ(TheEngine().model.colours[std::size_t(k)].show, k == c.switched ? 0 : 1) << k;
        Click(clip, static_cast<int>(at - c.inUse.begin()) + 1, 5);
        EXPECT_EQ(TheEngine().model.colours[std::size_t(c.switched)].show, 1);
        blocks.SetGridFocus(1, 2);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        expectRows({2, 3, 4, 10, 12});
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{"Delete selected block(s) ?"});
}

// The Colours table leads the Blocks table: on gaining the focus, and on
// another row while it outlines its colour in the 3D view, the Blocks
// table goes to the first block of the row's colour (listing that colour
// in its one-colour list); a colour no block has moves nothing, and a focus
// block of the row's colour stays.
TEST_F(TablesTest, TheFocusColourLeadsTheBlocksTable)
{
    CBlockView& blocks = *View<CBlockView>();
    CColorView& colours = *View<CColorView>();
    // A click on a row of the Colours window while another window is active.
    const auto focusColours = [&](int row) {
        colours.SetGridFocus(row, 4);
        Main()->MDIActivate(colours.GetParentFrame());
        colours.GetGrid()->SetFocus();
        QApplication::processEvents();
    };
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS_LIST_PRESENT));
    // The wall's blocks: 10, 4, 2, 3, 2, 12; the listed colours 2, 3, 4, 10, 12.
    FocusCell(blocks, 1, 3);
    ASSERT_EQ(blocks.FocusBlock(), 0);
    focusColours(1); // colour 2: its first block, block 3
    EXPECT_EQ(TheWindows().graphView->m_overlayKind, 5);
    EXPECT_EQ(blocks.FocusBlock(), 2);
    EXPECT_EQ(blocks.FocusColumn(), 2);
    // The next row, colour 3: block 4.
    QTest::keyClick(colours.GetGrid()->GetWidget(), Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(colours.FocusRow(), 2);
    EXPECT_EQ(blocks.FocusBlock(), 3);
    // The one-colour list lists the focus colour.
    FocusCell(blocks, 4, 3);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_SAME));
    focusColours(5); // colour 12: block 6
    EXPECT_EQ(blocks.ListMode(), 1);
    EXPECT_EQ(blocks.ListedColour(), 12);
    EXPECT_EQ(blocks.FocusBlock(), 5);
    EXPECT_EQ(blocks.FocusRow(), 1);
    EXPECT_EQ(blocks.FocusColumn(), 2);
    FocusCell(blocks, 1, 3);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_ALL));
    // A focus block of the colour keeps the focus: block 5, the second of
    // colour 2, to which the Colours table has gone.
    FocusCell(blocks, 5, 4);
    ASSERT_EQ(colours.FocusRow(), 1);
    focusColours(1);
    EXPECT_EQ(blocks.FocusBlock(), 4);
    EXPECT_EQ(blocks.FocusColumn(), 4);
    // A colour without blocks moves nothing.
    FocusCell(blocks, 5, 4);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS_LIST_ALL));
    FocusCell(blocks, 5, 4);
    focusColours(8);
    EXPECT_EQ(colours.ColourFromRow(colours.FocusRow()), 7);
    EXPECT_EQ(blocks.FocusBlock(), 4);
    EXPECT_TRUE(Messages().empty());
}

// A focused block leads the other tables: the 3D view outlines it, the
// colour tables go to its colour, the Grid and Coordinates tables to its
// focused bound, the status bar gives its size; a Minimum Grid table gives
// way to the Grid table.
TEST_F(TablesTest, TheFocusBlockLeadsTheOtherTables)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MIN_GRID));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    ASSERT_NE(TheWindows().graphView, nullptr);
    EXPECT_EQ(TheWindows().graphView->m_overlayKind, 2);
    EXPECT_EQ(View<CMinGridView>(), nullptr);
    ASSERT_NE(View<CGridView>(), nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COORDINATES));
    // Block 4: the insulation, x lines 6..8; its Xmax column.
    FocusCell(blocks, 4, 4);
    EXPECT_EQ(blocks.FocusBlock(), 3);
    CColorView& colours = *View<CColorView>();
    EXPECT_EQ(colours.ColourFromRow(colours.FocusRow()), 3);
    CClipColorView& clipColours = *View<CClipColorView>();
    EXPECT_EQ(clipColours.FocusRow(), 2); // colours 2, 3, 4, 10, 12 in use
    EXPECT_EQ(clipColours.FocusColumn(), 5);
    // The mesh before line 8, and line 8 itself.
    EXPECT_EQ(View<CGridView>()->FocusRow(), 8);
    EXPECT_EQ(View<CGridView>()->FocusColumn(), 1);
    EXPECT_EQ(View<CCoordView>()->FocusRow(), 9);
    EXPECT_EQ(View<CCoordView>()->FocusColumn(), 1);
    // Its Xmin column: the mesh after line 6.
    FocusCell(blocks, 4, 3);
    EXPECT_EQ(View<CGridView>()->FocusRow(), 7);
    EXPECT_EQ(View<CCoordView>()->FocusRow(), 7);
    Main()->UpdateControlBars();
    EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(1), "Block size 0.1 m x 1 m x 1 m");
}

// In the one-colour list the undo record names the block, so that Undo and
// Redo come back to it, not to the block of the row's number.
TEST_F(TablesTest, UndoInTheOneColourListReturnsToTheEditedBlock)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    blocks.SetGridFocus(5, 3); // block 5, colour 2
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_SAME));
    ASSERT_EQ(blocks.FocusBlock(), 4);
    TypeInto(blocks, 2, 4, "9");
    ASSERT_EQ(TheEngine().model.blocks[4].x2, 9);
    blocks.SetGridFocus(1, 3);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.blocks[4].x2, 10);
    EXPECT_EQ(blocks.FocusBlock(), 4);
    EXPECT_EQ(blocks.ListMode(), 1);
    blocks.SetGridFocus(1, 3);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(TheEngine().model.blocks[4].x2, 9);
    EXPECT_EQ(blocks.FocusBlock(), 4);
}

// The Areas table moves the Coordinates table to its focused bound: A1's
// upper X bound, line 2.
TEST_F(TablesTest, TheAreasTableMovesTheCoordinatesTableToItsBound)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COORDINATES));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    CAreaView& areas = *View<CAreaView>();
    TheEngine().model.areas[0].x2 = 2;
    areas.FillTable();
    FocusCell(areas, 1, 2);
    EXPECT_EQ(View<CCoordView>()->FocusRow(), 3);
    EXPECT_EQ(View<CCoordView>()->FocusColumn(), 1);
    EXPECT_EQ(Main()->MDIGetActive()->GetActiveView(), &areas);
}

// The status bar explains the focus cell of the Colours, Borderface BCs and
// Material BCs tables.
TEST_F(TablesTest, TheStatusBarExplainsTheColourAndBoundaryTables)
{
    const auto pane = [this] {
        Main()->UpdateControlBars();
        return Main()->m_wndStatusBar.GetPaneText(1);
    };
    CColorView& colours = *View<CColorView>();
    struct Case {
        int colour, col;
        const char* text;
    } cases[] = {
        {3, 2, "MATERIAL = material with user defined thermal conductivity"},
        {3, 6, "Thermal conductivity [W/(m.K)]"},
        {10, 3, "HI_NORML = interior surface, normal heat transfer (CEN)"},
        {12, 9, "Surface heat transfer coefficient [W/(m².K)]"},
        // The insulation: 0.1 m x 1 m x 1 m.
        {3, 0, "Colour volume 100 dm3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        colours.GoToCell(c.colour, c.col);
        FocusCell(colours, colours.FocusRow(), c.col);
        EXPECT_EQ(pane(), c.text);
    }
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    EXPECT_EQ(pane(), "Insert a borderface BC by selecting Edit > Insert After");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    EXPECT_EQ(pane(), "Insert a material BC by selecting Edit > Insert After");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    auto* material = View<CMaterView>();
    ASSERT_NE(material, nullptr);
    FocusCell(*material, 1, 5);
    EXPECT_EQ(pane(), "");
    FocusCell(*material, 1, 4);
    EXPECT_EQ(pane(), "Material boundary condition temperature [°C]");
}

} // namespace
} // namespace novelk::test
