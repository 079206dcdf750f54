// A driver run as a process of its own under an address-space limit (as
// `ulimit -v` sets it), with the peak of its resident memory: a model too
// large for the limit must be refused before the driver has taken memory
// for it, and the machine never runs short. And a control group's limit
// that only the memory checks see, for work in the test's own process.
// Header-only; used by the tests of the drivers, engines and readers.
#pragma once
#include "common/testing/TestFiles.h"
#include "platform/core/Memory.h"

#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SUITE_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUITE_TESTS_UNDER_ASAN 1
#endif
#endif

namespace common::testing {

// The tests of a driver under an address-space limit, each in its own
// folder. A driver built with AddressSanitizer reserves terabytes of address
// space for its shadow memory as it starts, so under any such limit it
// cannot start at all: there the tests have nothing to show and are skipped.
class AddressLimitTest : public OwnFolderTest {
  protected:
    void SetUp() override
    {
        OwnFolderTest::SetUp();
#ifdef SUITE_TESTS_UNDER_ASAN
        GTEST_SKIP() << "a driver built with AddressSanitizer cannot start under an address-space limit";
#endif
    }
};

// While it lives, the memory checks (platform::AvailableMemory) read a
// made-up version-2 control group in the folder "control_group" of the
// current folder, whose limit leaves the process `bytes` more. The
// allocator does not see that limit: work that takes memory without asking
// first goes on and takes it, and only a check made before the memory is
// taken refuses it. So a test shows the check, keeping `bytes` and the
// arrays of its case small enough that work without the check harms
// nothing.
class MadeUpGroupLimit {
  public:
    explicit MadeUpGroupLimit(std::uint64_t bytes)
    {
        const std::string root = (std::filesystem::current_path() / "control_group").string();
        WriteBytes(root + "/proc/self/cgroup", "0::/test\n");
        WriteBytes(root + "/proc/self/mountinfo", "30 22 0:27 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
        WriteBytes(root + "/sys/fs/cgroup/test/memory.max", std::to_string(bytes) + "\n");
        WriteBytes(root + "/sys/fs/cgroup/test/memory.current", "0\n");
        platform::SetControlGroupRoot(root);
    }
    ~MadeUpGroupLimit() { platform::SetControlGroupRoot("/"); }
    MadeUpGroupLimit(const MadeUpGroupLimit&) = delete;
    MadeUpGroupLimit& operator=(const MadeUpGroupLimit&) = delete;
};

struct LimitedRun {
    int status = -2;          // exit status; 128 + a signal; -2 not started
    std::string err;          // its standard error
    std::uint64_t peakKb = 0; // the most resident memory it had, KiB
};

// Runs exe with args in the current folder, its address space limited to
// limitBytes, standard output and error into files there (removed after).
inline LimitedRun RunWithAddressLimit(const std::string& exe, const std::vector<std::string>& args,
                                      std::uint64_t limitBytes)
{
    std::vector<std::string> words{exe};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = ExecArguments(words);
    LimitedRun run;
    // Only calls that are safe between fork and exec in the child.
    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        const rlimit limit{limitBytes, limitBytes};
        const int out = open("limited.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("limited.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(127);
        execv(argv.front(), argv.data());
        _exit(127);
    }
    int wait = 0;
    rusage usage{};
    if (wait4(pid, &wait, 0, &usage) != pid)
        return run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    run.peakKb = std::uint64_t(usage.ru_maxrss);
    run.err = ReadBytes("limited.err");
    std::filesystem::remove("limited.out");
    std::filesystem::remove("limited.err");
    return run;
}

// A block-grid model text of n[0] x n[1] x n[2] cells of 10 mm: a material
// (with the lines materialExtra after its conductivity) between an inside
// and an outside surface colour, in the key lines the block programs' data
// files share; the lines extra end it.
inline std::string BlockGridModel(const int n[3], const std::string& materialExtra = "",
                                  const std::string& extra = "")
{
    std::string text = "titl=grid\ngrun=0.001\n";
    const char* axis[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        text += "n" + std::string(axis[a]) + "wi=" + std::to_string(n[a]) + "\n";
        for (int c = 0; c < n[a]; ++c)
            text += std::string(axis[a]) + "wid=10\n";
    }
    text += "colr=2\ntype=0\nname=Material\nlamb=1\n" + materialExtra +
            "colr=10\ntype=1\nname=Inside\ntemp=20\nhglo=7.7\n"
            "colr=12\ntype=1\nname=Outside\ntemp=0\nhglo=25\n";
    const std::string yz = " 0 " + std::to_string(n[1]) + " 0 " + std::to_string(n[2]) + "\n";
    text += "nblk=3\nblok=0 10 0 1" + yz + "blok=1 2 1 " + std::to_string(n[0] - 1) + yz + "blok=2 12 " +
            std::to_string(n[0] - 1) + " " + std::to_string(n[0]) + yz;
    return text + extra;
}

// A grid of a case and whether the driver can calculate it under the limit.
struct GridCase {
    const char* what;
    int n[3];
    bool fits;
};

// Runs the driver on the model of each grid, written as `name`, under an
// address-space limit of limitBytes: a grid that fits is calculated and
// leaves `result`; one that does not is refused with "Not enough memory"
// while the driver stays near its size before reading the model
// (smallPeakKb), no array of the grid having been made.
inline void ExpectGridsRefusedBeforeTheirArrays(const std::string& exe, const std::string& name,
                                                const std::function<std::string(const int n[3])>& model,
                                                const std::vector<GridCase>& cases, std::uint64_t limitBytes,
                                                std::uint64_t smallPeakKb, const std::string& result)
{
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(result);
        WriteBytes(name, model(c.n));
        const LimitedRun run = RunWithAddressLimit(exe, {name}, limitBytes);
        if (c.fits) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::exists(result));
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find("Not enough memory"), std::string::npos) << run.err;
            EXPECT_LT(run.peakKb, smallPeakKb);
        }
    }
}

} // namespace common::testing
