// What the output windows' tests of every program check on a toolbar: each
// button shows a picture and has a tool tip. Header-only; used by the tests,
// never by a program.
#pragma once
#include "platform/ui/Frame.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

namespace common::testing {

// Every button of toolbar resource `toolBarId`, as `bar` shows it, has a
// picture that is not all transparent and a tool tip.
inline void ExpectEveryButtonHasPictureAndTip(const CToolBar& bar, UINT toolBarId)
{
    const platform::ToolBarTemplate* resource = platform::Resources::Get().FindToolBar(toolBarId);
    ASSERT_TRUE(resource);
    int buttons = 0;
    for (UINT id : resource->buttons) {
        if (id == ID_SEPARATOR)
            continue;
        ++buttons;
        const QAction* button = bar.FindButton(id);
        ASSERT_TRUE(button) << id;
        EXPECT_FALSE(button->toolTip().trimmed().isEmpty()) << id;
        const QImage picture = button->icon().pixmap(resource->buttonWidth, resource->buttonHeight).toImage();
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << id;
    }
    EXPECT_GT(buttons, 0);
}

} // namespace common::testing
