// The Bitmap Size dialog's arithmetic: a new size puts its change on the
// right or bottom margin, a margin gives its partner what the size leaves,
// metres convert by the pixel size.
#include "dralo/app/core/BitmapSizeRules.h"

#include <gtest/gtest.h>

namespace dralo::test {
namespace {

TEST(BitmapSizeRulesTest, EachFieldMovesItsPartner)
{
    using F = BitmapSizeField;
    struct Case {
        F field;
        int value;
        BitmapSizeFields expected; // width, height, top, bottom, left, right
    } cases[] = {
        {F::Width, 60, {60, 40, 0, 0, 0, 4}},     {F::Width, 50, {50, 40, 0, 0, 0, -6}},
        {F::Height, 45, {56, 45, 0, 5, 0, 0}},    {F::Top, 3, {56, 40, 3, -3, 0, 0}},
        {F::Bottom, -2, {56, 40, 2, -2, 0, 0}},   {F::Left, 5, {56, 40, 0, 0, 5, -5}},
        {F::Right, 1, {56, 40, 0, 0, -1, 1}},
    };
    for (const Case& c : cases) {
        BitmapSizeFields f{56, 40, 0, 0, 0, 0};
        ApplyBitmapSizeChange(f, c.field, c.value, 56, 40);
        const BitmapSizeFields& e = c.expected;
        EXPECT_EQ(f.width, e.width);
        EXPECT_EQ(f.height, e.height);
        EXPECT_EQ(f.top, e.top);
        EXPECT_EQ(f.bottom, e.bottom);
        EXPECT_EQ(f.left, e.left);
        EXPECT_EQ(f.right, e.right);
    }
    // After a new width the margins share the difference.
    BitmapSizeFields f{56, 40, 0, 0, 0, 0};
    ApplyBitmapSizeChange(f, F::Width, 66, 56, 40);
    ApplyBitmapSizeChange(f, F::Left, 4, 56, 40);
    EXPECT_EQ(f.right, 6);
}

TEST(BitmapSizeRulesTest, MetresToPixels)
{
    EXPECT_EQ(SizeFromMetres(0.3, 0.005), 60);
    EXPECT_EQ(SizeFromMetres(0.3024, 0.005), 60);
    EXPECT_EQ(SizeFromMetres(0.3026, 0.005), 61);
    // Rounded, not cut: -2.6 pixels give -3, 2.6 give 3, -2.4 give -2.
    EXPECT_EQ(MarginFromMetres(-0.013, 0.005), -3);
    EXPECT_EQ(MarginFromMetres(0.013, 0.005), 3);
    EXPECT_EQ(MarginFromMetres(-0.012, 0.005), -2);
}

} // namespace
} // namespace dralo::test
