// The list tables' edits on the store: inserts and deletes with their
// margins and limits, function names and the references a deleted function
// leaves, output-block entries, report stepping and refusals, the cells of
// the boundary-condition, flow, control and sun-obstacle tables, and one
// record of every list made by inserts surviving a save and a reopen.
#include "EditFixture.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/FunctionEdits.h"
#include "gelmar/model/editing/ListEdits.h"
#include "gelmar/model/editing/OutputEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/EngineHost.h"

#include <string>
#include <vector>

namespace gelmar::test {
namespace {

using ConditionTablesTest = EditEngineTest;

// Collects the function names in list order so a test can compare the whole list with one expected
// vector.
std::vector<std::string> FunctionNames(const ModelStore& m)
{
    std::vector<std::string> out;
    for (std::size_t f = 0; f < m.functions.count; ++f)
        out.emplace_back(m.functions[f].name.View());
    return out;
}

// Three inserts at positions 0, 1 and 2 each land at the end; tagging them 1, 2, 3 then lets the
// order after the later edits be read back from the i field.
TEST_F(ConditionTablesTest, InsertsPlaceTheRecordAndDeletesCloseTheGap)
{
    SetUnitGrid(3, 3, 3);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(
            InsertListRecord(engine.model, ModelList::NodeBcs, static_cast<std::size_t>(k), recorder));
    // Each record gets a distinct nonzero i, so a freshly inserted record, whose i is 0, stands
    // out in the order.
    for (int k = 0; k < 3; ++k)
        engine.model.nodeBcs[static_cast<std::size_t>(k)].i = static_cast<std::uint16_t>(k + 1);
    // Before the second, then past the end (placed last).
    ASSERT_TRUE(InsertListRecord(engine.model, ModelList::NodeBcs, 1, recorder));
    // Index 99 is past the count of 4, and the record is appended rather than refused: {1, 0, 2,
    // 3} becomes {1, 0, 2, 3, 0}.
    ASSERT_TRUE(InsertListRecord(engine.model, ModelList::NodeBcs, 99, recorder));
    std::vector<int> order;
    for (int k = 0; k < engine.model.nodeBcs.count; ++k)
        order.push_back(engine.model.nodeBcs[static_cast<std::size_t>(k)].i);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3, 0}));
    // An inserted record compares equal to a default-built NodeBcRecord, so no field is carried
    // over from a neighbour.
    EXPECT_EQ(engine.model.nodeBcs[1], NodeBcRecord{});

    ASSERT_TRUE(DeleteListRecord(engine.model, ModelList::NodeBcs, 0));
    // After the first delete the count is 4, so index 4 is one past the last record; the delete is
    // refused and the list is left as it was.
    EXPECT_FALSE(DeleteListRecord(engine.model, ModelList::NodeBcs, 4));
    order.clear();
    for (int k = 0; k < engine.model.nodeBcs.count; ++k)
        order.push_back(engine.model.nodeBcs[static_cast<std::size_t>(k)].i);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 0}));
}

