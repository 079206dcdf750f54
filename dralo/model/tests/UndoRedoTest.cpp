// Undo and redo: what a snapshot keeps, the limit, the modified flag, the
// window of each kind, and the model's files after undo and redo of every
// kind of change.
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/editing/EditSession.h"
#include "dralo/model/editing/Geometry.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/tests/ModelFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

namespace dralo::test {
namespace {

// Each test starts from an 8 x 4 bitmap of four 4 x 2 blocks (colours 1 and 2 on top, 3 and 4
// below), with a single base snapshot of it as the bottom of the undo list.
class UndoRedoTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Draw({"11112222", "11112222", "33334444", "33334444"});
        // Clearing before the base record is saved leaves that record the list's only entry, so
        // UndoEdit stops at this drawing and CanUndo is false until an edit is committed.
        undo.Clear();
        SaveUndoRecord(undo, model, kUndoBase, 0, 0, false, host);
    }
    // The model's files as Save writes them.
    std::pair<std::string, std::string> Files()
    {
        // The bitmap goes through a file so that its bytes are compared exactly as written; the
        // pair of data-file text and bitmap bytes then stands for the whole saved model.
        EXPECT_TRUE(WriteModelBmp(model, "state.bmp"));
        return {FormatDataFile(model, startup), ReadBytes("state.bmp")};
    }
    void PixelEdit(std::int64_t x, std::int64_t y, int colour)
    {
        // One pixel set and committed through the session, so each call adds its own undo record.
        SetPixelColour(model, PixelIndex(model, x, y), static_cast<std::uint8_t>(colour));
        CommitPixelEdit(s);
    }
    // Member initialisers run before SetUp, so this holds the colours the fixture's model had
    // before Draw; FormatDataFile takes them with every snapshot.
    std::array<ColourRecord, kColourCount> startup = model.colours;
};

TEST_F(UndoRedoTest, AFewPixelsAreKeptAsChangesAndManyAsAnImage)
{
    const auto image = undo.Current()->image;
    ASSERT_TRUE(image);
    // A single changed pixel is stored as a change list in the new record, which keeps pointing at
    // the base image instead of copying it.
    PixelEdit(1, 1, 7);
    EXPECT_EQ(undo.Current()->changed.size(), 1u);
    EXPECT_EQ(undo.Current()->image, image) << "shared with the snapshot before";
    // The commit empties the model's pending list of changed pixels.
    EXPECT_EQ(model.changed.entries.size(), 0u);
    // More changed pixels than the list holds: a new image.
    AllocatePixels(model, 100, 100, 0);
    BuildColourBoundaryEdges(model);
    for (int i = 0; i < 2000; ++i)
        SetPixelColour(model, i, 5);
    CommitPixelEdit(s);
    EXPECT_TRUE(undo.Current()->changed.empty());
    EXPECT_NE(undo.Current()->image, image);
    // The edge structure kept up by the commit must match the sides recounted from the pixels.
    EXPECT_EQ(UnitSides(model.edges), BruteForceSides(model));
}

TEST_F(UndoRedoTest, AfterOneHundredAndOneEditsTheFirstCanNoLongerBeUndone)
{
    // Edit 0 writes colour 5 at (0,0); edits 32, 64 and 96 write that pixel again with 7, 6 and 5.
    for (int i = 0; i < 101; ++i)
        PixelEdit(i % 8, (i / 8) % 4, 5 + i % 3);
    // 101 commits plus the base would make 102 records; only 101 are kept, so the base is dropped
    // first.
    EXPECT_EQ(undo.Count(), 101u);
    int undone = 0;
    while (UndoEdit(undo, model, host))
        ++undone;
    // The oldest record left is the state after edit 0, so 100 undos reach it and (0,0) holds that
    // edit's colour 5.
    EXPECT_EQ(undone, 100);
    // The state after the first edit, not before it.
    EXPECT_EQ(Pixel(0, 0), 5);
}

// A base snapshot that matches no file (the drawing of the fixture was never
// opened or saved) is not clean: Undo down to it keeps the document
// modified, and Undo and Redo never clear the mark.
TEST_F(UndoRedoTest, UndoToTheBaseKeepsTheDocumentModified)
{
    PixelEdit(0, 0, 9);
    EXPECT_TRUE(host.modified);
    model.title = "new";
    SaveUndoRecord(undo, model, kUndoTitle, 0, 0, false, host);
    ASSERT_TRUE(UndoEdit(undo, model, host));
    // The fixture's title is empty, so undoing the title record restores the empty string.
    EXPECT_EQ(model.title, "");
    // goTo records the kind and the two values of the record just undone, which reopen the dialog
    // of that kind.
    EXPECT_EQ(host.goTo.back(), (std::array<int, 3>{kUndoTitle, 0, 0})) << "the Title dialog again";
    EXPECT_TRUE(host.modified);
    ASSERT_TRUE(UndoEdit(undo, model, host));
    EXPECT_TRUE(host.modified);
    // Undo never reports the document as unmodified here, since no record matches a file.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "not modified"), 0);
    EXPECT_EQ(Pixel(0, 0), 1);
    // The base record is the bottom: nothing is left to undo.
    EXPECT_FALSE(UndoEdit(undo, model, host));
    ASSERT_TRUE(RedoEdit(undo, model, host));
    EXPECT_EQ(Pixel(0, 0), 9);
    EXPECT_EQ(host.goTo.back(), (std::array<int, 3>{kUndoPixels, 0, 0}));
    ASSERT_TRUE(RedoEdit(undo, model, host));
    EXPECT_EQ(model.title, "new");
    EXPECT_FALSE(RedoEdit(undo, model, host));
    // A new change drops what could have been redone.
    ASSERT_TRUE(UndoEdit(undo, model, host));
    // Committing after an undo drops the redo tail, so the title change is gone for good.
    PixelEdit(7, 3, 8);
    EXPECT_FALSE(RedoEdit(undo, model, host));
}

