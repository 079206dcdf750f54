// Undo and redo: each kind of edit undone and redone, compared through the
// written files; the history's limit; the windows the host is asked to refresh.
#include "novelk/model/editing/UndoRedo.h"

#include "FailingAllocations.h"
#include "ModelFixture.h"

namespace novelk::test {
namespace {

class UndoRedoTest : public ModelTest {
  protected:
    // The fixture builds a three-by-two-by-one grid with two blocks and saves a baseline record
    // marked clean, so undoing back to it clears the modified flag.
    void SetUp() override
    {
        ModelTest::SetUp();
        SetUnitGrid(3, 2, 1);
        AddBlock(1, 0, 3, 0, 2, 0, 1);
        AddBlock(2, 1, 2, 0, 1, 0, 1);
        ASSERT_TRUE(SaveUndoRecord(history, model, kUndoBaseline, 0, 0, host));
        history.MarkClean(); // the record of the file opened
    }
    // The model as the file and the parts a file does not hold.
    std::string State() const
    {
        // State strings are how every test compares a restored model, covering the file text plus
        // the clip limits, insertion origin, outline count and colour 9.
        std::string s = FormatDataFile(model);
        for (int k = 0; k < 3; ++k)
            s += " clip " + std::to_string(model.clipLo[k]) + "-" + std::to_string(model.clipHi[k]) +
                 " origin " + std::to_string(model.insertionOrigin[k]);
        s += " outlines " + std::to_string(model.outlines.count);
        s += " colour 9 " + std::to_string(model.colours[9].type) + " " + model.colours[9].name;
        return s;
    }
};

TEST_F(UndoRedoTest, EachKindUndoesAndRedoes)
{
    struct Edit {
        int kind;
        void (*apply)(ModelStore&);
    };
    // There is one entry for each undo kind; the last reuses kUndoBlocks to cover outlines, the
    // grid unit and the insertion origin together.
    const Edit edits[] = {
        {kUndoGrid, [](ModelStore& m) { m.axes[0].widths[1] = 2.5f; }},
        {kUndoMinimumGrid,
         [](ModelStore& m) {
             m.axes[1].n = 1;
             m.blocks[0].y2 = 1;
         }},
        {kUndoBlocks, [](ModelStore& m) { m.blocks[1].colour = 5; }},
        {kUndoColours,
         [](ModelStore& m) {
             m.colours[9].type = BC_FREE;
             m.colours[9].name = "Cavity";
         }},
        {kUndoNodeBcs,
         [](ModelStore& m) {
             // The array is grown before count is set so that element 0 exists to be written.
             GrowNodeBcArray(m, 1);
             m.nodeBcs.count = 1;
             m.nodeBcs[0].i = 2;
             m.nodeBcs[0].temperature = 4;
         }},
        {kUndoBorderBcs,
         [](ModelStore& m) {
             GrowBorderBcArray(m, 1);
             m.borderBcs.count = 1;
             m.borderBcs[0].colour1 = 1;
         }},
        {kUndoMaterialBcs,
         [](ModelStore& m) {
             GrowMaterialBcArray(m, 1);
             m.materialBcs.count = 1;
             m.materialBcs[0].power = 3;
         }},
        {kUndoAreas, [](ModelStore& m) { m.areas[1] = AreaRecord{1, 1, 0, 1, 0, 1}; }},
        {kUndoUValues, [](ModelStore& m) { m.elements[2].enforced = 0.3; }},
        {kUndoClip, [](ModelStore& m) { m.clipLo[0] = 1; }},
        {kUndoCalcParameters, [](ModelStore& m) { m.calc.iterations = 77; }},
        {kUndoTitle, [](ModelStore& m) { m.title = "Edited\r\ntitle"; }},
        {kUndoBlocks,
         [](ModelStore& m) {
             GrowOutlineSegmentArray(m, 1);
             m.outlines.count = 1;
             m.gridUnit = 0.01f;
             m.insertionOrigin[2] = 1;
         }},
    };
    // states[0] is the baseline and states[e + 1] follows edit e, so undoing edit e must give
    // states[e] and redoing it must give states[e + 1].
    std::vector<std::string> states{State()};
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        edits[e].apply(model);
        // Passing the edit's index and 2 lets each later go-to request be matched to the edit that
        // made it.
        ASSERT_TRUE(SaveUndoRecord(history, model, edits[e].kind, static_cast<int>(e), 2, host));
        states.push_back(State());
    }
    // Clearing the calls leaves only those made by the undos for the check that follows them.
    host.calls.clear();
    // With e-- > 0 the loop runs e from the last edit down to 0 without an unsigned wrap.
    for (std::size_t e = std::size(edits); e-- > 0;) {
        ASSERT_TRUE(Undo(history, model, run, host));
        EXPECT_EQ(State(), states[e]) << "undo of edit " << e;
        EXPECT_EQ(host.goTo.back(), (std::array<int, 3>{edits[e].kind, static_cast<int>(e), 2}));
        // The model reads as unmodified only once edit 0 is undone, which returns it to the clean
        // baseline.
        EXPECT_EQ(host.modified, e != 0);
    }
    // At the baseline nothing is left to undo, so Undo returns false.
    EXPECT_FALSE(Undo(history, model, run, host));
    // Each step: tables, the 3D view, the modified flag, all views, the edit's window.
    EXPECT_EQ(std::vector<std::string>(host.calls.end() - 5, host.calls.end()),
              (std::vector<std::string>{"refill", "model view", "not modified", "all views", "go to"}));
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        ASSERT_TRUE(Redo(history, model, run, host));
        EXPECT_EQ(State(), states[e + 1]) << "redo of edit " << e;
        EXPECT_EQ(host.goTo.back(), (std::array<int, 3>{edits[e].kind, static_cast<int>(e), 2}));
        EXPECT_TRUE(host.modified);
    }
    // After every edit is redone the newest record is current and Redo returns false.
    EXPECT_FALSE(Redo(history, model, run, host));
}