// For each list the array is filled to its capacity and one record is inserted past the end. The
// count must rise by one, and the capacity by one plus that list's margin.
TEST_F(ConditionTablesTest, AFullArrayGrowsByItsListsMargin)
{
    // A full array of 50 controls grows to 101 records with the 51st.
    const struct {
        ModelList list;
        std::size_t margin;
    } cases[] = {{ModelList::Controls, 50},
                 {ModelList::BorderBcs, 50},
                 {ModelList::MaterialBcs, 10},
                 {ModelList::NodeBcs, 100},
                 {ModelList::OutputBlocks, 100}};
    // Controls start with no room, so they are first grown to 50 so that there is a capacity to
    // fill.
    ASSERT_TRUE(GrowControlArray(engine.model, 50));
    engine.model.controls.count = engine.model.controls.capacity;
    for (const auto& c : cases) {
        std::size_t capacity = 0;
        // The lambda is generic because each list keeps count and capacity in its own integer
        // types. It records the capacity before the insert so the growth can be measured against
        // it.
        const auto fill = [&](auto& a) {
            a.count = static_cast<decltype(a.count)>(a.capacity);
            capacity = static_cast<std::size_t>(a.capacity);
        };
        // The default branch serves output blocks, the only list of the cases not named above.
        switch (c.list) {
        case ModelList::Controls:
            fill(engine.model.controls);
            break;
        case ModelList::BorderBcs:
            fill(engine.model.borderBcs);
            break;
        case ModelList::MaterialBcs:
            fill(engine.model.materialBcs);
            break;
        case ModelList::NodeBcs:
            fill(engine.model.nodeBcs);
            break;
        default:
            fill(engine.model.outputBlocks);
            break;
        }
        // Inserting at index == capacity, with count == capacity, forces the array to grow.
        ASSERT_TRUE(InsertListRecord(engine.model, c.list, capacity, recorder)) << static_cast<int>(c.list);
        EXPECT_EQ(ListCount(engine.model, c.list), capacity + 1) << static_cast<int>(c.list);
        std::size_t grown = 0;
        // The capacity is read back from the same array the first switch filled.
        switch (c.list) {
        case ModelList::Controls:
            grown = engine.model.controls.capacity;
            break;
        case ModelList::BorderBcs:
            grown = static_cast<std::size_t>(engine.model.borderBcs.capacity);
            break;
        case ModelList::MaterialBcs:
            grown = static_cast<std::size_t>(engine.model.materialBcs.capacity);
            break;
        case ModelList::NodeBcs:
            grown = static_cast<std::size_t>(engine.model.nodeBcs.capacity);
            break;
        default:
            grown = static_cast<std::size_t>(engine.model.outputBlocks.capacity);
            break;
        }
        // For example node BCs full at capacity c hold c + 1 records afterwards, in an array of c
        // + 1 + 100.
        EXPECT_EQ(grown, capacity + 1 + c.margin) << static_cast<int>(c.list);
    }
}

// A thousand node BCs are saved as a baseline undo record, then one field is edited and saved
// again. The new record must share every chunk but the one holding record 600, and undo and redo
// must restore each state.
TEST_F(ConditionTablesTest, AnEditOfOneNodeBcCopiesOnlyItsPartOfTheListIntoTheUndoRecord)
{
    SetUnitGrid(4, 4, 4);
    // Inserting at index 0 each time builds 1000 default records.
    for (int k = 0; k < 1000; ++k)
        ASSERT_TRUE(InsertListRecord(engine.model, ModelList::NodeBcs, 0, recorder));
    // The baseline is copied out because the next save makes a different record current.
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, recorder));
    const UndoRecord baseline = *CurrentUndoRecord(engine.history);
    // Only record 600 differs from the baseline, so only its chunk should be stored anew.
    engine.model.nodeBcs[600].temperature = 12.5f;
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoNodeBcs, 601, 5, recorder));
    const UndoRecord& edited = *CurrentUndoRecord(engine.history);
    ASSERT_EQ(edited.nodeBcs.size(), 1000u);
    // Four chunks; the one of record 600 alone is new.
    EXPECT_EQ(edited.nodeBcs.SharedWith(baseline.nodeBcs), 3u);
    EXPECT_EQ(edited.nodeBcs.ToVector()[600].temperature, 12.5f);
    // Undo brings back the baseline value 0 without changing the record count; redo then reapplies
    // 12.5.
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, recorder));
    EXPECT_EQ(engine.model.nodeBcs[600].temperature, 0.0f);
    EXPECT_EQ(engine.model.nodeBcs.count, 1000);
    ASSERT_TRUE(Redo(engine.history, engine.model, engine.run, recorder));
    EXPECT_EQ(engine.model.nodeBcs[600].temperature, 12.5f);
}

// The largest record count a list may hold; ListLimit must report the same value.
struct LimitCase {
    ModelList list;
    std::size_t limit;
};

