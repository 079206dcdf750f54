// When a 3D view shown during a run of many steps may ask for its next frame:
// frames begin at least 50 ms apart, and the run has three times the time
// the last frame kept its thread busy, after it was shown, before the next
// one.
#include "common/ui/GLView.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacing, TheRunHasThriceTheLastFramesTimeBeforeTheNext)
{
    struct Case {
        long long painted, shown, busy, now;
        bool due;
        const char* what;
    } cases[] = {
        {-1, -1, 0, 0, true, "no frame yet"},
        {1000, 1005, 5, 1049, false, "a quick frame begun under 50 ms ago"},
        {1000, 1005, 5, 1050, true, "a quick frame begun 50 ms ago"},
        {1000, 1040, 40, 1159, false, "a frame of 40 ms shown 119 ms ago"},
        {1000, 1040, 40, 1160, true, "a frame of 40 ms shown 120 ms ago"},
        {1000, 1090, 30, 1180, true, "a frame of 30 ms shown 90 ms after it began, 90 ms ago"},
        {1000, 1090, 30, 1179, false, "a frame of 30 ms shown 90 ms after it began, 89 ms ago"},
        {1000, 1200, 200, 1700, false, "a frame of 200 ms shown 500 ms ago"},
        {1000, 1200, 200, 1800, true, "a frame of 200 ms shown 600 ms ago"},
        {1000, 990, 5, 1500, false, "a frame not shown yet, begun 500 ms ago"},
        {1000, 990, 5, 2000, true, "a frame never shown, begun a second ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::NextFrameDue({c.painted, c.shown, c.busy}, c.now), c.due) << c.what;
}

} // namespace
