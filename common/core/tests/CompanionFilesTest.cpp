// A Save checks every file it changes beside the model before it writes
// anything: one that must go but cannot, or must be made but cannot, refuses
// it, naming the model and that file; where the model's folder takes no new
// file no results are made there, which the Save says, and results that are
// the model's already stay. Run as a user without privileges, for whom a
// folder can take no new file or refuse a removal (root may do both); the
// flags the system holds a file to (immutable, append-only) bind root too.
#include "common/core/CompanionFiles.h"

#include "common/core/EngineError.h"
#include "common/testing/FileAttributes.h"
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::CompanionChange;
using common::testing::GiveToUnprivileged;
using common::testing::ReadBytes;
using common::testing::RunUnprivileged;
using common::testing::WriteBytes;

using CompanionFilesTest = common::testing::OwnFolderTest;

struct Case {
    const char* what;
    std::vector<CompanionChange> changes;
    // What the check gives: the refusal's message, or the changes left with
    // "not kept" when results are not kept.
    std::string checked;
};

std::string Check(const std::string& model, const std::vector<CompanionChange>& changes)
{
    try {
        const common::CompanionPlan plan = common::CheckCompanionChanges(model, changes);
        std::string text;
        for (const CompanionChange& c : plan.changes)
            text += (c.Made() ? "make " : "remove ") + c.path + "\n";
        return text + (plan.resultsNotKept ? "not kept\n" : "");
    } catch (const common::EngineError& e) {
        return e.Message() + "\n";
    }
}

