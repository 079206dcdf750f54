// gelmar-calc stopped by Ctrl+C while it writes the step files of a
// transient run: the file it was writing goes with it, half-written under
// its temporary name as it was, and the run ends by the signal, as an
// interrupted command does.
#include "common/testing/TestFiles.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace stop {

namespace fs = std::filesystem;

// A wall of n × n × n cells between inside air and outside air, calculated
// over a hundred steps, each saved: a step file of nearly 2 MB a step.
std::string TransientWall(int n)
{
    std::string text = "calc=6000\nstep=60\nsave=1 1\n";
    for (const char axis : {'x', 'y', 'z'}) {
        text += std::string("n") + axis + "wi=" + std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i)
            text += std::string(1, axis) + "wid=0.01\n";
    }
    const std::string all = " 0 " + std::to_string(n) + " 0 " + std::to_string(n) + "\n";
    return text + "colr=1\ntype=0\nname=Wall\nlamb=0.5\nro  =1800\nc   =1000\n"
                  "colr=2\ntype=1\nname=Inside\ntemp=20\nhglo=7.7\n"
                  "colr=3\ntype=1\nname=Outside\ntemp=0\nhglo=25\n"
                  "nblk=3\nblok=0 2 0 1" +
           all + "blok=1 1 1 " + std::to_string(n - 1) + all + "blok=2 3 " + std::to_string(n - 1) + " " +
           std::to_string(n) + all;
}

// The hidden temporary files in the current folder.
std::vector<std::string> TemporaryFiles()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.' && name.ends_with(".new"))
            names.push_back(name);
    }
    return names;
}

using StopTest = common::testing::OwnFolderTest;

TEST_F(StopTest, CtrlCWhileAStepFileIsWrittenLeavesNoTemporaryFile)
{
    common::testing::WriteBytes("wall.glm", TransientWall(40));
    std::vector<std::string> words = {GELMAR_CALC_EXE, "wall.glm"};
    std::vector<char*> argv = common::testing::ExecArguments(words);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "run.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "run.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t run = 0;
    ASSERT_EQ(posix_spawn(&run, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // The run is held still at a moment it has a step file half-written,
    // after its first: the Ctrl+C then comes in the middle of that write.
    bool caught = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!caught && std::chrono::steady_clock::now() < end && ::waitpid(run, nullptr, WNOHANG) == 0) {
        if (!fs::exists("tmp0000.sol") || TemporaryFiles().empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        ::kill(run, SIGSTOP);
        // The stop takes effect before the wait reports it.
        ::waitpid(run, nullptr, WUNTRACED);
        caught = !TemporaryFiles().empty();
        if (!caught)
            ::kill(run, SIGCONT);
    }
    ASSERT_TRUE(caught) << "the run wrote no step file, or ended first: " << common::testing::ReadBytes("run.err");
    ::kill(run, SIGINT);
    ::kill(run, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_TRUE(fs::exists("tmp0000.sol")) << "the steps before the stop are there";
    // The run names each step file it wrote before the stop, and no other.
    std::vector<std::string> stepFiles, named;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        if (const std::string name = e.path().filename().string(); name.starts_with("tmp"))
            stepFiles.push_back("Written: " + name);
    const std::string out = common::testing::ReadBytes("run.out");
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        named.push_back(out.substr(at, end - at));
    std::sort(stepFiles.begin(), stepFiles.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, stepFiles);
}

} // namespace stop