// Each list is set to exactly its limit. An insert is then refused with one ListFullMessage and
// the count left unchanged. After one delete, an insert succeeds and brings the count back to the
// limit.
TEST_F(ConditionTablesTest, InsertsStopWithAMessageAtTheLimitTheReaderAccepts)
{
    const LimitCase cases[] = {
        {ModelList::SunObstacles, 100}, {ModelList::VentilationFlows, 256}, {ModelList::Controls, 65535},
        {ModelList::Functions, 65535},  {ModelList::OutputNodes, 1000000},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list));
        EXPECT_EQ(ListLimit(c.list), c.limit);
        switch (c.list) {
        case ModelList::SunObstacles:
            // Sun obstacles and flows are held by a plain count; the other lists need their arrays
            // grown to the limit before the count is raised.
            engine.model.sunObstacleCount = static_cast<int>(c.limit);
            break;
        case ModelList::VentilationFlows:
            engine.model.ventFlowCount = static_cast<int>(c.limit);
            break;
        case ModelList::Controls:
            ASSERT_TRUE(GrowControlArray(engine.model, c.limit));
            engine.model.controls.count = c.limit;
            break;
        case ModelList::Functions:
            ASSERT_TRUE(GrowFunctionArray(engine.model, c.limit));
            engine.model.functions.count = c.limit;
            break;
        default:
            ASSERT_TRUE(GrowOutputNodeArray(engine.model, c.limit));
            engine.model.outputNodes.count = static_cast<std::int32_t>(c.limit);
            break;
        }
        // Clearing first means the single message checked below comes from this refused insert
        // alone.
        recorder.messages.clear();
        EXPECT_FALSE(InsertListRecord(engine.model, c.list, 0, recorder));
        EXPECT_EQ(ListCount(engine.model, c.list), c.limit);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0], ListFullMessage(c.list));
        // One below the limit the insert goes through.
        ASSERT_TRUE(DeleteListRecord(engine.model, c.list, 0));
        // One below the limit, the insert at index 0 is accepted.
        EXPECT_TRUE(InsertListRecord(engine.model, c.list, 0, recorder));
        EXPECT_EQ(ListCount(engine.model, c.list), c.limit);
    }
}

// A name as typed into the cell and the name the store must hold afterwards.
struct RenameCase {
    const char* typed;
    const char* stored;
};

// Each case renames the second function, P09, while T01 stays taken. As the cases show, the letter
// is upper-cased and the number padded to two digits ("m3" to M03). A taken, missing, bad or
// over-long number falls back to the first free number ("t01" and "" to T02, "p100" to P01). Text
// after the digits is dropped ("T5x" to T05).
TEST_F(ConditionTablesTest, TypedFunctionNamesAreNormalised)
{
    const RenameCase cases[] = {
        {"m3", "M03"},   {"t01", "T02"}, // T01 is taken by another function: the first free T
        {"T7", "T07"},   {"x5", "T02"},  {"", "T02"},    {"P", "P01"},
        {"p100", "P01"}, {"g01", "G01"}, {"T5x", "T05"},
    };
    for (const RenameCase& c : cases) {
        // The list is rebuilt for every case so the earlier renames do not take names away.
        engine.model.functions.count = 0;
        AddFunction(engine.model, "T01");
        AddFunction(engine.model, "P09");
        FunctionRecord& f = engine.model.functions[1];
        f.shape = 1;
        f.params[0] = 5;
        EXPECT_TRUE(RenameFunction(engine.model, 1, c.typed, recorder)) << c.typed;
        EXPECT_EQ(engine.model.functions[1].name.View(), c.stored) << c.typed;
        // A renamed function starts afresh.
        EXPECT_EQ(engine.model.functions[1].shape, 0) << c.typed;
        EXPECT_EQ(engine.model.functions[1].params[0], 0.0f) << c.typed;
    }
    // Typing its own name keeps it.
    EXPECT_TRUE(RenameFunction(engine.model, 0, "t01", recorder));
    EXPECT_EQ(engine.model.functions[0].name.View(), "T01");
}

// P01 to P99 fill every P number, and T01 sits last at index 99. A rename to a taken P name cannot
// fall back to a free one. It is refused with kNoFreeFunctionName, and the name and shape stay as
// they were.
TEST_F(ConditionTablesTest, ARenameWithNoFreeNumberIsRefusedAndChangesNothing)
{
    for (int n = 1; n <= 99; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "P%02d", n);
        AddFunction(engine.model, name);
    }
    AddFunction(engine.model, "T01");
    engine.model.functions[99].shape = 1;
    recorder.messages.clear();
    // P05 is taken and no P is free: neither a duplicate nor an empty name.
    EXPECT_FALSE(RenameFunction(engine.model, 99, "P05", recorder));
    EXPECT_EQ(engine.model.functions[99].name.View(), "T01");
    EXPECT_EQ(engine.model.functions[99].shape, 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], kNoFreeFunctionName);
    // Inserting beside a P function is not offered, and refused when asked.
    EXPECT_FALSE(CanInsertFunction(engine.model, 3));
    EXPECT_TRUE(CanInsertFunction(engine.model, 99));
    EXPECT_FALSE(InsertFunction(engine.model, 3, true, recorder).has_value());
    EXPECT_EQ(engine.model.functions.count, 100u);
}

