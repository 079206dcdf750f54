// The Colours table's Load Material and Split Zones on the wall example:
// each change is one colours undo record that Undo takes back to the opened
// file; a refused split says why and changes nothing.
#include "WallFixture.h"
#include "common/testing/TableSupport.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ColorView.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::Text;

// Tests the Colours view's commands on the wall example by running each one through the main
// window's command handler. SetUp opens the Colours view and saves the model's data file text as
// `opened`. Tests queue a dialog script or a message box answer with the test hook before the
// command that shows the dialog. They then check the model, the grid text, the messages and the
// undo history. ExpectUndoAndRedo compares whole data file texts, so any stray change shows up as
// a mismatch.
class ColourCommandsTest : public WallFixture {
  protected:
    void SetUp() override
    {
        WallFixture::SetUp();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
        colours = m_app->FindView<CColorView>();
        ASSERT_NE(colours, nullptr);
        // The text that every Undo in these tests must give back exactly.
        opened = FormatDataFile(TheEngine().model);
    }
    static void Script(std::function<void(CDialog&)> script)
    {
        platform::TestHook::Get().PushDialogScript(std::move(script));
    }
    int UndoKind() const
    {
        const auto* record = TheEngine().history.Current();
        // Gives -2 when the history has no current record, so the caller compares an int instead
        // of dereferencing null.
        return record ? record->kind : -2;
    }
    // Undo gives the opened file back and Redo the edit.
    void ExpectUndoAndRedo()
    {
        // Taken before Undo so that Redo can be compared with the edited state rather than with
        // `opened`.
        const std::string edited = FormatDataFile(TheEngine().model);
        EXPECT_EQ(UndoKind(), kUndoColours);
        // A " *" in the main title shows that the document has unsaved changes.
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
        // Each pass picks the first entry of the list and presses OK. Three passes go down to a
        // single material, the first in the first database.
        for (int level = 0; level < 3; ++level) {
            list->SetCurSel(0);
            // Setting the selection in code sends no selection-change notification, so the handler
            // is called directly to update the dialog.
            m.OnSelchangeMaterial();
            m.ClickButton(IDOK);
        }
    });
    // Colour 12, the exterior surface, becomes a material.
    colours->GoToCell(12, 2);
    // Read after GoToCell because a grid row number need not equal the colour number.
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
    // The Blocks view is opened first so that the check on its grid row count after the split is
    // meaningful. Colours is then reopened to take the focus back.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView* blocks = m_app->FindView<CBlockView>();
    ASSERT_NE(blocks, nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    colours->GoToCell(2, 2);
    Script([](CDialog& d) {
        // The first free colour at or after the brick's.
        EXPECT_EQ(d.GetDlgItemText(IDC_FIRST_NEW_COLOUR), "5");
        // Replacing the proposed 5 with 20 makes the two new zones take colours 20 and 21.
        d.SetDlgItemText(IDC_FIRST_NEW_COLOUR, "20");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SPLIT_ZONES));
    EXPECT_TRUE(Messages().empty());
    const ModelStore& m = TheEngine().model;
    // Once both brick layers are recoloured, nothing uses colour 2.
    EXPECT_FALSE(m.colours[2].inUse);
    // Cells 2..5 and 8..9 on x, each cell once: one block a layer, beside
    // the four others.
    std::multiset<int> cellsOf;
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        EXPECT_NE(r.colour, 2);
        // Each covered x cell is stored as colour*100+x, so colour 21 at x 8 becomes 2108. Using a
        // multiset makes a cell covered twice fail the comparison.
        if (r.colour == 20 || r.colour == 21)
            for (int x = r.x1; x < r.x2; ++x)
                cellsOf.insert(r.colour * 100 + x);
    }
    EXPECT_EQ(cellsOf, (std::multiset<int>{2002, 2003, 2004, 2005, 2108, 2109}));
    // The two brick layers plus the four other blocks: the split does not leave the old brick
    // blocks behind.
    EXPECT_EQ(m.blocks.count, 6);
    for (int k : {20, 21}) {
        EXPECT_EQ(m.colours[static_cast<std::size_t>(k)].name, "Brick");
        EXPECT_FLOAT_EQ(m.colours[static_cast<std::size_t>(k)].lambda, 0.9f);
    }
    // The focus stays on the row of the colour that was split.
    EXPECT_EQ(colours->ColourFromRow(colours->FocusRow()), 2);
    EXPECT_EQ(blocks->GetGrid()->GetRowCount(), 7);
    ExpectUndoAndRedo();
}

