// The ranges of the pictures a parameter file may give.
#include "common/core/DrawableRange.h"
#include "common/core/ParameterLines.h"

#include <gtest/gtest.h>

namespace {

// A range of the pictures (limits and first increment) is drawable when its
// increment is above 0 and makes at most 10000 steps between the limits;
// one read that is not takes its built-in values, all three.
TEST(DrawableRange, ARangeThePicturesCannotDrawKeepsItsBuiltInValues)
{
    struct Case {
        float lower, upper, inc;
        bool drawable;
    } cases[] = {
        {0, 20, 1, true},       {20, 0, 1, true},        {0, 10000, 1, true},   {0, 10001, 1, false},
        {0, 20, 0, false},      {0, 20, -1, false},      {0, 20, 1e-9f, false}, {-1e9f, 1e9f, 1, false},
        {0, 20, 0.002f, true},  {5, 5, 1e-30f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::IsDrawableRange(c.lower, c.upper, c.inc), c.drawable) << c.lower << " " << c.upper << " " << c.inc;
        float lower = c.lower, upper = c.upper, inc = c.inc;
        common::KeepDrawableRange(lower, upper, inc, 0, 20, 1);
        EXPECT_EQ(lower, c.drawable ? c.lower : 0.0f);
        EXPECT_EQ(upper, c.drawable ? c.upper : 20.0f);
        EXPECT_EQ(inc, c.drawable ? c.inc : 1.0f);
    }
}

} // namespace