// On an empty list the insert makes T01 at index 0. With the list T01, V03, an insert at index 1
// with false and one at index 0 with true return index 1 each and end in T01, T02, V01, V03. Each
// new name is the lowest free number of the letter of the record it was placed against.
TEST_F(ConditionTablesTest, InsertedFunctionsTakeTheFirstFreeNameOfTheFocusedLetter)
{
    ASSERT_EQ(InsertFunction(engine.model, 0, false, recorder), std::optional<std::size_t>(0));
    EXPECT_EQ(FunctionNames(engine.model), (std::vector<std::string>{"T01"}));
    AddFunction(engine.model, "V03");
    ASSERT_EQ(InsertFunction(engine.model, 1, false, recorder), std::optional<std::size_t>(1));
    ASSERT_EQ(InsertFunction(engine.model, 0, true, recorder), std::optional<std::size_t>(1));
    EXPECT_EQ(FunctionNames(engine.model), (std::vector<std::string>{"T01", "T02", "V01", "V03"}));
}

// Stepping the shape of T01 goes 1 to 6 and then back to 0. Stepping L01 is refused and its shape
// stays 0.
TEST_F(ConditionTablesTest, ShapeSteppingAndParameters)
{
    AddFunction(engine.model, "T01");
    AddFunction(engine.model, "L01");
    std::vector<int> shapes;
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(StepFunctionShape(engine.model, 0));
        shapes.push_back(engine.model.functions[0].shape);
    }
    EXPECT_EQ(shapes, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));
    // Functions of L, C and R are always file functions.
    EXPECT_FALSE(StepFunctionShape(engine.model, 1));
    EXPECT_EQ(engine.model.functions[1].shape, 0);
    // "2.5e1" is parsed as 25; "abc" is refused, and parameter 2 keeps 25.
    EXPECT_TRUE(EditFunctionParameter(engine.model, 0, 2, "2.5e1"));
    EXPECT_FALSE(EditFunctionParameter(engine.model, 0, 2, "abc"));
    EXPECT_EQ(engine.model.functions[0].params[2], 25.0f);
}

// After T01 is deleted, clearing its name resets each colour and BC reference to the letter with
// 00 (T00, and V00 for the flow). Controls keep T01, and references to T02 are untouched.
TEST_F(ConditionTablesTest, DeletingAFunctionResetsItsReferencesButNotTheControls)
{
    SetUnitGrid(2, 1, 1);
    AddFunction(engine.model, "T01");
    AddFunction(engine.model, "T02");
    engine.model.colours[3].temperatureFunc = FunctionName("T01");
    engine.model.colours[3].airTemperatureFunc = FunctionName("t01");
    engine.model.colours[4].temperatureFunc = FunctionName("T02");
    for (ModelList list : {ModelList::NodeBcs, ModelList::BorderBcs, ModelList::MaterialBcs,
                           ModelList::Controls, ModelList::VentilationFlows})
        ASSERT_TRUE(InsertListRecord(engine.model, list, 0, recorder));
    engine.model.nodeBcs[0].temperatureFunc = FunctionName("T01");
    engine.model.borderBcs[0].temperatureFunc = FunctionName("T01");
    engine.model.materialBcs[0].temperatureFunc = FunctionName("T01");
    engine.model.controls[0].targetFunc = FunctionName("T01");
    engine.model.ventFlows[0].flowFunc = FunctionName("T01");

    // The name is copied before the delete because the delete removes the record at index 0.
    const FunctionName name = engine.model.functions[0].name;
    ASSERT_TRUE(DeleteListRecord(engine.model, ModelList::Functions, 0));
    const ClearedReferences cleared = ClearFunctionReferences(engine.model, name);
    // The flags report that the colours and every BC and flow list held a reference to the deleted
    // name.
    EXPECT_TRUE(cleared.colours && cleared.nodeBcs && cleared.borderBcs && cleared.materialBcs &&
                cleared.ventFlows);
    EXPECT_EQ(engine.model.colours[3].temperatureFunc.View(), "T00");
    // The reference stored as "t01" is matched and cleared like "T01".
    EXPECT_EQ(engine.model.colours[3].airTemperatureFunc.View(), "T00");
    EXPECT_EQ(engine.model.colours[4].temperatureFunc.View(), "T02");
    EXPECT_EQ(engine.model.nodeBcs[0].temperatureFunc.View(), "T00");
    EXPECT_EQ(engine.model.borderBcs[0].temperatureFunc.View(), "T00");
    EXPECT_EQ(engine.model.materialBcs[0].temperatureFunc.View(), "T00");
    EXPECT_EQ(engine.model.ventFlows[0].flowFunc.View(), "V00");
    EXPECT_EQ(engine.model.controls[0].targetFunc.View(), "T01");
    EXPECT_EQ(FunctionNames(engine.model), (std::vector<std::string>{"T02"}));
}

