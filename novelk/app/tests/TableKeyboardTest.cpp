// The keyboard stays in the table the user types in: a table whose focus
// cell shows a colour in the Colours and Clip Colours tables, a bound or a
// grid point in the Grid and Coordinates tables, or a colour's blocks in the
// Blocks table stays the active window, and the keys that follow edit that
// table, never a colour. The Colours table lists all colours and stands at
// its last one, so that it has to scroll to show a colour of the wall.
#include "AppFixture.h"
#include "common/testing/KeyboardStays.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/UView.h"
#include "novelk/model/Engine.h"
#include "resources/novelk/NovelkIds.h"

#include <QApplication>
#include <string>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::KeyWhereTheKeyboardIs;
using common::testing::TableLink;
using common::testing::TypeInto;
using common::testing::TypeWhereTheKeyboardIs;

// What the keys may not change: every colour's type, rule, values and name.
std::string ColourTexts()
{
    // Reads the engine's model at each call, so each call snapshots the colours as they are at
    // that moment.
    return common::testing::RecordsText(TheEngine().model.colours, &ColourRecord::type, &ColourRecord::rule,
                                        &ColourRecord::name, &ColourRecord::lambda, &ColourRecord::hGlobal,
                                        &ColourRecord::temperature);
}

// Starts the program on a copy of the wall example; its helpers pass this program and its main
// frame to the shared table helpers.
class TableKeyboardTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        // A failed start is fatal here, so gtest skips the test body.
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
        common::testing::Activate(Main());
    }
    // Dereferences FindView's result unchecked, so the table must already be open.
    template <class T> T& Table() const { return *m_app->FindView<T>(); }
    template <class T> T& Open(UINT command) { return common::testing::OpenTable<T>(*m_app, *Main(), command); }
    // Gives a boundary-condition table a row 1 to type into, since the links below type into row
    // 1.
    void Insert(common::CTableView& view) { common::testing::InsertAfterFirstRow(*Main(), view, ID_INSERT_AFTER); }
    void WorkIn(common::CTableView& table, int row, int col) { common::testing::WorkIn(*Main(), table, row, col); }
    // Row 0 is the header, so colour 255 sits at row 256 of the 257-row full list, far from the
    // wall's colours.
    void ColoursAtTheirLastRow() { Table<CColorView>().GoToCell(255, 2); }
    // Colour n is at row n + 1; for example, colour 3 is shown at row 4.
    bool ColourShown(int colour) { return Table<CColorView>().FocusRow() == colour + 1; }
};

TEST_F(TableKeyboardTest, EveryTableThatShowsItsCellInAnotherKeepsTheKeyboard)
{
    Open<CGridView>(ID_GRID);
    Open<CCoordView>(ID_COORDINATES);
    Open<CBlockView>(ID_BLOCKS);
    Open<CClipColorView>(ID_CLIP_COLOURS);
    Open<CColorView>(ID_COLOURS);
    // Lists all 256 colours so that showing a wall colour needs a scroll from the last row.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS_LIST_ALL));
    ColoursAtTheirLastRow();
    const ModelStore& m = TheEngine().model;
    // Each link names a case, opens or finds the table, acts in a cell, checks the followed table,
    // sends the next keys to wherever the keyboard is, and checks the model they should change.
    const std::vector<TableLink> links = {
        {"Borderface BCs, a colour typed",
         [this]() -> common::CTableView& {
             CBorderView& border = Open<CBorderView>(ID_BORDER_BCS);
             Insert(border);
             return border;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 3, "3"); },
         [this] { return ColourShown(3); },
         [] {
             // Right moves from colour1 in column 3 to column 4; the check then finds 2 in
             // colour2, which shows the keys stayed in this table.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("2");
         },
         [&m] { return m.borderBcs[0].colour1 == 3 && m.borderBcs[0].colour2 == 2; }},
        {"Material BCs, a colour typed",
         [this]() -> common::CTableView& {
             CMaterView& material = Open<CMaterView>(ID_MATERIAL_BCS);
             Insert(material);
             return material;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 2, "3"); },
         [this] { return ColourShown(3); },
         [] {
             // Two Rights move from the colour in column 2 to the temperature column that "12"
             // sets.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("12");
         },
         [&m] { return m.materialBcs[0].colour == 3 && m.materialBcs[0].temperature == 12.0f; }},
        {"Node BCs, a grid point typed",
         [this]() -> common::CTableView& {
             CNodeView& nodes = Open<CNodeView>(ID_NODE_BCS);
             Insert(nodes);
             return nodes;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 1, "7"); },
         [this] { return Table<CCoordView>().FocusRow() == 8; },
         [] {
             // Four Rights move from the point in column 1 to the temperature column.
             for (int k = 0; k < 4; ++k)
                 KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("12");
         },
         [&m] { return m.nodeBcs[0].i == 7 && m.nodeBcs[0].temperature == 12.0f; }},
        {"Areas, an arrow onto a bound",
         [this]() -> common::CTableView& { return Open<CAreaView>(ID_AREAS); },
         [this](common::CTableView& table) {
             WorkIn(table, 1, 1);
             // Right moves onto A1's upper X bound, and the Coordinates table follows to its
             // column 1.
             KeyWhereTheKeyboardIs(Qt::Key_Right);
         },
         [this] { return Table<CCoordView>().FocusColumn() == 1; },
         [] { TypeWhereTheKeyboardIs("2"); },
         [&m] { return m.areas[0].x2 == 2; }},
        {"U Values, an arrow onto a bound",
         [this]() -> common::CTableView& { return Open<CUView>(ID_U_VALUES); },
         [this](common::CTableView& table) {
             WorkIn(table, 1, 2);
             KeyWhereTheKeyboardIs(Qt::Key_Left);
         },
         [this] { return Table<CCoordView>().FocusRow() == 1; },
         [] { TypeWhereTheKeyboardIs("1"); },
         [&m] { return m.elements[0].x1 == 1; }},
        {"Colours, an arrow onto a colour of other blocks",
         [this]() -> common::CTableView& { return Table<CColorView>(); },
         [this](common::CTableView& table) {
             // Row 3 is colour 2; Down moves to colour 3, whose first block is index 3, and
             // "Outer" lands in the name column.
             WorkIn(table, 3, 4);
             KeyWhereTheKeyboardIs(Qt::Key_Down);
         },
         [this] { return Table<CBlockView>().FocusBlock() == 3; },
         [] { TypeWhereTheKeyboardIs("Outer"); },
         [&m] { return m.colours[3].name == "Outer"; },
         true},
        {"Blocks, an arrow onto a block of another colour",
         [this]() -> common::CTableView& { return Table<CBlockView>(); },
         [this](common::CTableView& table) {
             // Down moves from block index 0 to index 1, which has colour 4; Left then reaches the
             // colour column, where "3" is typed.
             WorkIn(table, 1, 3);
             KeyWhereTheKeyboardIs(Qt::Key_Down);
         },
         [this] { return ColourShown(4) && Table<CCoordView>().FocusRow() == 2; },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Left);
             TypeWhereTheKeyboardIs("3");
         },
         [&m] { return m.blocks[1].colour == 3; }},
    };
    // The reset lambda returns the Colours table to its last row before each link, so every link
    // starts from the same scrolled-away state.
    common::testing::ExpectEveryLinkKeepsTheKeyboard(*Main(), links, ColourTexts,
                                                     [this] { ColoursAtTheirLastRow(); });
}

} // namespace
} // namespace novelk::test
