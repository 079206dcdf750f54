// A driver's run that no handler could end well (SIGKILL, a power cut) leaves
// the earlier results it had set aside in its own folder: the next run of a
// driver in that working folder puts them back, unless files of their names
// were written since, and leaves alone the folders of runs still going.
#include "common/core/DriverStartup.h"
#include "common/core/TempFiles.h"
#include "common/testing/TestFiles.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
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
    common::RemoveTempFiles(".", {"tmp.sol", "tmp.flx"});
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
        fs::create_directory(home / c.what);
        fs::current_path(home / c.what);
        WriteBytes("tmp.sol", "earlier sol");
        WriteBytes("tmp.flx", "earlier flx");
        Word ready;
        const pid_t killed = StartRun([&] {
            common::RemoveTempFiles(".", {"tmp.sol", "tmp.flx"});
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
// it alone, and the first run's end puts the files back. So are folders
// this build did not make as its own (no lock file, or a link).
TEST_F(StoppedRunsTest, ARunLeavesAloneTheSetAsideFilesOfARunStillGoing)
{
    WriteBytes("tmp.sol", "earlier sol");
    Word ready, finish;
    const pid_t going = StartRun([&] {
        common::RemoveTempFiles(".", {"tmp.sol", "tmp.flx"});
        ready.Say();
        finish.Hear();
        return common::kExitFailure;
    });
    ASSERT_TRUE(ready.Hear());
    const std::vector<std::string> left = SetAsideFolders();
    ASSERT_EQ(left.size(), 1u);
    // A folder of the same form without a lock file, and a link of that form
    // to a folder that holds one, unlocked.
    fs::create_directories(".x-1.kept.nolock");
    WriteBytes(".x-1.kept.nolock/tmp.flx", "no lock's");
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
}

} // namespace
