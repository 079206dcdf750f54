// Undo and redo: the limit, redo dropped by a new edit, the window each kind
// brings back, what a restore keeps (the settings no record holds among it),
// and the blocks' columns each record shares with the record before.
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/tests/ParvenFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

namespace {

using namespace parven;
using parven::testing::ParvenTest;

class RecordingHost : public NullEngineHost {
  public:
    void GoToUndoItem(int kind, int a1, int a2) override { goTo.emplace_back(kind, a1, a2); }
    void RefillTables() override { ++refills; }
    void SetModified(bool m) override { modified = m; }

    std::vector<std::tuple<int, int, int>> goTo;
    int refills = 0;
    bool modified = false;
};

class UndoRedoTest : public ParvenTest {
  protected:
    // One edit of the title: it names the edit's number.
    void Edit(int n, int kind = kUndoTitle)
    {
        engine.model.title = "edit " + std::to_string(n);
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kind, n, 0, recorder));
    }
    bool UndoOnce() { return Undo(engine.history, engine.model, engine.mesh, engine.run, recorder); }
    bool RedoOnce() { return Redo(engine.history, engine.model, engine.mesh, engine.run, recorder); }

    RecordingHost recorder;
};

TEST_F(UndoRedoTest, AHundredAndFiftyEditsKeepTheLastHundredAndOne)
{
    for (int n = 1; n <= 150; ++n)
        Edit(n);
    EXPECT_EQ(engine.history.Count(), 101u);
    int undos = 0;
    while (UndoOnce())
        ++undos;
    EXPECT_EQ(undos, 100);
    EXPECT_EQ(engine.model.title, "edit 50");
    EXPECT_FALSE(UndoOnce());
    int redos = 0;
    while (RedoOnce())
        ++redos;
    EXPECT_EQ(redos, 100);
    EXPECT_EQ(engine.model.title, "edit 150");
}

TEST_F(UndoRedoTest, ANewEditDropsWhatRedoCouldReach)
{
    for (int n = 1; n <= 5; ++n)
        Edit(n);
    ASSERT_TRUE(UndoOnce());
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(engine.model.title, "edit 3");
    Edit(6);
    EXPECT_FALSE(RedoOnce());
    EXPECT_EQ(engine.history.Count(), 4u);
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(engine.model.title, "edit 3");
}

TEST_F(UndoRedoTest, EachKindBringsBackItsWindow)
{
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, recorder));
    engine.history.MarkClean(); // the record of the file opened
    for (int kind = kUndoGrid; kind <= kUndoTitle; ++kind)
        Edit(kind, kind);
    for (int kind = kUndoTitle; kind >= kUndoGrid; --kind) {
        ASSERT_TRUE(UndoOnce());
        ASSERT_FALSE(recorder.goTo.empty());
        // Undo names the undone edit's window and cell.
        EXPECT_EQ(recorder.goTo.back(), std::make_tuple(kind, kind, 0));
    }
    EXPECT_FALSE(recorder.modified); // back at the file's record
    const std::size_t calls = recorder.goTo.size();
    for (int kind = kUndoGrid; kind <= kUndoTitle; ++kind) {
        ASSERT_TRUE(RedoOnce());
        EXPECT_EQ(recorder.goTo.back(), std::make_tuple(kind, kind, 0)); // Redo names the new record's
        EXPECT_TRUE(recorder.modified);
    }
    EXPECT_EQ(recorder.goTo.size(), calls + 12);
    EXPECT_EQ(recorder.refills, 24);
}

TEST_F(UndoRedoTest, ARestoreKeepsTheFileTheSessionAndFreshStates)
{
    OpenText("nblk=1\nblok=0\nbpnt=7 5 5 5\nnxwi=1\nnywi=1\nnzwi=1\nxwid=5\nywid=5\nzwid=5\n", "a.pvn");
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, recorder));
    const ShapeModel before = engine.model;
    engine.model.blocks[0].points[7][0] = 9;
    engine.model.axes[0].widths[0] = 9;
    ComputeGridCoordinates(engine.model);
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoGrid, 1, 1, recorder));
    engine.model.dataFilePath = "renamed.pvn";
    engine.model.session.linkEqualPoints = true;
    engine.mesh.fillStage = 3;
    engine.run.resultsPresent = true;
    ASSERT_TRUE(UndoOnce());
    parven::testing::ExpectSameModel(engine.model, before);
    EXPECT_EQ(engine.model.dataFilePath, "renamed.pvn");
    EXPECT_TRUE(engine.model.session.linkEqualPoints);
    EXPECT_EQ(engine.mesh.fillStage, 0);
    EXPECT_FALSE(engine.run.resultsPresent);
}

