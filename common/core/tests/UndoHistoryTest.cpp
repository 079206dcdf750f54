// The undo history list: stepping, the limit, the dropped redo records and
// the clean record that the modified mark follows.
#include "common/core/UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using History = common::UndoHistory<int>;

// Steps back as far as possible; the records passed, newest first.
std::vector<int> UndoAll(History& h)
{
    std::vector<int> seen;
    while (h.StepBack())
        seen.push_back(*h.Current());
    return seen;
}

TEST(UndoHistory, StepsBackAndForthOverTheRecords)
{
    History h(10);
    EXPECT_EQ(h.Current(), nullptr);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.CurrentIndex(), -1);
    for (int r = 0; r < 3; ++r)
        h.Push(r);
    EXPECT_EQ(*h.Current(), 2);
    EXPECT_EQ(UndoAll(h), (std::vector<int>{1, 0}));
    EXPECT_EQ(h.CurrentIndex(), 0);
    EXPECT_FALSE(h.CanUndo());
    ASSERT_TRUE(h.StepForward());
    ASSERT_TRUE(h.StepForward());
    EXPECT_EQ(*h.Current(), 2);
    EXPECT_FALSE(h.StepForward());
}

TEST(UndoHistory, UndoAndRedoRestoreOrStepBackWhereTheyWere)
{
    History h(10);
    for (int r = 0; r < 3; ++r)
        h.Push(r);
    int model = 2;
    const auto restore = [&model](int r) {
        model = r;
        return true;
    };
    const int* undone = h.UndoWith(restore);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(*undone, 2); // the edit undone
    EXPECT_EQ(model, 1);
    // A restore that fails leaves the history where it was.
    EXPECT_EQ(h.UndoWith([](int) { return false; }), nullptr);
    EXPECT_EQ(*h.Current(), 1);
    EXPECT_EQ(h.RedoWith([](int) { return false; }), nullptr);
    EXPECT_EQ(*h.Current(), 1);
    const int* redone = h.RedoWith(restore);
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(*redone, 2);
    EXPECT_EQ(model, 2);
    EXPECT_EQ(h.RedoWith(restore), nullptr);
}

TEST(UndoHistory, KeepsTheLimitDroppingTheOldest)
{
    // The history limit counts the current record: 150 pushes into a limit
    // of 101 leave 100 steps back, to the record of push 50.
    History h(101);
    for (int r = 0; r < 150; ++r) {
        h.Push(r);
        EXPECT_LE(h.Count(), 101u);
    }
    EXPECT_EQ(h.Count(), 101u);
    const std::vector<int> undone = UndoAll(h);
    ASSERT_EQ(undone.size(), 100u);
    EXPECT_EQ(undone.back(), 49);
}

TEST(UndoHistory, APushAfterUndoDropsTheRedoRecords)
{
    History h(10);
    for (int r = 0; r < 4; ++r)
        h.Push(r);
    h.StepBack();
    h.StepBack();
    EXPECT_TRUE(h.CanRedo());
    h.Push(7);
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Count(), 3u);
    EXPECT_EQ(UndoAll(h), (std::vector<int>{1, 0}));

    h.Clear();
    EXPECT_EQ(h.Count(), 0u);
    EXPECT_EQ(h.Current(), nullptr);
    h.Push(1);
    h.Push(2);
    h.StepBack();
    h.DropRedo();
    EXPECT_EQ(h.Count(), 1u);
    EXPECT_EQ(*h.Current(), 1);
}

TEST(UndoHistory, ReadsRecordsByPositionAfterTheOldestIsDropped)
{
    History h(3);
    for (int r = 0; r < 5; ++r)
        h.Push(r);
    ASSERT_NE(h.At(0), nullptr);
    EXPECT_EQ(*h.At(0), 2);
    EXPECT_EQ(*h.At(2), 4);
    EXPECT_EQ(h.At(3), nullptr);
}

