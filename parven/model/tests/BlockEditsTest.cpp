// The block list's edits: inserts and deletes keep the other blocks in
// order, Copy with the focus inside the run puts the copies after it, Move
// brings the run to the focus from either side, Switch Base permutes the
// corners and keeps the point set, and the click cycles wrap.
#include "parven/model/editing/BlockEdits.h"

#include <gtest/gtest.h>

namespace parven {
namespace {

using namespace listedits;

// n blocks whose colours are 1..n, so the order shows in the colours.
ShapeModel Blocks(int n)
{
    ShapeModel m;
    EXPECT_TRUE(GrowBlockArray(m, 4));
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(InsertBlock(m, m.blocks.count));
        m.blocks[static_cast<std::size_t>(i)].colour = static_cast<std::uint8_t>(i + 1);
    }
    return m;
}

std::vector<int> Colours(const ShapeModel& m)
{
    std::vector<int> c;
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        c.push_back(m.blocks[i].colour);
    return c;
}

void Select(ShapeModel& m, std::initializer_list<int> blocks)
{
    SelectAllBlocks(m, false);
    for (int b : blocks)
        m.blocks[static_cast<std::size_t>(b)].selected = 1;
}

TEST(BlockEdits, InsertAndDeleteKeepTheOrder)
{
    ShapeModel m = Blocks(5);
    ASSERT_TRUE(InsertBlock(m, 2));
    EXPECT_EQ(Colours(m), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    EXPECT_FALSE(InsertBlock(m, 7));
    Select(m, {0, 2, 5});
    EXPECT_EQ(DeleteSelectedBlocks(m), 3u);
    EXPECT_EQ(Colours(m), (std::vector<int>{2, 3, 4}));
    UpdateColourUsage(m);
    EXPECT_EQ(m.colours[1].inUse, 0);
    EXPECT_EQ(m.colours[3].inUse, 1);
}

TEST(BlockEdits, TheBlockCountStopsAtItsSixteenBitLimit)
{
    ShapeModel m;
    ASSERT_TRUE(GrowBlockArray(m, kMaxBlocks));
    m.blocks.count = kMaxBlocks - 1;
    EXPECT_TRUE(InsertBlock(m, 0));
    EXPECT_FALSE(InsertBlock(m, 0));
    EXPECT_EQ(m.blocks.count, kMaxBlocks);
    Select(m, {0});
    std::size_t first = 0;
    EXPECT_EQ(CopySelectedRun(m, 0, first), 0u);
    EXPECT_EQ(m.blocks.count, kMaxBlocks);
}

TEST(BlockEdits, CopyPutsTheCopiesAfterTheFocusOrAfterTheRun)
{
    struct Case {
        int focus;
        std::vector<int> expected;
        std::size_t firstCopy;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 2, 3, 4, 5}, 3},   // focus inside the run: after its end
        {3, {1, 2, 3, 4, 2, 3, 5}, 4},   // after the focus
        {0, {1, 2, 3, 2, 3, 4, 5}, 1},   // the run lies after the insertion point
    };
    for (const Case& c : cases) {
        ShapeModel m = Blocks(5);
        Select(m, {1, 2});
        std::size_t first = 99;
        ASSERT_EQ(CopySelectedRun(m, static_cast<std::size_t>(c.focus), first), 2u) << c.focus;
        EXPECT_EQ(Colours(m), c.expected) << c.focus;
        EXPECT_EQ(first, c.firstCopy);
        EXPECT_EQ(SelectedRun(m).first, first);
        EXPECT_EQ(SelectedRun(m).count, 2u);
    }
    ShapeModel m = Blocks(4);
    Select(m, {0, 2});
    std::size_t first = 0;
    EXPECT_EQ(CopySelectedRun(m, 3, first), 0u);
}

TEST(BlockEdits, MoveBringsTheRunToTheFocusFromEitherSide)
{
    ShapeModel m = Blocks(5);
    Select(m, {3, 4});
    MoveSelectedRun(m, 0);
    EXPECT_EQ(Colours(m), (std::vector<int>{4, 5, 1, 2, 3}));
    Select(m, {0, 1});
    MoveSelectedRun(m, 3);
    EXPECT_EQ(Colours(m), (std::vector<int>{1, 2, 4, 5, 3}));
    MoveSelectedRun(m, 2); // inside the run: nothing
    EXPECT_EQ(Colours(m), (std::vector<int>{1, 2, 4, 5, 3}));
}

TEST(BlockEdits, SwitchBaseTurnsABoxIntoAParallelepipedWithItsCornersPermuted)
{
    ShapeModel m = Blocks(1);
    BlockRecord& b = m.blocks[0];
    const BlockRecord before = b;
    SwitchBase(b);
    EXPECT_EQ(b.form, PARALLELEPIPED);
    const int order[8] = {0, 3, 1, 2, 5, 6, 4, 7};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(b.points[i][k], before.points[order[i]][k]) << i;
    // The parallelepiped's corners derived from its new P1..P4 are its points.
    BlockRecord derived = b;
    DeriveBlockCorners(derived, false);
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(derived.points[i][k], b.points[i][k]) << i;
}

TEST(BlockEdits, PointFormsAndRows)
{
    BlockRecord b;
    EXPECT_EQ(BlockPointRows(b), 2);
    EXPECT_EQ(PointOfRow(b, 2), 7);
    SetPointForm(b, HEXAHEDRON);
    EXPECT_EQ(BlockPointRows(b), 8);
    b.points[7][2] = 150;
    SetPointForm(b, PARALLELEPIPED);
    EXPECT_EQ(b.points[7][2], 100); // P5..P8 again from P1..P4
    SetPointForm(b, BOX);
    EXPECT_EQ(BlockPointRows(b), 2);
    EXPECT_EQ(b.points[7][0], 100);
}

TEST(BlockEdits, TheClickCyclesWrap)
{
    BlockRecord b;
    b.selectedPoint = 3;
    CycleBlockKind(b);
    EXPECT_EQ(b.kind, STL);
    CycleBlockKind(b);
    EXPECT_EQ(b.kind, POINT);
    EXPECT_EQ(b.selectedPoint, 0);
    CycleBlockKind(b);
    EXPECT_EQ(b.kind, SOLID);
    for (int i = 0; i < 5; ++i)
        CycleBlockShape(b);
    EXPECT_EQ(b.shape, RECT);
}

} // namespace
} // namespace parven