// A typed position, the column it goes to (1 lower bound, 2 upper), whether it is stored, and the
// record's bounds afterwards.
struct BlockEntryCase {
    const char* typed;
    int column;
    bool stored;
    std::array<int, 2> bounds; // the column's axis after the entry
};

// Each case starts from a default record, whose bounds are {0, 1} as the refused cases show. From
// the cases, a position x becomes the index truncated from x + 1.00001: 2.5 gives 3 and pushes the
// upper bound to 4, and -2.5 gives -1 and is refused. On this 4-cell axis, 5 (from 4.5) is still
// accepted and 6 (from 5.5) is not.
TEST_F(ConditionTablesTest, OutputBlockEntries)
{
    SetUnitGrid(4, 1, 1);
    const BlockEntryCase cases[] = {
        {"2.5", 1, true, {3, 4}}, // half a cell: the next node, the upper bound pushed on
        {"0.5", 2, true, {0, 1}}, // the truncation rounds -1.5 + 1.00001 towards 0
        {"-0.5", 1, true, {0, 1}},  {"-1.5", 1, true, {0, 1}},   {"-2.5", 1, false, {0, 1}},
        {"4.5", 2, true, {0, 5}},   {"5.5", 2, false, {0, 1}},   {"abc", 1, false, {0, 1}},
        {"1e30", 1, false, {0, 1}}, {"-1e30", 2, false, {0, 1}}, {"3e9", 2, false, {0, 1}},
    };
    for (const BlockEntryCase& c : cases) {
        OutputBlockRecord b;
        EXPECT_EQ(EditOutputBlockCell(engine.model, b, c.column, c.typed), c.stored) << c.typed;
        EXPECT_EQ((std::array<int, 2>{b.i1, b.i2}), c.bounds) << c.typed;
    }
    OutputBlockRecord b;
    b.i1 = 1;
    b.i2 = 3;
    // The text of a bound is its index less one half, the inverse of the entry: index 1 shows 0.5
    // and index 3 shows 2.5.
    EXPECT_EQ(OutputBlockBoundText(engine.model, b, 1), "0.5");
    EXPECT_EQ(OutputBlockBoundText(engine.model, b, 2), "2.5");
}

// Starting from TIME, one step per kind visits the nine kind names and ends back at TIME. Every
// step resets number to 1 and subKind to 0.
TEST_F(ConditionTablesTest, ReportObjectsAndTypesStepThroughTheirNames)
{
    ReportItemRecord r;
    r.kind = kReportTime;
    std::vector<std::string> kinds;
    for (int k = 0; k < kReportKindCount; ++k) {
        r.number = 7;
        r.subKind = 1;
        StepReportKind(r);
        kinds.emplace_back(ReportKindName(r.kind));
        EXPECT_EQ(r.number, 1);
        EXPECT_EQ(r.subKind, 0);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"COLOUR", "NODE BC", "BORDER BC", "MATERIAL BC", "OUTPUT NODE",
                                               "OUTPUT BLOCK", "CONTROL", "SUN", "TIME"}));
    r.kind = kReportColour;
    std::vector<std::string> colour;
    // Twenty steps through the colour sub-kinds show nineteen names and then wrap to the first.
    for (int k = 0; k < 20; ++k) {
        colour.emplace_back(ReportSubKindName(r.kind, r.subKind));
        StepReportSubKind(r);
    }
    EXPECT_EQ(colour.size(), 20u);
    EXPECT_EQ(colour[0], "λeq");
    EXPECT_EQ(colour[1], "θ");
    EXPECT_EQ(colour[3], "q");
    EXPECT_EQ(colour[18], "θmean");
    EXPECT_EQ(colour[19], "λeq"); // wrapped
    EXPECT_EQ(std::string(ReportSubKindName(kReportTime, 1)), "[dddd:hh:mm:ss]");
    EXPECT_FALSE(ReportKindHasNumber(kReportSun));
    EXPECT_TRUE(ReportKindHasNumber(kReportOutputBlock));
}

