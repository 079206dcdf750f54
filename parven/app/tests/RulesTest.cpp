// The Qt-free rules of the document: the title, the after-edit hook over the
// states it meets, the fill steps a calculation still needs, and when the
// fill commands are offered.
#include "parven/app/core/DocumentRules.h"
#include "parven/model/mesh/FillColumns.h"

#include <gtest/gtest.h>

namespace parven {
namespace {

TEST(DocumentRulesTest, TheTitleNamesTheDataFileAsPvnAndMarksChanges)
{
    EXPECT_EQ(ParvenMainTitle("", true), "PARVEN");
    EXPECT_EQ(ParvenMainTitle("/a/b/wall.pvn", false), "PARVEN - wall.pvn");
    EXPECT_EQ(ParvenMainTitle("/a/b/wall.PVN", true), "PARVEN - wall.pvn *");
}

TEST(DocumentRulesTest, TheAfterEditHookOverEveryStateItMeets)
{
    struct Case {
        bool wasModified;
        bool modified, blocks, grid;
        bool blocksChanged, gridChanged; // the flags afterwards
        bool freeResults, resetFill, titleChanged;
    };
    const Case cases[] = {
        // An edit of neither blocks nor grid (a dialog's value) drops the results only.
        {false, true, false, false, false, false, true, false, true},
        // Blocks or grid changed: the fill goes too.
        {false, true, true, false, true, false, true, true, true},
        {true, true, false, true, false, true, true, true, false},
        {true, true, true, true, true, true, true, true, false},
        // Clearing the flag changes neither blocks nor grid, whatever is asked.
        {true, false, true, true, false, false, false, false, true},
        {false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        DocumentFlags flags;
        flags.modified = c.wasModified;
        const EditEffects e = ApplySetModified(flags, c.modified, c.blocks, c.grid);
        EXPECT_EQ(flags.modified, c.modified);
        EXPECT_EQ(flags.blocksChanged, c.blocksChanged);
        EXPECT_EQ(flags.gridChanged, c.gridChanged);
        EXPECT_EQ(e.freeResults, c.freeResults);
        EXPECT_EQ(e.resetFill, c.resetFill);
        EXPECT_EQ(e.rebuildView, c.resetFill);
        EXPECT_EQ(e.titleChanged, c.titleChanged);
    }
}

TEST(DocumentRulesTest, TheFillStepsAreThoseTheEditsAndTheStateCallFor)
{
    using S = FillStep;
    struct Case {
        DocumentFlags flags;
        FillState state;
        std::vector<FillStep> steps;
    };
    const FillState nothing{};
    const FillState fitted{true, true, true, false};
    const FillState filled{true, true, false, false};
    const FillState triangulated{true, false, false, false};
    const Case cases[] = {
        // A model as opened: every step.
        {{false, true, true}, nothing, {S::FillBlocks, S::FillGrid, S::FitGrid}},
        // Nothing changed since the last fit: nothing (a second Calc System).
        {{false, false, false}, fitted, {}},
        // A grid edit keeps the triangles.
        {{true, false, true}, triangulated, {S::FillGrid, S::FitGrid}},
        // A block edit fills everything again.
        {{true, true, false}, fitted, {S::FillBlocks, S::FillGrid, S::FitGrid}},
        // Filled but not fitted: the fit only.
        {{false, false, false}, filled, {S::FitGrid}},
        // The fill option disabled: straight to Fill Grid.
        {{false, true, true}, {false, false, false, true}, {S::FillGrid, S::FitGrid}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanFillSteps(c.flags, c.state), c.steps);
}

TEST(DocumentRulesTest, ACalcFillClearsTheChangesItHasMadeGood)
{
    DocumentFlags flags{true, true, true};
    AfterCalcFill(flags, {false, false, false, false});
    EXPECT_TRUE(flags.blocksChanged);
    EXPECT_TRUE(flags.gridChanged);
    AfterCalcFill(flags, {true, false, false, false});
    EXPECT_FALSE(flags.blocksChanged);
    EXPECT_TRUE(flags.gridChanged);
    AfterCalcFill(flags, {true, true, false, false});
    EXPECT_FALSE(flags.gridChanged);
}

TEST(DocumentRulesTest, TheFillCommandsAreOfferedInTheirOrder)
{
    const DocumentFlags fresh{false, true, true};
    const DocumentFlags unchanged{false, false, false};
    EXPECT_TRUE(CanFillBlocks({}));
    EXPECT_FALSE(CanFillBlocks({false, false, false, true}));
    EXPECT_FALSE(CanFillGrid(fresh, {}));
    EXPECT_TRUE(CanFillGrid(fresh, {false, false, false, true}));
    EXPECT_TRUE(CanFillGrid(unchanged, {true, false, false, false}));
    EXPECT_FALSE(CanFitGrid(unchanged, {true, false, false, false}));
    EXPECT_TRUE(CanFitGrid(unchanged, {true, true, false, false}));
    EXPECT_FALSE(CanFitGrid({false, false, true}, {true, true, false, false}));
    EXPECT_FALSE(FillBarShown(199));
    EXPECT_TRUE(FillBarShown(200));
}

// Convert Void to Blocks is offered only for a filled grid with a void cell.
TEST(DocumentRulesTest, VoidCellsAreFoundInAnyColumnOfTheFilledGrid)
{
    FillColumnTable fill;
    EXPECT_FALSE(HasVoidCells(fill));
    const std::uint16_t solid[] = {1, 3};
    const std::uint16_t gap[] = {1, 1, kVoidColour, 2, 1, 3};
    for (bool withGap : {false, true}) {
        AllocateFillTables(fill, 2, 2, 4);
        StoreColumnRuns(fill, 0, 0, solid);
        StoreColumnRuns(fill, 0, 1, solid);
        StoreColumnRuns(fill, 1, 0, solid);
        if (withGap)
            StoreColumnRuns(fill, 1, 1, gap);
        else
            StoreColumnRuns(fill, 1, 1, solid);
        EXPECT_EQ(HasVoidCells(fill), withGap);
    }
}

} // namespace
} // namespace parven
