// A driver's run that no handler could end well (SIGKILL, a power cut) leaves
// the earlier results it had set aside in its own folder: the next run of a
// driver in that working folder puts them back, unless files of their names
// were written since, and leaves alone the folders of runs still going.
#include "common/core/DriverStartup.h"
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "common/testing/OpenWatch.h"
#include "common/testing/StopAfterRename.h"
#include "common/testing/TestFiles.h"
#include "platform/core/StopSignals.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using common::testing::ReadBytes;
using common::testing::WriteBytes;

const common::DriverName kDriver{"x", {"tmp.sol", "tmp.flx"}};

// The set-aside folders in the working folder.
std::vector<std::string> SetAsideFolders()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind(".x-", 0) == 0)
            names.push_back(e.path().filename().string());
    return names;
}

// A driver run in a child process whose body does `work`; its standard
// error goes to "run.err". The child's process id.
pid_t StartRun(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("run.err", "w", stderr);
        char name[] = "x", file[] = "m";
        char* argv[] = {name, file};
        const int status = common::RunDriver(2, argv, kDriver, [&work](const common::DriverStart&) { return work(); });
        std::fflush(stderr);
        ::_exit(status);
    }
    return child;
}

// The exit status of a child run, or -1 when it did not end normally.
int ExitStatus(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A run that reads its model (which removes the earlier results) and is
// refused, writing nothing: what a later run, started beside a stopped
// one, does first.
int RefusedRun()
{
    common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
    return common::kExitFailure;
}

// A pipe the parent and a child run signal each other through.
struct Word {
    Word() { EXPECT_EQ(::pipe(fds), 0); }
    ~Word()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void Say() { EXPECT_EQ(::write(fds[1], "w", 1), 1); }
    bool Hear()
    {
        char w = 0;
        return ::read(fds[0], &w, 1) == 1;
    }
    int fds[2] = {-1, -1};
};

// Makes a case's own working folder, enters it and writes the earlier
// results there.
void EnterCaseFolder(const fs::path& folder)
{
    fs::create_directory(folder);
    fs::current_path(folder);
    WriteBytes("tmp.sol", "earlier sol");
    WriteBytes("tmp.flx", "earlier flx");
}

using StoppedRunsTest = common::testing::OwnFolderTest;

TEST_F(StoppedRunsTest, TheNextRunPutsBackWhatAKilledRunSetAsideUnlessNewerFilesAreThere)
{
    const struct {
        const char* what;
        bool wroteOwn; // the killed run had written its tmp.sol
    } cases[] = {{"killed before its results", false}, {"killed after writing tmp.sol", true}};
    const fs::path home = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterCaseFolder(home / c.what);
        Word ready;
        const pid_t killed = StartRun([&] {
            common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
            if (c.wroteOwn)
                WriteBytes("tmp.sol", "newer sol");
            ready.Say();
            ::pause();
            return common::kExitSuccess;
        });
        ASSERT_TRUE(ready.Hear());
        ::kill(killed, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::vector<std::string> left = SetAsideFolders();
        ASSERT_EQ(left.size(), 1u);
        const std::string aside = left[0];

        EXPECT_EQ(ExitStatus(StartRun(RefusedRun)), common::kExitFailure);
        const std::string said = ReadBytes("run.err");
        fs::remove("run.err");
        if (c.wroteOwn) {
            // The newer file stays, and so does the folder of the earlier
            // ones, which the run names.
            EXPECT_EQ(ReadBytes("tmp.sol"), "newer sol");
            EXPECT_FALSE(fs::exists("tmp.flx"));
            EXPECT_EQ(SetAsideFolders(), left);
            EXPECT_EQ(ReadBytes(aside + "/tmp.sol"), "earlier sol");
            EXPECT_EQ(ReadBytes(aside + "/tmp.flx"), "earlier flx");
            EXPECT_EQ(said, "x: the earlier result files that a stopped run set aside stay in " + aside +
                                ": newer files of their names are in the working folder: tmp.sol\n");
        } else {
            EXPECT_EQ(ReadBytes("tmp.sol"), "earlier sol");
            EXPECT_EQ(ReadBytes("tmp.flx"), "earlier flx");
            EXPECT_TRUE(SetAsideFolders().empty());
            EXPECT_EQ(said, "");
        }
        fs::current_path(home);
    }
}

// The folder of a run still going is locked: a second run beside it leaves
// it alone, and the first run's end puts the files back. So are a folder
// that a run just starting holds locked before its lock file is there, and
// a link that is no folder of ours.
TEST_F(StoppedRunsTest, ARunLeavesAloneTheSetAsideFilesOfARunStillGoing)
{
    WriteBytes("tmp.sol", "earlier sol");
    Word ready, finish;
    const pid_t going = StartRun([&] {
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
        ready.Say();
        finish.Hear();
        return common::kExitFailure;
    });
    ASSERT_TRUE(ready.Hear());
    const std::vector<std::string> left = SetAsideFolders();
    ASSERT_EQ(left.size(), 1u);
    // A folder of the same form without a lock file, locked (here, by this
    // process), and a link of that form to a folder that holds one, unlocked.
    fs::create_directories(".x-1.kept.nolock");
    WriteBytes(".x-1.kept.nolock/tmp.flx", "no lock's");
    const int starting = ::open(".x-1.kept.nolock", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(starting, LOCK_EX | LOCK_NB), 0);
    fs::create_directories("elsewhere");
    WriteBytes("elsewhere/.lock", "");
    WriteBytes("elsewhere/tmp.flx", "elsewhere's");
    fs::create_directory_symlink("elsewhere", ".x-2.kept.linked");

    EXPECT_EQ(ExitStatus(StartRun(RefusedRun)), common::kExitFailure);
    EXPECT_EQ(ReadBytes("run.err"), "");
    EXPECT_FALSE(fs::exists("tmp.sol"));
    EXPECT_FALSE(fs::exists("tmp.flx"));
    EXPECT_EQ(ReadBytes(left[0] + "/tmp.sol"), "earlier sol");
    EXPECT_EQ(ReadBytes(".x-1.kept.nolock/tmp.flx"), "no lock's");
    EXPECT_EQ(ReadBytes("elsewhere/tmp.flx"), "elsewhere's");

    finish.Say();
    EXPECT_EQ(ExitStatus(going), common::kExitFailure);
    EXPECT_EQ(ReadBytes("tmp.sol"), "earlier sol");
    EXPECT_FALSE(fs::exists(left[0]));
    ::close(starting);
}

// Whoever may write the working folder may rename a run's set-aside folder
// while the run goes and put at its name a link to another folder (the
// runner's own, private one, holding files of the same names and a lock
// file). The run's end, whether a stop, a failure or a success, moves and
// removes nothing in the linked folder: the earlier results come back from
// the folder the run made, wherever it now is, and the link is left alone
// and named.
TEST_F(StoppedRunsTest, ASetAsideFolderSwappedForALinkDuringTheRunLeadsNothingElsewhere)
{
    const struct {
        const char* what;
        int signal; // the stop; 0: the run ends with `status`
        int status;
        const char* sol; // the working folder's tmp.sol at the end; "" none
    } cases[] = {
        {"stopped by Ctrl+C", SIGINT, 0, "earlier sol"},
        {"failed", 0, common::kExitFailure, "earlier sol"},
        {"succeeded", 0, common::kExitSuccess, ""},
    };
    const fs::path home = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterCaseFolder(home / c.what);
        fs::create_directory("private");
        WriteBytes("private/tmp.sol", "private sol");
        WriteBytes("private/tmp.flx", "private flx");
        WriteBytes("private/.lock", "private lock");
        Word ready, finish;
        const pid_t run = StartRun([&] {
            common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
            ready.Say();
            finish.Hear();
            return c.status;
        });
        ASSERT_TRUE(ready.Hear());
        const std::vector<std::string> left = SetAsideFolders();
        ASSERT_EQ(left.size(), 1u);
        const std::string aside = left[0];
        fs::rename(aside, "moved");
        fs::create_directory_symlink("private", aside);

        int status = 0;
        if (c.signal != 0)
            ::kill(run, c.signal);
        else
            finish.Say();
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        if (c.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << "status " << status;

        EXPECT_EQ(ReadBytes("private/tmp.sol"), "private sol");
        EXPECT_EQ(ReadBytes("private/tmp.flx"), "private flx");
        EXPECT_EQ(ReadBytes("private/.lock"), "private lock");
        EXPECT_EQ(ReadBytes("tmp.sol"), c.sol);
        EXPECT_EQ(ReadBytes("tmp.flx"), *c.sol ? "earlier flx" : "");
        EXPECT_TRUE(fs::is_empty("moved")) << "the folder the run made keeps files";
        EXPECT_TRUE(fs::is_symlink(aside));
        EXPECT_EQ(ReadBytes("run.err"),
                  "x: " + aside +
                      " is no longer the folder this run set the earlier result files aside in: it is "
                      "left alone\n");
        fs::current_path(home);
    }
}

// Where a test stops a run: the place named by the set-aside, and the
// signal raised there.
const char* g_stopPlace = "";
int g_stopSignal = 0;

void StopThere(const char* place)
{
    if (std::strcmp(place, g_stopPlace) == 0)
        ::raise(g_stopSignal);
}

// A run stopped while it sets the earlier results aside: as it makes its
// folder, or as it has moved the first file into it. A stop it can catch
// comes once the files are all set aside and the handler knows them: it puts
// them back and removes the folder. A kill leaves the folder, empty or not,
// and the next run puts back what is in it and removes it, told by the lock
// that no run holds it any longer.
TEST_F(StoppedRunsTest, AStopWhileTheEarlierResultsAreSetAsideHidesNothing)
{
    const struct {
        const char* what;
        const char* place;
        int signal;
    } cases[] = {
        {"Ctrl+C as the folder is made", "a folder made to set files aside", SIGINT},
        {"a timeout as the first file is set aside", "the first file set aside", SIGTERM},
        {"killed as the folder is made", "a folder made to set files aside", SIGKILL},
        {"killed as the first file is set aside", "the first file set aside", SIGKILL},
    };
    const fs::path home = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterCaseFolder(home / c.what);
        g_stopPlace = c.place;
        g_stopSignal = c.signal;
        platform::SetStopTestPoint(StopThere);
        const pid_t stopped = StartRun(RefusedRun);
        platform::SetStopTestPoint(nullptr);
        int status = 0;
        ASSERT_EQ(::waitpid(stopped, &status, 0), stopped);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        if (c.signal != SIGKILL) {
            EXPECT_EQ(ReadBytes("tmp.sol"), "earlier sol");
            EXPECT_EQ(ReadBytes("tmp.flx"), "earlier flx");
            EXPECT_TRUE(SetAsideFolders().empty());
        } else {
            EXPECT_EQ(SetAsideFolders().size(), 1u);
        }

        EXPECT_EQ(ExitStatus(StartRun(RefusedRun)), common::kExitFailure);
        EXPECT_EQ(ReadBytes("tmp.sol"), "earlier sol");
        EXPECT_EQ(ReadBytes("tmp.flx"), "earlier flx");
        EXPECT_TRUE(SetAsideFolders().empty());
        EXPECT_EQ(ReadBytes("run.err"), "");
        fs::current_path(home);
    }
}