TEST_F(ColourCommandsTest, ASplitWithoutEnoughFreeColoursSaysSoAndChangesNothing)
{
    // Every colour but 30 in use: one free colour for the brick's two zones.
    ModelStore& m = TheEngine().model;
    // Leaves 30 as the only free colour, while the brick's two zones need two.
    for (int k = 0; k < kColourCount; ++k)
        m.colours[static_cast<std::size_t>(k)].inUse = k != 30;
    const std::string before = FormatDataFile(m);
    // Saved so the test can prove the refused split left neither the model nor the history
    // changed.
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

TEST_F(ColourCommandsTest, PasteRowAsksThenGivesTheFocusColourTheCopiedProperties)
{
    colours->GoToCell(3, 2);
    // ExecuteCommand returns false while no row has been copied.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_PASTE_ROW)); // nothing copied yet
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COPY_ROW));
    EXPECT_FALSE(Main()->ExecuteCommand(ID_PASTE_ROW)); // not onto itself
    colours->GoToCell(2, 2);
    const int row = colours->FocusRow();
    // The answer is queued before the command because the question is asked during ExecuteCommand.
    // IDNO must leave the model untouched.
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_PASTE_ROW));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Overwrite properties of colour 2\nby properties of colour 3 ?"});
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    // No undo record exists yet, since nothing changed after the file was opened.
    EXPECT_EQ(UndoKind(), kUndoBaseline);

    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_PASTE_ROW));
    const ColourRecord& c = TheEngine().model.colours[2];
    EXPECT_EQ(c.name, "Insulation");
    EXPECT_FLOAT_EQ(c.lambda, 0.035f);
    EXPECT_TRUE(c.inUse);
    EXPECT_EQ(Text(*colours, row, 4), "Insulation");
    EXPECT_EQ(Text(*colours, row, 6), "0.035");
    ExpectUndoAndRedo();
}

// The emissivities of a cavity live in its name; a pair out of range starts
// from 0.9 and 0.9.
TEST_F(ColourCommandsTest, CavityEmissivitiesStartFromTheNameAndWriteItBack)
{
    colours->GoToCell(3, 2);
    // Refused because colour 3 is a material. The colour is then turned into an equivalent
    // material with rule 1 so the command applies.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CAVITY_EMISSIVITIES)); // a material
    ColourRecord& c = TheEngine().model.colours[3];
    c.type = EQUIMAT;
    c.rule = 1;
    struct Case {
        const char* name;
        float e1, e2;
    };
    // In the first name e2=2 is out of range, so both values start at 0.9. The second name, with
    // two spaces, parses to 0.5 and 0.25.
    for (const Case& k : {Case{"e1=0.5 e2=2", 0.9f, 0.9f}, Case{"e1=0.5  e2=0.25", 0.5f, 0.25f}}) {
        SCOPED_TRACE(k.name);
        c.name = k.name;
        float e1 = 0, e2 = 0;
        // Captures e1 and e2 by reference. This works because the script runs inside
        // ExecuteCommand while they are still alive.
        Script([&](CDialog& d) {
            e1 = std::stof(d.GetDlgItemText(IDC_EMISSIVITY_1));
            e2 = std::stof(d.GetDlgItemText(IDC_EMISSIVITY_2));
            // Cancel must leave both the name and the history count unchanged.
            d.ClickButton(IDCANCEL);
        });
        const std::size_t records = TheEngine().history.Count();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CAVITY_EMISSIVITIES));
        EXPECT_FLOAT_EQ(e1, k.e1);
        EXPECT_FLOAT_EQ(e2, k.e2);
        EXPECT_EQ(c.name, k.name);
        EXPECT_EQ(TheEngine().history.Count(), records);
    }
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_EMISSIVITY_1, "0.8");
        d.SetDlgItemText(IDC_EMISSIVITY_2, "0.3");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CAVITY_EMISSIVITIES));
    // The name is rewritten with two decimals and two spaces between the values.
    EXPECT_EQ(c.name, "e1=0.80  e2=0.30");
    EXPECT_EQ(Text(*colours, colours->FocusRow(), 4), "e1=0.80  e2=0.30");
    EXPECT_EQ(UndoKind(), kUndoColours);
}

// Recalc CEN Values waits for results; it puts back the value the rule
// gives over them.
TEST_F(ColourCommandsTest, RecalcCenValuesGivesTheRulesValueOverTheResults)
{
    Doc()->CloseModel();
    // Switches to a copy of the cavity example, which has an air layer governed by a rule.
    ASSERT_NE(m_app->OpenDocumentFile(CopyExample("cavity3d.nvk", "cavity3d.nvk").c_str()), nullptr);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    colours = m_app->FindView<CColorView>();
    ASSERT_NE(colours, nullptr);
    // Refused while no results have been loaded.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_RECALC_CEN));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(TheEngine().run.resultsLoaded);
    // Reopened so that the colour grid is shown again after the calculation.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    // The air layer's equivalent conductivity, set by its rule.
    ColourRecord& air = TheEngine().model.colours[14];
    ASSERT_EQ(air.type, EQUIMAT);
    const float ruled = air.lambda;
    // Moves the conductivity away from the ruled value so that the recalculation can be seen.
    air.lambda = 5;
    const std::size_t records = TheEngine().history.Count();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_RECALC_CEN));
    EXPECT_NEAR(air.lambda, ruled, 1e-4f);
    colours->GoToCell(14, 6);
    char shown[32];
    // Builds the expected cell text with three decimals, the same way the grid shows lambda.
    std::snprintf(shown, sizeof shown, "%.3f", double(ruled));
    EXPECT_EQ(Text(*colours, colours->FocusRow(), 6), shown);
    // The recalculation adds no undo record and raises no message.
    EXPECT_EQ(TheEngine().history.Count(), records);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace novelk::test
