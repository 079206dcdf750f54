// The Blocks and Grid tables' commands given while the 3D view is active,
// on the wall example: they reach the open table as if it were active, the
// 3D view stays the active view, and while the table is closed they are
// disabled and change nothing.
#include "WallFixture.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GridView.h"
#include "novelk/model/files/DataFile.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk::test {
namespace {

class TableForwardingTest : public WallFixture {
  protected:
    CView* ActiveView() const { return Main()->MDIGetActive()->GetActiveView(); }
    // The 3D view as the active view.
    void ActivateGraphView()
    {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_IMAGE));
        ASSERT_NE(dynamic_cast<CGraphView*>(ActiveView()), nullptr);
    }
    template <class TView> void Close()
    {
        TView* view = View<TView>();
        ASSERT_NE(view, nullptr);
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        ASSERT_EQ(View<TView>(), nullptr);
    }
};

TEST_F(TableForwardingTest, BlocksCommandsFromThe3DViewReachTheOpenBlocksTable)
{
    const auto& model = TheEngine().model;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    blocks.SetGridFocus(5, 3); // block 5, colour 2
    ActivateGraphView();

    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_SAME));
    EXPECT_EQ(blocks.ListMode(), 1);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 3);
    EXPECT_NE(dynamic_cast<CGraphView*>(ActiveView()), nullptr);
    // The one-colour list offers no Copy: the 3D view offers none either.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_BLOCKS_COPY));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_ALL));
    EXPECT_EQ(blocks.ListMode(), 0);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 7);

    // Copy puts a copy of the focus block after it, as from the table, and
    // Undo takes it back.
    const std::string opened = FormatDataFile(model);
    const std::size_t count = model.blocks.count;
    const int colour = model.blocks[4].colour;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_COPY));
    ASSERT_EQ(model.blocks.count, count + 1);
    EXPECT_EQ(model.blocks[5].colour, colour);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 8);
    EXPECT_NE(dynamic_cast<CGraphView*>(ActiveView()), nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(model), opened);
}

// With its table closed a table's command is disabled from the 3D view and
// the model stays as it was.
TEST_F(TableForwardingTest, ATablesCommandsAreDisabledWhileItIsClosed)
{
    struct Case {
        const char* name;
        UINT command;
    };
    const Case cases[] = {
        {"Copy", ID_BLOCKS_COPY},
        {"List Same Colour", ID_BLOCKS_LIST_SAME},
        {"Transform Coordinates", ID_TRANSFORM_COORDINATES},
        {"Insert File", ID_INSERT_FILE},
        {"Select All grid lines", ID_GRID_SELECT_ALL},
        {"Split", ID_GRID_SPLIT},
        {"Grid Unit", ID_GRID_UNIT},
    };
    Close<CBlockView>();
    Close<CGridView>();
    ActivateGraphView();
    const std::string opened = FormatDataFile(TheEngine().model);
    for (const Case& c : cases) {
        EXPECT_FALSE(Main()->ExecuteCommand(c.command)) << c.name;
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened) << c.name;
    }
    // Open again, the table takes the commands from the 3D view once more.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRID));
    ActivateGraphView();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_SELECT_ALL));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    ActivateGraphView();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_LIST_SAME));
    EXPECT_EQ(View<CBlockView>()->ListMode(), 1);
}

} // namespace
} // namespace novelk::test
