// The keyboard stays in the table the user types in: the Borderface BCs
// table that shows a colour in the Colours and Clip Colours tables, and the
// Blocks table that shows its block's colour there and its points in Block
// Points, stay the active window, and the keys that follow edit that table,
// never a colour. The Colours table lists all colours and stands at its last
// one, so that it has to scroll. (Block Points moving the Grid table:
// TablesTest.)
#include "TablesFixture.h"
#include "common/testing/KeyboardStays.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"

#include <QApplication>
#include <string>
#include <vector>

namespace parven::test {
namespace {

using common::testing::KeyWhereTheKeyboardIs;
using common::testing::TableLink;
using common::testing::TypeInto;
using common::testing::TypeWhereTheKeyboardIs;

// What the keys may not change: every colour's type, rule, values and name.
std::string ColourTexts()
{
    return common::testing::RecordsText(TheEngine().model.colours, &ColourRecord::type, &ColourRecord::rule,
                                        &ColourRecord::name, &ColourRecord::lamb, &ColourRecord::hglo,
                                        &ColourRecord::temp);
}

TEST_F(TablesTest, EveryTableThatShowsItsCellInAnotherKeepsTheKeyboard)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    CColorView& colours = *View<CColorView>();
    Main()->MDIActivate(colours.GetParentFrame());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_LIST_ALL));
    const auto lastColour = [&colours] { colours.GoToCell(255, 2); };
    lastColour();
    const auto colourShown = [&colours](int colour) { return colours.ColourFromRow(colours.FocusRow()) == colour; };
    const ShapeModel& m = TheEngine().model;
    const std::vector<TableLink> links = {
        {"Borderface BCs, a colour typed",
         [this]() -> common::CTableView& {
             auto& border = common::testing::OpenTable<CBorderView>(*m_app, *Main(), ID_BORDER_BCS);
             common::testing::InsertAfterFirstRow(*Main(), border, ID_INSERT_AFTER);
             return border;
         },
         [](common::CTableView& table) { TypeInto(table, 1, 3, "3"); },
         [&] { return colourShown(3); },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("2");
         },
         [&m] { return m.borderBcs[0].colour1 == 3 && m.borderBcs[0].colour2 == 2; }},
        {"Blocks, an arrow onto a block of another colour",
         [this]() -> common::CTableView& {
             CBlockView& blocks = *View<CBlockView>();
             common::testing::WorkIn(*Main(), blocks, 1, 3);
             return blocks;
         },
         [](common::CTableView&) { KeyWhereTheKeyboardIs(Qt::Key_Down); },
         [&] { return colourShown(2) && View<CBpntView>()->GetGrid()->GetRowCount() == 3; },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Left);
             TypeWhereTheKeyboardIs("3");
         },
         [&m] { return m.blocks[1].colour == 3; }},
    };
    common::testing::ExpectEveryLinkKeepsTheKeyboard(*Main(), links, ColourTexts, lastColour);
}

} // namespace
} // namespace parven::test
