// gelmar-calc under an address-space limit: a grid whose arrays do not fit
// is refused with "Not enough memory" before the driver has taken memory
// for it, and a grid that fits still runs to its results.
#include "common/testing/MemoryLimitRun.h"

namespace {

using MemoryLimitTest = common::testing::AddressLimitTest;

TEST_F(MemoryLimitTest, AGridThatDoesNotFitIsRefusedBeforeItsArraysAreMade)
{
    // A steady run whose one step is saved.
    auto model = [](const int n[3]) {
        return common::testing::BlockGridModel(n, "ro  =1800\nc   =1000\n", "calc=0\nsave=1 1\n");
    };
    common::testing::ExpectGridsRefusedBeforeTheirArrays(
        GELMAR_CALC_EXE, "grid.glm", model,
        {
            // 125 M cells: 250 MB of raster and 500 MB of node numbers.
            {"500 x 500 x 500 cells", {500, 500, 500}, false},
            // 4 M cells: their arrays fit, but not the matrix of 4 M rows.
            {"1000 x 200 x 20 cells", {1000, 200, 20}, false},
            // 100 k rows, some 20 MB.
            {"100 x 100 x 10 cells", {100, 100, 10}, true},
        },
        600ull << 20, 64u << 10, "tmp0000.sol");
}

} // namespace