// The settings whose dialogs record no undo step (the report and fill
// choices, the ranges of the outputs) and the view angles stay through Undo
// and Redo of another edit; the settings an edit records go back and come
// again with it.
TEST_F(UndoRedoTest, ARestoreLeavesTheSettingsNoRecordHolds)
{
    struct Case {
        const char* name;
        std::function<void(ModelSettings&, bool)> set; // the later value, or the earlier
        bool kept;
    };
    const auto value = [](auto field, auto earlier, auto later) {
        return
            [field, earlier, later](ModelSettings& s, bool isLater) { s.*field = isLater ? later : earlier; };
    };
    const Case cases[] = {
        {"rptf", value(&ModelSettings::rptf, 0, 1), true},
        {"rptu", value(&ModelSettings::rptu, 0, 1), true},
        {"nofb", value(&ModelSettings::nofb, 0, 1), true},
        {"aufb", value(&ModelSettings::aufb, 0, 1), true},
        {"tmin", value(&ModelSettings::tmin, 0.0f, -7.0f), true},
        {"tsin", value(&ModelSettings::tsin, 0.0f, 12.0f), true},
        {"qin2", value(&ModelSettings::qin2, 5.0f, 2.0f), true},
        {"vwpt", value(&ModelSettings::viewAzimuth, 30.0f, 75.0f), true},
        {"iter", value(&ModelSettings::iter, 10000, 77), false},
        {"scal", value(&ModelSettings::scal, 0.01f, 0.001f), false},
        {"grcd", value(&ModelSettings::grcd, 0, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearUndoHistory(engine.history);
        engine.model.settings = ModelSettings{};
        c.set(engine.model.settings, false);
        engine.model.title = "before";
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, recorder));
        // The setting changed, then another edit recorded (a setting that an
        // edit records changes with it).
        c.set(engine.model.settings, true);
        engine.model.title = "edited";
        ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoTitle, 0, 0, recorder));
        ModelSettings later;
        c.set(later, true);
        ModelSettings earlier;
        c.set(earlier, false);
        ASSERT_TRUE(UndoOnce());
        EXPECT_EQ(engine.model.title, "before");
        EXPECT_EQ(engine.model.settings, c.kept ? later : earlier);
        ASSERT_TRUE(RedoOnce());
        EXPECT_EQ(engine.model.title, "edited");
        EXPECT_EQ(engine.model.settings, later);
    }
}

TEST_F(UndoRedoTest, ARestoreFramesTheRestoredBlocks)
{
    // The record of an opened file is taken before any view has measured the
    // model; an edit moves the far corner from (5, 5, 5) to (9, 5, 5).
    OpenText("nblk=1\nblok=0\nbpnt=7 5 5 5\nnxwi=1\nnywi=1\nnzwi=1\nxwid=5\nywid=5\nzwid=5\n", "a.pvn");
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBaseline, 0, 0, recorder));
    engine.model.blocks[0].points[7][0] = 9;
    ComputeModelBounds(engine.model);
    ASSERT_TRUE(SaveUndoRecord(engine.history, engine.model, kUndoBlockPoints, 1, 1, recorder));
    const struct {
        bool undo;
        float maxX;
    } steps[] = {{true, 5.0f}, {false, 9.0f}};
    for (const auto& step : steps) {
        ASSERT_TRUE(step.undo ? UndoOnce() : RedoOnce());
        const ModelBounds& b = engine.model.bounds;
        const float size[3] = {step.maxX, 5.0f, 5.0f};
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(b.min[k], 0.0f) << k;
            EXPECT_FLOAT_EQ(b.max[k], size[k]) << k;
            EXPECT_FLOAT_EQ(b.centre[k], size[k] / 2) << k;
        }
        EXPECT_NEAR(b.halfDiagonal, std::sqrt(size[0] * size[0] + 50.0f) / 2, 1e-5);
    }
}

