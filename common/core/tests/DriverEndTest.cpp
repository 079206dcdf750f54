// What a driver's run says at its end: the files it wrote itself
// ("Written: ..."), none that another process or a Save's hidden step made
// in its folder, the files it removed ("Removed: ..."), OUT as it was
// given, and, given --save, its file OUT as not saved, with why, wherever
// the run ended before it saved OUT; a stop by a signal names the files so
// far. Each run is a child process of its own, its standard output and
// error kept in files.
#include "common/core/DriverStartup.h"
#include "common/core/EngineError.h"
#include "common/core/KeyedLineWriter.h"
#include "common/testing/TestFiles.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSet.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
using DriverEndTest = common::testing::OwnFolderTest;

struct ChildRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// Runs the driver "x" with the arguments after its name in a child process
// in the current folder, with the body given.
ChildRun RunDriverChild(std::vector<std::string> words,
                        const std::function<int(const common::DriverStart&)>& body,
                        const common::DriverName& name = common::DriverName("x"))
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_DUMPABLE, 0);
        std::freopen("../run.out", "w", stdout);
        std::freopen("../run.err", "w", stderr);
        words.insert(words.begin(), "x");
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        const int status = common::RunDriver(static_cast<int>(argv.size()), argv.data(), name, body);
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    int wait = 0;
    ChildRun run;
    if (child < 0 || ::waitpid(child, &wait, 0) != child)
        return run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    run.out = ReadBytes("../run.out");
    run.err = ReadBytes("../run.err");
    return run;
}

// A folder made afresh below the current one, made current; the run's
// output goes beside it.
void EnterRowFolder(const fs::path& home, int row)
{
    const fs::path folder = home / ("row" + std::to_string(row));
    fs::create_directories(folder);
    fs::current_path(folder);
}

// Writes the file as another process would, beside the run: in a process
// of its own, not through the program's writer.
void WriteAsAnotherProcess(const std::string& path, const std::string& bytes)
{
    const pid_t writer = ::fork();
    if (writer == 0) {
        WriteBytes(path, bytes);
        ::_exit(0);
    }
    ::waitpid(writer, nullptr, 0);
}

// The run of the driver "x" with the body `work` in the folder of row
// `row` below `home`, where "a.txt" and "sub/c.txt" hold "old": what it
// names on standard output; the run ends well.
std::string RunInRowFolder(const fs::path& home, int row, const std::function<void()>& work)
{
    EnterRowFolder(home, row);
    WriteBytes("a.txt", "old");
    WriteBytes("sub/c.txt", "old");
    const ChildRun run = RunDriverChild({"m"}, [&work](const common::DriverStart&) {
        work();
        return common::kExitSuccess;
    });
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
    fs::current_path(home);
    return run.out;
}

// Breaks the put in place of "b.txt" in a Save of several files: a folder
// takes its name just before, so that the Save puts the earlier file back.
void FolderAtB(const char* step, const std::string& path)
{
    if (std::string(step) == "put in place" && path == "b.txt")
        fs::create_directory("b.txt");
}

TEST_F(DriverEndTest, TheRunNamesTheFilesItWroteAndNoOther)
{
    const struct Case {
        const char* what;
        std::function<void()> work; // the run's body, in the folder "a.txt" holds "old"
        std::vector<std::string> written;
    } cases[] = {
        {"written through the program's writer",
         [] { platform::WriteFileParts("new.txt", {"new"}); },
         {"new.txt"}},
        {"rewritten", [] { platform::WriteFileParts("a.txt", {"new"}); }, {"a.txt"}},
        {"written by another process meanwhile", [] { WriteAsAnotherProcess("notes.txt", "notes"); }, {}},
        {"changed by another process meanwhile", [] { WriteAsAnotherProcess("a.txt", "changed"); }, {}},
        {"a hidden link to an old file, made on the way",
         [] { ASSERT_EQ(::link("a.txt", ".abcdefghijkl.old"), 0); },
         {}},
        {"written, then removed",
         [] {
             platform::WriteFileParts("gone.txt", {"new"});
             fs::remove("gone.txt");
         },
         {}},
        {"put back by a Save of two files that failed",
         [] {
             platform::SetFileSetStepHook(FolderAtB);
             platform::FileSet set;
             set.Add("a.txt").Write("new");
             set.Add("b.txt").Write("new");
             EXPECT_FALSE(set.Commit());
             platform::SetFileSetStepHook(nullptr);
             EXPECT_EQ(ReadBytes("a.txt"), "old");
         },
         {}},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected;
        for (const std::string& name : c.written)
            expected += "Written: " + name + "\n";
        EXPECT_EQ(RunInRowFolder(home, ++row, c.work), expected);
    }
}

