// Undo and redo: every snapshot comes back exactly (the written data file and
// the clip box are compared), the history keeps at most 102 records, an edit
// after an undo discards the redo records, and the host receives the refresh
// requests, the modified state and the window of each undone or redone edit.
#include "gelmar/model/editing/UndoRedo.h"

#include "EditFixture.h"
#include "gelmar/model/Engine.h"

#include <functional>

namespace gelmar::test {
namespace {

using UndoRedoTest = EditEngineTest;

// A snapshot in comparable form: the data file text the model writes, plus the six clip bounds.
// The defaulted equality fails if either part differs, so one comparison checks a whole restore.
struct State {
    std::string file;
    // The order is low then high for each of the three axes, as Capture fills it.
    std::array<std::uint16_t, 6> clip;

    bool operator==(const State&) const = default;
};

State Capture(const ModelStore& m)
{
    return {FormatDataFile(m),
            {m.clipLo[0], m.clipHi[0], m.clipLo[1], m.clipHi[1], m.clipLo[2], m.clipHi[2]}};
}

// Each edit pairs an undo kind with a change. The test applies the change, then saves a record of
// that kind. The host must later report the same kind back for both the undo and the redo of that
// edit.
struct Edit {
    int kind;
    std::function<void(ModelStore&)> apply;
};

// One edit of every part of a snapshot.
std::vector<Edit> Edits()
{
    // The first test asserts that each entry changes the captured state. An edit that leaves the
    // file text and clip box unchanged would therefore fail that test rather than pass silently.
    return {
        {kUndoBlocks,
         [](ModelStore& m) { m.blocks[0].x2 = 2, m.blocks[0].colour = 4, m.colours[4].inUse = 1; }},
        {kUndoGrid,
         [](ModelStore& m) {
             // Raising the cell count to 4 is what makes the write to widths[3] fall on a live
             // cell. The coordinates are then recomputed so that the saved snapshot matches the
             // new widths.
             m.axes[0].n = 4;
             m.axes[0].widths[3] = 0.75f;
             m.gridUnit = 0.01f;
             ComputeGridCoordinates(m);
         }},
        {kUndoColours,
         [](ModelStore& m) {
             m.colours[4].name = "Brick", m.colours[4].lambda = 0.7f, m.colours[4].type = EQUIMAT;
         }},
        {kUndoNodeBcs,
         [](ModelStore& m) {
             m.nodeBcs.count = 1;
             m.nodeBcs[0] =
                 NodeBcRecord{1, 1, 1, 1, 0, 0, 0, 20.0f, 0, FunctionName("T00"), FunctionName("P01"), {}};
         }},
        {kUndoBorderBcs,
         [](ModelStore& m) {
             m.borderBcs.count = 1;
             m.borderBcs[0] =
                 BorderFaceBcRecord{4, -1, 1, 3.5f, 0, FunctionName("T00"), FunctionName("I00"), {}};
         }},
        {kUndoMaterialBcs,
         [](ModelStore& m) {
             // The array is grown to hold one record before the count is raised and entry 0 is
             // written. The functions edit below follows the same order.
             GrowMaterialBcArray(m, 1);
             m.materialBcs.count = 1;
             m.materialBcs[0] =
                 MaterialBcRecord{4, 1, 2.0f, 8.0f, FunctionName("T00"), FunctionName("P00"), {}};
         }},
        {kUndoFunctions,
         [](ModelStore& m) {
             GrowFunctionArray(m, 1);
             m.functions.count = 1;
             m.functions[0] = FunctionRecord{};
             m.functions[0].name.Set("T01");
             m.functions[0].shape = 2;
             m.functions[0].params[0] = 4;
         }},
        {kUndoOutputNodes,
         [](ModelStore& m) {
             m.outputNodes.count = 1;
             m.outputNodes[0] = OutputNodeRecord{1, 0, 1, 0, 0, 0};
         }},
        {kUndoOutputBlocks,
         [](ModelStore& m) {
             m.outputBlocks.count = 1;
             m.outputBlocks[0] = OutputBlockRecord{0, 2, 0, 1, 0, 1, {}};
         }},
        {kUndoReport,
         [](ModelStore& m) {
             m.reportItems.count = 1;
             m.reportItems[0] = ReportItemRecord{1, 1, 0, 9, 3, 1};
         }},
        {kUndoSunObstacles,
         [](ModelStore& m) {
             // Slot 1 is written and the count is set to 2, so the existing slot 0 stays part of
             // the snapshot.
             m.sunObstacles[1] = SunObstacleRecord{-10, 10, 0, 30};
             m.sunObstacleCount = 2;
         }},
        {kUndoVentilation,
         [](ModelStore& m) {
             m.ventFlows[0] = VentilationFlowRecord{4, -1, 0.5f, FunctionName("V00"), {}};
             m.ventFlowCount = 1;
         }},
        {kUndoControls,
         [](ModelStore& m) {
             m.controls.count = 1;
             m.controls[0] = ControlRecord{};
             m.controls[0].sensor = 4;
         }},
        {kUndoClip, [](ModelStore& m) { m.clipLo[1] = 1; }},
        {kUndoCalcParameters,
         [](ModelStore& m) { m.timeStep = 300, m.cycles = 7, m.maxDeltaT = 0.01f, m.linearRadiation = 0; }},
        {kUndoSolarData, [](ModelStore& m) { m.latitude = 10, m.rot2x = 5, m.groundReflection = 0.4f; }},
        {kUndoTitle, [](ModelStore& m) { m.title = "Corner\r\nsecond line"; }},
    };
}

TEST_F(UndoRedoTest, UndoThenRedoRestoresEverySnapshotExactly)
{
    SetGrid({0.5f, 0.25f, 1.0f}, {1, 1}, {2});
    Block(1, 0, 1, 0, 2, 0, 1);
    // The baseline is the record that undo finally returns to. MarkClean makes it the unmodified
    // point, so the model reads as unmodified only when the current record is this one.
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, Host()));
    engine.history.MarkClean(); // the record of the file opened
    std::vector<State> states{Capture(engine.model)};
    const std::vector<Edit> edits = Edits();
    for (std::size_t e = 0; e < edits.size(); ++e) {
        edits[e].apply(engine.model);
        ASSERT_TRUE(
            SaveUndoRecord(engine.history, engine.model, edits[e].kind, static_cast<int>(e), 2, Host()));
        states.push_back(Capture(engine.model));
        ASSERT_NE(states[e + 1], states[e]) << "edit " << e << " changed nothing";
    }
    // Back to the baseline, one step at a time.
    for (std::size_t e = edits.size(); e-- > 0;) {
        ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host()));
        EXPECT_EQ(Capture(engine.model), states[e]) << "undo of edit " << e;
        // goTo carries the kind and window of the edit being undone, not those of the record that
        // becomes current.
        EXPECT_EQ(recorder.goTo.back(), (std::array<int, 3>{edits[e].kind, static_cast<int>(e), 2}));
        // Only the final undo, at e equal to 0, lands on the clean baseline, so only that step
        // clears the modified state.
        EXPECT_EQ(recorder.modified, e != 0);
    }
    // The baseline is the oldest record and has nothing before it, so a further undo returns
    // false.
    EXPECT_FALSE(CanUndo(engine.history));
    EXPECT_FALSE(Undo(engine.history, engine.model, engine.run, Host()));
    for (std::size_t e = 0; e < edits.size(); ++e) {
        ASSERT_TRUE(Redo(engine.history, engine.model, engine.run, Host()));
        EXPECT_EQ(Capture(engine.model), states[e + 1]) << "redo of edit " << e;
        EXPECT_EQ(recorder.goTo.back(), (std::array<int, 3>{edits[e].kind, static_cast<int>(e), 2}));
        EXPECT_TRUE(recorder.modified);
    }
    EXPECT_FALSE(CanRedo(engine.history));
    // Every undo and every redo refreshes each view once. With 17 edits that is 34 steps.
    const int steps = 2 * static_cast<int>(edits.size());
    EXPECT_EQ(recorder.tableRefills, steps);
    EXPECT_EQ(recorder.modelViewUpdates, steps);
    EXPECT_EQ(recorder.allViewUpdates, steps);
}

