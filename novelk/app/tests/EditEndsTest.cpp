// How an edit in a table ends, as a user types it on the wall example: a
// plain arrow or page key is the open editor's own and ends nothing, Ctrl
// with an arrow stores the entry and goes on in the next row; Undo returns
// to the cell that was edited, wherever the focus went while its editor was
// open; an entry that changes nothing records no undo step and leaves the
// modified mark as it was; and an emptied index or colour cell of the
// boundary-condition tables reads as 0 under its column's rule.
#include "AppFixture.h"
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

using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

class EditEndsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
        ASSERT_NE(Doc(), nullptr);
        common::testing::Activate(Main());
    }
    common::CTableView& Open(UINT command)
    {
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    bool Modified() { return Doc()->MainTitle().find(" *") != std::string::npos; }
    static std::size_t Records() { return TheEngine().history.Count(); }
};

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

void EmptyCell(common::CTableView& view, int row, int col)
{
    ASSERT_NE(StartTyping(view, row, col, '1'), nullptr) << row << "," << col;
    Key(Qt::Key_Backspace);
    ASSERT_EQ(OpenEditor(view)->GetWindowText(), "");
    Key(Qt::Key_Return);
}

} // namespace

// The brick's conductivity, 0.8 typed: the plain arrows and page keys leave
// it in its editor on the brick's row; Ctrl+Down stores it and edits the
// next colour; Undo gives the 0.9 back at the cell where it was typed.
TEST_F(EditEndsTest, PlainArrowsStayInTheEditorAndCtrlArrowsEndIt)
{
    CColorView& colours = dynamic_cast<CColorView&>(Open(ID_COLOURS));
    ASSERT_EQ(colours.ColourFromRow(3), 2);
    common::CGridInPlaceEdit* editor = StartTyping(colours, 3, 6, '0');
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->GetWidget(), ".8");
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        Key(key);
        EXPECT_EQ(OpenEditor(colours), editor) << key;
        EXPECT_EQ(colours.GetGrid()->GetFocusCell(), common::CCellID(3, 6)) << key;
        EXPECT_EQ(colours.FocusRow(), 3) << key;
    }
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.9f);
    EXPECT_FALSE(Modified());

    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.8f);
    EXPECT_EQ(colours.GetGrid()->GetFocusCell(), common::CCellID(4, 6));
    ASSERT_NE(OpenEditor(colours), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Modified());

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.9f);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(colours.FocusRow(), 3);
    EXPECT_EQ(colours.FocusColumn(), 6);
}

// A refused temperature keeps its editor open; a click on another cell says
// why again and moves the table's focus there while the editor stays. The
// corrected entry then ends in the cell it was typed into, and Undo returns
// there.
TEST_F(EditEndsTest, UndoReturnsToTheEditedCellWhereverTheFocusWentMeanwhile)
{
    common::CTableView& nodes = Open(ID_NODE_BCS);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.nodeBcs.count, 1);
    TypeInto(nodes, 1, 5, "1e39");
    common::CGridInPlaceEdit* editor = OpenEditor(nodes);
    ASSERT_NE(editor, nullptr);
    // A cell of the row that the narrow table shows beside the edited one.
    CRect cell;
    int clicked = 6;
    while (clicked > 0 && (clicked == 5 || !nodes.GetGrid()->GetCellRect(1, clicked, &cell)))
        --clicked;
    ASSERT_GT(clicked, 0);
    QTest::mouseClick(nodes.GetGrid()->GetWidget(), Qt::LeftButton, {},
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QApplication::processEvents();
    ASSERT_EQ(OpenEditor(nodes), editor);
    EXPECT_EQ(nodes.GetGrid()->GetFocusCell(), common::CCellID(1, clicked));
    editor->SetWindowText("12.5");
    QTest::keyClick(editor->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(TheEngine().model.nodeBcs[0].temperature, 12.5f);
    const UndoRecord* record = TheEngine().history.Current();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, kUndoNodeBcs);
    EXPECT_EQ(record->a1, 1);
    EXPECT_EQ(record->a2, 5);
    nodes.SetGridFocus(1, 2);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.nodeBcs[0].temperature, 0.0f);
    EXPECT_EQ(nodes.FocusRow(), 1);
    EXPECT_EQ(nodes.FocusColumn(), 5);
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
    struct Case {
        const char* what;
        UINT open;
        int row, col;
        const char* text;
    };
    const Case cases[] = {
        {"the conductivity it has", ID_COLOURS, 3, 6, "0.90"},
        {"an index beyond the grid", ID_NODE_BCS, 1, 1, "12"},
        {"the index it has", ID_NODE_BCS, 1, 1, "00"},
        {"the temperature it has", ID_NODE_BCS, 1, 5, "0.0"},
        {"a border colour not in use", ID_BORDER_BCS, 1, 3, "7"},
        {"a material BC colour not in use", ID_MATERIAL_BCS, 1, 2, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        common::CTableView& view = Open(c.open);
        const std::string shown = Text(view, c.row, c.col);
        TypeInto(view, c.row, c.col, c.text);
        EXPECT_EQ(OpenEditor(view), nullptr);
        EXPECT_EQ(Text(view, c.row, c.col), shown);
        EXPECT_TRUE(FormatDataFile(TheEngine().model) == file);
        EXPECT_EQ(Records(), records);
        EXPECT_FALSE(Modified());
    }
}

// An emptied index cell is index 0 (in range, stored); an emptied colour
// cell is colour 0, which the wall does not use: the colour is cleared.
TEST_F(EditEndsTest, AnEmptiedIndexOrColourCellReadsAsZero)
{
    struct Typed {
        int col;
        const char* text;
    };
    struct Case {
        const char* table;
        UINT open;
        std::vector<Typed> before;
        int col;
        std::function<int()> stored;
        int expected;
        std::string shown;
    };
    const ModelStore& m = TheEngine().model;
    const Case cases[] = {
        {"Node BCs X", ID_NODE_BCS, {{1, "4"}}, 1, [&] { return int(m.nodeBcs[0].i); }, 0, "0"},
        {"Node BCs Y", ID_NODE_BCS, {{2, "1"}}, 2, [&] { return int(m.nodeBcs[0].j); }, 0, "0"},
        {"Borderface Col.1",
         ID_BORDER_BCS,
         {{3, "3"}, {4, "2"}},
         3,
         [&] { return int(m.borderBcs[0].colour1); },
         -1,
         ""},
        {"Borderface Col.2",
         ID_BORDER_BCS,
         {{3, "3"}, {4, "2"}},
         4,
         [&] { return int(m.borderBcs[0].colour2); },
         -1,
         ""},
        {"Material Col.",
         ID_MATERIAL_BCS,
         {{2, "3"}},
         2,
         [&] { return int(m.materialBcs[0].colour); },
         -1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        common::CTableView& view = Open(c.open);
        if (view.GetGrid()->GetRowCount() < 2)
            ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
        for (const Typed& t : c.before)
            TypeInto(view, 1, t.col, t.text);
        ASSERT_NE(c.stored(), c.expected);
        const std::size_t records = Records();
        EmptyCell(view, 1, c.col);
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_EQ(Text(view, 1, c.col), c.shown);
        EXPECT_EQ(Records(), records + 1);
    }
}

} // namespace novelk::test