// What a run given --save says of OUT, by the way it ends: nothing where it
// saved OUT, where its Save failed (whose message names OUT) or where its
// body named OUT as not saved itself; otherwise a
// line naming OUT as not saved and why, and a run that would have succeeded
// fails. A stop by a signal says it too, before the signal ends the run.
TEST_F(DriverEndTest, ARunEndingWithoutItsSaveNamesOutAsNotSaved)
{
    const std::string line = "x: m: not saved to out.x: ";
    const auto save = [] { platform::WriteFileParts("out.x", {"model"}); };
    const struct Case {
        const char* what;
        std::function<int()> body;
        int status;
        std::string why; // after the line's start; "" for no line
    } cases[] = {
        {"saved",
         [&] {
             save();
             return int(common::kExitSuccess);
         },
         common::kExitSuccess, ""},
        {"saved, then failed",
         [&] {
             save();
             return int(common::kExitFailure);
         },
         common::kExitFailure, ""},
        {"saved, not converged",
         [&] {
             save();
             return int(common::kExitNotConverged);
         },
         common::kExitNotConverged, ""},
        {"failed before the save", [] { return int(common::kExitFailure); }, common::kExitFailure,
         "the run ended at the failure above without saving it"},
        {"an engine error before the save", []() -> int { throw common::EngineError::FileOpen("m"); },
         common::kExitFailure, "the run ended at the error above without saving it"},
        {"aborted", []() -> int { throw common::EscAbort(); }, common::kExitFailure,
         "the calculation was aborted, and the run ended without saving it"},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, common::kExitFailure,
         "the memory the run needed could not be had, and it ended without saving it"},
        {"ended well without saving", [] { return int(common::kExitSuccess); }, common::kExitFailure,
         "the run wrote no file there"},
        {"its Save failed",
         []() -> int {
             platform::FileSave failed;
             failed.error = ENOSPC;
             throw common::NotSavedError("out.x", failed);
         },
         common::kExitFailure, ""},
        {"its body named it", [] { return int(common::kExitFailure); }, common::kExitFailure, ""},
        {"stopped by a signal before the save",
         [] {
             std::raise(SIGTERM);
             return int(common::kExitSuccess);
         },
         128 + SIGTERM, "the run was stopped before it saved it"},
        {"stopped by a signal after the save",
         [&] {
             save();
             std::raise(SIGTERM);
             return int(common::kExitSuccess);
         },
         128 + SIGTERM, ""},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterRowFolder(home, ++row);
        const ChildRun run = RunDriverChild({"--save", "out.x", "m"}, [&c](const common::DriverStart& start) {
            start.notSavedNamed = std::string(c.what) == "its body named it";
            return c.body();
        });
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.why.empty())
            EXPECT_EQ(run.err.find(line), std::string::npos) << run.err;
        else
            EXPECT_NE(run.err.find(line + c.why + "\n"), std::string::npos) << run.err;
        fs::current_path(home);
    }
}

