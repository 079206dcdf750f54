// A calculation command that refuses the model before it calculates, as a
// user meets it: the model opened, edits that make the command refuse it,
// the command with its message, and then the history as it was: Undo takes
// the edits back to the opened file (the mark clear) and Redo brings them
// again. Each program's window test gives its own steps.
#pragma once
#include "platform/ui/TestHook.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::testing {

// A program's commands and read-outs.
struct RefusedCalcProgram {
    std::function<bool(unsigned)> execute; // a menu command to the main window
    unsigned undoCommand = 0, redoCommand = 0;
    std::function<bool()> canUndo, canRedo;
    std::function<bool()> modified;     // the document's mark
    std::function<std::string()> title; // the main window's caption
    std::function<std::vector<std::string>()> messages;
    std::function<void()> closeUnasked; // closes the model without a question
};

struct RefusedCalcCase {
    std::string what;
    std::function<void()> open;   // the model file, unmodified
    std::function<void()> edit;   // edits that make the command refuse the model, each one undo record
    std::function<bool()> edited; // the model holds all of them
    unsigned command = 0;
    std::string refusal; // how the command's one message begins
};

inline void CheckRefusedCalculations(const RefusedCalcProgram& p, const std::vector<RefusedCalcCase>& cases)
{
    platform::TestHook& hook = platform::TestHook::Get();
    for (const RefusedCalcCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_FALSE(p.modified());
        ASSERT_FALSE(p.canUndo());
        c.edit();
        ASSERT_TRUE(c.edited());

        hook.ClearMessages();
        ASSERT_TRUE(p.execute(c.command));
        const std::vector<std::string> said = p.messages();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].substr(0, c.refusal.size()), c.refusal) << said[0];
        EXPECT_TRUE(c.edited());
        EXPECT_TRUE(p.modified());
        // The history as it was: every edit is undone back to the opened
        // file, and redone.
        EXPECT_TRUE(p.canUndo());
        while (p.canUndo())
            ASSERT_TRUE(p.execute(p.undoCommand));
        EXPECT_FALSE(c.edited());
        EXPECT_FALSE(p.modified());
        const std::string title = p.title();
        EXPECT_FALSE(title.size() > 2 && title.compare(title.size() - 2, 2, " *") == 0) << title;
        EXPECT_TRUE(p.canRedo());
        while (p.canRedo())
            ASSERT_TRUE(p.execute(p.redoCommand));
        EXPECT_TRUE(c.edited());
        EXPECT_TRUE(p.modified());
        p.closeUnasked();
        hook.ClearMessages();
    }
}

} // namespace common::testing
