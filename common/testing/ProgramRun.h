// A program started by a test as a process of its own in the current folder
// (the test's scratch folder): its standard output and error are kept in
// files there, and a program that does not end within the time allowed is
// stopped; and a run of it in a new folder of given files, with the files it
// left holding a number that is not finite. Header-only; used by the tests
// of the command-line drivers.
#pragma once
#include "common/testing/NonFiniteText.h"
#include "common/testing/TestFiles.h"

#include <chrono>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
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

// Starts the program (its path, or a name the PATH finds) with the
// arguments after it in `words`, its standard output and error where
// `files` sends them; its process id, or -1 when it could not be started.
inline pid_t StartProgram(std::vector<std::string> words, const posix_spawn_file_actions_t* files)
{
    std::vector<char*> argv = ExecArguments(words);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv.front(), files, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Starts the program (its path, or a name the PATH finds) with the
// arguments after it in `words`, its standard output into the file `out` and
// its standard error into `err` (emptied first, or appended to), and waits
// for it to end: its exit status; 128 + the signal that ended it; -1 when it
// had to be stopped after the time allowed, -2 when it could not be started.
inline int RunToItsEnd(std::vector<std::string> words, const std::string& out, const std::string& err,
                       bool append, std::chrono::seconds limit)
{
    const int mode = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), mode, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), mode, 0644);
    const pid_t pid = StartProgram(std::move(words), &files);
    posix_spawn_file_actions_destroy(&files);
    if (pid < 0)
        return -2;
    const auto end = std::chrono::steady_clock::now() + limit;
    int wait = 0;
    while (waitpid(pid, &wait, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &wait, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
}

inline ProgramRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                             std::chrono::seconds limit = std::chrono::seconds(60))
{
    ProgramRun run;
    std::vector<std::string> words{exe};
    words.insert(words.end(), args.begin(), args.end());
    run.status = RunToItsEnd(words, "program.out", "program.err", false, limit);
    if (run.status == -2)
        return run;
    run.out = ReadBytes("program.out");
    run.err = ReadBytes("program.err");
    std::filesystem::remove("program.out");
    std::filesystem::remove("program.err");
    return run;
}

// (name, bytes) of a file a test writes.
using FileList = std::vector<std::pair<std::string, std::string>>;

struct FolderRun {
    ProgramRun run;
    // The files left in the folder, but those given, that hold "nan" or "inf".
    std::vector<std::string> nonFinite;
};

// Runs the program in the new folder `folder` (below the current one, which
// stays current) holding the files given.
inline FolderRun RunInNewFolder(const std::filesystem::path& folder, const std::string& exe,
                                const std::vector<std::string>& args, const FileList& files)
{
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    for (const auto& [name, bytes] : files)
        WriteBytes(name, bytes);
    FolderRun result{RunProgram(exe, args), {}};
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        const bool given = std::any_of(files.begin(), files.end(), [&name](const auto& f) { return f.first == name; });
        if (e.is_regular_file() && !given && FileHoldsNonFiniteWord(name))
            result.nonFinite.push_back(name);
    }
    std::filesystem::current_path(home);
    return result;
}

// A copy of a driver's program folder, the new folder `folder` (below the
// current one): the executable, the files of the build's program folder
// named (its start-up files) and the parameter file `prm` holding `text`.
// The copied executable's path.
inline std::string CopyProgramFolder(const std::filesystem::path& folder, const std::string& exe,
                                     const std::vector<std::string>& beside, const std::string& prm,
                                     const std::string& text)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    const fs::path from = fs::path(exe).parent_path();
    const fs::path copy = fs::absolute(folder / fs::path(exe).filename());
    fs::copy_file(exe, copy);
    for (const std::string& name : beside)
        fs::copy_file(from / name, folder / name);
    WriteBytes((folder / prm).string(), text);
    return copy.string();
}

// A driver copied with its program folder (CopyProgramFolder, its start-up
// files `beside`) whose parameter file `prm` holds `text` calculates the
// example models named, the first given as its argument, in a folder of
// its own, with status 0 and without a word of the parameter file on
// standard error: it is read as the program reads it, saying nothing.
inline void ExpectParameterFileReadWithoutAWord(const std::string& exe, const std::vector<std::string>& beside,
                                                const std::string& prm, const std::string& text,
                                                const std::vector<std::string>& examples)
{
    const std::string copy = CopyProgramFolder("program", exe, beside, prm, text);
    FileList files;
    for (const std::string& name : examples)
        files.emplace_back(name, ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name));
    const FolderRun r = RunInNewFolder("run", copy, {examples.front()}, files);
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(r.run.err.find(prm), std::string::npos) << r.run.err;
    EXPECT_EQ(r.run.err.find("Syntax error"), std::string::npos) << r.run.err;
    EXPECT_EQ(r.nonFinite, std::vector<std::string>{});
}

} // namespace common::testing
