// A driver run as a process of its own under a file size limit (as
// `ulimit -f` sets it), with SIGXFSZ ignored so that a write past the limit
// fails with EFBIG, as a write to a full disk fails, instead of ending the
// process: a result file cut short must fail the run with a message that
// names the write, the file and the system's reason, and leave nothing of
// the file at its name. Header-only; used by the tests of the drivers.
#pragma once
#include "common/testing/TestFiles.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace common::testing {

struct SizeLimitedRun {
    int status = -2; // exit status; 128 + a signal; -2 not started
    std::string err; // its standard error
};

// Runs exe with args in the current folder, no file it writes growing past
// limitBytes. Standard error comes through a pipe and standard output goes
// to /dev/null, so that neither is a file the limit cuts short.
inline SizeLimitedRun RunWithFileSizeLimit(const std::string& exe, const std::vector<std::string>& args,
                                           rlim_t limitBytes)
{
    std::vector<std::string> words{exe};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = ExecArguments(words);
    SizeLimitedRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    // Only calls that are safe between fork and exec in the child; an
    // ignored signal stays ignored through exec.
    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        rlimit limit{};
        const int out = open("/dev/null", O_WRONLY);
        if (out < 0 || dup2(out, 1) < 0 || dup2(fds[1], 2) < 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(127);
        limit.rlim_cur = limitBytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
            _exit(127);
        close(fds[0]);
        close(fds[1]);
        execv(argv.front(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        run.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int wait = 0;
    if (waitpid(pid, &wait, 0) != pid)
        return run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    return run;
}

// A run whose result file the limit cuts short: the model and the files it
// needs beside it (paths in the source tree, the model first), the limit,
// and the file written past it, which the message names.
struct CutShortFile {
    const char* what;
    std::vector<std::string> sources;
    rlim_t limitBytes;
    std::string file;
};

// Runs the driver on each case's model in a folder of its own under the
// case's limit: the run fails (status 1) with `message` put before the
// file's name (the program's "Failed to write file\n"), then "File too
// large" on its own line, and neither the file nor a part of it is left in
// the folder.
inline void ExpectCutShortFilesFail(const std::string& exe, const std::string& message,
                                    const std::vector<CutShortFile>& cases)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CutShortFile& c = cases[k];
        SCOPED_TRACE(c.what);
        const fs::path folder = home / ("limited" + std::to_string(k));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        for (const std::string& source : c.sources)
            WriteBytes(fs::path(source).filename().string(),
                       ReadBytes(std::string(SUITE_SOURCE_DIR) + "/" + source));
        const std::string model = fs::path(c.sources.front()).filename().string();
        const SizeLimitedRun run = RunWithFileSizeLimit(exe, {model}, c.limitBytes);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(message + c.file + "\nFile too large\n"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(fs::symlink_status(c.file)));
        // Nothing but the given files and those written whole.
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
        fs::current_path(home);
    }
}

} // namespace common::testing
