// Covering cells with boxes: on random cell sets every chosen cell lies in
// exactly one box and no other cell in any, a solid box needs one box, an L
// two, and a stop leaves the cells after it open.
#include "common/kernels/CellBoxes.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kernels {
namespace {

struct Cover {
    std::vector<CellBox> boxes;
    bool whole = true;
};

// Covers the cells set in `chosen` (of a grid of n cells) inside first..last.
Cover CoverChosen(const std::size_t n[3], const std::size_t first[3], const std::size_t last[3],
                  std::vector<char>& chosen, std::size_t stopAfter = 0)
{
    Cover cover;
    cover.whole = CoverCellsWithBoxes(
        n, first, last, [&chosen](std::size_t c) { return chosen[c] == 1; },
        [&chosen](std::size_t c) { chosen[c] = 2; },
        [&cover, stopAfter](const CellBox& b) {
            if (stopAfter && cover.boxes.size() == stopAfter)
                return false;
            cover.boxes.push_back(b);
            return true;
        });
    return cover;
}

TEST(CellBoxes, EveryChosenCellLiesInExactlyOneBox)
{
    std::mt19937 random(20261212);
    struct Case {
        std::size_t n[3];
        double density;
    };
    const Case cases[] = {{{1, 1, 1}, 1.0}, {{7, 1, 1}, 0.6},  {{5, 6, 1}, 0.5}, {{6, 5, 4}, 0.3},
                          {{6, 5, 4}, 0.8}, {{9, 3, 7}, 0.95}, {{4, 4, 4}, 0.0}};
    for (const Case& c : cases)
        for (int trial = 0; trial < 20; ++trial) {
            const std::size_t cells = c.n[0] * c.n[1] * c.n[2];
            std::bernoulli_distribution pick(c.density);
            std::vector<char> chosen(cells);
            for (char& v : chosen)
                v = pick(random) ? 1 : 0;
            const std::vector<char> before = chosen;
            const std::size_t first[3] = {0, 0, 0}, last[3] = {c.n[0] - 1, c.n[1] - 1, c.n[2] - 1};
            const Cover cover = CoverChosen(c.n, first, last, chosen);
            ASSERT_TRUE(cover.whole);
            std::vector<int> count(cells, 0);
            for (const CellBox& b : cover.boxes) {
                for (int a = 0; a < 3; ++a) {
                    ASSERT_LT(b.lo[std::size_t(a)], b.hi[std::size_t(a)]);
                    ASSERT_LE(b.hi[std::size_t(a)], c.n[a]);
                }
                for (std::size_t k = b.lo[2]; k < b.hi[2]; ++k)
                    for (std::size_t j = b.lo[1]; j < b.hi[1]; ++j)
                        for (std::size_t i = b.lo[0]; i < b.hi[0]; ++i)
                            ++count[i + c.n[0] * (j + c.n[1] * k)];
            }
            std::size_t wanted = 0;
            for (std::size_t cell = 0; cell < cells; ++cell) {
                wanted += before[cell] == 1;
                EXPECT_EQ(count[cell], before[cell] == 1 ? 1 : 0) << "cell " << cell;
                EXPECT_EQ(chosen[cell], before[cell] == 1 ? 2 : 0) << "cell " << cell;
            }
            EXPECT_LE(cover.boxes.size(), wanted);
        }
}

TEST(CellBoxes, ShapesTakeTheBoxesTheScanGrows)
{
    struct Case {
        const char* name;
        std::size_t n[3];
        std::vector<std::array<std::size_t, 3>> cells;
        std::vector<CellBox> boxes;
    };
    const Case cases[] = {
        {"a solid brick", {3, 2, 2}, {}, {{{0, 0, 0}, {3, 2, 2}}}},
        // The first box grows along x first, so the leg along y is its own box.
        {"an L in x and y",
         {3, 2, 1},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}},
         {{{0, 0, 0}, {3, 1, 1}}, {{0, 1, 0}, {1, 2, 1}}}},
        // A column along z found from its lowest cell is one box.
        {"a column along z", {2, 1, 3}, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}}, {{{1, 0, 0}, {2, 1, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> chosen(c.n[0] * c.n[1] * c.n[2], c.cells.empty() ? 1 : 0);
        for (const auto& p : c.cells)
            chosen[p[0] + c.n[0] * (p[1] + c.n[1] * p[2])] = 1;
        const std::size_t first[3] = {0, 0, 0}, last[3] = {c.n[0] - 1, c.n[1] - 1, c.n[2] - 1};
        const Cover cover = CoverChosen(c.n, first, last, chosen);
        ASSERT_EQ(cover.boxes.size(), c.boxes.size());
        for (std::size_t b = 0; b < c.boxes.size(); ++b) {
            EXPECT_EQ(cover.boxes[b].lo, c.boxes[b].lo) << b;
            EXPECT_EQ(cover.boxes[b].hi, c.boxes[b].hi) << b;
        }
    }
}

TEST(CellBoxes, TheRangeLimitsTheStartsAndAStopLeavesTheRestOpen)
{
    // A checkerboard of 2 x 2 x 1: two boxes of one cell.
    const std::size_t n[3] = {2, 2, 1};
    std::vector<char> chosen = {1, 0, 0, 1};
    const std::size_t first[3] = {0, 0, 0}, last[3] = {1, 1, 0};
    const Cover stopped = CoverChosen(n, first, last, chosen, 1);
    EXPECT_FALSE(stopped.whole);
    ASSERT_EQ(stopped.boxes.size(), 1u);
    EXPECT_EQ(chosen, (std::vector<char>{2, 0, 0, 1}));

    // Starts only inside the range; a box started there still grows past it.
    chosen = {1, 1, 1, 1};
    const std::size_t from[3] = {1, 0, 0};
    const Cover cover = CoverChosen(n, from, last, chosen);
    ASSERT_EQ(cover.boxes.size(), 1u);
    EXPECT_EQ(cover.boxes[0].lo, (std::array<std::size_t, 3>{1, 0, 0}));
    EXPECT_EQ(cover.boxes[0].hi, (std::array<std::size_t, 3>{2, 2, 1}));
    EXPECT_EQ(chosen, (std::vector<char>{1, 2, 1, 2}));
}

} // namespace
} // namespace kernels
