// Running a piece of work in a child process that cannot outlive a bound:
// a test of something that would wait for ever when broken (a reader
// opening a pipe, or reading a device that never ends) fails instead of
// hanging the test run. The bound is a guard only; the work is expected to
// end at once.
#pragma once
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace common::testing {

// What work returned in the child, or nothing when the child did not end by
// itself within `seconds` (or did not end normally). With `room`, the child's
// address space may grow by at most that many bytes beyond what it holds at
// the fork, so that work that would take memory without end (a reader of a
// file that reads without end) fails in the child and never runs the
// machine short.
inline std::optional<std::string> RunInChild(const std::function<std::string()>& work, unsigned seconds = 30,
                                             std::uint64_t room = 0)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
        if (room > 0) {
            std::uint64_t pages = 0;
            if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%lu", &pages) != 1)
                    pages = 0;
                std::fclose(statm);
            }
            const std::uint64_t limit = pages * std::uint64_t(::sysconf(_SC_PAGESIZE)) + room;
            const rlimit bound{limit, limit};
            if (pages == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0)
                ::_exit(3);
        }
        const std::string out = work();
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                ::_exit(2);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

// Files a reader must never wait on or read for ever, made in the current
// folder with the extension given: a pipe, a link to /dev/zero and a link
// to the pipe ("pipe.ext", "zero.ext", "link.ext"); their names, or none
// when they could not be made.
inline std::vector<std::string> MakeNonRegularFiles(const std::string& extension)
{
    const std::vector<std::string> names = {"pipe." + extension, "zero." + extension, "link." + extension};
    for (const std::string& name : names)
        std::filesystem::remove(name); // from an earlier run in this folder
    std::error_code ec;
    if (::mkfifo(names[0].c_str(), 0600) != 0)
        return {};
    std::filesystem::create_symlink("/dev/zero", names[1], ec);
    if (!ec)
        std::filesystem::create_symlink(names[0], names[2], ec);
    return ec ? std::vector<std::string>{} : names;
}

// A file that calls itself an empty regular file and reads without end (a
// link, made in the current folder, to the kernel's page map of the reading
// process: size 0, some hundred gigabytes to read); false when it could not
// be made.
inline bool MakeEndlessFile(const std::string& name)
{
    std::error_code ec;
    std::filesystem::remove(name, ec);
    std::filesystem::create_symlink("/proc/self/pagemap", name, ec);
    struct stat st {};
    return !ec && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

} // namespace common::testing
