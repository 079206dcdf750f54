// The frame an output window takes over the main window: inside the
// screen's available area whatever the main window's place and size.
#include "common/ui/OutputWindowPlace.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {

TEST(OutputWindowPlace, TheFrameIsTheMainWindowsCutToTheAvailableArea)
{
    // A screen of 1600 x 1000 less a task bar of 40 at the foot.
    const QRect available(0, 0, 1600, 960);
    struct Case {
        const char* what;
        QRect main;
        QRect expected;
    };
    const Case cases[] = {
        {"inside", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
        {"the whole area", available, available},
        {"taller than the area, below its top", QRect(0, 20, 1600, 1000), QRect(0, 20, 1600, 940)},
        {"over the left edge", QRect(-200, 100, 700, 500), QRect(0, 100, 500, 500)},
        {"beyond every edge", QRect(-10, -30, 1700, 1100), available},
        {"mostly off the screen", QRect(1550, 900, 800, 600), available},
    };
    for (const Case& c : cases) {
        const QRect frame = common::OutputWindowFrame(c.main, available);
        EXPECT_EQ(frame, c.expected) << c.what;
        EXPECT_TRUE(available.contains(frame)) << c.what;
    }
}

} // namespace
