// A program stopped while it writes files (Ctrl+C or Ctrl+\, a timeout or
// the session's end, a closed terminal, a limit of CPU time or file size, a
// timer's alarm, a user's signal, an exit() that unwinds nothing) leaves
// neither the files nor their temporaries behind, and still ends as the stop
// would have ended it; a file written over in place is whole when such a
// stop ends the process. Each case runs in a child process of its own, in a
// folder of its own.
#include "common/testing/TestFiles.h"
#include "platform/core/FileAccess.h"
#include "platform/core/InPlaceWrite.h"
#include "platform/core/StopSignals.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names of a folder and of its sub-folder "sub".
std::vector<std::string> NamesLeft(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::path& f : {folder, folder / "sub"})
        for (const fs::directory_entry& e : fs::directory_iterator(f))
            names.push_back(e.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes the pipes `ready` and `go` and forks a child that works in
// `folder`, writes no core file, ignores the signal `ignored` (0: none) and
// catches the stops. The child's id, 0 in the child, -1 when there is none.
pid_t ForkStoppableChild(const fs::path& folder, int ignored, int ready[2], int go[2])
{
    if (::pipe(ready) != 0 || ::pipe(go) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (::chdir(folder.c_str()) != 0)
        ::_exit(90);
    // No core file of the signals that write one.
    ::prctl(PR_SET_DUMPABLE, 0);
    if (ignored != 0)
        std::signal(ignored, SIG_IGN);
    platform::CatchStopSignals();
    return 0;
}

TEST(StopSignalsTest, AStopWhileFilesAreWrittenLeavesNoneOfTheirTemporaries)
{
    struct Case {
        const char* what;
        int signal;       // sent while the files are written; 0 for exit()
        bool ignored;     // the process ignored the signal before it caught the stops
        bool leaveFolder; // the working folder changes after the files are begun
        int status;       // the exit status when the signal does not end it
    };
    const Case cases[] = {
        {"Ctrl+C", SIGINT, false, false, 0},
        {"a timeout or the session's end", SIGTERM, false, false, 0},
        {"a closed terminal", SIGHUP, false, false, 0},
        {"Ctrl+\\", SIGQUIT, false, false, 0},
        {"a limit of CPU time", SIGXCPU, false, false, 0},
        {"a limit of file size", SIGXFSZ, false, false, 0},
        {"a timer's alarm", SIGALRM, false, false, 0},
        {"a user's signal", SIGUSR1, false, false, 0},
        {"the other user's signal", SIGUSR2, false, false, 0},
        {"a stop after the working folder changed", SIGTERM, false, true, 0},
        {"exit() without unwinding", 0, false, false, 7},
        // nohup: the signal still does nothing, and the write goes on to its end.
        {"an ignored signal", SIGHUP, true, false, 0},
        {"an ignored Ctrl+\\", SIGQUIT, true, false, 0},
    };
    const fs::path home = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / "stop_signals" / std::to_string(&c - cases);
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        int ready[2], go[2];
        const pid_t child = ForkStoppableChild(folder, c.ignored ? c.signal : 0, ready, go);
        ASSERT_NE(child, -1);
        if (child == 0) {
            platform::ReplacingFile result("result.txt"), picture("sub/picture.png");
            if (!result.Write("half a result") || !picture.Write("half a picture"))
                ::_exit(91);
            if (c.leaveFolder && ::chdir("/") != 0)
                ::_exit(92);
            if (c.signal == 0)
                std::exit(c.status);
            char word = 0;
            if (::write(ready[1], &word, 1) != 1 || ::read(go[0], &word, 1) != 1)
                ::_exit(93);
            ::_exit(result.Commit() && picture.Commit() ? 0 : 94);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char word = 0;
        if (c.signal != 0 && ::read(ready[0], &word, 1) == 1) {
            ::kill(child, c.signal);
            // An ignored signal is discarded as it is sent: the child goes on.
            if (c.ignored)
                EXPECT_EQ(::write(go[1], &word, 1), 1);
        }
        ::close(ready[0]);
        ::close(go[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.signal != 0 && !c.ignored) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
            EXPECT_EQ(NamesLeft(folder), std::vector<std::string>{"sub"});
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << "status " << status;
            const std::vector<std::string> written = {"result.txt", "sub", "sub/picture.png"};
            EXPECT_EQ(NamesLeft(folder), c.ignored ? written : std::vector<std::string>{"sub"});
        }
    }
}

// A child forked while a file is written (a helper program about to start)
// and ending by exit() leaves its parent's file to be finished.
TEST(StopSignalsTest, AForkedChildEndingLeavesItsParentsFilesAlone)
{
    const fs::path folder = fs::current_path() / "forked_child";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(90);
        platform::CatchStopSignals();
        platform::ReplacingFile result("result.txt");
        if (!result.Write("a whole result"))
            ::_exit(91);
        const pid_t child = ::fork();
        if (child == 0)
            std::exit(0);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            ::_exit(92);
        ::_exit(result.Commit() ? 0 : 93);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(fs::exists(folder / "result.txt"));
}

// What the test point of an in-place write does in a child: raise a
// signal on the writing thread, or tell the test (`ready`) and wait until
// the child's other thread says to go on (`go`).
int g_raised = 0;
int g_ready = -1;
int g_go = -1;

void AtFirstBytesInPlace(const char* place)
{
    if (std::strcmp(place, "the first bytes written in place") != 0)
        return;
    if (g_raised != 0) {
        ::raise(g_raised);
        return;
    }
    char word = 'w';
    if (::write(g_ready, &word, 1) != 1 || ::read(g_go, &word, 1) != 1)
        ::_exit(95);
}

// A model written in place over a longer one (a folder that takes no new
// file) and a stop once its first bytes are over the old ones, before the
// file is cut to the new length: the stop comes only when the file is the
// new model whole, and ends the process as it would have. A signal raised on
// the writing thread, and one sent to the process from outside while a
// thread writes, which the writing thread blocks, so that it goes to the
// other thread.
TEST(StopSignalsTest, AStopDuringAnInPlaceWriteComesOnceTheFileIsWhole)
{
    const struct {
        const char* what;
        int signal;
        bool fromOutside;
    } cases[] = {
        {"Ctrl+C at the first write", SIGINT, false},
        {"a timeout at the first write", SIGTERM, false},
        {"a signal sent to the process while a thread writes", SIGTERM, true},
    };
    std::string old, fresh;
    while (old.size() < 40000)
        old += "xwid=0.1" + std::to_string(old.size()) + "\r\n";
    while (fresh.size() < 9000)
        fresh += "ywid=0.2" + std::to_string(fresh.size()) + "\r\n";
    const fs::path home = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / "in_place_stop" / std::to_string(&c - cases);
        fs::remove_all(folder);
        fs::create_directories(folder);
        common::testing::WriteBytes((folder / "model.glm").string(), old);
        int ready[2], go[2];
        const pid_t child = ForkStoppableChild(folder, 0, ready, go);
        ASSERT_NE(child, -1);
        if (child == 0) {
            const int from = ::memfd_create("model", MFD_CLOEXEC);
            if (from < 0 || ::write(from, fresh.data(), fresh.size()) != static_cast<ssize_t>(fresh.size()))
                ::_exit(91);
            g_raised = c.fromOutside ? 0 : c.signal;
            g_ready = ready[1];
            g_go = go[0];
            platform::SetStopTestPoint(AtFirstBytesInPlace);
            platform::FileSave outcome;
            if (!c.fromOutside) {
                platform::WriteInPlace("model.glm", from, outcome);
                ::_exit(outcome ? 0 : 92);
            }
            // The writing thread starts with the stops blocked; this one
            // takes the signal while that thread waits in the middle of the
            // write, then lets it go on.
            sigset_t stops, before;
            sigemptyset(&stops);
            sigaddset(&stops, c.signal);
            ::pthread_sigmask(SIG_BLOCK, &stops, &before);
            std::thread writer([&] { platform::WriteInPlace("model.glm", from, outcome); });
            ::sigsuspend(&before);
            ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
            char word = 'w';
            if (::write(go[1], &word, 1) != 1)
                ::_exit(93);
            writer.join();
            ::_exit(outcome ? 0 : 94);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char word = 0;
        if (c.fromOutside && ::read(ready[0], &word, 1) == 1)
            ::kill(child, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ::close(go[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        const std::string now = common::testing::ReadBytes((folder / "model.glm").string());
        EXPECT_TRUE(now == fresh) << (now.size() == old.size() && now.compare(0, fresh.size(), fresh) == 0
                                          ? "the new model followed by the old one's tail"
                                          : "other bytes: " + std::to_string(now.size()));
    }
}

} // namespace
