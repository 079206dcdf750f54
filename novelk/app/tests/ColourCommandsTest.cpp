// The Colours table's Load Material and Split Zones on the wall example:
// each change is one colours undo record that Undo takes back to the opened
// file; a refused split says why and changes nothing.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ColorView.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::Text;

class ColourCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
        ASSERT_NE(Doc(), nullptr);
        common::testing::Activate(Main());
        ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
        colours = m_app->FindView<CColorView>();
        ASSERT_NE(colours, nullptr);
        opened = FormatDataFile(TheEngine().model);
    }
    static void Script(std::function<void(CDialog&)> script)
    {
        platform::TestHook::Get().PushDialogScript(std::move(script));
    }
    int UndoKind() const
    {
        const auto* record = TheEngine().history.Current();
        return record ? record->kind : -2;
    }
    // Undo gives the opened file back and Redo the edit.
    void ExpectUndoAndRedo()
    {
        const std::string edited = FormatDataFile(TheEngine().model);
        EXPECT_EQ(UndoKind(), kUndoColours);
        EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(FormatDataFile(TheEngine().model), edited);
    }

    CColorView* colours = nullptr;
    std::string opened;
};

// The first material of the first database (as the database lists it).
TEST_F(ColourCommandsTest, LoadMaterialMakesTheFocusColourThatMaterial)
{
    Script([](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(common::IDC_MATERIAL_LIST));
        auto& m = static_cast<common::CDlgMaterialDatabase&>(d);
        for (int level = 0; level < 3; ++level) {
            list->SetCurSel(0);
            m.OnSelchangeMaterial();
            m.ClickButton(IDOK);
        }
    });
    // Colour 12, the exterior surface, becomes a material.
    colours->GoToCell(12, 2);
    const int row = colours->FocusRow();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_LOAD_MATERIAL));
    EXPECT_TRUE(Messages().empty());
    const ColourRecord& c = TheEngine().model.colours[12];
    EXPECT_EQ(c.type, MATERIAL);
    EXPECT_EQ(c.rule, 0);
    EXPECT_EQ(c.name, "Concrete, medium density 1800 kg/m3");
    EXPECT_FLOAT_EQ(c.lambda, 1.15f);
    EXPECT_EQ(c.pattern, 2);
    EXPECT_EQ(Text(*colours, row, 2), "MATERIAL");
    EXPECT_EQ(Text(*colours, row, 4), "Concrete, medium density 1800 kg/m3");
    EXPECT_EQ(Text(*colours, row, 6), "1.150");
    ExpectUndoAndRedo();
}

// The brick of the wall lies on both sides of the insulation: two zones.
TEST_F(ColourCommandsTest, SplitZonesGivesEachBrickLayerAColourOfItsOwn)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView* blocks = m_app->FindView<CBlockView>();
    ASSERT_NE(blocks, nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    colours->GoToCell(2, 2);
    Script([](CDialog& d) {
        // The first free colour at or after the brick's.
        EXPECT_EQ(d.GetDlgItemText(IDC_FIRST_NEW_COLOUR), "5");
        d.SetDlgItemText(IDC_FIRST_NEW_COLOUR, "20");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SPLIT_ZONES));
    EXPECT_TRUE(Messages().empty());
    const ModelStore& m = TheEngine().model;
    EXPECT_FALSE(m.colours[2].inUse);
    // Cells 2..5 and 8..9 on x, each cell once: one block a layer, beside
    // the four others.
    std::multiset<int> cellsOf;
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        EXPECT_NE(r.colour, 2);
        if (r.colour == 20 || r.colour == 21)
            for (int x = r.x1; x < r.x2; ++x)
                cellsOf.insert(r.colour * 100 + x);
    }
    EXPECT_EQ(cellsOf, (std::multiset<int>{2002, 2003, 2004, 2005, 2108, 2109}));
    EXPECT_EQ(m.blocks.count, 6);
    for (int k : {20, 21}) {
        EXPECT_EQ(m.colours[static_cast<std::size_t>(k)].name, "Brick");
        EXPECT_FLOAT_EQ(m.colours[static_cast<std::size_t>(k)].lambda, 0.9f);
    }
    EXPECT_EQ(colours->ColourFromRow(colours->FocusRow()), 2);
    EXPECT_EQ(blocks->GetGrid()->GetRowCount(), 7);
    ExpectUndoAndRedo();
}

TEST_F(ColourCommandsTest, ASplitWithoutEnoughFreeColoursSaysSoAndChangesNothing)
{
    // Every colour but 30 in use: one free colour for the brick's two zones.
    ModelStore& m = TheEngine().model;
    for (int k = 0; k < kColourCount; ++k)
        m.colours[static_cast<std::size_t>(k)].inUse = k != 30;
    const std::string before = FormatDataFile(m);
    const std::size_t records = TheEngine().history.Count();
    colours->GoToCell(2, 2);
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_FIRST_NEW_COLOUR), "30");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SPLIT_ZONES));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Warning : Not enough free colours"});
    EXPECT_EQ(FormatDataFile(m), before);
    EXPECT_TRUE(m.colours[2].inUse);
    EXPECT_FALSE(m.colours[30].inUse);
    EXPECT_EQ(TheEngine().history.Count(), records);
}

} // namespace
} // namespace novelk::test