TEST_F(CompanionFilesTest, EveryChangeIsCheckedBeforeTheModelIsWritten)
{
    // "locked" takes no new file; "shared" lets each user remove only files
    // of the user's own (the sticky bit); "open" is the user's.
    for (const char* folder : {"locked", "shared", "open"}) {
        fs::create_directory(folder);
        GiveToUnprivileged(folder);
    }
    for (const char* file : {"locked/m.nvk", "locked/m.sol", "locked/own.sol", "shared/m.nvk", "open/m.nvk",
                             "open/read-only.sol", "open/results.sol", "work.sol"}) {
        WriteBytes(file, "bytes");
        GiveToUnprivileged(file);
    }
    ::chmod("open/read-only.sol", 0400);
    fs::create_directory("open/folder.sol");
    GiveToUnprivileged("open/folder.sol");
    WriteBytes("shared/others.sol", "another user's");
    WriteBytes("shared/writable.sol", "another user's, writable");
    ::chmod("shared/writable.sol", 0666);
    if (::geteuid() == 0)
        for (const char* file : {"shared/others.sol", "shared/writable.sol"})
            ASSERT_EQ(::chown(file, 1, 1), 0);
    ::chmod("shared", 01777);
    if (::geteuid() == 0)
        ASSERT_EQ(::chown("shared", 0, 0), 0);
    ::chmod("locked", 0555);
    // Files the system keeps from any change or lets only grow (set by root).
    for (const char* file : {"open/immutable.sol", "open/append.sol"}) {
        WriteBytes(file, "bytes");
        GiveToUnprivileged(file);
    }
    common::testing::FileFlags flags;
    const bool flagged = common::testing::FileFlagsRefused("probe").empty() &&
                         flags.Set("open/immutable.sol", FS_IMMUTABLE_FL) && flags.Set("open/append.sol", FS_APPEND_FL);

    std::vector<Case> cases = {
        {"in a folder that takes no new file: a missing file to remove and the model's own results stay",
         {{"locked/none.sol", ""}, {"locked/own.sol", "work.sol", true}},
         ""},
        {"results to be made there are not kept",
         {{"locked/none.sol", "work.sol"}},
         "not kept\n"},
        {"a file of other results there cannot go",
         {{"locked/m.sol", "work.sol"}},
         "Not saved: locked/m.nvk\nThe file locked/m.sol beside it holds results that are not the model's, and it "
         "cannot be removed: its folder lets you remove no file (Permission denied). Nothing was written. Remove "
         "that file, or save the model in another folder.\n"},
        {"a file the user may not write",
         {{"open/results.sol", ""}, {"open/read-only.sol", "work.sol"}},
         "Not saved: open/m.nvk\nThe model's results cannot be written to open/read-only.sol beside it: it is a "
         "file you may not write (Permission denied). Nothing was written. Remove that file or make it writable, "
         "or save the model in another folder.\n"},
        {"a folder at a result's name",
         {{"open/folder.sol", ""}},
         "Not saved: open/m.nvk\nThe file open/folder.sol beside it holds results that are not the model's, and "
         "it cannot be removed: it is a folder. Nothing was written. Remove that file, or save the model in "
         "another folder.\n"},
        {"in the user's own folder every change is made",
         {{"open/results.sol", ""}, {"open/new.sol", "work.sol"}},
         "remove open/results.sol\nmake open/new.sol\n"},
    };
    // Only root can give a file to another user.
    if (::geteuid() == 0) {
        cases.push_back(
            {"another user's file in a folder of shared use",
             {{"shared/others.sol", ""}},
             "Not saved: shared/m.nvk\nThe file shared/others.sol beside it holds results that are not the "
             "model's, and it cannot be removed: its folder lets only the file's owner remove it. Nothing was "
             "written. Remove that file, or save the model in another folder.\n"});
        cases.push_back(
            {"another user's file there that the user may write, at a result's name",
             {{"shared/writable.sol", "work.sol"}},
             "Not saved: shared/m.nvk\nThe model's results cannot be written to shared/writable.sol "
             "beside it: it belongs to another user, and its folder lets only a file's owner "
             "replace it. Nothing was written. Remove that file or make it writable, or save the "
             "model in another folder.\n"});
    }
    if (flagged) {
        cases.push_back(
            {"other results that the system keeps from any change",
             {{"open/immutable.sol", ""}},
             "Not saved: open/m.nvk\nThe file open/immutable.sol beside it holds results that are not the "
             "model's, and it cannot be removed: the file is immutable: the system lets no one change, replace or "
             "remove it. Nothing was written. Remove that file, or save the model in another folder.\n"});
        cases.push_back(
            {"a file the system lets only grow, at a result's name",
             {{"open/append.sol", "work.sol"}},
             "Not saved: open/m.nvk\nThe model's results cannot be written to open/append.sol beside it: the file "
             "is append-only: the system lets it only grow, and lets no one replace or remove it. Nothing was "
             "written. Remove that file or make it writable, or save the model in another folder.\n"});
    }
    const auto run = RunUnprivileged(fs::current_path().string(), [&cases] {
        std::string text;
        for (const Case& c : cases) {
            const std::string model = c.changes.front().path.substr(0, c.changes.front().path.find('/')) + "/m.nvk";
            text += std::string(c.what) + ":\n" + Check(model, c.changes);
        }
        return text;
    });
    ::chmod("locked", 0755);
    if (!run.ran)
        GTEST_SKIP() << run.text;
    std::string expected;
    for (const Case& c : cases)
        expected += std::string(c.what) + ":\n" + c.checked;
    EXPECT_EQ(run.text, expected);
    // Nothing was changed by a check.
    EXPECT_EQ(ReadBytes("locked/m.sol"), "bytes");
    EXPECT_EQ(ReadBytes("open/results.sol"), "bytes");
}

// Once the model is written: the changes are made, and a copy that fails
// (its source gone meanwhile) leaves no other results at its name, said
// after "Saved:" and the model.
TEST_F(CompanionFilesTest, AChangeThatFailsAfterTheModelIsWrittenIsNamedAndLeavesNoOtherResults)
{
    WriteBytes("m.nvk", "model");
    WriteBytes("work.vwf", "the model's view factors");
    WriteBytes("m.sol", "other results");
    WriteBytes("m.flx", "other flows");
    const common::CompanionPlan plan = common::CheckCompanionChanges(
        "m.nvk", {{"m.sol", "gone.sol"}, {"m.flx", ""}, {"m.vwf", "work.vwf"}});
    const common::CompanionOutcome done = common::MakeCompanionChanges("m.nvk", plan);
    EXPECT_FALSE(fs::exists("m.sol"));
    EXPECT_FALSE(fs::exists("m.flx"));
    EXPECT_EQ(ReadBytes("m.vwf"), "the model's view factors");
    EXPECT_EQ(done.note, "Saved: m.nvk\nIts results could not be written to m.sol (No such file or directory): they "
                         "are not kept beside it.");
    EXPECT_FALSE(done.stale);
    EXPECT_EQ(done.failed, std::vector<std::string>{"m.sol"});
}

} // namespace
