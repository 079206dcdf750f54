// The 3D view and the tables on the wall example: the view reaches the
// document's tables through its seam (the Blocks table's current block, a
// picked corner or block moving the Blocks, Block Points and Colours tables,
// the Grid or Grid Coordinates table's focused line, the Areas table's row),
// and the Colours and Material BCs tables have the view mark a colour's
// outline in the filled grid (the brick, one cell of the minimum grid, has
// the twelve edges of its box), the Borderface BCs table the four edges of
// the face two colours share; the Clip Colours table marks its colour as the
// Colours table does; Set Origin moves the view's box with the model, so the
// picture stays.
#include "TablesFixture.h"

#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/MaterView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/GridView.h"
#include "parven/graphics/GraphView.h"

#include <array>
#include <functional>
#include <vector>

namespace parven::test {
namespace {

class ViewTablesTest : public TablesTest {
  protected:
    ViewTables& Seam() { return *Doc(); }
    CGraphView* Graph() const { return TheWindows().graphView; }
};

TEST_F(ViewTablesTest, TheViewFindsTheBlocksTableThroughTheDocument)
{
    ASSERT_NE(Graph(), nullptr);
    EXPECT_TRUE(Graph()->BlocksTableOpen());
    View<CBlockView>()->GoToCell(3, 2);
    EXPECT_EQ(Seam().CurrentBlock(), 2);
    View<CBlockView>()->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(Graph()->BlocksTableOpen());
    EXPECT_EQ(Seam().CurrentBlock(), -1);
}

TEST_F(ViewTablesTest, APickedCornerOrBlockMovesTheTables)
{
    // The plaster's P8: row 5 of Blocks, row 2 of its Block Points.
    TheEngine().model.blocks[0].selected = 1;
    Seam().SelectBlockCorner(4, 7);
    CBlockView& blocks = *View<CBlockView>();
    EXPECT_EQ(blocks.FocusRow(), 5);
    EXPECT_EQ(blocks.FocusColumn(), 2);
    EXPECT_EQ(TheEngine().model.blocks[4].selectedPoint, 7);
    EXPECT_EQ(TheEngine().model.blocks[0].selected, 0);
    EXPECT_EQ(View<CBpntView>()->FocusRow(), 2);

    // The brick by its surface: its row and its colour.
    ASSERT_TRUE(Seam().SelectPickedBlock(1));
    EXPECT_EQ(blocks.FocusRow(), 2);
    CColorView& colours = *View<CColorView>();
    EXPECT_EQ(colours.ColourFromRow(colours.FocusRow()), 2);
    EXPECT_FALSE(Seam().SelectPickedBlock(99));
}

TEST_F(ViewTablesTest, TheFocusedGridLineAndAreaRow)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    View<CGridView>()->GoToCell(3, 1);
    Highlight h = Seam().FocusedLine();
    EXPECT_EQ(h.axis, 0);
    EXPECT_EQ(h.row, 3);
    EXPECT_TRUE(h.layer);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_COORDINATES));
    View<CCoordView>()->GoToCell(2, 3);
    h = Seam().FocusedLine();
    EXPECT_EQ(h.axis, 2);
    EXPECT_EQ(h.row, 2);
    EXPECT_FALSE(h.layer);

    EXPECT_EQ(Seam().SelectedRow(), -1);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    View<CAreaView>()->GoToCell(2, 4);
    EXPECT_EQ(Seam().SelectedRow(), 1);
}

// The Areas and U Values tables mark their focused row in the 3D view: the
// area's outline (overlay 5) or the segment (overlay 6).
TEST_F(ViewTablesTest, TheAreasAndUValuesTablesMarkTheirRowInThe3DView)
{
    ASSERT_NE(Graph(), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    View<CAreaView>()->GoToCell(2, 4);
    static_cast<CWnd&>(*View<CAreaView>()).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 5);
    EXPECT_EQ(Seam().SelectedRow(), 1);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    View<CUView>()->GoToCell(3, 2);
    static_cast<CWnd&>(*View<CUView>()).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 6);
    EXPECT_EQ(Seam().SelectedRow(), 2);
}

