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

using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
}

common::CGridInPlaceEdit* StartTyping(common::CTableView& view, int row, int col, char first)
{
    view.SetGridFocus(row, col);
    view.GetGrid()->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(view.GetGrid()->GetWidget(), first);
    return OpenEditor(view);
}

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
    common::CGridInPlaceEdit* editor = StartTyping(colours, 3, 8, '0');
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->GetWidget(), ".04");
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        Key(key);
        EXPECT_EQ(OpenEditor(colours), editor) << key;
        EXPECT_EQ(colours.GetGrid()->GetFocusCell(), common::CCellID(3, 8)) << key;
        EXPECT_EQ(colours.FocusRow(), 3) << key;
    }
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    EXPECT_FALSE(Modified());

    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.04f);
    EXPECT_EQ(colours.GetGrid()->GetFocusCell(), common::CCellID(4, 8));
    ASSERT_NE(OpenEditor(colours), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Modified());

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(colours.FocusRow(), 3);
    EXPECT_EQ(colours.FocusColumn(), 8);
}

// A refused conductivity keeps its editor open; a click on another cell
// says why again and moves the table's focus there while the editor stays.
// The corrected entry then ends in the cell it was typed into, and Undo
// returns there.
TEST_F(EditEndsTest, UndoReturnsToTheEditedCellWhereverTheFocusWentMeanwhile)
{
    CColorView& colours = *View<CColorView>();
    TypeInto(colours, 3, 8, "-1");
    common::CGridInPlaceEdit* editor = OpenEditor(colours);
    ASSERT_NE(editor, nullptr);
    CRect cell;
    ASSERT_TRUE(colours.GetGrid()->GetCellRect(4, 4, &cell));
    QTest::mouseClick(colours.GetGrid()->GetWidget(), Qt::LeftButton, {},
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QApplication::processEvents();
    ASSERT_EQ(OpenEditor(colours), editor);
    EXPECT_EQ(colours.GetGrid()->GetFocusCell(), common::CCellID(4, 4));
    editor->SetWindowText("0.04");
    QTest::keyClick(editor->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.04f);
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoColours);
    colours.SetGridFocus(1, 2);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    EXPECT_EQ(colours.FocusRow(), 3);
    EXPECT_EQ(colours.FocusColumn(), 8);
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
        ASSERT_NE(StartTyping(border, 1, col, '1'), nullptr);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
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
