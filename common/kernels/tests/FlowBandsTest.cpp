// The heat-flow band colours of levels between increments.
#include "common/kernels/picture/FlowBands.h"

#include <gtest/gtest.h>

namespace kernels {
namespace {

// Each case pairs a value and two increments with its expected colour; a zero increment, a
// negative one and a value of 1e30 all give the colour of value 0.
TEST(FlowBands, FourColoursByTheParitiesOfTheTwoIncrements)
{
    struct Case {
        float value, inc1, inc2;
        COLORREF colour;
    } cases[] = {
        {0, 1, 5, RGB(0, 255, 0)},
        {1, 1, 5, RGB(0, 255, 255)},
        {5, 1, 5, RGB(255, 0, 255)},
        {4, 1, 5, RGB(0, 255, 0)},
        {6, 1, 5, RGB(255, 0, 0)},
        {10, 1, 5, RGB(0, 255, 0)},
        // -3 + 0.5 = -2.5, shifted by 10: 7.5 -> bands 7 and 1.
        {-3, 1, 5, RGB(255, 0, 255)},
        {-0.4f, 1, 5, RGB(0, 255, 0)},
        {-25, 1, 5, RGB(255, 0, 255)},
        {1e30f, 1, 5, RGB(0, 255, 0)},
        {3, 0, 5, RGB(0, 255, 0)},
        {3, 1, -5, RGB(0, 255, 0)},
    };
    // The value is streamed on failure to tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(FlowBandColour(c.value, c.inc1, c.inc2), c.colour) << c.value;
}

} // namespace
} // namespace kernels
