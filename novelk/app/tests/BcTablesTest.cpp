// Novelk's boundary-condition tables on the wall example: inserts, typed
// indices, colours and values, type clicks and deletes, each one undo
// record of the table's kind that Undo takes back to the cell; a 2D model's
// missing index column; the colour tables following a border-face colour.
#include "WallFixture.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk::test {
namespace {

using common::testing::Click;
using common::testing::Text;
using common::testing::TypeInto;

class BcTablesTest : public WallFixture {
  protected:
    int LastKind() { return TheEngine().history.Current()->kind; }
};

TEST_F(BcTablesTest, ANodeBcIsInsertedTypedSwitchedAndUndone)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_NODE_BCS));
    CNodeView& nodes = *View<CNodeView>();
    EXPECT_EQ(nodes.GetGrid()->GetRowCount(), 1);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.nodeBcs.count, 1);
    EXPECT_EQ(LastKind(), kUndoNodeBcs);
    EXPECT_TRUE(Modified());
    // One mesh along y and z: the Z column is empty and read-only.
    EXPECT_EQ(Text(nodes, 1, 3), "");
    EXPECT_TRUE(nodes.GetGrid()->GetItemState(1, 3) & common::GVIS_READONLY);
    TypeInto(nodes, 1, 1, "4");
    EXPECT_EQ(TheEngine().model.nodeBcs[0].i, 4);
    TypeInto(nodes, 1, 1, "12"); // beyond the eleven meshes
    EXPECT_EQ(TheEngine().model.nodeBcs[0].i, 4);
    TypeInto(nodes, 1, 5, "-3.5");
    EXPECT_FLOAT_EQ(TheEngine().model.nodeBcs[0].temperature, -3.5f);
    Click(nodes, 1, 4);
    EXPECT_EQ(TheEngine().model.nodeBcs[0].type, NODE_POWER);
    EXPECT_EQ(Text(nodes, 1, 5), "");
    EXPECT_EQ(Text(nodes, 1, 6), "0");
    EXPECT_EQ(LastKind(), kUndoNodeBcs);
    // Undo goes back one edit at a time, to the cell of each.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.nodeBcs[0].type, NODE_TEMP);
    EXPECT_EQ(nodes.FocusColumn(), 4);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FLOAT_EQ(TheEngine().model.nodeBcs[0].temperature, 0);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_FLOAT_EQ(TheEngine().model.nodeBcs[0].temperature, -3.5f);
}

TEST_F(BcTablesTest, DeleteAsksAndNoChangesNothing)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_NODE_BCS));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    const std::string file = FormatDataFile(TheEngine().model);
    const std::size_t records = TheEngine().history.Count();
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Main()->ExecuteCommand(ID_DELETE);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Delete node BC ?"});
    EXPECT_EQ(FormatDataFile(TheEngine().model), file);
    EXPECT_EQ(TheEngine().history.Count(), records);
    EXPECT_NE(View<CNodeView>()->GetGrid()->GetItemBkColour(1, 1), common::kMarkedRowColour);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Main()->ExecuteCommand(ID_DELETE);
    EXPECT_EQ(TheEngine().model.nodeBcs.count, 0);
    EXPECT_EQ(View<CNodeView>()->GetGrid()->GetRowCount(), 1);
    EXPECT_EQ(LastKind(), kUndoNodeBcs);
    // The delete command is disabled on an empty table.
    EXPECT_FALSE(MenuItemEnabled(ID_DELETE));
}

TEST_F(BcTablesTest, BorderFaceColoursAreTypedAndTheColoursTableFollows)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    CBorderView& border = *View<CBorderView>();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    EXPECT_EQ(LastKind(), kUndoBorderBcs);
    EXPECT_EQ(Text(border, 1, 5), ""); // no colours: no type
    TypeInto(border, 1, 3, "3");
    TypeInto(border, 1, 4, "3"); // the first colour's number: colour 2 stays unset
    EXPECT_EQ(TheEngine().model.borderBcs[0].colour2, -1);
    EXPECT_EQ(Text(border, 1, 5), "");
    TypeInto(border, 1, 4, "2");
    EXPECT_EQ(TheEngine().model.borderBcs[0].colour2, 2);
    EXPECT_EQ(Text(border, 1, 5), "TEMP");
    EXPECT_EQ(View<CColorView>()->FocusRow(), 3); // colour 2 in the list of all colours
    border.OnCellClick(1, 5);
    EXPECT_EQ(Text(border, 1, 5), "FLUX");
    TypeInto(border, 1, 7, "12.5");
    EXPECT_FLOAT_EQ(TheEngine().model.borderBcs[0].flux, 12.5f);
    EXPECT_EQ(LastKind(), kUndoBorderBcs);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FLOAT_EQ(TheEngine().model.borderBcs[0].flux, 0);
    EXPECT_EQ(border.FocusColumn(), 7);
}

TEST_F(BcTablesTest, AMaterialBcColourNotInUseIsCleared)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    CMaterView& mater = *View<CMaterView>();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    TypeInto(mater, 1, 2, "3");
    EXPECT_EQ(TheEngine().model.materialBcs[0].colour, 3);
    EXPECT_EQ(Text(mater, 1, 3), "TEMP");
    for (const char* cleared : {"300", "7"}) {
        TypeInto(mater, 1, 2, "3");
        TypeInto(mater, 1, 2, cleared);
        EXPECT_EQ(TheEngine().model.materialBcs[0].colour, -1) << cleared;
        EXPECT_EQ(Text(mater, 1, 3), "") << cleared;
    }
    EXPECT_EQ(LastKind(), kUndoMaterialBcs);
}

} // namespace
} // namespace novelk::test