TEST_F(ViewTablesTest, TheColoursTableMarksItsColoursOutlineOnceTheGridIsFilled)
{
    ASSERT_NE(Graph(), nullptr);
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    CColorView& colours = *View<CColorView>();
    colours.GoToCell(2, 2);
    static_cast<CWnd&>(colours).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 0); // nothing filled yet
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    ASSERT_EQ(TheEngine().mesh.fillStage, 2);
    colours.GoToCell(2, 2);
    static_cast<CWnd&>(colours).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 4);
    EXPECT_EQ(TheEngine().outlines.count, 12u);
    // A Material BC of the brick marks the same outline; a Borderface BC
    // between brick and insulation the four edges of their common face.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    CMaterView& mater = *View<CMaterView>();
    common::testing::TypeInto(mater, 1, 2, "2");
    static_cast<CWnd&>(mater).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 4);
    EXPECT_EQ(TheEngine().outlines.count, 12u);
    // Closing the Material BCs frame switches its outline off.
    mater.GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(Graph()->OverlayKind(), 0);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    CBorderView& border = *View<CBorderView>();
    common::testing::TypeInto(border, 1, 3, "2");
    common::testing::TypeInto(border, 1, 4, "3");
    static_cast<CWnd&>(border).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 4);
    EXPECT_EQ(TheEngine().outlines.count, 4u);
    // The Blocks table takes the view back to its blocks.
    static_cast<CWnd&>(*View<CBlockView>()).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 1);
}

TEST_F(ViewTablesTest, TheClipColoursTableMarksItsColoursOutlineOnceTheGridIsFilled)
{
    ASSERT_NE(Graph(), nullptr);
    GiveTheWallAGrid();
    const auto segments = [] {
        const OutlineSegments& o = TheEngine().outlines;
        return std::vector<OutlineSegment>(o.data.begin(), o.data.begin() + o.count);
    };
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    CClipColorView& clip = *View<CClipColorView>();
    clip.GoToCell(2, 5);
    static_cast<CWnd&>(clip).OnSetFocus(nullptr);
    EXPECT_EQ(Graph()->OverlayKind(), 0); // nothing filled yet
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    ASSERT_EQ(TheEngine().mesh.fillStage, 2);
    clip.GoToCell(2, 5);
    static_cast<CWnd&>(clip).OnSetFocus(nullptr);
    EXPECT_EQ(clip.ColourFromRow(clip.FocusRow()), 2);
    EXPECT_EQ(Graph()->OverlayKind(), 4);
    EXPECT_EQ(TheEngine().outlines.count, 12u); // the brick's box
    const std::vector<OutlineSegment> brick = segments();
    // The user moves to another row (the grid moves its focus cell and
    // tells the table): the view marks that colour instead, and back.
    const int brickRow = clip.FocusRow();
    clip.GetGrid()->SetFocusCell(common::CCellID(brickRow + 1, 5));
    ASSERT_EQ(clip.FocusRow(), brickRow + 1);
    EXPECT_EQ(clip.ColourFromRow(clip.FocusRow()), 3);
    EXPECT_EQ(Graph()->OverlayKind(), 4);
    EXPECT_NE(segments(), brick);
    clip.GetGrid()->SetFocusCell(common::CCellID(brickRow, 5));
    EXPECT_EQ(segments(), brick);
}

