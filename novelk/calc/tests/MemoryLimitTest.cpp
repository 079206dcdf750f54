// novelk-calc under an address-space limit: a grid whose arrays do not fit
// is refused with "Not enough memory" before the driver has taken memory
// for it, and a grid that fits still runs to its results.
#include "common/testing/MemoryLimitRun.h"
#include "common/testing/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using MemoryLimitTest = common::testing::OwnFolderTest;

TEST_F(MemoryLimitTest, AGridThatDoesNotFitIsRefusedBeforeItsArraysAreMade)
{
    constexpr std::uint64_t kLimit = 600ull << 20;
    struct Case {
        const char* what;
        int n[3];
        bool fits;
    };
    const Case cases[] = {
        // 125 M cells: 250 MB of raster and 500 MB of node numbers.
        {"500 x 500 x 500 cells", {500, 500, 500}, false},
        // 4 M cells: their arrays fit, but not the matrix of 4 M unknowns.
        {"1000 x 200 x 20 cells", {1000, 200, 20}, false},
        // 100 k unknowns, some 20 MB.
        {"100 x 100 x 10 cells", {100, 100, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        common::testing::WriteBytes("grid.nvk", common::testing::BlockGridModel(c.n));
        const common::testing::LimitedRun run = common::testing::RunWithAddressLimit(NOVELK_CALC_EXE, {"grid.nvk"}, kLimit);
        if (c.fits) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find("Not enough memory"), std::string::npos) << run.err;
            // No array of the grid was made: the driver stays at its size
            // before reading the model.
            EXPECT_LT(run.peakKb, 64u << 10);
        }
    }
}

} // namespace
