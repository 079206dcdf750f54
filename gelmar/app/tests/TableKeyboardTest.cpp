// The keyboard stays in the table the user types in: a table whose focus
// cell shows a colour in the Colours and Clip Colours tables, a line in the
// Grid and Coordinates tables, a node in Output Nodes or a function in the
// Functions table stays the active window, and the keys that follow edit
// that table, never a colour. The tables that follow stand so that they
// have to scroll (the Colours table listing all colours at its last one, the
// others one row at a time) and the Blocks table on a block of another
// colour, so that both move.
#include "AppFixture.h"
#include "TableSupport.h"
#include "common/testing/KeyboardStays.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace gelmar::test {
namespace {

using common::testing::ExpectKeyboardIn;
using common::testing::TableLink;
using common::testing::KeyWhereTheKeyboardIs;
using common::testing::ShowLastRow;
using common::testing::TypeWhereTheKeyboardIs;

// What the keys may not change: every colour's type, rule, values and name.
std::string ColourTexts()
{
    // The text covers the value columns (lambda, hGlobal, temperature, solar) as well as name,
    // type and rule, so a stray key in any column of any colour changes it.
    return common::testing::RecordsText(TheEngine().model.colours, &ColourRecord::type, &ColourRecord::rule,
                                        &ColourRecord::name, &ColourRecord::lambda, &ColourRecord::hGlobal,
                                        &ColourRecord::temperature, &ColourRecord::solar);
}

// The example wall on 60 intervals across, so that the Grid and Coordinates
// tables have more rows than their windows show.
std::string FineWall()
{
    // CopyWall puts a fresh copy of the example into the scratch area; the whole text is read and
    // rebuilt line by line with plain "\n" endings.
    std::istringstream in(ReadFile(CopyWall("wall.glm")));
    std::string text, line;
    while (std::getline(in, line)) {
        // A file with CRLF endings leaves a '\r' on each line, which would make every exact
        // comparison below miss.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Every old width line is dropped; the sixty written at nxwi take their place.
        if (line == "xwid=0.05")
            continue;
        // Sixty widths of 0.005 make 60 × 0.005 = 0.3, the same total as six of 0.05, so the
        // wall's size stays the same while the Grid and Coordinates tables get ten times the rows.
        if (line == "nxwi=6") {
            text += "nxwi=60\n";
            for (int i = 0; i < 60; ++i)
                text += "xwid=0.005\n";
            continue;
        }
        // Block ranges are scaled by ten to match: 0–1 becomes 0–10 and 1–5 becomes 10–50. Any
        // other blok line becomes the third block at 50–60, which keeps its second number 3.
        if (line.rfind("blok=", 0) == 0)
            line = line == "blok=0 2 0 1 0 1 0 1" ? "blok=0 2 0 10 0 1 0 1"
                   : line == "blok=1 1 1 5 0 1 0 1" ? "blok=1 1 10 50 0 1 0 1"
                                                    : "blok=2 3 50 60 0 1 0 1";
        // Lines that match none of the cases above pass through unchanged.
        text += line + "\n";
    }
    // The result goes into the scratch work folder, and SetUp passes its path on the command line.
    const std::string path = ScratchFolder() + "/work/fine.glm";
    WriteFile(path, text);
    return path;
}

// Each test starts the program with the fine wall open and the main window active, so typing goes
// to the program from the first key.
class TableKeyboardTest : public AppFixture {
  public:
    void SetUp() override
    {
        // The base SetUp runs first; only then are the program folder and the start done on top of
        // it.
        AppFixture::SetUp();
        // The material database has to be present (true), or start-up fails, as StartupTest shows.
        PrepareProgramFolder(true);
        // A fatal failure here skips the test body, so no test runs against a program that did not
        // start.
        ASSERT_TRUE(Start({FineWall()}));
        // The keyboard checks need the main frame active before any key is sent.
        Activate(Main());
    }
    // The FindView result is dereferenced without a check, so this is only for views already
    // opened.
    template <class T> T& Table() const { return *m_app->FindView<T>(); }
    template <class T> T& Open(UINT command) { return common::testing::OpenTable<T>(*m_app, *Main(), command); }
    // Each call adds one row after the first, through the same command a user would give.
    void Insert(common::CTableView& view) { common::testing::InsertAfterFirstRow(*Main(), view, ID_INSERT_AFTER); }
    // The functions V01 and T01, and the tables that show a colour, a line,
    // a node and a function, each standing where it has to move.
    void OpenTheTablesThatFollow()
    {
        // Functions comes first, because the Controls and Ventilation Flows links type V01 and T01
        // and need them to exist.
        CFuncView& functions = Open<CFuncView>(ID_FUNCTIONS);
        Insert(functions);
        TypeInto(functions, 1, 1, "v01");
        Insert(functions);
        TypeInto(functions, 2, 1, "t01");
        // Typed lowercase, the name is shown as "V01".
        ASSERT_EQ(Text(functions, 1, 1), "V01");
        // Forty more rows make the Functions table taller than its window, so following a function
        // has to scroll it.
        for (int n = 0; n < 40; ++n)
            Insert(functions);
        CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
        // Blocks stands on block 0, so a link that follows another block has to move it.
        blocks.GoToCell(0, 2);
        COutNodeView& outputNodes = Open<COutNodeView>(ID_OUTPUT_NODES);
        for (int n = 0; n < 40; ++n)
            Insert(outputNodes);
        ShowLastRow(outputNodes);
        ShowLastRow(functions);
        // Each following table is left at its bottom, so a move back toward the top has to scroll.
        ShowLastRow(Open<CGridView>(ID_GRID));
        ShowLastRow(Open<CCoordView>(ID_COORDINATES));
        Open<CClipColorView>(ID_CLIP_COLOURS);
        // Colours is opened last, so it shows all colours and stands at its last one, row 255, as
        // far as possible from the colours the links use.
        CColorView& colours = Open<CColorView>(ID_COLOURS);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS_LIST_ALL));
        colours.GoToCell(255, 2);
    }
    void WorkIn(common::CTableView& table, int row, int col) { common::testing::WorkIn(*Main(), table, row, col); }
};

