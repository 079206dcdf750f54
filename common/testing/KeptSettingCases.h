// A dialog's choice that the model's file holds and no undo record does, as
// a user meets it: the model opened, an edit of the model and the choice
// changed through its dialog (in either order), then Undo and Redo of the
// edit, which leave the choice as it is, and Undo as far back as the history
// goes. The mark stays all along, since the choice differs from the file,
// and File > Close asks. Each program's window test gives its own steps.
#pragma once
#include "platform/ui/Defs.h"
#include "platform/ui/TestHook.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::testing {

// A program's commands and read-outs.
struct KeptSettingProgram {
    std::function<bool(unsigned)> execute; // a menu command to the main window
    unsigned undoCommand = 0, redoCommand = 0, closeCommand = 0;
    std::function<bool()> canUndo;
    std::function<bool()> modified;     // the document's mark
    std::function<std::string()> title; // the main window's caption
    std::function<std::vector<std::string>()> messages;
    std::function<bool()> isOpen;
    std::function<void()> closeUnasked;
};

struct KeptSettingCase {
    std::string dialog;
    std::function<void()> open;    // the model file, unmodified
    std::function<void()> prepare; // what the dialog's command needs first (may be empty)
    std::function<void()> edit;    // an edit of the model: one undo record
    std::function<bool()> edited;  // the edit is in the model
    std::function<void()> change;  // the choice changed through the dialog, then OK
    std::function<bool()> changed; // the model holds the changed choice
    bool changeFirst = false;      // the dialog before the edit (the edit takes what it needs)
    std::string closeQuestion;     // "Save changes to ... ?"
};

inline void CheckKeptSettings(const KeptSettingProgram& p, const std::vector<KeptSettingCase>& cases)
{
    platform::TestHook& hook = platform::TestHook::Get();
    const auto expect = [&p](bool edited, const KeptSettingCase& c) {
        EXPECT_EQ(c.edited(), edited);
        EXPECT_TRUE(c.changed());
        EXPECT_TRUE(p.modified());
        const std::string title = p.title();
        EXPECT_TRUE(title.size() > 2 && title.compare(title.size() - 2, 2, " *") == 0) << title;
    };
    for (const KeptSettingCase& c : cases) {
        SCOPED_TRACE(c.dialog + (c.changeFirst ? ", then an edit" : " after an edit"));
        c.open();
        ASSERT_TRUE(p.isOpen());
        ASSERT_FALSE(p.modified());
        if (c.prepare)
            c.prepare();
        ASSERT_FALSE(c.changed());
        if (c.changeFirst) {
            c.change();
            c.edit();
        } else {
            c.edit();
            c.change();
        }
        expect(true, c);
        ASSERT_TRUE(p.execute(p.undoCommand));
        expect(false, c);
        ASSERT_TRUE(p.execute(p.redoCommand));
        expect(true, c);
        while (p.canUndo())
            ASSERT_TRUE(p.execute(p.undoCommand));
        expect(false, c);

        hook.ClearMessages();
        hook.PushMessageBoxAnswer(IDCANCEL);
        p.execute(p.closeCommand);
        EXPECT_EQ(p.messages(), std::vector<std::string>{c.closeQuestion});
        ASSERT_TRUE(p.isOpen());
        p.closeUnasked();
        ASSERT_FALSE(p.isOpen());
        hook.ClearMessages();
    }
}

} // namespace common::testing