// A focus the program moves (the table's GoToCell, a block picked in the 3D
// view, Undo showing the cell it undid) moves the outline as the user's
// click on that row does: the brick's and the insulation's outlines are
// each the twelve edges of their box, taken by clicks, then the program
// moves the focus from the brick to the insulation.
TEST_F(ViewTablesTest, AFocusMovedByTheProgramMovesTheOutlineAsAClickDoes)
{
    ASSERT_NE(Graph(), nullptr);
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    ASSERT_EQ(TheEngine().mesh.fillStage, 2);
    const auto segments = [] {
        const OutlineSegments& o = TheEngine().outlines;
        return std::vector<OutlineSegment>(o.data.begin(), o.data.begin() + o.count);
    };
    constexpr int kBrick = 2, kInsulation = 3, kInsulationBlock = 2;
    CColorView& colours = *View<CColorView>();
    CClipColorView& clip = *View<CClipColorView>();
    struct Case {
        const char* name;
        CParvenTableView& table;
        std::function<int(int)> colourOfRow;
        int col;
        std::function<void()> move;
    };
    const auto coloursRow = [&colours](int row) { return colours.ColourFromRow(row); };
    const auto clipRow = [&clip](int row) { return clip.ColourFromRow(row); };
    const Case cases[] = {
        {"Colours, GoToCell", colours, coloursRow, 2, [&] { colours.GoToCell(kInsulation, 2); }},
        {"Colours, a pick", colours, coloursRow, 2, [&] { ASSERT_TRUE(Seam().SelectPickedBlock(kInsulationBlock)); }},
        {"Clip Colours, GoToCell", clip, clipRow, 5, [&] { clip.GoToCell(kInsulation, 5); }},
        {"Clip Colours, a pick", clip, clipRow, 5, [&] { ASSERT_TRUE(Seam().SelectPickedBlock(kInsulationBlock)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int brickRow = 0, insulationRow = 0;
        for (int row = 1; row < c.table.GetGrid()->GetRowCount(); ++row) {
            brickRow = c.colourOfRow(row) == kBrick ? row : brickRow;
            insulationRow = c.colourOfRow(row) == kInsulation ? row : insulationRow;
        }
        ASSERT_GT(brickRow, 0);
        ASSERT_GT(insulationRow, 0);
        // The table gets the focus on the brick; the user clicks the
        // insulation and the brick again.
        c.table.GetGrid()->SetFocusCell(common::CCellID(brickRow, c.col));
        static_cast<CWnd&>(c.table).OnSetFocus(nullptr);
        ASSERT_EQ(Graph()->OverlayKind(), 4);
        c.table.GetGrid()->SetFocusCell(common::CCellID(insulationRow, c.col));
        const std::vector<OutlineSegment> insulation = segments();
        c.table.GetGrid()->SetFocusCell(common::CCellID(brickRow, c.col));
        EXPECT_EQ(c.table.FocusRow(), brickRow);
        EXPECT_EQ(segments().size(), 12u);
        EXPECT_EQ(insulation.size(), 12u);
        EXPECT_NE(segments(), insulation);

        c.move();
        EXPECT_EQ(c.table.FocusRow(), insulationRow);
        EXPECT_EQ(Graph()->OverlayKind(), 4);
        EXPECT_EQ(segments(), insulation);
    }

    // Undo takes the Material BCs table to the row it undid, as a click
    // would: the fill Undo cleared leaves no outline to mark.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    CMaterView& mater = *View<CMaterView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    common::testing::TypeInto(mater, 1, 2, std::to_string(kBrick));
    common::testing::TypeInto(mater, 2, 2, std::to_string(kInsulation));
    ASSERT_EQ(TheEngine().mesh.fillStage, 2);
    mater.GetGrid()->SetFocusCell(common::CCellID(1, 2));
    static_cast<CWnd&>(mater).OnSetFocus(nullptr);
    ASSERT_EQ(Graph()->OverlayKind(), 4);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(mater.FocusRow(), 2);
    ASSERT_LT(TheEngine().mesh.fillStage, 2);
    EXPECT_EQ(Graph()->OverlayKind(), 0);
}

// Undo and Redo that land on the very cell the table holds rebuild the
// outline for the model they put in place, as a landing on another row
// does: the fill they clear leaves no outline to mark, where the outline of
// the model before used to stay drawn. Each table's edit is one that keeps
// the fill (a colour's name, a BC's temperature), its outline marked first.
TEST_F(ViewTablesTest, UndoAndRedoOnTheFocusCellRebuildTheOutline)
{
    ASSERT_NE(Graph(), nullptr);
    GiveTheWallAGrid();
    constexpr int kBrick = 2, kInsulation = 3;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    CMaterView& mater = *View<CMaterView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    common::testing::TypeInto(mater, 1, 2, std::to_string(kBrick));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    CBorderView& border = *View<CBorderView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    common::testing::TypeInto(border, 1, 3, std::to_string(kBrick));
    common::testing::TypeInto(border, 1, 4, std::to_string(kInsulation));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    CColorView& colours = *View<CColorView>();
    int brickRow = 0;
    for (int row = 1; row < colours.GetGrid()->GetRowCount(); ++row)
        brickRow = colours.ColourFromRow(row) == kBrick ? row : brickRow;
    ASSERT_GT(brickRow, 0);

    struct Case {
        const char* name;
        CParvenTableView& table;
        int row, col;
        const char* text;
        std::uint32_t segments; // of the outline the row marks
    };
    const Case cases[] = {
        {"Colours, a name", colours, brickRow, 4, "Fired brick", 12},
        {"Material BCs, a temperature", mater, 1, 4, "35", 12},
        {"Borderface BCs, a temperature", border, 1, 6, "-5", 4},
    };
    const auto markOutline = [&](const Case& c) {
        if (TheEngine().mesh.fillStage < 2) {
            ASSERT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
            ASSERT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
        }
        ASSERT_EQ(TheEngine().mesh.fillStage, 2);
        c.table.GetGrid()->SetFocusCell(common::CCellID(c.row, c.col));
        static_cast<CWnd&>(c.table).OnSetFocus(nullptr);
        ASSERT_EQ(Graph()->OverlayKind(), 4);
        ASSERT_EQ(TheEngine().outlines.count, c.segments);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        markOutline(c);
        common::testing::TypeInto(c.table, c.row, c.col, c.text);
        ASSERT_EQ(TheEngine().history.Current()->a1, c.row);
        ASSERT_EQ(TheEngine().history.Current()->a2, c.col);
        for (const UINT command : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
            SCOPED_TRACE(command == ID_EDIT_UNDO ? "Undo" : "Redo");
            // The focus back on the edited cell, its outline marked.
            markOutline(c);
            EXPECT_TRUE(Main()->ExecuteCommand(command));
            EXPECT_EQ(c.table.FocusRow(), c.row);
            EXPECT_EQ(c.table.FocusColumn(), c.col);
            ASSERT_LT(TheEngine().mesh.fillStage, 2);
            EXPECT_EQ(Graph()->OverlayKind(), 0);
        }
    }
}

// The Grid table's layer highlight is part of the scene: a table that takes
// the focus from it builds the scene again without it.
TEST_F(ViewTablesTest, AnotherTablesFocusRebuildsTheSceneWithoutTheGridHighlight)
{
    CGraphView& view = *Graph();
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    View<CGridView>()->GoToCell(3, 1);
    static_cast<CWnd&>(*View<CGridView>()).OnSetFocus(nullptr);
    EXPECT_EQ(view.OverlayKind(), 2);
    const int builds = view.SceneBuilds();
    static_cast<CWnd&>(*View<CBlockView>()).OnSetFocus(nullptr);
    EXPECT_EQ(view.OverlayKind(), 1);
    EXPECT_GT(view.SceneBuilds(), builds);
}

// Fill Blocks keeps the view as the user turned and zoomed it.
TEST_F(ViewTablesTest, FillBlocksKeepsARotatedView)
{
    CGraphView& view = *Graph();
    ModelSettings& s = TheEngine().model.settings;
    s.viewAzimuth = 100, s.viewAltitude = 10;
    view.m_totalView = 0, view.m_viewAngle = 20;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_EQ(s.viewAzimuth, 100.0f);
    EXPECT_EQ(s.viewAltitude, 10.0f);
    EXPECT_EQ(view.m_viewAngle, 20.0f);
    EXPECT_EQ(view.m_totalView, 0);
}

// Merging two meshes of the grid shows the whole model again, as Split does.
TEST_F(ViewTablesTest, GridMergeZoomsTheViewTotal)
{
    CGraphView& view = *Graph();
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    View<CGridView>()->GoToCell(2, 1);
    view.m_totalView = 0, view.m_viewAngle = 20;
    const int meshes = TheEngine().model.axes[0].n;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_MERGE));
    EXPECT_EQ(TheEngine().model.axes[0].n, meshes - 1);
    EXPECT_EQ(view.m_totalView, 1);
    EXPECT_EQ(view.m_viewAngle, 60.0f);
}

TEST_F(ViewTablesTest, SetOriginMovesTheViewBoxWithTheModel)
{
    CGraphView& view = *Graph();
    // A zoomed view of the insulation's P8 (22, 100, 100) with a previous view.
    view.m_totalView = 0, view.m_viewAngle = 20;
    view.m_focus[0] = 22, view.m_focus[1] = 90, view.m_focus[2] = 80;
    view.m_previousAngle = 40, view.m_previousTotalView = 0;
    view.m_previousFocus[0] = 10, view.m_previousFocus[1] = 20, view.m_previousFocus[2] = 30;
    const auto pixel = [&view](const float p[3]) {
        view.ComputeViewMatrixInverse(0);
        std::array<double, 3> w{};
        view.PictureMatrix().Project(p[0], p[1], p[2], w[0], w[1], w[2]);
        return w;
    };
    const ShapeModel& m = TheEngine().model;
    const std::array<double, 3> before = pixel(m.blocks[0].points[0]);
    View<CBlockView>()->GoToPoint(3, 2, 7);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SET_ORIGIN));
    ASSERT_FLOAT_EQ(m.blocks[2].points[7][0], 0);
    const float expected[2][3] = {{0, -10, -20}, {-12, -80, -70}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(view.m_focus[k], expected[0][k]) << k;
        EXPECT_FLOAT_EQ(view.m_previousFocus[k], expected[1][k]) << k;
    }
    // The plaster's P1 moved with everything else: it stays at its pixel.
    const std::array<double, 3> after = pixel(m.blocks[0].points[0]);
    EXPECT_NEAR(after[0], before[0], 1e-3);
    EXPECT_NEAR(after[1], before[1], 1e-3);
}

} // namespace
} // namespace parven::test
