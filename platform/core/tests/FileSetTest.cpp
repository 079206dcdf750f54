// A Save of several files writes all of them or none: a file that cannot
// be written, or cannot take its place, leaves every target as it was
// (those put in place before it put back, those that were to go back at
// their names) and no file of the set's own behind; a full disk refuses
// the set before any target changes; and a stop at any step of the commit
// comes only once one set stands whole, the new one or the old one.
#include "platform/core/FileSet.h"

#include "common/testing/ChildRun.h"
#include "common/testing/FileAttributes.h"
#include "common/testing/SmallFileSystem.h"
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"
#include "platform/core/StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using common::testing::OwnFolderTest;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

namespace {

// The folder's files and what each holds, one "name=bytes" a line.
std::string Folder(const fs::path& folder)
{
    std::vector<std::string> lines;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        lines.push_back(e.path().filename().string() +
                        (e.is_directory() ? "/" : "=" + ReadBytes(e.path().string())));
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void WriteOldFiles(const fs::path& folder)
{
    fs::create_directories(folder);
    WriteBytes((folder / "model").string(), "old model");
    WriteBytes((folder / "results").string(), "old results");
    WriteBytes((folder / "other").string(), "other results");
}

using FileSetTest = OwnFolderTest;

// A new file, two that replace files, and one removed; a folder at a
// target's name, which no file replaces, fails the set where that file is
// to take its place.
TEST_F(FileSetTest, EveryFileTakesItsPlaceOrNone)
{
    struct Case {
        const char* what;
        const char* folderAt;
        const char* left;
    } cases[] = {
        {"every file written", "", "first=new first\nfresh=new fresh\nlast=new last\n"},
        {"the first to replace a file cannot", "first", "first/\ngone=old gone\nlast=old last\n"},
        {"the last cannot, once the others have", "last", "first=old first\ngone=old gone\nlast/\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = fs::current_path() / c.what;
        for (const char* name : {"first", "last", "gone"})
            WriteBytes((folder / name).string(), std::string("old ") + name);
        if (c.folderAt[0]) {
            fs::remove(folder / c.folderAt);
            WriteBytes((folder / c.folderAt / "inside").string(), "kept");
        }
        platform::FileSet set;
        for (const char* name : {"fresh", "first", "last"})
            set.Add((folder / name).string()).Write(std::string("new ") + name);
        set.Remove((folder / "gone").string());
        const platform::FileSetOutcome out = set.Commit();
        EXPECT_EQ(bool(out), !c.folderAt[0]);
        EXPECT_EQ(out.failed, c.folderAt[0] ? (folder / c.folderAt).string() : std::string());
        EXPECT_TRUE(out.written.empty());
        EXPECT_TRUE(out.notRemoved.empty());
        EXPECT_TRUE(out.notPutBack.empty());
        EXPECT_EQ(Folder(folder), c.left);
    }
}

// A disk with the room of the first file only: the set is refused while
// its files are written beside their targets, before any takes its place.
TEST_F(FileSetTest, AFullDiskRefusesTheSetBeforeAnyFileChanges)
{
    const fs::path folder = fs::current_path() / "disk";
    const std::string large(3 * 4096, 'n');
    const auto run = common::testing::RunOnSmallFileSystem(
        common::testing::SmallFileSystemKind::Tmpfs, folder.string(), 256, [&] {
            WriteBytes((folder / "files" / "first").string(), "old first");
            WriteBytes((folder / "files" / "second").string(), "old second");
            const std::uint64_t free = common::testing::FillFileSystem((folder / "fill").string(), 2 * 4096);
            if (free < 4096 || free >= large.size())
                return "the disk could not be filled: " + std::to_string(free) + " bytes free\n";
            platform::FileSet set;
            set.Add((folder / "files" / "first").string()).Write("new first");
            set.Add((folder / "files" / "second").string()).Write(large);
            const platform::FileSetOutcome out = set.Commit();
            return std::string(out ? "written" : std::strerror(out.save.error)) + "\n" +
                   Folder(folder / "files");
        });
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "No space left on device\nfirst=old first\nsecond=old second\n");
}

// Each step of the commit in turn, with the process stopped (SIGTERM) just
// before it: the stop waits until the set is in place, or, where a file of
// it cannot take its place, until the old files are all back; either way
// the process then ends by the stop, the folder holds one set whole (the
// old model with its old results and the other model's, or the new model
// with its new results) and nothing hidden.
int g_stopAt = -1;
int g_steps = 0;
void StopAtStep(const char*, const std::string&)
{
    if (g_steps++ == g_stopAt)
        ::raise(SIGTERM);
}

TEST_F(FileSetTest, AStopAtAnyStepComesOnceTheSetIsWholeInPlaceOrBack)
{
    struct Case {
        const char* what;
        bool fails; // a last file, whose target is a folder with a file in it, cannot take its place
        const char* left;
    } cases[] = {
        {"the set written", false, "model=new model\nresults=new results\n"},
        {"the set failing at its last file", true,
         "last/\nmodel=old model\nother=other results\nresults=old results\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ended = false;
        for (int step = 0; !ended && step < 10; ++step) {
            SCOPED_TRACE("stopped before step " + std::to_string(step));
            const fs::path folder = fs::current_path() / (std::to_string(c.fails) + "-" + std::to_string(step));
            WriteOldFiles(folder);
            if (c.fails)
                WriteBytes((folder / "last" / "inside").string(), "kept");
            const pid_t child = ::fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                platform::CatchStopSignals();
                g_stopAt = step;
                platform::SetFileSetStepHook(StopAtStep);
                platform::FileSet set;
                set.Add((folder / "model").string()).Write("new model");
                set.Add((folder / "results").string(), platform::OldFile::GoesFirst).Write("new results");
                if (c.fails)
                    set.Add((folder / "last").string()).Write("new last");
                set.Remove((folder / "other").string());
                ::_exit(set.Commit() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // The last step passed without a stop: the commit ran to its end.
            ended = WIFEXITED(status);
            if (ended)
                EXPECT_EQ(WEXITSTATUS(status), c.fails ? 1 : 0);
            else
                EXPECT_EQ(WTERMSIG(status), SIGTERM);
            EXPECT_EQ(Folder(folder), c.left);
        }
        EXPECT_TRUE(ended) << "the commit has more steps than the test stops at";
    }
}

// In a folder of shared use (the sticky bit, as /tmp) another user's file
// that the user may write may still be replaced or removed by its owner
// alone: a set with such a file among its targets, or among the files that
// go, is refused before any file moves, naming that file and its cause, and
// leaves every file as it was and none of its own (a hidden link to the
// other's file, which neither could remove again). Run as the user without
// privileges, beside a file of root's, which only root can make.
TEST_F(FileSetTest, AnotherUsersFileInASharedFolderRefusesTheSetBeforeAnyFileMoves)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    struct Case {
        const char* others; // the other user's file
        bool goes;
    } cases[] = {{"first", false}, {"last", false}, {"gone", true}};
    const std::string old = "first=old first\ngone=old gone\nlast=old last\n";
    std::string expected;
    for (const Case& c : cases) {
        const fs::path folder = fs::current_path() / c.others;
        for (const char* name : {"first", "last", "gone"}) {
            const std::string path = (folder / name).string();
            WriteBytes(path, std::string("old ") + name);
            ::chmod(path.c_str(), 0666);
            if (std::string(name) != c.others)
                common::testing::GiveToUnprivileged(path);
        }
        ::chmod(folder.c_str(), 01777);
        expected += std::string(c.others) + ": refused, only its owner's " +
                    (c.goes ? "to remove" : "to replace") + "\n" + old;
    }
    const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [&cases] {
        std::string text;
        for (const Case& c : cases) {
            const fs::path folder = fs::current_path() / c.others;
            platform::FileSet set;
            for (const char* name : {"first", "last"})
                set.Add((folder / name).string()).Write(std::string("new ") + name);
            set.Remove((folder / "gone").string());
            const platform::FileSetOutcome out = set.Commit();
            text += fs::path(out.failed).filename().string() + ": " +
                    (out || !out.save.refused ? "not refused" : "refused") +
                    (out.save.ownerOnly ? ", only its owner's " : ", ") +
                    (out.failedGoes ? "to remove" : "to replace") + "\n" + Folder(folder);
        }
        return text;
    });
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, expected);
}

// A file another user makes at a target's name after the Save checked it,
// in a folder of shared use, is judged as at the check when the new file
// is put in place: the set fails there, naming that cause (only its owner
// may replace it), puts back every file before it and leaves no hidden link
// to the other user's file, which the user could not remove. The other
// user's file is made at the injected step: before the targets are linked
// aside (while a file that goes is set aside) or just before the new file's
// rename. Run as the user without privileges; root's file, which only root
// can make, is moved to the target's name from a folder that is not of
// shared use.
const char* g_makeAt = "";
void MakeOthersFileAtTaken(const char* step, const std::string& path)
{
    if (std::string(step) == g_makeAt && (std::string(g_makeAt) == "set aside" || path.ends_with("/taken")))
        ::rename("store/others", "shared/taken");
}

TEST_F(FileSetTest, AFileAnotherUserMakesAtATargetMeanwhileIsJudgedAsAtTheCheck)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const char* steps[] = {"set aside", "put in place"};
    std::string expected;
    for (const char* step : steps)
        expected += std::string(step) + ": taken refused, only its owner's to replace\n"
                                        "first=old first\ntaken=another user's\nthird=old third\n";
    std::string text;
    for (const char* step : steps) {
        fs::remove_all("store");
        fs::remove_all("shared");
        WriteBytes("store/others", "another user's");
        ::chmod("store/others", 0666);
        ::chmod("store", 0777);
        for (const char* name : {"first", "third", "gone"}) {
            const std::string path = std::string("shared/") + name;
            WriteBytes(path, std::string("old ") + name);
            common::testing::GiveToUnprivileged(path);
        }
        ::chmod("shared", 01777);
        const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [step] {
            g_makeAt = step;
            platform::SetFileSetStepHook(MakeOthersFileAtTaken);
            platform::FileSet set;
            for (const char* name : {"first", "taken", "third"})
                set.Add(std::string("shared/") + name).Write(std::string("new ") + name);
            set.Remove("shared/gone");
            const platform::FileSetOutcome out = set.Commit();
            platform::SetFileSetStepHook(nullptr);
            return std::string(step) + ": " + fs::path(out.failed).filename().string() +
                   (out || !out.save.refused ? " not refused" : " refused") +
                   (out.save.ownerOnly ? ", only its owner's to replace" : "") + "\n";
        });
        if (!run.ran)
            GTEST_SKIP() << run.text;
        // The file that went with the Save is back; the rest, hidden files
        // included, as listed.
        EXPECT_EQ(ReadBytes("shared/gone"), "old gone");
        fs::remove("shared/gone");
        text += run.text + Folder("shared");
    }
    EXPECT_EQ(text, expected);
}

