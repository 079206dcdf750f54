// LibreOffice's converter, which the tests start to read the files a
// program saved as Word documents: each run a process of its own, with a
// user profile of its own (a run that finds another instance of its profile
// hands its work over and ends at once, and an instance still closing does
// none of it), waited for until it ends, however long a loaded machine makes
// it take; a run that ends without writing every file is run again, and
// what it said is kept for the test's message. Header-only; used by the
// tests, never by a program.
#pragma once
#include "common/testing/TestFiles.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace common::testing {

// Whether the converter (soffice) is on the PATH.
inline bool WordProcessorInstalled()
{
    return std::system("command -v soffice > /dev/null 2>&1") == 0;
}

namespace detail {

// Runs the program (found on the PATH) with the arguments, its output and
// errors appended to the log, and waits for it to end: its exit status, or
// -1 when it was still running after the limit (it is then stopped), -2
// when it did not start.
inline int RunToItsEnd(const std::vector<std::string>& args, const std::string& log,
                       std::chrono::minutes limit)
{
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv.front(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0)
        return -2;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace detail

// Converts the named files of the folder with the converter's filter
// ("txt:Text", "html") into its sub-folder `outdir`, each file named as its
// source with the extension `extension`. Returns "" when every file was
// written, else what went wrong, with the converter's words.
inline std::string ConvertDocuments(const std::string& folder, const std::string& filter,
                                    const std::string& outdir, const std::vector<std::string>& files,
                                    const std::string& extension)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::absolute(folder);
    const std::string log = (base / (outdir + ".log")).string();
    const auto written = [&] {
        for (const std::string& f : files)
            if (!fs::exists(base / outdir / (fs::path(f).stem().string() + "." + extension)))
                return false;
        return true;
    };
    std::string said;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const fs::path profile = base / (outdir + "-profile" + std::to_string(attempt));
        std::vector<std::string> args = {"soffice",
                                         "-env:UserInstallation=file://" + profile.string(),
                                         "--headless",
                                         "--convert-to",
                                         filter,
                                         "--outdir",
                                         (base / outdir).string()};
        for (const std::string& f : files)
            args.push_back((base / f).string());
        const int status = detail::RunToItsEnd(args, log, std::chrono::minutes(10));
        said =
            "the converter's run " + std::to_string(attempt) + " ended with status " + std::to_string(status);
        if (status == 0 && written())
            return {};
        if (status == -1)
            break; // ten minutes are no load
    }
    return said + " without writing every file; it said:\n" + ReadBytes(log);
}

} // namespace common::testing