// Each file the run removed is named, once, and only where it is gone: a
// file the run wrote at its name since is named as written, and a file the
// run wrote itself and removed again, where none stood before, is no file
// of the folder's that it removed. Removals by another process are none of
// the run's.
TEST_F(DriverEndTest, TheRunNamesTheFilesItRemoved)
{
    const struct Case {
        const char* what;
        std::function<void()> work; // the run's body, in the folder "a.txt" and "sub/c.txt" hold "old"
        std::string out;
    } cases[] = {
        {"removed", [] { platform::RemoveFile("a.txt"); }, "Removed: a.txt\n"},
        {"removed in a folder below", [] { platform::RemoveFile("sub/c.txt"); }, "Removed: sub/c.txt\n"},
        {"removed, then written again",
         [] {
             platform::RemoveFile("a.txt");
             platform::WriteFileParts("a.txt", {"new"});
         },
         "Written: a.txt\n"},
        {"written where none was, then removed",
         [] {
             platform::WriteFileParts("new.txt", {"new"});
             platform::RemoveFile("new.txt");
         },
         ""},
        {"written over an earlier file, then removed",
         [] {
             platform::WriteFileParts("a.txt", {"new"});
             platform::RemoveFile("a.txt");
         },
         "Removed: a.txt\n"},
        {"removed by another process", [] { WriteAsAnotherProcess("a.txt", "changed"); }, ""},
        {"removed by a Save of several files",
         [] {
             platform::FileSet set;
             set.Add("b.txt").Write("new");
             set.Remove("a.txt");
             EXPECT_TRUE(set.Commit());
         },
         "Written: b.txt\nRemoved: a.txt\n"},
        {"replaced by a Save of several files, its old file going first",
         [] {
             platform::FileSet set;
             set.Add("a.txt", platform::OldFile::GoesFirst).Write("new");
             EXPECT_TRUE(set.Commit());
         },
         "Written: a.txt\n"},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunInRowFolder(home, ++row, c.work), c.out);
    }
}

// The earlier results of the working folder that a run sets aside while it
// reads its model go for good where the run wrote its own: one whose name
// the run wrote is named as written, one the run wrote none of as removed.
TEST_F(DriverEndTest, EarlierResultsTheRunLetsGoAreNamedAsRemoved)
{
    WriteBytes("tmp.sol", "earlier solution");
    WriteBytes("tmp.vwf", "earlier view factors");
    const ChildRun run = RunDriverChild(
        {"m"},
        [](const common::DriverStart&) {
            platform::WriteFileParts("tmp.sol", {"new solution"});
            return common::kExitSuccess;
        },
        common::DriverName("x", {"tmp.sol", "tmp.vwf"}));
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
    EXPECT_EQ(run.out, "Written: tmp.sol\nRemoved: tmp.vwf\n");
    EXPECT_FALSE(fs::exists("tmp.vwf"));
}

// OUT is named as it was given, whatever the path; every other file by its
// path from the current folder.
TEST_F(DriverEndTest, OutIsNamedAsItWasGiven)
{
    const fs::path home = fs::current_path();
    const std::string whole = (home / "row4" / "out.x").string();
    const struct Case {
        std::string given;
    } cases[] = {{"out.x"}, {"./out.x"}, {"sub/../out.x"}, {whole}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EnterRowFolder(home, ++row);
        fs::create_directory("sub");
        const ChildRun run = RunDriverChild({"--save", c.given, "m"}, [&c](const common::DriverStart&) {
            platform::WriteFileParts(c.given, {"model"});
            platform::WriteFileParts("./sub/../tmp.sol", {"results"});
            return common::kExitSuccess;
        });
        EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
        EXPECT_EQ(run.out, "Written: " + c.given + "\nWritten: tmp.sol\n");
        fs::current_path(home);
    }
}

// A stop by a signal names the files the run wrote and removed so far, after
// its word on OUT where OUT is not saved; the lines were made ready as each
// file was written or removed, so that the handler only writes them.
TEST_F(DriverEndTest, AStopNamesTheFilesWrittenAndRemovedSoFar)
{
    const struct Case {
        const char* what;
        bool saveFirst;
        std::string out;
        bool notSavedLine;
    } cases[] = {
        {"before the save", false, "Written: one.txt\nRemoved: a.txt\n", true},
        {"after the save", true, "Written: out.x\nWritten: one.txt\nRemoved: a.txt\n", false},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterRowFolder(home, ++row);
        WriteBytes("a.txt", "old");
        const ChildRun run = RunDriverChild({"--save", "out.x", "m"}, [&c](const common::DriverStart&) {
            if (c.saveFirst)
                platform::WriteFileParts("out.x", {"model"});
            platform::WriteFileParts("one.txt", {"one"});
            platform::RemoveFile("a.txt");
            std::raise(SIGTERM);
            return int(common::kExitSuccess);
        });
        EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err.find("x: m: not saved to out.x: the run was stopped before it saved it\n") !=
                      std::string::npos,
                  c.notSavedLine)
            << run.err;
        fs::current_path(home);
    }
}

} // namespace