// A stop just as the run's end puts the earlier results back (SIGTERM at the
// rename that brings the first of them back, its second rename to that name)
// waits until they are all back and the run's folder is gone: none stays
// hidden there until a next run.
TEST_F(StoppedRunsTest, AStopWhileTheEarlierResultsArePutBackWaitsUntilAllAreBack)
{
    WriteBytes("tmp.sol", "earlier sol");
    WriteBytes("tmp.flx", "earlier flx");
    const int signal = common::testing::RunStoppingAfterRename(
        "tmp.sol",
        [] {
            std::freopen("run.err", "w", stderr);
            char name[] = "x", file[] = "m";
            char* argv[] = {name, file};
            common::RunDriver(2, argv, kDriver, [](const common::DriverStart&) { return RefusedRun(); });
        },
        2);
    EXPECT_EQ(signal, SIGTERM);
    EXPECT_EQ(ReadBytes("tmp.sol"), "earlier sol");
    EXPECT_EQ(ReadBytes("tmp.flx"), "earlier flx");
    EXPECT_TRUE(SetAsideFolders().empty());
}

// A set-aside folder whose lock file is a pipe (or whatever else is no
// regular file) is no run's of ours: a later run leaves it alone without
// ever opening that file.
TEST_F(StoppedRunsTest, ALockFileThatIsNoRegularFileIsNeverOpened)
{
    const std::string folder = ".x-1.kept.abcdef";
    fs::create_directory(folder);
    WriteBytes(folder + "/tmp.flx", "a pipe's");
    ASSERT_EQ(::mkfifo((folder + "/.lock").c_str(), 0600), 0);
    const common::testing::OpenWatch watch(folder + "/.lock");
    ASSERT_TRUE(watch.Watching());

    EXPECT_EQ(ExitStatus(StartRun(RefusedRun)), common::kExitFailure);
    EXPECT_EQ(watch.Opens(), 0);
    EXPECT_EQ(ReadBytes("run.err"), "");
    EXPECT_EQ(ReadBytes(folder + "/tmp.flx"), "a pipe's");
    EXPECT_FALSE(fs::exists("tmp.flx"));
}

} // namespace