// The clean record is the one current after Open or Save: stepping away
// from it and back sets and clears the mark, whichever way the steps go.
TEST(UndoHistory, TheMarkIsClearExactlyAtTheCleanRecord)
{
    History h(10);
    EXPECT_FALSE(h.AtClean());
    h.Push(0);
    h.MarkClean();
    EXPECT_TRUE(h.AtClean());
    EXPECT_EQ(h.CleanIndex(), 0);
    h.Push(1);
    h.Push(2);
    EXPECT_FALSE(h.AtClean());
    ASSERT_TRUE(h.StepBack());
    EXPECT_FALSE(h.AtClean());
    ASSERT_TRUE(h.StepBack());
    EXPECT_TRUE(h.AtClean());
    ASSERT_TRUE(h.StepForward());
    EXPECT_FALSE(h.AtClean());
    // Save at record 1: now that one is clean, and the file's older state
    // is an edit away.
    h.MarkClean();
    EXPECT_TRUE(h.AtClean());
    ASSERT_TRUE(h.StepBack());
    EXPECT_FALSE(h.AtClean());
    h.ForgetClean();
    ASSERT_TRUE(h.StepForward());
    EXPECT_FALSE(h.AtClean());
    EXPECT_EQ(h.CleanIndex(), -1);
}

// A record the history drops can no longer be clean, even when a later
// record takes its place (and perhaps its memory).
TEST(UndoHistory, ADroppedCleanRecordLeavesNoneClean)
{
    struct Case {
        const char* name;
        std::function<void(History&)> drop; // from a clean record 1 of 0..2, current 2
    };
    const Case cases[] = {
        {"redo branch discarded", [](History& h) {
             h.StepBack();
             h.StepBack();
             h.Push(6);
         }},
        {"beyond the limit", [](History& h) {
             h.Push(3);
             h.Push(4);
         }},
        {"cleared", [](History& h) { h.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        History h(4);
        h.Push(0);
        h.Push(1);
        h.MarkClean();
        h.Push(2);
        c.drop(h);
        for (int r = 7; r < 10; ++r)
            h.Push(r);
        do
            EXPECT_FALSE(h.AtClean()) << *h.Current();
        while (h.StepBack());
        while (h.StepForward())
            EXPECT_FALSE(h.AtClean()) << *h.Current();
    }
    // A redo branch discarded after the clean record keeps it.
    History h(4);
    h.Push(0);
    h.Push(1);
    h.MarkClean();
    h.Push(2);
    h.StepBack();
    h.Push(3);
    EXPECT_EQ(h.CleanIndex(), 1);
    h.Clear();
    EXPECT_EQ(h.CleanIndex(), -1);
}

// A command's base record is clean only when the model was unmodified once
// the command ended; a change no record holds leaves no record clean.
TEST(UndoHistory, ABaseRecordIsCleanOnlyForAnUnmodifiedModel)
{
    History h(10);
    h.Push(0);
    h.MarkClean();
    // A whole-model command on the opened model: its base is an edit.
    h.Push(1);
    h.SettleBase(true);
    EXPECT_FALSE(h.AtClean());
    EXPECT_EQ(h.CleanIndex(), 0);
    ASSERT_TRUE(h.StepBack());
    EXPECT_TRUE(h.AtClean());
    // A calculation clears the history: an edited model's base is not
    // clean, an unmodified model's is.
    h.Clear();
    h.Push(2);
    h.SettleBase(true);
    EXPECT_EQ(h.CleanIndex(), -1);
    h.Clear();
    h.Push(3);
    h.SettleBase(false);
    EXPECT_TRUE(h.AtClean());
    // A value changed that no record holds: the clean record no longer
    // gives the file's model.
    h.Push(4);
    h.NoteModified();
    EXPECT_EQ(h.CleanIndex(), 0);
    ASSERT_TRUE(h.StepBack());
    h.NoteModified();
    EXPECT_EQ(h.CleanIndex(), -1);
}

} // namespace
