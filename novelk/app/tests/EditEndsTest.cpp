// How an edit in a table ends, as a user types it on the wall example: a
// plain arrow or page key is the open editor's own and ends nothing, Ctrl
// with an arrow stores the entry and goes on in the next row; Undo returns
// to the cell that was edited, wherever the focus went while its editor was
// open; an entry that changes nothing records no undo step and leaves the
// modified mark as it was; and an emptied index or colour cell of the
// boundary-condition tables reads as 0 under its column's rule.
#include "WallFixture.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <functional>

namespace novelk::test {
namespace {

using namespace common::testing;

class EditEndsTest : public WallFixture {
  protected:
    common::CTableView& Open(UINT command)
    {
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static std::size_t Records() { return TheEngine().history.Count(); }
};

} // namespace

// The brick's conductivity, 0.8 typed: the plain arrows and page keys leave
// it in its editor on the brick's row; Ctrl+Down stores it and edits the
// next colour; Undo gives the 0.9 back at the cell where it was typed.
TEST_F(EditEndsTest, PlainArrowsStayInTheEditorAndCtrlArrowsEndIt)
{
    CColorView& colours = dynamic_cast<CColorView&>(Open(ID_COLOURS));
    ASSERT_EQ(colours.ColourFromRow(3), 2);
    ASSERT_NE(ExpectPlainArrowsKeepTheEditor(colours, 3, 6, "0.8"), nullptr);
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.9f);
    EXPECT_FALSE(Modified());

    EndByCtrlDown(colours, 3, 6);
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.8f);
    EXPECT_TRUE(Modified());

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.9f);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(colours.FocusRow(), 3);
    EXPECT_EQ(colours.FocusColumn(), 6);
}

// A refused temperature, corrected after a click on another cell moved the
// table's focus there: the entry ends in the cell it was typed into, and
// Undo returns there.
TEST_F(EditEndsTest, UndoReturnsToTheEditedCellWhereverTheFocusWentMeanwhile)
{
    common::CTableView& nodes = Open(ID_NODE_BCS);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.nodeBcs.count, 1);
    ASSERT_GT(CorrectAfterAClickElsewhere(nodes, 1, 5, "1e39", "12.5"), 0);
    EXPECT_EQ(TheEngine().model.nodeBcs[0].temperature, 12.5f);
    ExpectUndoBackAt(TheEngine().history.Current(), kUndoNodeBcs, 1, 5, nodes, 1, 5,
                     [this] { return Main()->ExecuteCommand(ID_EDIT_UNDO); });
    EXPECT_EQ(TheEngine().model.nodeBcs[0].temperature, 0.0f);
}

// Entries that leave the model as it was: no undo step, the saved model not
// marked changed.
TEST_F(EditEndsTest, AnEntryThatChangesNothingRecordsNoStepAndLeavesTheMark)
{
    for (UINT list : std::initializer_list<UINT>{ID_NODE_BCS, ID_BORDER_BCS, ID_MATERIAL_BCS}) {
        Open(list);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    }
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_FALSE(Modified());
    const std::string file = FormatDataFile(TheEngine().model);
    const std::size_t records = Records();
    ExpectEntriesChangeNothing(
        {
            {"the conductivity it has", ID_COLOURS, 3, 6, "0.90"},
            {"an index beyond the grid", ID_NODE_BCS, 1, 1, "12"},
            {"the index it has", ID_NODE_BCS, 1, 1, "00"},
            {"the temperature it has", ID_NODE_BCS, 1, 5, "0.0"},
            {"a border colour not in use", ID_BORDER_BCS, 1, 3, "7"},
            {"a material BC colour not in use", ID_MATERIAL_BCS, 1, 2, "300"},
        },
        [this](UINT command) { return &Open(command); },
        [&] {
            EXPECT_TRUE(FormatDataFile(TheEngine().model) == file);
            EXPECT_EQ(Records(), records);
            EXPECT_FALSE(Modified());
        });
}

// An emptied index cell is index 0 (in range, stored); an emptied colour
// cell is colour 0, which the wall does not use: the colour is cleared.
TEST_F(EditEndsTest, AnEmptiedIndexOrColourCellReadsAsZero)
{
    const ModelStore& m = TheEngine().model;
    const std::vector<std::pair<int, const char*>> bothBorder{{3, "3"}, {4, "2"}};
    ExpectEmptiedCells(
        {
            EmptiedIndex("Node BCs X", ID_NODE_BCS, {{1, "4"}}, 1, [&] { return int(m.nodeBcs[0].i); }),
            EmptiedIndex("Node BCs Y", ID_NODE_BCS, {{2, "1"}}, 2, [&] { return int(m.nodeBcs[0].j); }),
            EmptiedColour("Border Col.1", ID_BORDER_BCS, bothBorder, 3,
                          [&] { return int(m.borderBcs[0].colour1); }),
            EmptiedColour("Border Col.2", ID_BORDER_BCS, bothBorder, 4,
                          [&] { return int(m.borderBcs[0].colour2); }),
            EmptiedColour("Material Col.", ID_MATERIAL_BCS, {{2, "3"}}, 2,
                          [&] { return int(m.materialBcs[0].colour); }),
        },
        [this](UINT command) { return &Open(command); }, [this] { Main()->ExecuteCommand(ID_INSERT_AFTER); },
        [] { return Records(); });
}

} // namespace novelk::test
