// How an edit in a table ends, as a user types it on the example wall: a
// plain arrow or page key is the open editor's own and ends nothing, Ctrl
// with an arrow stores the entry and goes on in the next row; Undo returns
// to the cell that was edited, wherever the focus went while its editor was
// open; an entry that changes nothing (refused, or the value the cell holds)
// records no undo step and leaves the modified mark as it was; and an
// emptied index or colour cell reads as 0 under its column's rule.
#include "AppFixture.h"
#include "TableSupport.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <functional>

namespace gelmar::test {
namespace {

class EditEndsTest : public AppFixture {
  public:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        Activate(Main());
    }
    template <class T> T& Open(UINT command)
    {
        Main()->ExecuteCommand(command);
        T* v = m_app->FindView<T>();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    void Insert(common::CTableView& view)
    {
        view.SetGridFocus(1, view.GetGrid()->GetFixedColumnCount());
        ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    }
    std::string Title() const { return Main()->GetWindowText(); }
    static std::size_t Records() { return UndoRecordCount(TheEngine().history); }
};

// A key pressed where the keyboard focus is.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
}

// The editor of the cell, opened by typing a first character into it.
common::CGridInPlaceEdit* StartTyping(common::CTableView& view, int row, int col, char first)
{
    view.SetGridFocus(row, col);
    view.GetGrid()->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(view.GetGrid()->GetWidget(), first);
    return OpenEditor(view);
}

// The cell's text typed away to nothing, and the edit ended by Enter.
void EmptyCell(common::CTableView& view, int row, int col)
{
    ASSERT_NE(StartTyping(view, row, col, '1'), nullptr) << row << "," << col;
    Key(Qt::Key_Backspace);
    ASSERT_EQ(OpenEditor(view)->GetWindowText(), "");
    Key(Qt::Key_Return);
}

} // namespace

// Row 2 Xmax 5, 4 typed: the plain arrows and page keys leave the entry in
// its editor; Ctrl+Down stores it and edits the next row; Undo gives the 5
// back at the cell where it was typed.
TEST_F(EditEndsTest, PlainArrowsStayInTheEditorAndCtrlArrowsEndIt)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
    ASSERT_EQ(Text(blocks, 2, 4), "5");
    common::CGridInPlaceEdit* editor = StartTyping(blocks, 2, 4, '4');
    ASSERT_NE(editor, nullptr);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        Key(key);
        EXPECT_EQ(OpenEditor(blocks), editor) << key;
        EXPECT_EQ(blocks.GetGrid()->GetFocusCell(), common::CCellID(2, 4)) << key;
        EXPECT_EQ(editor->GetWindowText(), "4") << key;
    }
    EXPECT_EQ(TheEngine().model.blocks[1].x2, 5);
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(Title(), "GELMAR - wall.glm");

    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(TheEngine().model.blocks[1].x2, 4);
    EXPECT_EQ(blocks.GetGrid()->GetFocusCell(), common::CCellID(3, 4));
    ASSERT_NE(OpenEditor(blocks), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Title(), "GELMAR - wall.glm *");

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.blocks[1].x2, 5);
    EXPECT_EQ(Title(), "GELMAR - wall.glm");
    EXPECT_EQ(blocks.FocusRow(), 2);
    EXPECT_EQ(blocks.FocusColumn(), 4);
}

