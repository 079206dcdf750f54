// How an edit in a table ends, as a user types it on the wall example: a
// plain arrow or page key is the open editor's own and ends nothing, Ctrl
// with an arrow stores the entry and goes on in the next row; Undo returns
// to the cell that was edited, wherever the focus went while its editor was
// open; a border-face colour that stays as it was records no undo step; and
// an emptied border-face colour cell reads as colour 0 under the column's
// rule.
#include "TablesFixture.h"
#include "parven/app/BorderView.h"
#include "parven/app/ColorView.h"
#include "platform/ui/TestHook.h"

namespace parven::test {
namespace {

using namespace common::testing;

class EditEndsTest : public TablesTest {
  protected:
    bool Modified() const { return Main()->GetWindowText().find(" *") != std::string::npos; }
};

} // namespace

// The insulation's conductivity, 0.04 typed: the plain arrows and page keys
// leave it in its editor; Ctrl+Down stores it and edits the plaster's;
// Undo gives the 0.035 back at the cell where it was typed.
TEST_F(EditEndsTest, PlainArrowsStayInTheEditorAndCtrlArrowsEndIt)
{
    CColorView& colours = *View<CColorView>();
    ASSERT_NE(ExpectPlainArrowsKeepTheEditor(colours, 3, 8, "0.04"), nullptr);
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    EXPECT_FALSE(Modified());

    EndByCtrlDown(colours, 3, 8);
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.04f);
    EXPECT_TRUE(Modified());

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(colours.FocusRow(), 3);
    EXPECT_EQ(colours.FocusColumn(), 8);
}

// A refused conductivity, corrected after a click on another cell moved the
// table's focus there: the entry ends in the cell it was typed into, and
// Undo returns there.
TEST_F(EditEndsTest, UndoReturnsToTheEditedCellWhereverTheFocusWentMeanwhile)
{
    CColorView& colours = *View<CColorView>();
    ASSERT_GT(CorrectAfterAClickElsewhere(colours, 3, 8, "-1", "0.04"), 0);
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.04f);
    ExpectUndoBackAt(TheEngine().history.Current(), kUndoColours, 3, 8, colours, 3, 8,
                     [this] { return Main()->ExecuteCommand(ID_EDIT_UNDO); });
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
}

// A colour typed into a border-face BC that leaves the colour as it was is
// no edit; an emptied colour cell is colour 0, which no block of the wall
// uses: the colour is cleared, one edit.
TEST_F(EditEndsTest, AnEmptiedBorderColourReadsAsZeroAndAnUnchangedOneIsNoEdit)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    CBorderView& border = *View<CBorderView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_FALSE(Modified());
    const std::size_t saved = TheEngine().history.Count();
    // Colour 5 is in use by no block: -1, as the cell holds.
    TypeInto(border, 1, 3, "5");
    EXPECT_EQ(TheEngine().model.borderBcs[0].colour1, -1);
    EXPECT_EQ(TheEngine().history.Count(), saved);
    EXPECT_FALSE(Modified());

    TypeInto(border, 1, 3, "2");
    TypeInto(border, 1, 4, "3");
    ASSERT_EQ(Text(border, 1, 5), "TEMP");
    for (int col : {3, 4}) {
        SCOPED_TRACE(col);
        const std::size_t records = TheEngine().history.Count();
        EmptyCell(border, 1, col);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(OpenEditor(border), nullptr);
        EXPECT_EQ(col == 3 ? TheEngine().model.borderBcs[0].colour1 : TheEngine().model.borderBcs[0].colour2,
                  -1);
        EXPECT_EQ(Text(border, 1, col), "");
        EXPECT_EQ(Text(border, 1, 5), "");
        EXPECT_EQ(TheEngine().history.Count(), records + 1);
        TypeInto(border, 1, col, col == 3 ? "2" : "3");
    }
}

} // namespace parven::test
