// The keyboard stays in the table the user types in: the Borderline BCs
// and Distances tables, which show a colour in the Measures and Colours
// tables, stay the active window, and the keys that follow edit that table,
// never a colour. The Colours table lists all colours and stands at its last
// one, so that it has to scroll.
#include "AppFixture.h"
#include "common/testing/KeyboardStays.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/Engine.h"
#include "dralo/model/store/BitmapModel.h"
#include "resources/dralo/DraloIds.h"

#include <QApplication>
#include <algorithm>
#include <string>
#include <vector>

namespace dralo::test {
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

class TableKeyboardTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        const std::string drl = CopyModel("wall", m_work, "wall");
        ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
        common::testing::Activate(Main());
    }
    template <class T> T& Open(UINT command) { return common::testing::OpenTable<T>(*m_app, *Main(), command); }
};

TEST_F(TableKeyboardTest, EveryTableThatShowsItsCellInAnotherKeepsTheKeyboard)
{
    const BitmapModel& m = TheEngine().model;
    // Two colours that meet inside the bitmap.
    const BoundaryEdge meet = *std::find_if(m.edges.begin(), m.edges.end(),
                                            [](const BoundaryEdge& e) { return e.left >= 0 && e.right >= 0; });
    const int first = std::max(meet.left, meet.right), second = std::min(meet.left, meet.right);
    Open<CMeasureView>(ID_MEASURES);
    CThermView& colours = Open<CThermView>(ID_COLOURS);
    Command(ID_LIST_ALL);
    const auto lastColour = [&colours] { colours.GoToCell(255, 2); };
    lastColour();
    const auto colourShown = [&colours](int colour) { return colours.RowToColour(colours.FocusRow()) == colour; };
    const std::vector<TableLink> links = {
        {"Borderline BCs, a colour typed",
         [this]() -> common::CTableView& {
             CBorderView& borders = Open<CBorderView>(ID_BORDERLINE_BCS);
             Command(ID_INSERT_ROW);
             return borders;
         },
         [&](common::CTableView& table) { TypeInto(table, 1, 3, std::to_string(first)); },
         [&] { return colourShown(first); },
         [&] {
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs(std::to_string(second));
         },
         [&] { return m.borderlineBcs[0].bor1 == first && m.borderlineBcs[0].bor2 == second; }},
        {"Borderline BCs, an arrow onto a colour",
         [this]() -> common::CTableView& { return *m_app->FindView<CBorderView>(); },
         [this](common::CTableView& table) {
             common::testing::WorkIn(*Main(), table, 1, 6);
             KeyWhereTheKeyboardIs(Qt::Key_Left);
             KeyWhereTheKeyboardIs(Qt::Key_Left);
         },
         [&] { return colourShown(second); },
         [] {
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             KeyWhereTheKeyboardIs(Qt::Key_Right);
             TypeWhereTheKeyboardIs("12");
         },
         [&] { return m.borderlineBcs[0].bort == 12.0f; }},
        {"Distances, an arrow onto an end",
         [this]() -> common::CTableView& { return Open<CDistView>(ID_DISTANCES); },
         [this](common::CTableView& table) {
             common::testing::WorkIn(*Main(), table, 2, 6);
             KeyWhereTheKeyboardIs(Qt::Key_Right);
         },
         [&] { return colours.FocusRow() != colours.GetGrid()->GetRowCount() - 1; },
         [] { TypeWhereTheKeyboardIs("20"); },
         [&] { return m.distances[1].x1 == 20; }},
    };
    common::testing::ExpectEveryLinkKeepsTheKeyboard(*Main(), links, ColourTexts, lastColour);
}

} // namespace
} // namespace dralo::test
