// The Grid, Blocks and Colours tables on the wall example: Open shows them
// beside the 3D view; a typed width, block colour or conductivity changes
// the model as the engine's edit does, with one undo record that Undo takes
// back to the cell; a refused entry says why, keeps the stored value and
// leaves the editor open.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/GrepView.h"
#include "novelk/app/UView.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/IndexBoxEdits.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <functional>

namespace novelk::test {
namespace {

using common::testing::Click;
using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

class TablesTest : public AppFixture {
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
        {ID_COLOURS, 4, 6, "0", "Please enter a number between 1e-09 and 1e+09."},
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

} // namespace
} // namespace novelk::test