// A column and text typed into it, the outcome, and the message expected.
struct ReportCellCase {
    int column;
    const char* typed;
    ReportEntry entry;
    const char* message; // "" for none
};

// Every case starts from width 9, decimals 2 and number 4. A Refused entry leaves the record
// unchanged and gives one message. An Ignored entry also leaves it unchanged, but with no message.
// Width 0 is refused, while 0 decimals is stored.
TEST_F(ConditionTablesTest, ReportCellsTheFileCannotHoldAreRefused)
{
    const ReportCellCase cases[] = {
        {4, "0", ReportEntry::Refused, kReportWidthTooSmall},
        {5, "-1", ReportEntry::Refused, kReportDecimalsNegative},
        {2, "-3", ReportEntry::Refused, kReportNumberNegative},
        {4, "abc", ReportEntry::Ignored, ""},
        {4, "12", ReportEntry::Stored, ""},
        {5, "0", ReportEntry::Stored, ""},
        {3, "1", ReportEntry::Ignored, ""},
    };
    for (const ReportCellCase& c : cases) {
        ReportItemRecord r;
        r.width = 9;
        r.decimals = 2;
        r.number = 4;
        const ReportItemRecord before = r;
        recorder.messages.clear();
        EXPECT_EQ(EditReportCell(r, c.column, c.typed, recorder), c.entry) << c.typed;
        if (c.entry != ReportEntry::Stored) {
            EXPECT_EQ(r, before) << c.typed;
        }
        EXPECT_EQ(recorder.messages.empty() ? std::string() : recorder.messages[0], c.message) << c.typed;
    }
}