// A hidden name that the last step cannot remove is named with where it
// lies, as the files set aside are, never left without a word: a second
// name of an old file, kept while a later file could still fail, that the
// system lets no one remove (the file made immutable at the injected step).
// Where that file itself was to be replaced the set fails, its link still
// there; where a later file was, the set is in place.
common::testing::FileFlags* g_flags = nullptr;
std::vector<std::string> g_immutable;
const char* g_immutableAt = "";
void MakeTheOldFirstImmutable(const char* step, const std::string& path)
{
    if (std::string(step) == "put in place" && path.ends_with(g_immutableAt))
        g_immutable = common::testing::SetFlagOfHiddenOldFiles(fs::path(path).parent_path().string(),
                                                               FS_IMMUTABLE_FL, *g_flags);
}

TEST_F(FileSetTest, AHiddenNameTheSaveCannotRemoveIsNamed)
{
    if (const std::string why = common::testing::FileFlagsRefused("probe"); !why.empty())
        GTEST_SKIP() << why;
    const struct Case {
        const char* at; // the file about to be put in place when the old first file becomes immutable
        bool saved;
        const char* first; // what the first target holds then
    } cases[] = {{"/first", false, "old first"}, {"/second", true, "new first"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const fs::path folder = fs::current_path() / (c.at + 1);
        WriteBytes((folder / "first").string(), "old first");
        WriteBytes((folder / "second").string(), "old second");
        g_immutableAt = c.at;
        g_immutable.clear();
        // The flags go again however the case ends, so that its folder can.
        common::testing::FileFlags flags;
        g_flags = &flags;
        platform::SetFileSetStepHook(MakeTheOldFirstImmutable);
        platform::FileSetOutcome out;
        {
            platform::FileSet set;
            set.Add((folder / "first").string()).Write("new first");
            set.Add((folder / "second").string()).Write("new second");
            out = set.Commit();
        }
        platform::SetFileSetStepHook(nullptr);
        const std::vector<std::string> immutable = g_immutable;
        EXPECT_EQ(bool(out), c.saved);
        EXPECT_EQ(ReadBytes((folder / "first").string()), c.first);
        ASSERT_EQ(immutable.size(), 1u);
        ASSERT_EQ(out.notRemoved.size(), 1u);
        EXPECT_EQ(out.notRemoved[0].path, (folder / "first").string());
        EXPECT_EQ(out.notRemoved[0].hidden, immutable[0]);
        EXPECT_TRUE(out.notRemoved[0].link);
        EXPECT_EQ(out.notRemoved[0].error, EPERM);
        EXPECT_EQ(ReadBytes(immutable[0]), "old first");
    }
}

} // namespace