// The test saves 151 records in all: the baseline plus timeSteps 1 to 150. Only the newest
// kUndoLimit are kept, which are timeSteps 49 through 150, so the baseline is among those dropped.
TEST_F(UndoRedoTest, HistoryKeepsTheLast102Snapshots)
{
    SetUnitGrid(2, 1, 1);
    Block(1, 0, 1, 0, 1, 0, 1);
    SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, Host());
    engine.history.MarkClean(); // the record of the file opened
    for (int e = 1; e <= 150; ++e) {
        engine.model.timeStep = e;
        SaveUndoRecord(engine.history, engine.model, kUndoCalcParameters, e, 0, Host());
        // The bound must hold after every save, not only once the loop has finished.
        EXPECT_LE(UndoRecordCount(engine.history), kUndoLimit);
    }
    EXPECT_EQ(UndoRecordCount(engine.history), kUndoLimit);
    int undone = 0;
    while (Undo(engine.history, engine.model, engine.run, Host()))
        ++undone;
    // The oldest kept record has nothing before it, so 102 records allow 101 undos. These end on
    // timeStep 49, which is 150 minus 101.
    EXPECT_EQ(undone, 101);
    EXPECT_EQ(engine.model.timeStep, 150 - 101);
    // The oldest kept record is an edit, and the file's record is gone: the
    // model stays modified.
    EXPECT_TRUE(recorder.modified);
}