TEST_F(TableKeyboardTest, EveryTableThatShowsItsCellInAnotherKeepsTheKeyboard)
{
    OpenTheTablesThatFollow();
    // The checks read the model through this reference after the keys have been sent.
    const ModelStore& m = TheEngine().model;
    // Colour n sits on row n + 1, so colourRow(3) asks for row 4.
    const auto colourRow = [this](int colour) { return Table<CColorView>().FocusRow() == colour + 1; };
    // Each link gives its name, how to open its table, the edit that makes another table follow,
    // the check that it followed, the keys typed next and the check that those keys reached the
    // model.
    const std::vector<TableLink> links = {
        {"Controls, a zone colour typed",
         [this]() -> common::CTableView& {
             CControlView& controls = Open<CControlView>(ID_CONTROLS);
             Insert(controls);
             TypeInto(controls, 1, 8, "v01");
             // The click turns column 10 to YES before the zone column is used.
             Click(controls, 1, 10);
             EXPECT_EQ(Text(controls, 1, 10), "YES");
             return controls;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 12, "3"); },
         [&] { return colourRow(3); },
         [] {
             // From the first zone, Right moves to the second, so "1" lands in zone2.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("1");
         },
         [&m] { return m.controls[0].zone1 == 3 && m.controls[0].zone2 == 1; }},
        {"Controls, an arrow onto a zone",
         [this]() -> common::CTableView& { return Table<CControlView>(); },
         [&](common::CTableView& table) {
             // The arrow, not a typed value, brings the focus onto column 12.
             WorkIn(table, 1, 11);
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             EXPECT_EQ(table.FocusColumn(), 12);
         },
         [&] { return colourRow(3); },
         [] { TypeWhereTheKeyboardIs("2"); },
         [&m] { return m.controls[0].zone1 == 2; }},
        {"Controls, a sensor node typed",
         [this]() -> common::CTableView& { return Table<CControlView>(); },
         [](common::CTableView& table) { TypeInto(table, 1, 1, "1"); },
         [this] { return Table<COutNodeView>().FocusRow() == 1; },
         [] {
             // Right goes from the sensor to the target function, and "t01" is stored as T01.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("t01");
         },
         [&m] { return m.controls[0].sensor == 1 && m.controls[0].targetFunc == FunctionName("T01"); }},
        {"Ventilation Flows, a colour typed and a function typed",
         [this]() -> common::CTableView& {
             CVentView& vent = Open<CVentView>(ID_VENTILATION_FLOWS);
             Insert(vent);
             return vent;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 3, "3"); },
         [&] { return colourRow(3); },
         [] {
             // Two Rights walk from colourFrom through colourTo to the flow function, editing each
             // in turn.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("2");
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("v01");
         },
         [&m] {
             return m.ventFlows[0].colourFrom == 3 && m.ventFlows[0].colourTo == 2 &&
                    m.ventFlows[0].flowFunc == FunctionName("V01");
         }},
        {"Ventilation Flows, an arrow onto a colour",
         [this]() -> common::CTableView& { return Table<CVentView>(); },
         [&](common::CTableView& table) {
             // Column 5 is the function; Left lands on colourTo, which still holds 2 from the link
             // before, so Colours follows to colour 2.
             WorkIn(table, 1, 5);
             KeyWhereTheKeyboardIs(Qt::Key_Left);
         },
         [&] { return colourRow(2); },
         [] { TypeWhereTheKeyboardIs("1"); },
         [&m] { return m.ventFlows[0].colourTo == 1; }},
        {"Borderface BCs, a colour typed",
         [this]() -> common::CTableView& {
             CBorderView& border = Open<CBorderView>(ID_BORDER_BCS);
             Insert(border);
             return border;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 3, "3"); },
         [&] { return colourRow(3); },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("1");
         },
         [&m] { return m.borderBcs[0].colour1 == 3 && m.borderBcs[0].colour2 == 1; }},
        {"Material BCs, a colour typed",
         [this]() -> common::CTableView& {
             CMaterView& material = Open<CMaterView>(ID_MATERIAL_BCS);
             Insert(material);
             return material;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 2, "3"); },
         [&] { return colourRow(3); },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             // Two Rights skip one column between the colour and the temperature.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("12");
         },
         [&m] { return m.materialBcs[0].colour == 3 && m.materialBcs[0].temperature == 12.0f; }},
        {"Node BCs, an arrow onto a grid index",
         [this]() -> common::CTableView& {
             CNodeView& nodes = Open<CNodeView>(ID_NODE_BCS);
             Insert(nodes);
             return nodes;
         },
         [&](common::CTableView& table) {
             TypeInto(table, 1, 1, "2");
             KeyWhereTheKeyboardIs(Qt::Key_Right);
         },
         [this] { return Table<CCoordView>().FocusColumn() == 2; },
         [] { TypeWhereTheKeyboardIs("1"); },
         [&m] { return m.nodeBcs[0].i == 2 && m.nodeBcs[0].j == 1; }},
        {"Output Nodes, an arrow onto a grid index",
         [this]() -> common::CTableView& { return Table<COutNodeView>(); },
         [&](common::CTableView& table) {
             // Index 3 is typed, and the Left arrow brings the focus back onto it; the Grid table
             // then stands on row 4, index + 1, and typing "4" replaces the index.
             TypeInto(table, 1, 1, "3");
             WorkIn(table, 1, 2);
             KeyWhereTheKeyboardIs(Qt::Key_Left);
         },
         [this] { return Table<CGridView>().FocusRow() == 4; },
         [] { TypeWhereTheKeyboardIs("4"); },
         [&m] { return m.outputNodes[0].i == 4; }},
        {"Colours, an arrow onto a colour of other blocks",
         [this]() -> common::CTableView& { return Table<CColorView>(); },
         [&](common::CTableView& table) {
             // Down lands on the row of colour 3, and only the third block of the fine wall has
             // that colour, so Blocks moves to block 2.
             WorkIn(table, 3, 4);
             KeyWhereTheKeyboardIs(Qt::Key_Down);
         },
         [this] { return Table<CBlockView>().FocusBlock() == 2; },
         [] { TypeWhereTheKeyboardIs("Outer"); },
         [&m] { return m.colours[3].name == "Outer"; },
         true},
        {"Blocks, an arrow onto a block of another colour",
         [this]() -> common::CTableView& { return Table<CBlockView>(); },
         [&](common::CTableView& table) {
             // Down reaches block 1, which has colour 1 and starts at index 10, so Coordinates
             // moves to row 11 and Colours to colour 1.
             WorkIn(table, 1, 3);
             KeyWhereTheKeyboardIs(Qt::Key_Down);
         },
         [&] { return colourRow(1) && Table<CCoordView>().FocusRow() == 11; },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Left);
             TypeWhereTheKeyboardIs("3");
         },
         [&m] { return m.blocks[1].colour == 3; }},
    };
    // After each link the Colours table goes back to its last row, so every link starts from the
    // same place.
    common::testing::ExpectEveryLinkKeepsTheKeyboard(*Main(), links, ColourTexts,
                                                     // The Colours table back at its last colour.
                                                     [this] { Table<CColorView>().GoToCell(255, 2); });
}

// A click into the Colours table from another table takes the keyboard
// there: the table that follows a colour keeps it only for the changes it
// did not make itself.
TEST_F(TableKeyboardTest, AClickIntoTheColoursTableTakesTheKeyboardThere)
{
    CColorView& colours = Open<CColorView>(ID_COLOURS);
    CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
    blocks.GoToCell(0, 2);
    ASSERT_EQ(Main()->MDIGetActive()->GetActiveView(), &blocks);
    CRect cell;
    // Row 3, column 4 of Colours is clicked at the centre of its rectangle, as a user would click
    // it.
    ASSERT_TRUE(colours.GetGrid()->GetCellRect(3, 4, &cell));
    QTest::mouseClick(colours.GetGrid()->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    // The events of the click are handled first, so Blocks has had the chance to follow before the
    // checks.
    QApplication::processEvents();
    // The click is expected to move Blocks and, unlike a followed change, to leave the keyboard in
    // Colours.
    EXPECT_EQ(blocks.FocusBlock(), 2);
    ExpectKeyboardIn(*Main(), colours, "a click");
    TypeWhereTheKeyboardIs("Outer");
    EXPECT_EQ(TheEngine().model.colours[3].name, "Outer");
}

} // namespace
} // namespace gelmar::test
