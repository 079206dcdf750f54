// A program started by a test as a process of its own in the current folder
// (the test's scratch folder): its standard output and error are kept in
// files there, and a program that does not end within the time allowed is
// stopped. Header-only; used by the tests of the command-line drivers.
#pragma once
#include "common/testing/TestFiles.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace common::testing {

struct ProgramRun {
    // The exit status; 128 + the signal that ended it; -1 when it had to be
    // stopped after the time allowed, -2 when it could not be started.
    int status = -2;
    std::string out;
    std::string err;
};

inline ProgramRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                             std::chrono::seconds limit = std::chrono::seconds(60))
{
    ProgramRun run;
    std::vector<std::string> words{exe};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "program.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "program.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0)
        return run;
    const auto end = std::chrono::steady_clock::now() + limit;
    int wait = 0;
    while (waitpid(pid, &wait, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &wait, 0);
            run.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (run.status != -1)
        run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    run.out = ReadBytes("program.out");
    run.err = ReadBytes("program.err");
    return run;
}

} // namespace common::testing
