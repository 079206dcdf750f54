// The grid kernels over a small set of items: rebuilding an axis from the
// items' coordinates, merging cells, the used-line flags and the volume text.
#include "common/kernels/GridAxes.h"

#include <gtest/gtest.h>

namespace {

// Items of one axis: keep items (bounds that hold lines) and follow items
// (bounds that take the nearest line).
struct Items {
    // Parallel vectors: keepIndex[i] goes with keepCoord[i], followIndex[i] with followCoord[i].
    std::vector<std::uint16_t> keepIndex, followIndex;
    std::vector<float> keepCoord, followCoord;

    // The visitor holds this, so it must not outlive the Items; f gets both elements as lvalues,
    // so a kernel can rewrite an index or a coordinate in place.
    auto Keep()
    {
        return [this](auto&& f) {
            for (std::size_t i = 0; i < keepIndex.size(); ++i)
                f(keepIndex[i], keepCoord[i]);
        };
    }
    auto Follow()
    {
        return [this](auto&& f) {
            for (std::size_t i = 0; i < followIndex.size(); ++i)
                f(followIndex[i], followCoord[i]);
        };
    }
};

// Grows the axes to n cells, which updates capacity through the reference, then gives only axis 0
// n cells of width 1 and computes its coordinates.
kernels::GridAxes UnitGrid(std::uint16_t& capacity, std::uint16_t n)
{
    kernels::GridAxes axes;
    EXPECT_TRUE(kernels::GrowGridAxes(axes, capacity, n));
    axes[0].n = n;
    std::fill(axes[0].widths.begin(), axes[0].widths.begin() + n, 1.0f);
    kernels::ComputeGridCoordinates(axes);
    return axes;
}

TEST(GridAxes, RebuildTakesTheKeepCoordinatesAndMovesEverythingWithTheFirst)
{
    std::uint16_t capacity = 0;
    kernels::GridAxes axes = UnitGrid(capacity, 6);
    Items items{{2, 5, 5}, {3}, {}, {}};
    items.keepCoord.resize(3);
    items.followCoord.resize(1);
    kernels::StoreLineCoordinates(axes[0], items.Keep());
    kernels::StoreLineCoordinates(axes[0], items.Follow());
    items.followCoord[0] = 3.6f; // nearer to line 5
    float origin = 10;
    ASSERT_EQ(kernels::RebuildAxis(axes, capacity, 0, items.Keep(), items.Follow(), origin),
              kernels::AxisRebuild::Rebuilt);
    EXPECT_EQ(axes[0].n, 1);
    EXPECT_EQ(axes[0].widths[0], 3.0f);
    EXPECT_EQ(origin, 8.0f);
    EXPECT_EQ(items.keepIndex, (std::vector<std::uint16_t>{0, 1, 1}));
    EXPECT_EQ(items.followIndex, (std::vector<std::uint16_t>{1}));

    // With no items nothing is rebuilt.
    Items none;
    EXPECT_EQ(kernels::RebuildAxis(axes, capacity, 0, none.Keep(), none.Follow(), origin),
              kernels::AxisRebuild::Unchanged);
    // More lines than a 16-bit count holds change nothing.
    Items many;
    // 70001 distinct coordinates, one line each.
    for (int i = 0; i <= 70000; ++i) {
        many.keepIndex.push_back(0);
        many.keepCoord.push_back(static_cast<float>(i));
    }
    EXPECT_EQ(kernels::RebuildAxis(axes, capacity, 0, many.Keep(), many.Follow(), origin),
              kernels::AxisRebuild::TooManyCells);
    EXPECT_EQ(axes[0].n, 1);
}

TEST(GridAxes, MergeKeepsItemLinesAndMovesTheFlagsDown)
{
    std::uint16_t capacity = 0;
    kernels::GridAxes axes = UnitGrid(capacity, 8);
    // Line k gets flag k, so the moves of each flag show in the result.
    for (std::size_t line = 0; line <= 8; ++line)
        axes[0].flags[line] = static_cast<std::uint8_t>(line);
    Items items{{5}, {}, {0}, {}};
    kernels::StoreLineCoordinates(axes[0], items.Keep());
    ASSERT_TRUE(kernels::MergeLines(axes[0], 2, 6, items.Keep())); // lines 3..6 go but line 5
    EXPECT_EQ(std::vector<float>(axes[0].coords.begin(), axes[0].coords.begin() + axes[0].n),
              (std::vector<float>{1, 2, 5, 7, 8}));
    // Line b's flag moves to line a, the lines above follow; the lines no
    // flag moved to are clear.
    EXPECT_EQ(std::vector<std::uint8_t>(axes[0].flags.begin(), axes[0].flags.end()),
              (std::vector<std::uint8_t>{0, 1, 6, 7, 8, 0, 0, 0, 0}));
    // The range 3..3 is empty.
    EXPECT_FALSE(kernels::MergeLines(axes[0], 3, 3, items.Keep()));
    EXPECT_FALSE(kernels::MergeLines(axes[0], 4, 6, items.Keep()));
}

TEST(GridAxes, AnOpenedMeshTakesWidthOneAndMovesTheLinesAboveIt)
{
    struct Case {
        std::size_t at;
        std::vector<float> coords;
        std::vector<std::uint8_t> flags;
    };
    // Widths 1, 2, 3; line flags 10, 11, 12, 13.
    const Case cases[] = {
        {0, {1, 2, 4, 7}, {10, 0, 11, 12, 13}},
        {1, {1, 2, 4, 7}, {10, 11, 0, 12, 13}},
        {3, {1, 3, 6, 7}, {10, 11, 12, 13, 0}},
    };
    // Trace for at = 0: widths become 1, 1, 2, 3, so the coordinates run 1, 2, 4, 7; line at + 1
    // gets a clear flag and the flags above it shift up by one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        std::uint16_t capacity = 0;
        kernels::GridAxes axes;
        // Capacity for 4 cells, one more than the 3 used, leaves room for the opened mesh.
        ASSERT_TRUE(kernels::GrowGridAxes(axes, capacity, 4));
        axes[0].n = 3;
        for (std::size_t i = 0; i < 3; ++i)
            axes[0].widths[i] = static_cast<float>(i + 1);
        for (std::size_t line = 0; line <= 3; ++line)
            axes[0].flags[line] = static_cast<std::uint8_t>(10 + line);
        kernels::OpenAxisMesh(axes[0], c.at);
        // The coordinates are recomputed from the widths before they are checked.
        kernels::ComputeGridCoordinates(axes);
        EXPECT_EQ(axes[0].n, 4);
        EXPECT_EQ(std::vector<float>(axes[0].coords.begin(), axes[0].coords.begin() + 4), c.coords);
        EXPECT_EQ(std::vector<std::uint8_t>(axes[0].flags.begin(), axes[0].flags.begin() + 5), c.flags);
    }
    // An item that only touches the new mesh from below keeps it outside.
    EXPECT_TRUE(kernels::MovesPastOpenedMesh(3, 3, false));
    EXPECT_FALSE(kernels::MovesPastOpenedMesh(3, 3, true));
    // Index 4, above mesh 3, moves; index 2, below it, does not; at index 3 the third argument
    // decides.
    EXPECT_TRUE(kernels::MovesPastOpenedMesh(4, 3, true));
    EXPECT_FALSE(kernels::MovesPastOpenedMesh(2, 3, false));
}