// Records are saved for the baseline, then "one", then "two". Two undos return to the baseline,
// and saving "three" from there drops both redo records. That leaves the baseline and "three",
// which is the count of 2 checked below.
TEST_F(UndoRedoTest, AnEditAfterUndoDiscardsTheRedoRecords)
{
    SetUnitGrid(2, 1, 1);
    SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, Host());
    engine.history.MarkClean(); // the record of the file opened
    engine.model.title = "one";
    SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, Host());
    engine.model.title = "two";
    SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, Host());
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host()));
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host()));
    EXPECT_TRUE(CanRedo(engine.history));
    engine.model.title = "three";
    SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, Host());
    EXPECT_FALSE(CanRedo(engine.history));
    EXPECT_FALSE(Redo(engine.history, engine.model, engine.run, Host()));
    EXPECT_EQ(UndoRecordCount(engine.history), 2u);
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host()));
    EXPECT_EQ(engine.model.title, "");
    // The undo lands on the record marked clean, so the model is no longer modified.
    EXPECT_FALSE(recorder.modified);
    ASSERT_TRUE(Redo(engine.history, engine.model, engine.run, Host()));
    EXPECT_EQ(engine.model.title, "three");
}

// A width change alone keeps the two cells, so the results survive its undo. Cutting the cell
// count to 1 and then undoing that change does invalidate them.
TEST_F(UndoRedoTest, UndoOfACellCountChangeReleasesTheResults)
{
    SetUnitGrid(2, 1, 1);
    SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, Host());
    engine.model.axes[0].widths[0] = 3;
    SaveUndoRecord(engine.history, engine.model, kUndoGrid, 1, 1, Host());
    // Results are marked valid here so the test can observe whether an undo drops them.
    engine.run.resultsValid = true;
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host())); // same cell counts: results stay
    EXPECT_TRUE(engine.run.resultsValid);
    // The redo restores the 3-wide first cell, so the next edit starts from that state.
    ASSERT_TRUE(Redo(engine.history, engine.model, engine.run, Host()));
    engine.model.axes[0].n = 1;
    ComputeGridCoordinates(engine.model);
    SaveUndoRecord(engine.history, engine.model, kUndoGrid, 1, 1, Host());
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host()));
    EXPECT_FALSE(engine.run.resultsValid);
    EXPECT_EQ(engine.model.axes[0].n, 2);
    // The extent comes from the restored widths: 3 for the first cell plus 1 for the second gives
    // 4.
    EXPECT_FLOAT_EQ(engine.model.extent[0], 4.0f);
}

TEST_F(UndoRedoTest, RestoreGrowsArraysThatWereFreed)
{
    SetUnitGrid(2, 1, 1);
    for (int b = 0; b < 5; ++b)
        Block(b, 0, 1, 0, 1, 0, 1);
    SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, Host());
    const State before = Capture(engine.model);
    // The snapshot saved here has no blocks. The baseline before it holds five.
    engine.model.blocks.count = 0;
    SaveUndoRecord(engine.history, engine.model, kUndoBlocks, 0, 0, Host());
    // The block storage is released after the save. To restore the baseline, undo must grow the
    // array back to five records, not just copy into it.
    FreeBlockArray(engine.model);
    ASSERT_TRUE(Undo(engine.history, engine.model, engine.run, Host()));
    EXPECT_EQ(Capture(engine.model), before);
    // Clearing the history leaves no records and no current record, so there is nothing left to
    // undo.
    ClearUndoHistory(engine.history);
    EXPECT_EQ(UndoRecordCount(engine.history), 0u);
    EXPECT_EQ(CurrentUndoRecord(engine.history), nullptr);
    EXPECT_FALSE(CanUndo(engine.history));
}

} // namespace
} // namespace gelmar::test