// Colours 4 and 7 are in use, with functions T05, V02 and P01 on a 3 by 2 by 1 grid.
TEST_F(ConditionTablesTest, BadValuesInConditionCells)
{
    SetUnitGrid(3, 2, 1);
    engine.model.colours[4].inUse = 1;
    engine.model.colours[7].inUse = 1;
    AddFunction(engine.model, "T05");
    AddFunction(engine.model, "V02");
    AddFunction(engine.model, "P01");

    // Grid-line indices are read as atoi reads them: an emptied cell, or a
    // text that does not begin with a number, is line 0; indices outside
    // 0..n are dropped.
    struct IndexCase {
        const char* typed;
        std::optional<int> stored;
    } indices[] = {{"3", 3}, {"4", std::nullopt},          {"-1", std::nullopt}, {"2x", 2}, {"", 0}, {"x", 0},
                   {" ", 0}, {"99999999999", std::nullopt}};
    for (const IndexCase& c : indices)
        EXPECT_EQ(LineIndexEntry(engine.model, 0, c.typed), c.stored) << c.typed;
    // Axis 2, the only one with a single cell, is reported.
    EXPECT_EQ(SingleIntervalAxis(engine.model), 2);

    // Colours: bad numbers become -1; an emptied cell is colour 0, which is
    // -1 until colour 0 is in use.
    struct ColourCase {
        const char* typed;
        int other;
        int stored;
    } colours[] = {{"4", -1, 4}, {"300", -1, -1}, {"-2", -1, -1},  {"5", -1, -1},
                   {"4", 4, -1}, {"7", 4, 7},     {"abc", -1, -1}, {"", -1, -1}};
    // A colour is refused (-1) if it is out of range, not in use, or the same as the other colour
    // of the record; "7" with 4 as the other colour is accepted.
    for (const ColourCase& c : colours)
        EXPECT_EQ(ColourNumberEntry(engine.model, c.typed, c.other), c.stored) << c.typed;
    // Once colour 0 is in use, an empty cell and "abc" both give 0, unless 0 is also the other
    // colour.
    engine.model.colours[0].inUse = 1;
    EXPECT_EQ(ColourNumberEntry(engine.model, "", -1), 0);
    EXPECT_EQ(ColourNumberEntry(engine.model, "abc", 4), 0);
    EXPECT_EQ(ColourNumberEntry(engine.model, "", 0), -1);

    // A BC's value or function: a non-match resets the reference and keeps the value.
    float value = 3;
    FunctionName ref("T05");
    // "t09" names no function, so the reference falls back to T00 and the value 3 is kept.
    StoreBcValue(engine.model, "t09", 'T', value, ref, "T00");
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(ref.View(), "T00");
    StoreBcValue(engine.model, "t05", 'T', value, ref, "T00");
    EXPECT_EQ(ref.View(), "T05");
    // A number replaces the value and resets the reference, so the cell afterwards shows the
    // number.
    StoreBcValue(engine.model, "12.5", 'T', value, ref, "T00");
    EXPECT_EQ(value, 12.5f);
    EXPECT_EQ(ref.View(), "T00");
    EXPECT_EQ(BcValueText(value, ref), "12.5");

    // A flow keeps its value on a non-match.
    VentilationFlowRecord flow;
    EXPECT_TRUE(StoreFlowValue(engine.model, "v02", flow));
    EXPECT_EQ(flow.flowFunc.View(), "V02");
    EXPECT_EQ(FlowValueText(flow), "V02");
    // A number sets the flow and resets the reference to V00; the text is printed with six
    // decimals.
    EXPECT_TRUE(StoreFlowValue(engine.model, "0.05", flow));
    EXPECT_EQ(flow.flow, 0.05f);
    EXPECT_EQ(flow.flowFunc.View(), "V00");
    EXPECT_EQ(FlowValueText(flow), "0.050000");
    // Neither an unknown function nor a non-number changes the flow or its reference.
    StoreFlowValue(engine.model, "v09", flow);
    StoreFlowValue(engine.model, "abc", flow);
    EXPECT_EQ(flow.flow, 0.05f);
    EXPECT_EQ(flow.flowFunc.View(), "V00");

    // A control's function field: three characters or nothing changes;
    // a name of no function empties it.
    ControlRecord c;
    EXPECT_TRUE(StoreControlFunction(engine.model, "t05", "T", c.targetFunc));
    EXPECT_EQ(c.targetFunc.View(), "T05");
    // "T5" is not three characters, so it is refused and T05 is kept.
    EXPECT_FALSE(StoreControlFunction(engine.model, "T5", "T", c.targetFunc));
    EXPECT_EQ(c.targetFunc.View(), "T05");
    // P01 is not of the only allowed letter T, so the field is emptied and the call still reports
    // success.
    EXPECT_TRUE(StoreControlFunction(engine.model, "P01", "T", c.targetFunc));
    EXPECT_EQ(c.targetFunc.View(), "");
    EXPECT_TRUE(StoreControlFunction(engine.model, "p01", "THPIVMRES", c.offFunc));
    EXPECT_EQ(c.offFunc.View(), "P01");
    // The control uses zones only once a V function is among its functions.
    EXPECT_FALSE(ControlUsesZones(c));
    EXPECT_TRUE(StoreControlFunction(engine.model, "v02", "THPIVMRES", c.offFunc));
    EXPECT_TRUE(ControlUsesZones(c));

    // The sensor is an output node number.
    engine.model.outputNodes.count = 2;
    // With two output nodes, sensor 2 is accepted, while 3 and 0 are refused and leave sensor 2.
    ASSERT_TRUE(GrowOutputNodeArray(engine.model, 2));
    EXPECT_TRUE(StoreControlSensor(engine.model, "2", c));
    EXPECT_FALSE(StoreControlSensor(engine.model, "3", c));
    EXPECT_FALSE(StoreControlSensor(engine.model, "0", c));
    EXPECT_EQ(c.sensor, 2);

    // Sun obstacles store a non-number as 0 and any number as typed.
    EXPECT_EQ(SunObstacleEntry("abc"), 0.0f);
    EXPECT_EQ(SunObstacleEntry("200"), 200.0f);
    EXPECT_EQ(SunObstacleEntry("-12.5"), -12.5f);
}

