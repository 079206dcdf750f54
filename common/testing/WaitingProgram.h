// A program started by a test and held still at a known moment of its run:
// its standard error is a pipe that is full from the start, so its first
// message waits until the test reads the pipe. The test does its work while
// the program waits there (another user's move in a folder the run checked
// at its start, say), then lets it go on. Nothing is timed: the test sees
// in /proc that the program waits in that write. Header-only; used by the
// tests of the command-line drivers.
#pragma once
#include "common/testing/ProgramRun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace common::testing {

struct WaitingRun {
    ProgramRun run;
    bool waited = false; // the program came to a message and waited there
    bool unseen = false; // this system shows no process's calls in /proc: nothing could be done meanwhile
};

namespace detail {

// Whether the process waits in a write to its standard error; nothing
// where /proc does not show its calls.
inline std::optional<bool> WaitsInMessage(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    if (!in)
        return std::nullopt;
    long call = -1;
    std::string fd;
    return static_cast<bool>(in >> call >> fd) && call == SYS_write && fd == "0x2";
}

} // namespace detail

// Starts the program (its path) with the arguments after it in `words`, in
// the current folder, its standard output into "program.out"; at its first
// message on standard error runs `meanwhile`, then takes its messages and
// waits for its end (within `limit`, a guard only).
inline WaitingRun RunWaitingAtFirstMessage(std::vector<std::string> words,
                                           const std::function<void()>& meanwhile,
                                           std::chrono::seconds limit = std::chrono::seconds(60))
{
    WaitingRun result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return result;
    // The pipe at its smallest, filled to the last byte.
    (void)::fcntl(fds[1], F_SETPIPE_SZ, 4096);
    const int flags = ::fcntl(fds[1], F_GETFL);
    ::fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
    std::size_t filled = 0;
    const std::string filler(256, '.');
    for (ssize_t n; (n = ::write(fds[1], filler.data(), filler.size())) > 0;)
        filled += static_cast<std::size_t>(n);
    ::fcntl(fds[1], F_SETFL, flags);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "program.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, fds[1], 2);
    const pid_t pid = StartProgram(std::move(words), &files);
    posix_spawn_file_actions_destroy(&files);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return result;
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    int wait = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &wait, WNOHANG) == pid) {
            ended = true;
            break;
        }
        const std::optional<bool> waits = detail::WaitsInMessage(pid);
        if (!waits) {
            result.unseen = true;
            break;
        }
        if (*waits) {
            result.waited = true;
            meanwhile();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended && !result.waited && !result.unseen)
        ::kill(pid, SIGKILL);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (!ended)
        ::waitpid(pid, &wait, 0);
    result.run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    result.run.out = ReadBytes("program.out");
    result.run.err = err.substr(std::min(filled, err.size()));
    std::filesystem::remove("program.out");
    return result;
}

} // namespace common::testing
