// How an edit in a table ends, as a user types it on the example wall: a
// plain arrow or page key is the open editor's own and ends nothing, Ctrl
// with an arrow stores the entry and goes on in the next row; Undo returns
// to the cell that was edited, wherever the focus went while its editor was
// open; an entry that changes nothing (refused, or the value the cell holds)
// records no undo step and leaves the modified mark as it was; and an
// emptied index or colour cell reads as 0 under its column's rule.
#include "WallTablesFixture.h"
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

using namespace common::testing;

class EditEndsTest : public WallTablesFixture {
  public:
    static std::size_t Records() { return UndoRecordCount(TheEngine().history); }
    // The table its window command opens or activates.
    common::CTableView* ActiveTable(UINT command)
    {
        Main()->ExecuteCommand(command);
        return dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
    }
};

} // namespace

// Row 2 Xmax 5, 4 typed: the plain arrows and page keys leave the entry in
// its editor; Ctrl+Down stores it and edits the next row; Undo gives the 5
// back at the cell where it was typed.
TEST_F(EditEndsTest, PlainArrowsStayInTheEditorAndCtrlArrowsEndIt)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
    ASSERT_EQ(Text(blocks, 2, 4), "5");
    ASSERT_NE(ExpectPlainArrowsKeepTheEditor(blocks, 2, 4, "4"), nullptr);
    EXPECT_EQ(TheEngine().model.blocks[1].x2, 5);
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(Title(), "GELMAR - wall.glm");

    EndByCtrlDown(blocks, 2, 4);
    EXPECT_EQ(TheEngine().model.blocks[1].x2, 4);
    EXPECT_EQ(Title(), "GELMAR - wall.glm *");

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.blocks[1].x2, 5);
    EXPECT_EQ(Title(), "GELMAR - wall.glm");
    EXPECT_EQ(blocks.FocusRow(), 2);
    EXPECT_EQ(blocks.FocusColumn(), 4);
}

// A refused conductivity, corrected after a click on another cell moved the
// table's focus there: the entry ends in the cell it was typed into, and
// Undo returns there.
TEST_F(EditEndsTest, UndoReturnsToTheEditedCellWhereverTheFocusWentMeanwhile)
{
    CColorView& colours = Open<CColorView>(ID_COLOURS);
    ASSERT_EQ(colours.ColourFromRow(1), 1);
    ASSERT_GT(CorrectAfterAClickElsewhere(colours, 1, 6, "1e39", "0.6"), 0);
    EXPECT_EQ(TheEngine().model.colours[1].lambda, 0.6f);
    ExpectUndoBackAt(CurrentUndoRecord(TheEngine().history), kUndoColours, 1, 6, colours, 1, 6,
                     [this] { return Main()->ExecuteCommand(ID_EDIT_UNDO); });
    EXPECT_EQ(TheEngine().model.colours[1].lambda, 0.5f);
}

// Entries that leave the model as it was, in every kind of table: no undo
// step, the saved model not marked changed.
TEST_F(EditEndsTest, AnEntryThatChangesNothingRecordsNoStepAndLeavesTheMark)
{
    for (UINT list : std::initializer_list<UINT>{ID_NODE_BCS, ID_OUTPUT_NODES, ID_VENTILATION_FLOWS,
                                                 ID_SUN_OBSTACLES, ID_CONTROLS, ID_REPORT_DEFINITION,
                                                 ID_MATERIAL_BCS, ID_BORDER_BCS, ID_FUNCTIONS}) {
        common::CTableView* view = ActiveTable(list);
        ASSERT_NE(view, nullptr);
        Insert(*view, 1);
    }
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_EQ(Title(), "GELMAR - wall.glm");
    const std::string file = FormatDataFile(TheEngine().model);
    ExpectEntriesChangeNothing(
        {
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
        },
        [this](UINT command) { return ActiveTable(command); },
        [&] {
            EXPECT_TRUE(FormatDataFile(TheEngine().model) == file);
            EXPECT_EQ(Records(), 1u);
            EXPECT_FALSE(CanUndo(TheEngine().history));
            EXPECT_EQ(Title(), "GELMAR - wall.glm");
        });
}

// An emptied index cell is index 0 (an index in range, stored); an emptied
// colour cell is colour 0, which is not in use in the wall: the colour is
// cleared. Each column as the table's rule reads its text.
TEST_F(EditEndsTest, AnEmptiedIndexOrColourCellReadsAsZero)
{
    CFuncView& functions = Open<CFuncView>(ID_FUNCTIONS);
    Insert(functions, 1);
    TypeInto(functions, 1, 1, "V01");
    ASSERT_EQ(Text(functions, 1, 1), "V01");
    CControlView& controls = Open<CControlView>(ID_CONTROLS);
    Insert(controls, 1);
    TypeInto(controls, 1, 8, "V01");
    Click(controls, 1, 10);
    ASSERT_EQ(Text(controls, 1, 10), "YES");

    const ModelStore& m = TheEngine().model;
    const std::vector<std::pair<int, const char*>> bothBorder{{3, "2"}, {4, "1"}},
        bothFlow{{3, "2"}, {4, "3"}}, bothZones{{12, "2"}, {13, "3"}};
    ExpectEmptiedCells(
        {
            EmptiedIndex("Node BCs X", ID_NODE_BCS, {{1, "3"}}, 1, [&] { return int(m.nodeBcs[0].i); }),
            EmptiedIndex("Node BCs Y", ID_NODE_BCS, {{2, "1"}}, 2, [&] { return int(m.nodeBcs[0].j); }),
            EmptiedIndex("Output Nodes X", ID_OUTPUT_NODES, {{1, "4"}}, 1,
                         [&] { return int(m.outputNodes[0].i); }),
            EmptiedIndex("Output Nodes Y", ID_OUTPUT_NODES, {{2, "1"}}, 2,
                         [&] { return int(m.outputNodes[0].j); }),
            EmptiedColour("Border Col.1", ID_BORDER_BCS, bothBorder, 3,
                          [&] { return int(m.borderBcs[0].colour1); }),
            EmptiedColour("Border Col.2", ID_BORDER_BCS, bothBorder, 4,
                          [&] { return int(m.borderBcs[0].colour2); }),
            EmptiedColour("Material Col.", ID_MATERIAL_BCS, {{2, "1"}}, 2,
                          [&] { return int(m.materialBcs[0].colour); }),
            EmptiedColour("Flow From", ID_VENTILATION_FLOWS, bothFlow, 3,
                          [&] { return int(m.ventFlows[0].colourFrom); }),
            EmptiedColour("Flow To", ID_VENTILATION_FLOWS, bothFlow, 4,
                          [&] { return int(m.ventFlows[0].colourTo); }),
            EmptiedColour("Zone 1", ID_CONTROLS, bothZones, 12, [&] { return int(m.controls[0].zone1); }),
            EmptiedColour("Zone 2", ID_CONTROLS, bothZones, 13, [&] { return int(m.controls[0].zone2); }),
        },
        [this](UINT command) { return ActiveTable(command); },
        [this] { Main()->ExecuteCommand(ID_INSERT_AFTER); }, [] { return Records(); });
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
