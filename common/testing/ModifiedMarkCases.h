// The modified mark through the base records of a program's commands, as a
// user meets it: the model opened, perhaps an edit, a calculation or a
// command that rebuilds the whole model, another edit and Ctrl+Z; then Undo
// as far back as the history goes, and File > Close, which asks exactly
// while an edit is unsaved. Each program's window test gives its own steps.
#pragma once
#include "platform/ui/Defs.h"
#include "platform/ui/TestHook.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::testing {

// A program's steps.
struct MarkSequence {
    std::function<void()> open;       // the model file, unmodified
    std::function<void()> firstEdit;  // an edit before the command
    std::function<void()> secondEdit; // an edit after it, one undo record
    // Gives a menu command to the main window; Undo and Close are two.
    std::function<bool(unsigned)> execute;
    unsigned undoCommand = 0, closeCommand = 0;
    std::function<bool()> canUndo;
    std::function<bool()> modified;     // the document's mark
    std::function<std::string()> title; // the main window's caption
    std::string closeQuestion;          // "Save changes to ... ?"
    // The texts of the message boxes shown (the fixture's Messages()).
    std::function<std::vector<std::string>()> messages;
    std::function<bool()> isOpen;       // a document is open
    std::function<void()> closeUnasked; // closes it without a question
};

// A command between the edits, and the marks it leaves.
struct MarkCase {
    std::string command;
    std::function<void()> prepare; // before the first edit (may be empty)
    std::function<void()> run;
    bool editBefore;
    bool markedAfterUndo; // after the second edit and one Undo
    bool markedAtOldest;  // after Undo as far back as the history goes
};

// A command that asks the question, answered with Cancel (as Esc does).
inline std::function<void()> CancelAtQuestion(const MarkSequence& s, unsigned command, std::string question)
{
    return [&s, command, question] {
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
        s.execute(command);
        ASSERT_EQ(s.messages(), std::vector<std::string>{question});
    };
}

inline void CheckMarkCases(const MarkSequence& s, const std::vector<MarkCase>& cases)
{
    platform::TestHook& hook = platform::TestHook::Get();
    const auto expectMark = [&s](bool marked) {
        EXPECT_EQ(s.modified(), marked);
        const std::string title = s.title();
        EXPECT_EQ(title.size() > 2 && title.compare(title.size() - 2, 2, " *") == 0, marked) << title;
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.command + (c.editBefore ? " after an edit" : " of the opened model"));
        s.open();
        ASSERT_TRUE(s.isOpen());
        ASSERT_FALSE(s.modified());
        if (c.prepare)
            c.prepare();
        if (c.editBefore)
            s.firstEdit();
        c.run();
        s.secondEdit();
        ASSERT_TRUE(s.canUndo());
        ASSERT_TRUE(s.execute(s.undoCommand));
        expectMark(c.markedAfterUndo);
        while (s.canUndo())
            ASSERT_TRUE(s.execute(s.undoCommand));
        expectMark(c.markedAtOldest);

        // Close asks exactly while an edit is unsaved; Cancel keeps the model.
        hook.ClearMessages();
        if (c.markedAtOldest)
            hook.PushMessageBoxAnswer(IDCANCEL);
        s.execute(s.closeCommand);
        EXPECT_EQ(s.messages(), c.markedAtOldest ? std::vector<std::string>{s.closeQuestion} : std::vector<std::string>{});
        if (s.isOpen()) {
            EXPECT_TRUE(c.markedAtOldest);
            s.closeUnasked();
        }
        ASSERT_FALSE(s.isOpen());
        hook.ClearMessages();
    }
}

} // namespace common::testing