// One record of every list is made by inserts and given some nonzero fields. The model is written
// and reopened, and each record or checked field must match. A second save must then reproduce the
// first file byte for byte.
TEST_F(ConditionTablesTest, RecordsMadeByInsertsSurviveSaveAndOpen)
{
    SetUnitGrid(3, 2, 2);
    Block(1, 0, 3, 0, 2, 0, 2);
    engine.model.colours[1].type = MATERIAL;
    engine.model.colours[1].lambda = 1;
    engine.model.colours[2].inUse = 1;
    ASSERT_TRUE(InsertFunction(engine.model, 0, false, recorder).has_value());
    const ModelList lists[] = {ModelList::NodeBcs,      ModelList::BorderBcs,        ModelList::MaterialBcs,
                               ModelList::OutputNodes,  ModelList::OutputBlocks,     ModelList::ReportItems,
                               ModelList::SunObstacles, ModelList::VentilationFlows, ModelList::Controls};
    for (ModelList list : lists)
        ASSERT_TRUE(InsertListRecord(engine.model, list, 0, recorder)) << static_cast<int>(list);
    engine.model.nodeBcs[0].i = 2;
    engine.model.nodeBcs[0].temperatureFunc = FunctionName("T01");
    engine.model.borderBcs[0].colour1 = 1;
    engine.model.borderBcs[0].colour2 = 2;
    engine.model.materialBcs[0].colour = 1;
    engine.model.outputNodes[0].j = 1;
    // Column 2 with "2.5" sets the upper bound of the block to index 3.
    EXPECT_TRUE(EditOutputBlockCell(engine.model, engine.model.outputBlocks[0], 2, "2.5"));
    engine.model.reportItems[0].kind = kReportOutputBlock;
    engine.model.sunObstacles[0].azimuthTo = 200;
    engine.model.ventFlows[0].colourFrom = 1;
    engine.model.ventFlows[0].colourTo = 2;
    engine.model.controls[0].sensor = 1;
    engine.model.controls[0].targetFunc = FunctionName("T01");
    // The copy keeps the values to compare with, because reopening refills engine.model.
    const ModelStore before = engine.model;

    ASSERT_NO_THROW(WriteDataFile(engine.model, "lists.glm"));
    // The bytes of the first save are kept to compare with a save of the reopened model.
    const std::string bytes = ReadBytes("lists.glm");
    ASSERT_TRUE(ReadFile("lists.glm", ReadMode::Open, recorder))
        << (recorder.messages.empty() ? "" : recorder.messages.back());
    EXPECT_EQ(engine.model.functions.count, 1u);
    EXPECT_EQ(engine.model.functions[0], before.functions[0]);
    EXPECT_EQ(engine.model.nodeBcs[0], before.nodeBcs[0]);
    EXPECT_EQ(engine.model.borderBcs[0], before.borderBcs[0]);
    EXPECT_EQ(engine.model.materialBcs[0], before.materialBcs[0]);
    EXPECT_EQ(engine.model.outputNodes[0], before.outputNodes[0]);
    EXPECT_EQ(engine.model.outputBlocks[0], before.outputBlocks[0]);
    EXPECT_EQ(engine.model.reportItems[0], before.reportItems[0]);
    EXPECT_EQ(engine.model.sunObstacles[0], before.sunObstacles[0]);
    EXPECT_EQ(engine.model.ventFlows[0].colourFrom, 1);
    EXPECT_EQ(engine.model.ventFlows[0].flowFunc.View(), "V00");
    EXPECT_EQ(engine.model.controls[0].sensor, 1);
    EXPECT_EQ(engine.model.controls[0].targetFunc.View(), "T01");
    for (ModelList list : lists)
        EXPECT_EQ(ListCount(engine.model, list), ListCount(before, list)) << static_cast<int>(list);
    ASSERT_NO_THROW(WriteDataFile(engine.model, "lists2.glm"));
    EXPECT_EQ(ReadBytes("lists2.glm"), bytes);
}

} // namespace
} // namespace gelmar::test