// A refused conductivity keeps its editor open; a click on another cell
// says why again and moves the table's focus there while the editor stays.
// The corrected entry then ends in the cell it was typed into, and Undo
// returns there.
TEST_F(EditEndsTest, UndoReturnsToTheEditedCellWhereverTheFocusWentMeanwhile)
{
    CColorView& colours = Open<CColorView>(ID_COLOURS);
    ASSERT_EQ(colours.ColourFromRow(1), 1);
    TypeInto(colours, 1, 6, "1e39");
    common::CGridInPlaceEdit* editor = OpenEditor(colours);
    ASSERT_NE(editor, nullptr);
    CRect cell;
    ASSERT_TRUE(colours.GetGrid()->GetCellRect(2, 4, &cell));
    QTest::mouseClick(colours.GetGrid()->GetWidget(), Qt::LeftButton, {},
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QApplication::processEvents();
    ASSERT_EQ(OpenEditor(colours), editor);
    EXPECT_EQ(colours.GetGrid()->GetFocusCell(), common::CCellID(2, 4));
    editor->SetWindowText("0.6");
    QTest::keyClick(editor->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(TheEngine().model.colours[1].lambda, 0.6f);
    EXPECT_EQ(TheEngine().model.colours[2].name, "Inside");
    const UndoRecord* record = CurrentUndoRecord(TheEngine().history);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, kUndoColours);
    EXPECT_EQ(record->a1, 1);
    EXPECT_EQ(record->a2, 6);
    colours.SetGridFocus(3, 2);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.colours[1].lambda, 0.5f);
    EXPECT_EQ(colours.FocusRow(), 1);
    EXPECT_EQ(colours.FocusColumn(), 6);
}