// A list of 3,000 blocks (eleven whole chunks of 256 and a part), each edit
// saved as a record: the record holds new columns only where the edit changed
// values, sharing the rest with the record before, and Undo and Redo give
// back every earlier list bit for bit (a not-a-number is not equal to
// itself).
TEST_F(UndoRedoTest, SnapshotsShareTheBlockColumnsAnEditLeftAloneAndRestoreThemExactly)
{
    constexpr std::size_t kBlocks = 3000, kColumns = 5;
    const auto columns = [](std::size_t blocks) { return kColumns * ((blocks + 255) / 256); };
    ShapeModel& m = engine.model;
    ASSERT_TRUE(GrowBlockArray(m, kBlocks));
    m.blocks.count = kBlocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        InitBlock(m, i);
        BlockRecord& b = m.blocks[i];
        b.colour = static_cast<std::uint8_t>(1 + i % 7);
        for (int p = 0; p < 8; ++p)
            for (int a = 0; a < 3; ++a)
                b.points[p][a] += static_cast<float>(i % 50 + 10 * a);
    }
    const auto eachBlock = [](ShapeModel& s, const std::function<void(BlockRecord&)>& f) {
        for (std::size_t i = 0; i < s.blocks.count; ++i)
            f(s.blocks[i]);
    };
    struct Case {
        const char* name;
        std::function<void(ShapeModel&)> edit;
        std::size_t newColumns;
    };
    const Case cases[] = {
        {"nothing", [](ShapeModel&) {}, 0},
        {"a colour", [](ShapeModel& s) { s.blocks[1500].colour = 9; }, 1},
        {"selection marks at both ends",
         [](ShapeModel& s) { s.blocks[0].selected = s.blocks[2999].selected = 1; }, 2},
        {"a mesh opened along x under every block, the points linked",
         [&](ShapeModel& s) {
             eachBlock(s, [](BlockRecord& b) {
                 for (auto& p : b.points)
                     p[0] += 1;
             });
         },
         12},
        {"one point's y", [](ShapeModel& s) { s.blocks[700].points[3][1] = 2.5f; }, 1},
        {"one block's STL run", [](ShapeModel& s) { s.blocks[20].triangleCount = 4; }, 1},
        {"a not-a-number z",
         [](ShapeModel& s) { s.blocks[5].points[7][2] = std::numeric_limits<float>::quiet_NaN(); }, 1},
        {"the same not-a-number again", [](ShapeModel&) {}, 0},
        {"the z of every point of the first chunk",
         [](ShapeModel& s) {
             for (std::size_t i = 0; i < 256; ++i)
                 for (auto& p : s.blocks[i].points)
                     p[2] *= 2;
         },
         1},
        {"a block appended to the part chunk",
         [](ShapeModel& s) {
             ASSERT_TRUE(GrowBlockArray(s, kBlocks + 1));
             s.blocks.count = kBlocks + 1;
             InitBlock(s, kBlocks);
         },
         5},
        {"the last block gone again", [](ShapeModel& s) { s.blocks.count = kBlocks; }, 5},
    };
    const auto blocksOf = [](const ShapeModel& s) {
        return std::vector<BlockRecord>(s.blocks.data.begin(), s.blocks.data.begin() + s.blocks.count);
    };
    const auto sameBits = [](const std::vector<BlockRecord>& a, const std::vector<BlockRecord>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(BlockRecord)) == 0;
    };
    ASSERT_TRUE(SaveUndoRecord(engine.history, m, kUndoBaseline, 0, 0, recorder));
    std::vector<std::vector<BlockRecord>> saved{blocksOf(m)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(m);
        ASSERT_TRUE(SaveUndoRecord(engine.history, m, kUndoBlocks, 1, 1, recorder));
        const UndoRecord& now = *engine.history.Current();
        const UndoRecord& before = *engine.history.At(engine.history.Count() - 2);
        EXPECT_EQ(columns(m.blocks.count) - now.blocks.SharedColumnsWith(before.blocks), c.newColumns);
        saved.push_back(blocksOf(m));
    }
    for (std::size_t k = saved.size() - 1; k-- > 0;) {
        ASSERT_TRUE(UndoOnce());
        EXPECT_TRUE(sameBits(blocksOf(m), saved[k])) << "undone to record " << k;
    }
    EXPECT_FALSE(UndoOnce());
    for (std::size_t k = 1; k < saved.size(); ++k) {
        ASSERT_TRUE(RedoOnce());
        EXPECT_TRUE(sameBits(blocksOf(m), saved[k])) << "redone to record " << k;
    }
}

} // namespace
