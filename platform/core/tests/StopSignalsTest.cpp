// A program stopped while it writes files (Ctrl+C or Ctrl+\, a timeout or
// the session's end, a closed terminal, a limit of CPU time or file size, a
// timer's alarm, a user's signal, an exit() that unwinds nothing) leaves
// neither the files nor their temporaries behind, and still ends as the stop
// would have ended it. Each case runs in a child process of its own, in a
// folder of its own.
#include "platform/core/FileAccess.h"
#include "platform/core/StopSignals.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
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
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (::chdir(folder.c_str()) != 0)
                ::_exit(90);
            // No core file of the signals that write one.
            ::prctl(PR_SET_DUMPABLE, 0);
            if (c.ignored)
                std::signal(c.signal, SIG_IGN);
            platform::CatchStopSignals();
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

} // namespace
