// The Grid and Blocks tables' commands on small models: a mesh opened
// beside a mesh keeps every item on its metric coordinates (compared with
// the coordinates before, shifted by the new mesh where the item lies above
// it), blocks inserted, deleted, copied and moved, a file's blocks inserted
// after a block, the selected blocks transformed about the origin, and the
// 16-bit limits refused with the model unchanged.
#include "novelk/model/editing/TableCommands.h"

#include "ModelFixture.h"
#include "common/core/WorkFolder.h"
#include "common/testing/InsertedFileFolders.h"
#include "novelk/model/editing/GridLines.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace novelk::test {
namespace {

using TableCommandsTest = ModelTest;

// The coordinate of a grid line on x.
float X(const ModelStore& m, int line)
{
    return line == 0 ? 0.0f : m.axes[0].coords[static_cast<std::size_t>(line - 1)];
}

TEST_F(TableCommandsTest, AnInsertedMeshKeepsEveryItemOnItsCoordinates)
{
    struct Case {
        const char* name;
        std::size_t mesh;
        bool after;
        float newLow; // the new mesh's lower line, as a coordinate before
    };
    // Widths 1..6 on x: lines at 0, 1, 3, 6, 10, 15, 21.
    const Case cases[] = {
        {"before mesh 3", 3, false, 6},
        {"after mesh 3", 3, true, 10},
        {"before mesh 0", 0, false, 0},
        {"after the last mesh", 5, true, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        SetGrid({1, 2, 3, 4, 5, 6}, {1}, {1});
        AddBlock(1, 3, 5, 0, 1, 0, 1); // 6..15
        AddBlock(1, 0, 3, 0, 1, 0, 1); // 0..6
        AddBlock(1, 4, 6, 0, 1, 0, 1); // 10..21
        ASSERT_TRUE(model.nodeBcs.Grow(2));
        model.nodeBcs.count = 2;
        model.nodeBcs[0].i = 3;
        model.nodeBcs[1].i = 4;
        model.areas[0].x1 = model.areas[0].x2 = 3; // flat at x = 6
        model.areas[1].x1 = model.areas[1].x2 = 4; // flat at x = 10
        model.areas[2].x1 = 2, model.areas[2].x2 = 4;
        model.elements[0].x1 = 3, model.elements[0].x2 = 3;
        model.clipLo[0] = 3, model.clipHi[0] = 5;
        const ModelStore before = model;
        // Where each item's line must lie now: a lower bound or a point on
        // the new mesh's lower line or above moves by its width of 1, an
        // upper bound or a flat box only when above that line.
        const auto lower = [&](int line) {
            const float x = X(before, line);
            return x >= c.newLow ? x + 1.0f : x;
        };
        const auto upper = [&](int line) {
            const float x = X(before, line);
            return x > c.newLow ? x + 1.0f : x;
        };
        ASSERT_EQ(InsertMesh(model, 0, c.mesh, c.after), CommandOutcome::Done);
        ASSERT_EQ(model.axes[0].n, 7);
        const std::size_t q = c.after ? c.mesh + 1 : c.mesh;
        EXPECT_FLOAT_EQ(model.axes[0].widths[q], 1.0f);
        EXPECT_FLOAT_EQ(X(model, static_cast<int>(q)), c.newLow);
        for (std::size_t b = 0; b < 3; ++b) {
            SCOPED_TRACE(b);
            EXPECT_FLOAT_EQ(X(model, model.blocks[b].x1), lower(before.blocks[b].x1));
            EXPECT_FLOAT_EQ(X(model, model.blocks[b].x2), upper(before.blocks[b].x2));
        }
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_FLOAT_EQ(X(model, model.nodeBcs[k].i), lower(before.nodeBcs[k].i));
        for (const auto* list : {&model.areas, &model.elements}) {
            const auto& was = list == &model.areas ? before.areas : before.elements;
            for (std::size_t k = 0; k < 3; ++k) {
                SCOPED_TRACE(k);
                const bool flat = was[k].x1 == was[k].x2;
                EXPECT_FLOAT_EQ(X(model, (*list)[k].x1), flat ? upper(was[k].x1) : lower(was[k].x1));
                EXPECT_FLOAT_EQ(X(model, (*list)[k].x2), upper(was[k].x2));
            }
        }
        // The clip box keeps its coordinates or widens across the new mesh.
        EXPECT_FLOAT_EQ(X(model, model.clipHi[0]), X(before, before.clipHi[0]) + (c.mesh < 5 ? 1.0f : 0.0f));
        EXPECT_EQ(model.axes[1], before.axes[1]);
        EXPECT_EQ(model.axes[2], before.axes[2]);
    }
}

// The edge case as the tables state it: before mesh 3 of x, block lows and
// node indices at or above 3 and block highs above 3 move up by one; an area
// flat at 3 stays at 3, one flat at 4 moves to 5.
TEST_F(TableCommandsTest, InsertingBeforeMeshThreeMovesTheIndices)
{
    SetUnitGrid(6, 1, 1);
    AddBlock(1, 3, 5, 0, 1, 0, 1);
    AddBlock(1, 1, 3, 0, 1, 0, 1);
    ASSERT_TRUE(model.nodeBcs.Grow(1));
    model.nodeBcs.count = 1;
    model.nodeBcs[0].i = 3;
    model.areas[0].x1 = model.areas[0].x2 = 3;
    model.areas[1].x1 = model.areas[1].x2 = 4;
    ASSERT_EQ(InsertMesh(model, 0, 3, false), CommandOutcome::Done);
    EXPECT_EQ((std::array<int, 2>{model.blocks[0].x1, model.blocks[0].x2}), (std::array<int, 2>{4, 6}));
    EXPECT_EQ((std::array<int, 2>{model.blocks[1].x1, model.blocks[1].x2}), (std::array<int, 2>{1, 3}));
    EXPECT_EQ(model.nodeBcs[0].i, 4);
    EXPECT_EQ(model.areas[0].x1, 3);
    EXPECT_EQ(model.areas[0].x2, 3);
    EXPECT_EQ(model.areas[1].x1, 5);
    EXPECT_EQ(model.areas[1].x2, 5);
}

TEST_F(TableCommandsTest, CommandsBeyondTheSixteenBitCountsChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(ModelStore&)> fill;
        std::function<CommandOutcome(ModelStore&)> command;
        CommandOutcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"a mesh on a full axis",
         [](ModelStore& m) {
             ASSERT_TRUE(GrowGridLineArrays(m, kMaxCount16));
             m.axes[0].n = static_cast<std::uint16_t>(kMaxCount16);
             std::fill(m.axes[0].widths.begin(), m.axes[0].widths.end(), 1.0f);
             ComputeGridCoordinates(m);
         },
         [](ModelStore& m) { return InsertMesh(m, 0, 10, false); }, CommandOutcome::TooManyMeshes,
         "Too many grid intervals: an axis holds at most 65535 intervals."},
        {"a block in a full list",
         [](ModelStore& m) {
             ASSERT_TRUE(GrowBlockArray(m, kMaxCount16));
             m.blocks.count = static_cast<std::uint16_t>(kMaxCount16);
         },
         [](ModelStore& m) { return InsertBlock(m, 3, 1); }, CommandOutcome::TooManyBlocks,
         "Too many blocks: a model holds at most 65535 blocks."},
        {"copies that would pass the block count",
         [](ModelStore& m) {
             ASSERT_TRUE(GrowBlockArray(m, kMaxCount16 - 1));
             m.blocks.count = static_cast<std::uint16_t>(kMaxCount16 - 1);
             m.blocks[0].flags = m.blocks[1].flags = kBlockSelected;
         },
         [](ModelStore& m) { return CopySelectedBlocks(m, 5); }, CommandOutcome::TooManyBlocks,
         "Too many blocks: a model holds at most 65535 blocks."},
        // Two selected meshes that each fit but together pass the count: the
        // first (last on the axis) is not cut alone.
        {"split meshes together past the count",
         [](ModelStore& m) {
             m.axes[0].flags[0] |= 1;
             m.axes[0].flags[2] |= 1;
         },
         [](ModelStore& m) {
             kernels::SplitSettings s;
             s.subdivisions = 40000;
             return SplitMeshes(m, s, 0, 0);
         },
         CommandOutcome::TooManyMeshes, "Too many grid intervals: an axis holds at most 65535 intervals."},
        {"split by a maximum width past the count", [](ModelStore&) {},
         [](ModelStore& m) {
             kernels::SplitSettings s;
             s.method = kernels::kSplitMaximum;
             s.meshWidth = 1e-5f;
             return SplitMeshes(m, s, 0, 1);
         },
         CommandOutcome::TooManyMeshes, "Too many grid intervals: an axis holds at most 65535 intervals."},
        // The selection of the case before does not outlive ResetModel.
        {"split of no mesh", [](ModelStore&) {},
         [](ModelStore& m) { return SplitMeshes(m, kernels::SplitSettings{}, 1, 4); }, CommandOutcome::Unchanged, ""},
        {"merge of one mesh", [](ModelStore& m) { m.axes[0].flags[1] |= 1; },
         [](ModelStore& m) { return MergeSelectedMeshes(m); }, CommandOutcome::Unchanged, ""},
        {"a mesh past the axis", [](ModelStore&) {}, [](ModelStore& m) { return InsertMesh(m, 1, 1, true); },
         CommandOutcome::Unchanged, ""},
        {"a block past the list", [](ModelStore&) {}, [](ModelStore& m) { return InsertBlock(m, 5, 1); },
         CommandOutcome::Unchanged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        SetUnitGrid(3, 1, 1);
        AddBlock(1, 0, 1, 0, 1, 0, 1);
        c.fill(model);
        const std::string file = FormatDataFile(model);
        EXPECT_EQ(c.command(model), c.outcome);
        EXPECT_EQ(CommandMessage(c.outcome), c.message);
        EXPECT_EQ(FormatDataFile(model), file);
    }
}

// Split cuts the selected meshes (or the focus mesh) into pieces from the
// lower line up, from the far end on a third axis named R/C/L; every item
// stays on its coordinates; Merge joins selected runs back but keeps the
// lines items lie on.
TEST_F(TableCommandsTest, SplitAndMergeKeepEveryItemOnItsCoordinates)
{
    struct Case {
        const char* name;
        int axis;
        bool rcl;
        std::vector<std::size_t> selected; // empty: the focus mesh 1
        kernels::SplitSettings settings;
        std::vector<float> widths; // of the axis after the split
    };
    const auto settings = [](int method, int count, float ratio, float width) {
        kernels::SplitSettings s;
        s.method = method;
        s.subdivisions = count;
        s.ratio = ratio;
        s.meshWidth = width;
        return s;
    };
    // Widths 2, 4, 6 on the axis.
    const Case cases[] = {
        {"geometric, ratio 1, focus", 0, false, {}, settings(kernels::kSplitGeometric, 2, 1, 0), {2, 2, 2, 6}},
        {"geometric, ratio 3", 0, false, {2}, settings(kernels::kSplitGeometric, 2, 3, 0), {2, 4, 1.5f, 4.5f}},
        {"two selected", 0, false, {0, 2}, settings(kernels::kSplitGeometric, 2, 1, 0), {1, 1, 4, 3, 3}},
        {"maximum with the rest apart", 0, false, {2}, settings(kernels::kSplitMaximum, 2, 0.1f, 2.5f),
         {2, 4, 2.5f, 2.5f, 1}},
        {"maximum with the rest joined", 0, false, {2}, settings(kernels::kSplitMaximum, 2, 0.5f, 2.5f),
         {2, 4, 2.5f, 3.5f}},
        {"maximum, mirrored", 2, true, {2}, settings(kernels::kSplitMaximum, 2, 0.5f, 2.5f), {2, 4, 3.5f, 2.5f}},
        {"border 1 and 2", 1, false, {2}, settings(kernels::kSplitBorder12, 2, 1, 1), {2, 4, 1, 4, 1}},
        {"geometric, mirrored", 2, true, {2}, settings(kernels::kSplitGeometric, 2, 3, 0), {2, 4, 4.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        model.rcl = c.rcl ? 1 : 0;
        SetGrid({2, 4, 6}, {2, 4, 6}, {2, 4, 6});
        AddBlock(1, 0, 2, 0, 2, 0, 2);
        AddBlock(1, 2, 3, 2, 3, 2, 3);
        ASSERT_TRUE(model.nodeBcs.Grow(1));
        model.nodeBcs.count = 1;
        model.nodeBcs[0].i = model.nodeBcs[0].j = model.nodeBcs[0].k = 1; // keeps line 1
        model.areas[0].x1 = model.areas[0].y1 = model.areas[0].z1 = 1;
        model.areas[0].x2 = model.areas[0].y2 = model.areas[0].z2 = 3;
        for (std::size_t i : c.selected)
            model.axes[static_cast<std::size_t>(c.axis)].flags[i] |= 1;
        const ModelStore before = model;
        const auto at = [axis = c.axis](const ModelStore& m, int line) {
            return kernels::LineCoordinate(m.axes[static_cast<std::size_t>(axis)], static_cast<std::size_t>(line));
        };
        const auto lines = [axis = c.axis](ModelStore& m) {
            std::vector<std::uint16_t*> out;
            for (std::size_t b = 0; b < 2; ++b) {
                BlockRecord& r = m.blocks[b];
                out.push_back(axis == 0 ? &r.x1 : axis == 1 ? &r.y1 : &r.z1);
                out.push_back(axis == 0 ? &r.x2 : axis == 1 ? &r.y2 : &r.z2);
            }
            NodeBcRecord& n = m.nodeBcs[0];
            out.push_back(axis == 0 ? &n.i : axis == 1 ? &n.j : &n.k);
            AreaRecord& a = m.areas[0];
            out.push_back(axis == 0 ? &a.x1 : axis == 1 ? &a.y1 : &a.z1);
            out.push_back(axis == 0 ? &a.x2 : axis == 1 ? &a.y2 : &a.z2);
            return out;
        };
        ModelStore was = before;
        ASSERT_EQ(SplitMeshes(model, c.settings, c.axis, 1), CommandOutcome::Done);
        const GridAxis& a = model.axes[static_cast<std::size_t>(c.axis)];
        ASSERT_EQ(a.n, c.widths.size());
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_NEAR(a.widths[i], c.widths[i], 1e-5) << "mesh " << i;
            EXPECT_EQ(a.flags[i] & 1, 0) << "mesh " << i;
        }
        const auto now = lines(model), then = lines(was);
        for (std::size_t k = 0; k < now.size(); ++k)
            EXPECT_NEAR(at(model, *now[k]), at(was, *then[k]), 1e-5) << "item line " << k;
        // The other axes stay as they were.
        for (int other = 0; other < 3; ++other)
            if (other != c.axis)
                EXPECT_EQ(model.axes[static_cast<std::size_t>(other)], before.axes[static_cast<std::size_t>(other)]);
        // Selecting every mesh and merging gives back the lines items lie on.
        for (std::size_t i = 0; i < a.n; ++i)
            model.axes[static_cast<std::size_t>(c.axis)].flags[i] |= 1;
        ASSERT_EQ(MergeSelectedMeshes(model), CommandOutcome::Done);
        const GridAxis& merged = model.axes[static_cast<std::size_t>(c.axis)];
        ASSERT_EQ(merged.n, 3);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(merged.widths[i], before.axes[static_cast<std::size_t>(c.axis)].widths[i], 1e-5);
        const auto back = lines(model), first = lines(was);
        for (std::size_t k = 0; k < back.size(); ++k)
            EXPECT_EQ(*back[k], *first[k]) << "item line " << k;
    }
}

TEST_F(TableCommandsTest, BlocksAreInsertedAndDeleted)
{
    SetUnitGrid(3, 2, 2);
    AddBlock(1, 0, 1, 0, 1, 0, 1);
    AddBlock(2, 1, 2, 0, 1, 0, 1);
    AddBlock(3, 2, 3, 0, 1, 0, 1);
    // A full array grows by 1000 records.
    ASSERT_EQ(model.blocks.capacity, 1000);
    model.blocks.capacity = 3;
    model.blocks.data.resize(3);
    ASSERT_EQ(InsertBlock(model, 1, 7), CommandOutcome::Done);
    EXPECT_EQ(model.blocks.capacity, 1003);
    ASSERT_EQ(model.blocks.count, 4);
    const BlockRecord& b = model.blocks[1];
    EXPECT_EQ((std::array<int, 7>{b.colour, b.x1, b.x2, b.y1, b.y2, b.z1, b.z2}),
              (std::array<int, 7>{7, 0, 1, 0, 1, 0, 1}));
    EXPECT_TRUE(model.colours[7].inUse);
    EXPECT_EQ(model.blocks[2].colour, 2);
    // In R/C/L naming a new block takes the top layer.
    model.rcl = 1;
    ASSERT_EQ(InsertBlock(model, 4, 5), CommandOutcome::Done);
    EXPECT_EQ(model.blocks[4].z1, 1);
    EXPECT_EQ(model.blocks[4].z2, 2);
    // Without a selection Delete takes the focus block; with one, the
    // selected blocks.
    EXPECT_EQ(DeleteBlocks(model, 1), 1u);
    EXPECT_EQ(model.blocks.count, 4);
    EXPECT_EQ(model.blocks[1].colour, 2);
    model.blocks[0].flags = model.blocks[2].flags = kBlockSelected;
    EXPECT_EQ(DeleteBlocks(model, 3), 2u);
    ASSERT_EQ(model.blocks.count, 2);
    EXPECT_EQ(model.blocks[0].colour, 2);
    EXPECT_EQ(model.blocks[1].colour, 5);
    EXPECT_EQ(DeleteBlocks(model, 2), 0u);
}

// The colours of the blocks in order, a selected block's marked with '*'.
std::string BlockList(const ModelStore& m)
{
    std::string list;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        list += std::to_string(m.blocks[b].colour) + ((m.blocks[b].flags & kBlockSelected) ? "* " : " ");
    return list;
}

// Copy puts copies of the selected run after the focus block (after the
// run when the focus lies inside it), the copies the new selection; Move
// Selection To takes the run next to the focus block. A selection in
// pieces, or a focus the command does not take, changes nothing.
TEST_F(TableCommandsTest, TheSelectedRunIsCopiedOrMovedToTheFocusBlock)
{
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::size_t focus;
        bool move;
        bool done;
        const char* after;
    };
    // Blocks of colours 10..14 in order.
    const Case cases[] = {
        {"copy after a later block", {1, 2}, 3, false, true, "10 11 12 13 11* 12* 14 "},
        {"copy with the focus inside the run", {1, 2}, 1, false, true, "10 11 12 11* 12* 13 14 "},
        {"copy of one block after an earlier one", {3}, 0, false, true, "10 13* 11 12 13 14 "},
        {"copy after the last block", {0}, 4, false, true, "10 11 12 13 14 10* "},
        {"copy of a selection in pieces", {0, 2}, 4, false, false, "10* 11 12* 13 14 "},
        {"copy without a selection", {}, 1, false, false, "10 11 12 13 14 "},
        {"move down to a later block", {1, 2}, 4, true, true, "10 13 14 11* 12* "},
        {"move up to an earlier block", {2, 3}, 0, true, true, "12* 13* 10 11 14 "},
        {"move to a block of the run", {1, 2}, 2, true, false, "10 11* 12* 13 14 "},
        {"move of every block", {0, 1, 2, 3, 4}, 2, true, false, "10* 11* 12* 13* 14* "},
        {"move of a selection in pieces", {0, 2}, 4, true, false, "10* 11 12* 13 14 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        SetUnitGrid(5, 1, 1);
        for (int k = 0; k < 5; ++k)
            AddBlock(10 + k, k, k + 1, 0, 1, 0, 1);
        for (int b : c.selected)
            model.blocks[static_cast<std::size_t>(b)].flags = kBlockSelected;
        const bool done = c.move ? kernels::MoveMarkedRun(model.blocks, c.focus)
                                 : CopySelectedBlocks(model, c.focus) == CommandOutcome::Done;
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(BlockList(model), c.after);
    }
}

// The coordinates of a block's six bounds relative to the model origin.
std::array<float, 6> Bounds(const ModelStore& m, std::size_t block)
{
    const BlockRecord& b = m.blocks[block];
    const int lines[6] = {b.x1, b.x2, b.y1, b.y2, b.z1, b.z2};
    std::array<float, 6> c{};
    for (std::size_t k = 0; k < 6; ++k) {
        const auto& axis = m.axes[k / 2];
        const float at = lines[k] == 0 ? 0.0f : axis.coords[static_cast<std::size_t>(lines[k] - 1)];
        c[k] = at - m.insertionOrigin[k / 2];
    }
    return c;
}

// Transform Coordinates moves the selected block about the origin as the
// quarter-turn formulas say ((x, y) -> (-y, x) for 90 degrees about Z and
// so on, worked by hand), rebuilds the grid on the new bounds and leaves the
// other block where it was. A transform that flattens a block, or one
// without a selected block, changes nothing.
TEST_F(TableCommandsTest, TransformMovesTheSelectedBlocksAboutTheOrigin)
{
    struct Case {
        const char* name;
        kernels::TransformSettings settings;
        CommandOutcome outcome;
        std::array<float, 6> moved; // x1, x2, y1, y2, z1, z2 of the selected block
    };
    const auto translate = [](float x, float y, float z) {
        kernels::TransformSettings t;
        t.translation[0] = x, t.translation[1] = y, t.translation[2] = z;
        return t;
    };
    const auto rotate = [](int axis, int angle) {
        kernels::TransformSettings t;
        t.type = 1, t.axis = axis, t.angle = angle;
        return t;
    };
    const auto scale = [](float x, float y, float z) {
        kernels::TransformSettings t;
        t.type = 2, t.scale[0] = x, t.scale[1] = y, t.scale[2] = z;
        return t;
    };
    // The selected block lies 0..1 x 0..2 x 0..1 about the origin.
    const std::array<float, 6> start{0, 1, 0, 2, 0, 1};
    const Case cases[] = {
        {"translation", translate(0.5f, -1, 2), CommandOutcome::Done, {0.5f, 1.5f, -1, 1, 2, 3}},
        {"90 degrees about Z", rotate(2, 0), CommandOutcome::Done, {-2, 0, 0, 1, 0, 1}},
        {"180 degrees about Z", rotate(2, 1), CommandOutcome::Done, {-1, 0, -2, 0, 0, 1}},
        {"90 degrees about X", rotate(0, 0), CommandOutcome::Done, {0, 1, -1, 0, 0, 2}},
        {"270 degrees about Y", rotate(1, 2), CommandOutcome::Done, {-1, 0, 0, 2, 0, 1}},
        {"scaling, mirrored on y", scale(2, -1, 1), CommandOutcome::Done, {0, 2, -2, 0, 0, 1}},
        {"scaling to no width", scale(0, 1, 1), CommandOutcome::Flattened, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        SetUnitGrid(3, 3, 1);
        AddBlock(1, 0, 3, 0, 1, 0, 1);
        AddBlock(2, 1, 2, 1, 3, 0, 1);
        model.insertionOrigin[0] = model.insertionOrigin[1] = 1.0f;
        const std::array<float, 6> other = Bounds(model, 0);
        ASSERT_EQ(Bounds(model, 1), start);
        const std::string file = FormatDataFile(model);
        EXPECT_EQ(TransformSelectedBlocks(model, c.settings), CommandOutcome::Unchanged);
        EXPECT_EQ(FormatDataFile(model), file);
        model.blocks[1].flags = kBlockSelected;
        EXPECT_EQ(TransformSelectedBlocks(model, c.settings), c.outcome);
        const std::array<float, 6> moved = Bounds(model, 1), kept = Bounds(model, 0);
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(moved[k], c.moved[k], 1e-5) << "bound " << k;
            EXPECT_NEAR(kept[k], other[k], 1e-5) << "bound " << k;
        }
        if (c.outcome != CommandOutcome::Done)
            EXPECT_EQ(FormatDataFile(model), file);
    }
    EXPECT_EQ(CommandMessage(CommandOutcome::Flattened),
              "The transformation leaves a block without thickness; nothing was changed.");
}

TEST_F(TableCommandsTest, AFilesBlocksJoinAfterTheFocusBlockOrTheModelComesBackWhole)
{
    ASSERT_EQ(Read("nxwi=2\nxwid=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                   "nblk=3\nblok=0 1 0 1 0 1 0 1\nblok=1 1 1 2 0 1 0 1\nblok=2 1 0 2 0 1 0 1\n"),
              "");
    WriteBytes("insert.nvk", "nxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                             "colr=4\nnblk=2\nblok=0 4 0 1 0 1 0 1\nblok=1 4 0 1 0 1 0 1\n");
    model.insertionOrigin[0] = 1.0f;
    ASSERT_EQ(InsertFileBlocks(model, run, parameters, "insert.nvk", 0, host, common::WorkFolder()), 2u);
    ASSERT_EQ(model.blocks.count, 5);
    const int colours[] = {1, 4, 4, 1, 1};
    for (std::size_t b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(model.blocks[b].colour, colours[b]);
        EXPECT_EQ(model.blocks[b].flags, colours[b] == 4 ? kBlockSelected : 0u);
    }
    // The inserted blocks lie at the origin, 1..2 on x.
    EXPECT_FLOAT_EQ(X(model, model.blocks[1].x1), 1.0f);
    EXPECT_FLOAT_EQ(X(model, model.blocks[1].x2), 2.0f);
    EXPECT_FLOAT_EQ(X(model, model.blocks[4].x2), 2.0f);

    // A file that fails on its last line changes nothing: no colour, width
    // or block of it stays, the selection stays as it was.
    const std::string file = FormatDataFile(model);
    const std::vector<BlockRecord> blocks(model.blocks.data.begin(), model.blocks.data.begin() + model.blocks.count);
    WriteBytes("bad.nvk", "nxwi=1\nxwid=5\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                          "colr=9\nnblk=1\nblok=0 9 0 1 0 1 0 1\nblok=7 9 0 1 0 1 0 1\n");
    EXPECT_THROW(InsertFileBlocks(model, run, parameters, "bad.nvk", 1, host, common::WorkFolder()),
                 EngineError);
    EXPECT_EQ(FormatDataFile(model), file);
    EXPECT_EQ(std::vector<BlockRecord>(model.blocks.data.begin(), model.blocks.data.begin() + model.blocks.count),
              blocks);
    EXPECT_FALSE(model.colours[9].inUse);
}

// Insert File reads another model's file in a folder the user only reads
// from, which the file dialog made current: nothing of that folder goes,
// whether the insert is taken or fails, with or without a model's folder.
// The open model's own temporary results, no longer its own once blocks
// joined, go from its folder. Run as a second user (as root: the user
// nobody) in a folder open to all, where root's files could be removed.
TEST_F(TableCommandsTest, InsertFileRemovesNothingInTheFolderOfTheFileInserted)
{
    struct Case {
        const char* name;
        const char* file;
        bool modelFolder; // the model has a folder of its own
        bool inserted;
    };
    const Case cases[] = {
        {"a model without a folder", "other.nvk", false, true},
        {"a model with its folder", "other.nvk", true, true},
        {"a file that fails", "bad.nvk", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::testing::InsertedFileFolders folders(
            {{"other.nvk",
              "nxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\ncolr=4\nnblk=1\nblok=0 4 0 1 0 1 0 1\n"},
             {"bad.nvk", "nxwi=1\nxwid=1\nnblk=1\nblok=7 4 0 1 0 1 0 1\n"}});
        ASSERT_EQ(Read("nxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\nnblk=1\nblok=0 1 0 1 0 1 0 1\n"), "");
        const auto ran = folders.Run(c.modelFolder, [&](const common::WorkFolder& folder) {
            try {
                return std::to_string(InsertFileBlocks(model, run, parameters, c.file, 0, host, folder));
            } catch (const EngineError&) {
                return std::string("refused");
            }
        });
        if (!ran.ran)
            GTEST_SKIP() << ran.text;
        EXPECT_EQ(ran.text, c.inserted ? "1" : "refused");
        folders.Expect({"tmp.sol", "tmp.flx", "tmp.vwf"}, c.modelFolder && c.inserted);
    }
}

// An inserted file whose blocks do not fit beside the model's (the count is
// 16-bit) is refused with the limit named, the model as it was; one that
// just fits joins.
TEST_F(TableCommandsTest, AFileWhoseBlocksPassTheBlockCountIsRefusedWithTheModelAsItWas)
{
    struct Case {
        const char* name;
        std::size_t modelBlocks;
        bool fits;
    };
    const Case cases[] = {
        {"one block over the count", kMaxCount16 - 1, false},
        {"a full model", kMaxCount16, false},
        {"the count reached exactly", kMaxCount16 - 2, true},
    };
    WriteBytes("two.nvk", "nxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                          "colr=9\nnblk=2\nblok=0 9 0 1 0 1 0 1\nblok=1 9 0 1 0 1 0 1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        SetGrid({1, 1}, {1}, {1});
        ASSERT_TRUE(GrowBlockArray(model, c.modelBlocks));
        model.blocks.count = static_cast<std::uint16_t>(c.modelBlocks);
        for (std::size_t b = 0; b < c.modelBlocks; ++b)
            InitBlock(model, b, static_cast<int>(1 + b % 2));
        model.colours[1].inUse = model.colours[2].inUse = 1;
        const std::string file = FormatDataFile(model);
        if (c.fits) {
            EXPECT_EQ(InsertFileBlocks(model, run, parameters, "two.nvk", 0, host, common::WorkFolder()), 2u);
            EXPECT_EQ(model.blocks.count, kMaxCount16);
            EXPECT_TRUE(model.colours[9].inUse);
            continue;
        }
        try {
            InsertFileBlocks(model, run, parameters, "two.nvk", 0, host, common::WorkFolder());
            ADD_FAILURE() << "the insert was taken";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Code(), ErrorCode::TooManyBlocks);
            EXPECT_EQ(e.Message(), "Too many blocks: a model holds at most 65535 blocks.");
        }
        EXPECT_EQ(model.blocks.count, c.modelBlocks);
        EXPECT_FALSE(model.colours[9].inUse);
        EXPECT_EQ(FormatDataFile(model), file);
    }
}

} // namespace
} // namespace novelk::test
