// The reading of selection hits: hit records read by hand.
#include "common/kernels/picture/PickRegion.h"

#include <gtest/gtest.h>
#include <vector>

namespace kernels {
namespace {

TEST(PickRegionTest, HitsAreReadNearestFirstAndFirstOnTies)
{
    struct Case {
        std::vector<std::uint32_t> buffer;
        int hits;
        std::int64_t nearest, first;
    } cases[] = {
        {{}, 0, -1, -1},
        {{1, 500, 900, 7}, 1, 7, 7},
        {{1, 500, 900, 7, 1, 300, 400, 8, 1, 300, 350, 9}, 3, 8, 7}, // equal depths: the first
        {{2, 800, 900, 4, 5, 1, 100, 200, 6}, 2, 6, 4},              // two names in a record
        {{1, 500, 900, 7, 1, 100}, 2, 7, 7},                         // a record cut off
        {{0, 100, 200, 1, 900, 999, 3}, 2, 3, 3},                    // a record without names
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestHitName(c.buffer.data(), c.buffer.size(), c.hits), c.nearest);
        EXPECT_EQ(FirstHitName(c.buffer.data(), c.buffer.size(), c.hits), c.first);
    }
}

} // namespace
} // namespace kernels