// Entries that leave the model as it was, in every kind of table: no undo
// step, the saved model not marked changed.
TEST_F(EditEndsTest, AnEntryThatChangesNothingRecordsNoStepAndLeavesTheMark)
{
    for (UINT list : std::initializer_list<UINT>{ID_NODE_BCS, ID_OUTPUT_NODES, ID_VENTILATION_FLOWS,
                                                 ID_SUN_OBSTACLES, ID_CONTROLS, ID_REPORT_DEFINITION,
                                                 ID_MATERIAL_BCS, ID_BORDER_BCS, ID_FUNCTIONS}) {
        ASSERT_TRUE(Main()->ExecuteCommand(list));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        Insert(*view);
    }
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_EQ(Title(), "GELMAR - wall.glm");
    const std::string file = FormatDataFile(TheEngine().model);
    struct Case {
        const char* what;
        UINT open;
        int row, col;
        const char* text;
    };
    const Case cases[] = {
        {"Xmax beyond the grid", ID_BLOCKS, 2, 4, "9"},
        {"a colour beyond 255", ID_BLOCKS, 2, 2, "256"},
        {"the bound it has", ID_BLOCKS, 2, 4, "05"},
        {"a name the file cannot hold", ID_COLOURS, 1, 4, "wall λ"},
        {"the width it has", ID_GRID, 2, 1, "0.05"},
        {"an index beyond the grid", ID_NODE_BCS, 1, 1, "99"},
        {"no number, no function", ID_NODE_BCS, 1, 5, "x99"},
        {"an output node beyond the grid", ID_OUTPUT_NODES, 1, 2, "7"},
        {"a flow colour not in use", ID_VENTILATION_FLOWS, 1, 3, "300"},
        {"a material BC colour not in use", ID_MATERIAL_BCS, 1, 2, "9"},
        {"a border colour not in use", ID_BORDER_BCS, 1, 4, "9"},
        {"an angle it has", ID_SUN_OBSTACLES, 1, 1, "-180.0"},
        {"a sensor that is no output node", ID_CONTROLS, 1, 1, "5"},
        {"a width below 1", ID_REPORT_DEFINITION, 1, 4, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Main()->ExecuteCommand(c.open));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        const std::string shown = Text(*view, c.row, c.col);
        TypeInto(*view, c.row, c.col, c.text);
        // An entry refused with a message keeps its editor: Esc gives it up.
        if (common::CGridInPlaceEdit* editor = OpenEditor(*view)) {
            QTest::keyClick(editor->GetWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_EQ(Text(*view, c.row, c.col), shown);
        EXPECT_TRUE(FormatDataFile(TheEngine().model) == file);
        EXPECT_EQ(Records(), 1u);
        EXPECT_FALSE(CanUndo(TheEngine().history));
        EXPECT_EQ(Title(), "GELMAR - wall.glm");
    }
}

// An emptied index cell is index 0 (an index in range, stored); an emptied
// colour cell is colour 0, which is not in use in the wall: the colour is
// cleared. Each column as the table's rule reads its text.
TEST_F(EditEndsTest, AnEmptiedIndexOrColourCellReadsAsZero)
{
    CFuncView& functions = Open<CFuncView>(ID_FUNCTIONS);
    Insert(functions);
    TypeInto(functions, 1, 1, "V01");
    ASSERT_EQ(Text(functions, 1, 1), "V01");
    CControlView& controls = Open<CControlView>(ID_CONTROLS);
    Insert(controls);
    TypeInto(controls, 1, 8, "V01");
    Click(controls, 1, 10);
    ASSERT_EQ(Text(controls, 1, 10), "YES");

    struct Typed {
        int col;
        const char* text;
    };
    struct Case {
        const char* table;
        UINT open;
        std::vector<Typed> before; // what the row holds first
        int col;                   // the column emptied
        std::function<int()> stored;
        int expected;
        std::string shown;
    };
    const ModelStore& m = TheEngine().model;
    const Case cases[] = {
        {"Node BCs X", ID_NODE_BCS, {{1, "3"}}, 1, [&] { return int(m.nodeBcs[0].i); }, 0, "0"},
        {"Node BCs Y", ID_NODE_BCS, {{2, "1"}}, 2, [&] { return int(m.nodeBcs[0].j); }, 0, "0"},
        {"Output Nodes X", ID_OUTPUT_NODES, {{1, "4"}}, 1, [&] { return int(m.outputNodes[0].i); }, 0, "0"},
        {"Output Nodes Y", ID_OUTPUT_NODES, {{2, "1"}}, 2, [&] { return int(m.outputNodes[0].j); }, 0, "0"},
        {"Borderface Col.1",
         ID_BORDER_BCS,
         {{3, "2"}, {4, "1"}},
         3,
         [&] { return int(m.borderBcs[0].colour1); },
         -1,
         ""},
        {"Borderface Col.2",
         ID_BORDER_BCS,
         {{3, "2"}, {4, "1"}},
         4,
         [&] { return int(m.borderBcs[0].colour2); },
         -1,
         ""},
        {"Material Col.",
         ID_MATERIAL_BCS,
         {{2, "1"}},
         2,
         [&] { return int(m.materialBcs[0].colour); },
         -1,
         ""},
        {"Ventilation From",
         ID_VENTILATION_FLOWS,
         {{3, "2"}, {4, "3"}},
         3,
         [&] { return int(m.ventFlows[0].colourFrom); },
         -1,
         ""},
        {"Ventilation To",
         ID_VENTILATION_FLOWS,
         {{3, "2"}, {4, "3"}},
         4,
         [&] { return int(m.ventFlows[0].colourTo); },
         -1,
         ""},
        {"Controls Zone 1",
         ID_CONTROLS,
         {{12, "2"}, {13, "3"}},
         12,
         [&] { return int(m.controls[0].zone1); },
         -1,
         ""},
        {"Controls Zone 2",
         ID_CONTROLS,
         {{12, "2"}, {13, "3"}},
         13,
         [&] { return int(m.controls[0].zone2); },
         -1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(Main()->ExecuteCommand(c.open));
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        if (view->GetGrid()->GetRowCount() < 2)
            Insert(*view);
        for (const Typed& t : c.before)
            TypeInto(*view, 1, t.col, t.text);
        ASSERT_NE(c.stored(), c.expected);
        const std::size_t records = Records();
        EmptyCell(*view, 1, c.col);
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_EQ(Text(*view, 1, c.col), c.shown);
        EXPECT_EQ(Records(), records + 1);
    }
    // With colour 0 in use an emptied colour cell is that colour.
    CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
    TypeInto(blocks, 1, 2, "0");
    ASSERT_TRUE(m.colours[0].inUse);
    CMaterView& material = Open<CMaterView>(ID_MATERIAL_BCS);
    TypeInto(material, 1, 2, "1");
    EmptyCell(material, 1, 2);
    EXPECT_EQ(m.materialBcs[0].colour, 0);
    EXPECT_EQ(Text(material, 1, 2), "0");
}

} // namespace gelmar::test
