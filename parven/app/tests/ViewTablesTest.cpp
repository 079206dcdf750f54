// The 3D view and the tables on the wall example: the view reaches the
// document's tables through its seam (the Blocks table's current block, a
// picked corner or block moving the Blocks, Block Points and Colours tables,
// the Grid or Grid Coordinates table's focused line, the Areas table's row),
// and the Colours and Material BCs tables have the view mark a colour's
// outline in the filled grid (the brick, one cell of the minimum grid, has
// the twelve edges of its box), the Borderface BCs table the four edges of
// the face two colours share.
#include "TablesFixture.h"

#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/MaterView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/GridView.h"
#include "parven/graphics/GraphView.h"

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

} // namespace
} // namespace parven::test