TEST_F(UndoRedoTest, TheHistoryKeepsAHundredUndos)
{
    // With the baseline and 150 saves, the oldest records are dropped so that Count() stays at
    // kUndoLimit.
    for (int e = 1; e <= 150; ++e) {
        model.calc.iterations = e;
        SaveUndoRecord(history, model, kUndoCalcParameters, e, 0, host);
    }
    EXPECT_EQ(history.Count(), kUndoLimit);
    int undone = 0;
    while (Undo(history, model, run, host))
        ++undone;
    // From iterations 150, 100 undos land on 50, so the kept records run from 50 to 150.
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(model.calc.iterations, 50);
    // The base record of the file is gone: the oldest kept is an edit.
    EXPECT_TRUE(host.modified);
}

TEST_F(UndoRedoTest, AnEditAfterUndoDropsTheRedo)
{
    // Undoing "two" and then saving "three" must discard the redo, so the next undo goes from
    // "three" back to "one".
    model.title = "one";
    SaveUndoRecord(history, model, kUndoTitle, 0, 0, host);
    model.title = "two";
    SaveUndoRecord(history, model, kUndoTitle, 0, 0, host);
    ASSERT_TRUE(Undo(history, model, run, host));
    EXPECT_TRUE(history.CanRedo());
    model.title = "three";
    SaveUndoRecord(history, model, kUndoTitle, 0, 0, host);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(Redo(history, model, run, host));
    ASSERT_TRUE(Undo(history, model, run, host));
    EXPECT_EQ(model.title, "one");
}

TEST_F(UndoRedoTest, ResultsGoWithUndoAndWithChangedCounts)
{
    // After the grid width edit, Undo frees the raster and results even though the cell counts are
    // unchanged.
    model.axes[0].widths[0] = 2;
    SaveUndoRecord(history, model, kUndoGrid, 0, 0, host);
    RasteriseBlocks(model, run, host);
    run.resultsLoaded = true;
    ASSERT_TRUE(Undo(history, model, run, host)); // Undo always frees the results
    EXPECT_TRUE(IsCellRasterMissing(run));
    RasteriseBlocks(model, run, host);
    run.resultsLoaded = true;
    ASSERT_TRUE(Redo(history, model, run, host)); // the same counts: kept
    EXPECT_TRUE(run.resultsLoaded);
    // Raising the axis count and saving a new record means the redo restores a different count, so
    // the loaded results must be dropped.
    model.axes[0].n = 2;
    SaveUndoRecord(history, model, kUndoGrid, 0, 0, host);
    ASSERT_TRUE(Undo(history, model, run, host));
    ASSERT_TRUE(Redo(history, model, run, host)); // a count changes: gone
    EXPECT_FALSE(run.resultsLoaded);
    EXPECT_EQ(model.axes[0].n, 2);
    EXPECT_FLOAT_EQ(model.extent[0], 3.0f);
}

TEST_F(UndoRedoTest, ASnapshotWithoutMemoryChangesNothing)
{
    model.title = "edited";
    const std::size_t count = history.Count();
    {
        // Allocations fail within this scope, so the save reports the memory message and leaves
        // the history exactly as it was.
        const FailAllocations failing(1000);
        EXPECT_FALSE(SaveUndoRecord(history, model, kUndoTitle, 0, 0, host));
    }
    EXPECT_EQ(host.messages.back(), "Not enough memory");
    EXPECT_EQ(history.Count(), count);
    EXPECT_FALSE(history.CanRedo());
    ASSERT_TRUE(SaveUndoRecord(history, model, kUndoTitle, 0, 0, host));
    ASSERT_TRUE(Undo(history, model, run, host));
    // Undo returns to the baseline record, whose title the fixture never set.
    EXPECT_EQ(model.title, "");
}

TEST_F(UndoRedoTest, RestoreGrowsArraysThatWereFreed)
{
    const std::string before = State();
    // The saved record holds no blocks; after FreeModel, undoing to the baseline must regrow the
    // freed arrays to restore both blocks.
    model.blocks.count = 0;
    SaveUndoRecord(history, model, kUndoBlocks, 0, 0, host);
    FreeModel(model);
    ASSERT_TRUE(Undo(history, model, run, host));
    EXPECT_EQ(State(), before);
}

} // namespace
} // namespace novelk::test