TEST(GridAxes, UsedLinesBandsAndTexts)
{
    std::uint16_t capacity = 0;
    kernels::GridAxes axes = UnitGrid(capacity, 4);
    Items items{{0, 2, 4}, {}, {0, 0, 0}, {}};
    kernels::MarkUsedLines(axes[0], items.Keep());
    EXPECT_EQ(std::vector<std::uint8_t>(axes[0].flags.begin(), axes[0].flags.end()),
              (std::vector<std::uint8_t>{kernels::kLineUsed, 0, kernels::kLineUsed | kernels::kLineBand,
                                         kernels::kLineBand, kernels::kLineUsed}));
    EXPECT_FALSE(kernels::EveryLineUsed(axes[0], items.Keep()));
    EXPECT_EQ(kernels::VolumeText(0.999), "0.999 m3");
    // 0.9985 m3 drops to the dm3 unit and shows as 998.
    EXPECT_EQ(kernels::VolumeText(0.9985), "998 dm3");
    EXPECT_EQ(kernels::VolumeText(2e-9), "2 mm3");
    const std::size_t cells[3] = {4, 1, 1};
    axes[1].n = axes[2].n = 1;
    axes[1].widths[0] = axes[2].widths[0] = 2.0f;
    // The predicate takes cells 2 and 3 of axis 0, each 1 by 2 by 2, so 4 + 4 = 8.
    EXPECT_EQ(
        kernels::CellVolume(axes, cells, [](std::size_t i, std::size_t, std::size_t) { return i >= 2; }),
        8.0);
    // The predicate holds only at i == 2, so plane 1 counts as void and plane 2 does not.
    EXPECT_TRUE(
        kernels::IsPlaneVoid(cells, 0, 1, [](std::size_t i, std::size_t, std::size_t) { return i == 2; }));
    EXPECT_FALSE(
        kernels::IsPlaneVoid(cells, 0, 2, [](std::size_t i, std::size_t, std::size_t) { return i == 2; }));
    // Freeing sets both the cell count and the capacity back to 0.
    kernels::FreeGridAxes(axes, capacity);
    EXPECT_EQ(axes[0].n, 0);
    EXPECT_EQ(capacity, 0);
}

} // namespace
