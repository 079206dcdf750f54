// When a 3D view shown during a run of many steps may ask for its next frame:
// frames begin at least 50 ms apart, and the run has twice the time the
// last frame kept its thread busy, after it was shown, before the next one.
#include "common/ui/GLView.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacing, TheRunHasTwiceTheLastFramesTimeBeforeTheNext)
{
    struct Case {
        long long painted, shown, busy, now;
        bool due;
        const char* what;
    } cases[] = {
        {-1, -1, 0, 0, true, "no frame yet"},
        {1000, 1005, 5, 1049, false, "a quick frame begun under 50 ms ago"},
        {1000, 1005, 5, 1050, true, "a quick frame begun 50 ms ago"},
        {1000, 1040, 40, 1110, false, "a frame of 40 ms shown 70 ms ago"},
        {1000, 1040, 40, 1120, true, "a frame of 40 ms shown 80 ms ago"},
        {1000, 1090, 30, 1150, true, "a frame of 30 ms shown 90 ms after it began, 60 ms ago"},
        {1000, 1200, 200, 1500, false, "a frame of 200 ms shown 300 ms ago"},
        {1000, 990, 5, 1500, false, "a frame not shown yet, begun 500 ms ago"},
        {1000, 990, 5, 2000, true, "a frame never shown, begun a second ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::NextFrameDue({c.painted, c.shown, c.busy}, c.now), c.due) << c.what;
}

} // namespace