TEST_F(UndoRedoTest, UndoThenRedoOfEachKindRestoresTheFiles)
{
    struct Kind {
        int kind;
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Kind> kinds = {
        {kUndoPixels, "pixels", [&] {
             SetPixelColour(model, 3, 6);
             SetPixelColour(model, 12, 6);
         }},
        {kUndoPixels, "size", [&] { ResizeBitmap(model, 10, 5, 1, 0, false, host); }},
        {kUndoMeasures, "mesh size", [&] { model.colours[2].tric = 2.5f; }},
        {kUndoColours, "colour values", [&] {
             model.colours[3].lamb = 0.04f;
             model.colours[200].name = "unused colour";
         }},
        {kUndoDistances, "distances", [&] {
             model.ndis = 1;
             model.distances[0] = {kDistanceSelect, kDistanceX, 0, 0, 1, 1, 6, 1, 0, 0};
         }},
        {kUndoBorderline, "borderline BCs", [&] {
             model.nbor = 1;
             model.borderlineBcs[0] = {0, 1, 2, kBorderlineFlux, 0, 12};
         }},
        {kUndoCalcParameters, "calculation parameters", [&] {
             model.calc.cycl = 9;
             model.calc.strm = 0.5f;
         }},
        {kUndoBorderU, "border U values", [&] { model.report.ulfc = 1.25f; }},
        {kUndoDerived, "derived properties", [&] { model.report.rpsi = 1; }},
        {kUndoTitle, "title", [&] { model.title = "changed\r\ntitle"; }},
    };
    for (const Kind& k : kinds) {
        const auto before = Files();
        k.change();
        // The first kind keeps the 8-pixel width and is committed as a pixel edit; after the
        // resize the width is 10, so that change goes through the whole-bitmap refresh instead.
        if (k.kind == kUndoPixels && model.width == 8)
            CommitPixelEdit(s);
        else if (k.kind == kUndoPixels)
            RefreshViewsAfterEdit(s, 0);
        else
            SaveUndoRecord(undo, model, k.kind, 2, 3, false, host);
        const auto after = Files();
        ASSERT_NE(before, after) << k.name;
        ASSERT_TRUE(UndoEdit(undo, model, host)) << k.name;
        EXPECT_EQ(Files(), before) << k.name;
        EXPECT_EQ(UnitSides(model.edges), BruteForceSides(model)) << k.name;
        ASSERT_TRUE(RedoEdit(undo, model, host)) << k.name;
        EXPECT_EQ(Files(), after) << k.name;
        EXPECT_EQ(UnitSides(model.edges), BruteForceSides(model)) << k.name;
        // Redo also reports the redone record's kind through goTo.
        EXPECT_EQ(host.goTo.back()[0], k.kind) << k.name;
    }
}

TEST_F(UndoRedoTest, RandomEditsUndoneAndRedoneAgainstTheRecordedStates)
{
    std::mt19937 rng(101);
    std::vector<std::vector<std::uint8_t>> states{model.pixels};
    for (int edit = 0; edit < 30; ++edit) {
        // Edits 6, 13, 20 and 27 change every pixel; the other 26 set one to four pixels among the
        // 32 of the bitmap to colours 0 to 5.
        if (edit % 7 == 6) {
            // A whole-bitmap edit: a new image the next snapshots share.
            for (std::uint8_t& p : model.pixels)
                p = static_cast<std::uint8_t>((p + 1) % 6);
            RefreshViewsAfterEdit(s, 0);
        } else {
            const int n = 1 + static_cast<int>(rng() % 4);
            for (int i = 0; i < n; ++i)
                SetPixelColour(model, static_cast<std::int64_t>(rng() % 32), static_cast<std::uint8_t>(rng() % 6));
            CommitPixelEdit(s);
        }
        // states[k] is the bitmap after edit k, and states[0] the base.
        states.push_back(model.pixels);
    }
    for (int back = 1; back <= 30; ++back) {
        ASSERT_TRUE(UndoEdit(undo, model, host));
        // With 31 recorded states, undo number back must give states[30 - back]: one undo gives
        // the state after edit 29, thirty give the base.
        ASSERT_EQ(model.pixels, states[states.size() - 1 - static_cast<std::size_t>(back)]) << back;
        ASSERT_EQ(UnitSides(model.edges), BruteForceSides(model)) << back;
    }
    for (int forward = 1; forward <= 30; ++forward) {
        ASSERT_TRUE(RedoEdit(undo, model, host));
        // Redo walks forward again: redo number forward gives the bitmap after that edit.
        ASSERT_EQ(model.pixels, states[static_cast<std::size_t>(forward)]) << forward;
        ASSERT_EQ(UnitSides(model.edges), BruteForceSides(model)) << forward;
    }
}

// Undo of any kind of change made after the model was opened or saved
// returns to the file's snapshot: the document is not modified, and Redo
// marks it again. A calculation starts the undo list again from a base
// snapshot while the edits made before it are still unsaved: undoing any
// kind of change made after it then leaves the model marked, and so does
// redoing it.
class UndoAfterCalculationTest : public ModelTest {};

TEST_F(UndoAfterCalculationTest, EveryKindUndoneMarksTheModelByTheFilesSnapshot)
{
    StartEngine(engine, SUITE_EXAMPLES_DIR);
    for (const char* name : {"wall.drl", "wall.bmp"})
        std::filesystem::copy_file(std::string(SUITE_EXAMPLES_DIR) + "/" + name, name);
    enum class Before { Opened, EditedAndSaved, EditedAndCalculated };
    for (const Before before : {Before::Opened, Before::EditedAndSaved, Before::EditedAndCalculated}) {
        SCOPED_TRACE(static_cast<int>(before));
        ASSERT_TRUE(
            OpenModelFile(s, engine.startup, "wall.drl", engine.dxf, common::WorkFolder::CurrentFolder()));
        // A freshly opened model matches its files.
        ASSERT_FALSE(host.modified);
        if (before != Before::Opened) {
            // An unsaved edit, then Save or Calc System.
            model.colours[15].lamb = 40.0f;
            // A colour edit on colour 15 recorded and marked, but not saved, before the command
            // that follows.
            SaveUndoRecord(undo, model, kUndoColours, 16, 6, false, host);
            host.SetModified(true);
        }
        if (before == Before::EditedAndSaved)
            ASSERT_TRUE(SaveModelFiles(s, engine.startup.colours));
        if (before == Before::EditedAndCalculated)
            ASSERT_EQ(RunCalcSystem(model, engine.run, undo, host, true), CalcResult::Done);
        // Opening, saving and calculating each leave the undo list as a single base record.
        ASSERT_EQ(undo.Current()->kind, kUndoBase);
        ASSERT_FALSE(undo.CanUndo());
        // Only after a calculation does the base differ from the files on disk, since the colour
        // edit before it was never saved.
        const bool marked = before == Before::EditedAndCalculated;
        // 40 after the colour edit, otherwise the file's value; each undo below must leave it so.
        const float lambda = model.colours[15].lamb;

        const std::pair<int, std::function<void()>> kinds[] = {
            {kUndoPixels, [&] {
                 SetPixelColour(model, 0, 15);
                 CommitPixelEdit(s);
             }},
            {kUndoMeasures, [&] { model.colours[15].tric = 2.5f; }},
            {kUndoColours, [&] { model.colours[15] = model.colours[20]; }},
            {kUndoDistances, [&] { model.distances[0].x2 = 3; }},
            {kUndoBorderline, [&] {
                 model.nbor = 1;
                 model.borderlineBcs[0] = {0, 15, 20, kBorderlineFlux, 0, 12};
             }},
            {kUndoCalcParameters, [&] { model.calc.cycl = 9; }},
            {kUndoBorderU, [&] { model.report.ulfc = 1.25f; }},
            {kUndoDerived, [&] { model.report.rpsi = 0; }},
            {kUndoTitle, [&] { model.title = "changed"; }},
        };
        for (const auto& [kind, change] : kinds) {
            SCOPED_TRACE(kind);
            host.calls.clear();
            change();
            // The pixel change commits its own record; the other kinds need an explicit record and
            // the modified mark.
            if (kind != kUndoPixels) {
                SaveUndoRecord(undo, model, kind, 1, 1, false, host);
                host.SetModified(true);
            }
            ASSERT_EQ(undo.Current()->kind, kind);
            ASSERT_TRUE(UndoEdit(undo, model, host));
            EXPECT_EQ(undo.Current()->kind, kUndoBase);
            EXPECT_EQ(model.colours[15].lamb, lambda) << "the edit before the command stays";
            // Undo back to the base clears the mark only when the base matches the files.
            EXPECT_EQ(host.modified, marked);
            ASSERT_TRUE(RedoEdit(undo, model, host));
            // Redo marks the document in every case.
            EXPECT_TRUE(host.modified);
            ASSERT_TRUE(UndoEdit(undo, model, host));
            EXPECT_EQ(host.modified, marked);
        }
    }
}

} // namespace
} // namespace dralo::test
