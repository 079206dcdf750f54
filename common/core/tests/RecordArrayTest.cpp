// The record arrays' insert and erase: the records keep their order, a full
// array grows by the step asked, and a count at the limit of its width takes
// no more.
#include "common/core/RecordArray.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> Records(const common::RecordArray<int, std::uint8_t>& a)
{
    return std::vector<int>(a.data.begin(), a.data.begin() + a.count);
}

TEST(RecordArray, InsertAndEraseKeepTheOrderAndGrowByTheStep)
{
    common::RecordArray<int, std::uint8_t> a;
    EXPECT_TRUE(a.InsertAt(0, 2, 1));
    EXPECT_TRUE(a.InsertAt(1, 2, 3));
    EXPECT_EQ(a.capacity, 2);
    EXPECT_TRUE(a.InsertAt(1, 2, 2));
    EXPECT_EQ(a.capacity, 4);
    EXPECT_EQ(Records(a), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(a.InsertAt(5, 2, 9));
    a.EraseAt(0);
    EXPECT_EQ(Records(a), (std::vector<int>{2, 3}));
}

TEST(RecordArray, ACountAtTheLimitOfItsWidthTakesNoMore)
{
    common::RecordArray<int, std::uint8_t> a;
    ASSERT_TRUE(a.Grow(250));
    a.count = 250;
    EXPECT_TRUE(a.InsertAt(0, 100, 1)); // grown to the largest count only
    EXPECT_EQ(a.capacity, 255);
    a.count = 255;
    EXPECT_FALSE(a.InsertAt(0, 10, 1));
    EXPECT_EQ(a.count, 255);
}

} // namespace
